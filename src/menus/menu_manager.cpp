/*
 * Opens the two menus by switching the MenuActions object on before the slide in, and switches it
 * off in the callback meant for the end of the slide out. The same callback holds what follows the
 * closing: the main menu enables the tapped button again, the pause menu runs the stored
 * _callback.
 */
#include "menus/menu_manager.h"

#include "menus/pause_menu_controller.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg::_10_Modules::Menu {

using _02_Scripts::GameManager::SoundManager;

void MenuManager::Awake() {
  if (_menuActions) _menuActions->gameObject().SetActive(false);
}

bool MenuManager::HasMenus() const {
  if (_menuActions) return true;
  engine::Log::Error("[MenuManager] No MenuActions set on '" + gameObject().name() +
                     "': the menus cannot be shown");
  return false;
}

void MenuManager::SetShowMenuButton(engine::Button* button) {
  if (button == nullptr) return;
  engine::Ref<MenuManager> self(this);
  engine::Ref<engine::Button> target(button);
  button->onClick.AddListener([self, target] {
    if (!self || !target) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayEffect("buttonNav", true);
    // Disabled before the menu opens, so a second tap cannot open it again while it is showing.
    target->interactable = false;
    self->ShowMainMenu(target.get());
  });
}

void MenuManager::ShowMainMenu(engine::Button* button) {
  if (!HasMenus()) return;
  _menuActions->gameObject().SetActive(true);
  engine::Ref<MenuManager> self(this);
  // The button may be null: the menu then closes with nothing to enable.
  engine::Ref<engine::Button> target(button);
  _menuActions->ShowMainMenu([self, target] {
    if (self && self->_menuActions) self->_menuActions->gameObject().SetActive(false);
    if (target) target->interactable = true;
  });
}

void MenuManager::ShowPauseMenu() {
  if (!HasMenus()) return;
  _menuActions->gameObject().SetActive(true);
  engine::Ref<MenuManager> self(this);
  _menuActions->ShowPauseMenu([self] {
    if (!self) return;
    if (self->_menuActions) self->_menuActions->gameObject().SetActive(false);
    // Read only at this point and not cleared, so a callback set once runs after each pause menu,
    // and one set while the menu is open still counts.
    if (self->_callback) self->_callback();
  });
}

bool MenuManager::ResumeFromPauseMenu() {
  // False tells the caller that nothing was resumed: no menu is active, the controller is of
  // another class, or the panel is not slid in.
  if (!_menuActions || !_menuActions->gameObject().activeInHierarchy()) return false;
  auto* pause = dynamic_cast<PauseMenuController*>(_menuActions->pauseController());
  if (pause == nullptr || !pause->IsSlidIn()) return false;
  pause->Resume();
  return true;
}

void MenuManager::HideMainMenu() {
  if (!HasMenus()) return;
  _menuActions->HideMainMenu();
}

ZG_REGISTER_COMPONENT(MenuManager);

}  // namespace zg::_10_Modules::Menu
