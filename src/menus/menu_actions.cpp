/*
 * Slides the main and pause panels in and out through one bool animator parameter and passes on
 * what must run afterwards. The show methods find the panel's controller, hand it the callback and
 * set the parameter; the hide methods only clear it, so the callback is left to the controller and
 * does not run here. Controllers and animators are looked up on first use and then kept, while the
 * close buttons are found and wired in Awake.
 */
#include "menus/menu_actions.h"

#include <utility>

#include "menus/button_menu.h"
#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg::_10_Modules::Menu {

using _02_Scripts::GameManager::SoundManager;

namespace {

constexpr const char* kSlideParameter = "FadeIn";

void PlayEffect(const std::string& name) {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect(name, true);
}

}  // namespace

engine::Button* MenuActions::FindCloseButton(const engine::Ref<engine::GameObject>& panel) {
  if (!panel) return nullptr;
  for (ButtonMenu* button : panel->GetComponentsInChildren<ButtonMenu>(true)) {
    // The first button with this id ends the search, even when its button() is null.
    if (button->id == kCloseId) return button->button();
  }
  return nullptr;
}

void MenuActions::Awake() {
  if (!_closeMainMenu) _closeMainMenu = FindCloseButton(_panelMainMenu);
  if (!_closePauseMenu) _closePauseMenu = FindCloseButton(_panelPauseMenu);
  engine::Ref<MenuActions> self(this);
  if (_closeMainMenu) {
    _closeMainMenu->onClick.AddListener([self] {
      if (!self) return;
      PlayEffect("buttonNav");
      self->HideMainMenu();
    });
  }
  if (_closePauseMenu) {
    _closePauseMenu->onClick.AddListener([self] {
      if (!self) return;
      PlayEffect("buttonNav");
      self->HidePauseMenu();
    });
  }
}

IMenuController* MenuActions::Find(const engine::Ref<engine::GameObject>& panel,
                                   ControllerSlot& slot) {
  // A finished search is reused: a found controller as long as its owner still exists, a failed
  // search for good. Once the owner is gone, the slot is cleared and the panel searched again.
  if (slot.searched && (slot.controller == nullptr || slot.owner)) return slot.controller;
  slot = {};
  slot.searched = true;
  if (!panel) return nullptr;
  for (const auto& component : panel->components()) {
    if (auto* controller = dynamic_cast<IMenuController*>(component.get())) {
      slot.controller = controller;
      slot.owner = component.get();
      break;
    }
  }
  return slot.controller;
}

IMenuController* MenuActions::mainController() {
  return Find(_panelMainMenu, mainMenuController);
}

IMenuController* MenuActions::pauseController() {
  return Find(_panelPauseMenu, pauseMenuController);
}

void MenuActions::Show(const engine::Ref<engine::GameObject>& panel, IMenuController* controller,
                       engine::Ref<engine::Animator>& animator, Action fadeoutCallback) {
  PlayEffect("Whoosh");
  if (panel) panel->SetActive(true);
  _fadeoutCallback = std::move(fadeoutCallback);
  if (controller != nullptr) {
    // The controller gets its own copy, so showing the other menu, which overwrites
    // _fadeoutCallback, does not change it.
    controller->setFadeoutEvent(_fadeoutCallback);
    // This parameter refers to _mainAnimator or _pauseAnimator, so the animator found here is kept
    // for the later Hide; one set in the template is not replaced.
    if (!animator) animator = controller->GetAnimator();
  }
  if (animator) animator->SetBool(kSlideParameter, true);
}

void MenuActions::Hide(IMenuController* controller, engine::Ref<engine::Animator>& animator) {
  PlayEffect("Whoosh");
  if (!animator && controller != nullptr) animator = controller->GetAnimator();
  if (animator) animator->SetBool(kSlideParameter, false);
}

void MenuActions::ShowMainMenu(Action fadeoutCallback) {
  Show(_panelMainMenu, mainController(), _mainAnimator, std::move(fadeoutCallback));
}

void MenuActions::HideMainMenu() {
  Hide(mainController(), _mainAnimator);
}

void MenuActions::ShowPauseMenu(Action fadeoutCallback) {
  Show(_panelPauseMenu, pauseController(), _pauseAnimator, std::move(fadeoutCallback));
}

void MenuActions::HidePauseMenu() {
  Hide(pauseController(), _pauseAnimator);
}

ZG_REGISTER_COMPONENT(MenuActions);

}  // namespace zg::_10_Modules::Menu
