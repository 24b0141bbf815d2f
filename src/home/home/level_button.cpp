#include "home/home/level_button.h"

#include <utility>

#include "platform/animation/animator.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg {

using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;
using _10_Modules::Translate::LocaleText;

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void ShowImage(const engine::Ref<engine::Image>& image, bool on) {
  if (image) image->gameObject().SetActive(on);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void Play(const char* effect) {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect(effect);
}

}  // namespace

void LevelButton::Setup(const std::string& newStatus, int experienceRequired,
                        const std::string& /*label*/, int levelIndex,
                        const std::string& maxCompleted, int stars, const Level& level,
                        bool isFinal, ClickAction callback) {
  _levelIndex = levelIndex;
  status = newStatus;
  _level = level;
  experienceRequired_ = experienceRequired;
  starSum_ = stars;
  isFinal_ = isFinal;

  const std::string number = std::to_string(levelIndex + 1);
  SetLabel(_levelNameActive, number);
  SetLabel(_levelNameInactive, number);
  SetLabel(_levelNameBlocked, number);
  SetLabel(_maxCompleted, maxCompleted + " %");
  SetLabel(_required, "x " + std::to_string(level.GetStarsRequired()));
  // A level that asks for no stars says nothing ("x 0" would read as a requirement).
  if (_required) _required->gameObject().SetActive(level.GetStarsRequired() > 0);

  if (status == kActive) {
    _stars = {stars > 0 ? 1 : 0, stars > 1 ? 1 : 0, stars > 2 ? 1 : 0};
    ShowImage(_starOne, _stars[0] == 1);
    ShowImage(_starTwo, _stars[1] == 1);
    ShowImage(_starThree, _stars[2] == 1);
    Show(activeCard, true);
    Show(effects, isFinal);
    SetAnimation(isFinal);
    Show(blockedCard, false);
    Show(inactiveCard, false);
  } else if (status == kInactive) {
    _stars = {};
    SetAnimation(false);
    Show(inactiveCard, true);
    Show(activeCard, false);
    Show(blockedCard, false);
    Show(effects, false);
  } else {
    if (status != kBlocked) {
      engine::Log::Warning("LevelButton on '" + gameObject().name() + "': unknown status '" +
                           status + "'; the card is shown blocked");
      status = kBlocked;
    }
    _stars = {};
    SetAnimation(false);
    Show(blockedCard, true);
    Show(activeCard, false);
    Show(inactiveCard, false);
    Show(effects, false);
  }
  _clickAction = std::move(callback);
}

void LevelButton::SetAnimation(bool enabled) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->set_enabled(enabled);
}

void LevelButton::Start() {
  if (!ButtonComponent || listening_) return;
  listening_ = true;
  engine::Ref<LevelButton> self(this);
  ButtonComponent->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
}

void LevelButton::OnClick() {
  if (status == kActive) {
    Play("button3");
    if (_clickAction) _clickAction(_levelIndex);
  } else if (status == kBlocked) {
    Play("button1");
    auto* ui = UIManager::Instance();
    if (ui == nullptr) return;
    const std::string pattern = LocaleText::get(
        "NotEnoughExperience",
        "At least it is required an experience of {0}, visit the CAMP and for more experience",
        true);
    ui->ShowModalAlert(
        engine::Culture::Format(pattern, {experienceRequired_}), [] {}, [] {}, "confirm");
  } else {
    engine::Log::Debug("Inactive");
  }
}

ZG_REGISTER_COMPONENT(LevelButton);

}  // namespace zg
