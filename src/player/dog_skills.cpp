#include "player/dog_skills.h"

#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "common/enums.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/rendering/camera.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace zg::_02_Scripts::Player {

namespace {

using GameManagerType = ::zg::_02_Scripts::GameManager::GameManager;
using SoundManagerType = ::zg::_02_Scripts::GameManager::SoundManager;

constexpr const char* kFormatError = "Invalid SkillValue. Correct format is: skillName.valueName";
constexpr const char* kNameError = "Invalid SkillName. Correct values: Dig, Sniff, Bark";
constexpr const char* kValueError = "Invalid ValueName. Correct values: True, False";

bool CoinFlip() {
  return engine::Random::Range(0, 1) == 0;
}

void PlaySound(const char* name) {
  if (SoundManagerType* sound = SoundManagerType::Instance()) sound->PlayEffect(name);
}

void StopSound(const char* name) {
  if (SoundManagerType* sound = SoundManagerType::Instance()) sound->StopEffect(name);
}

}  // namespace

void DogSkills::Awake() {
  if (engine::Camera* eye = engine::Camera::main()) {
    shakeScript = engine::Ref<engine::CameraRig>(eye->GetComponent<engine::CameraRig>());
  }
  if (instance_ && instance_.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance_ = engine::Ref<DogSkills>(this);
}

void DogSkills::Start() {
  if (PlayerBehaviour* dog = PlayerBehaviour::Instance()) animator = dog->animator;
}

void DogSkills::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void DogSkills::Update() {
  PlayerBehaviour* dog = PlayerBehaviour::Instance();
  const bool g = dog != nullptr && dog->grounded;
  if (engine::Input::GetButtonDown("Sniff") && isSniffEnabled && g) StartSniff();
  if (engine::Input::GetButtonUp("Sniff")) Release(startingSniff, sniff_, &DogSkills::StopSniff);
  if (engine::Input::GetButtonDown("Dig") && isDigEnabled && g) StartDig();
  if (engine::Input::GetButtonUp("Dig")) Release(startingDig, dig_, &DogSkills::StopDig);
  if (engine::Input::GetButtonDown("Bark") && isBarkEnabled && g) StartBark();
  if (engine::Input::GetButtonUp("Bark")) Release(startingBark, bark_, &DogSkills::StopBark);

  Follow(startingSniff, sniff_, "Sniff", &DogSkills::StopSniff);
  Follow(startingDig, dig_, "Dig", &DogSkills::StopDig);
  Follow(startingBark, bark_, "Bark", &DogSkills::StopBark);
}

void DogSkills::Release(bool starting, Stroke& stroke, void (DogSkills::*stop)()) {
  // Without an animation no clip will bring the effect: stop as the button says.
  if (starting && animator && !stroke.playedThrough) {
    stroke.released = true;
  } else {
    (this->*stop)();
  }
}

void DogSkills::Follow(bool starting, Stroke& stroke, std::string_view clipState,
                       void (DogSkills::*stop)()) {
  if (!starting || !animator) return;
  // The press and the clip's start lie a frame apart (the animation runs after every Update);
  // leaving the clip once in it means something else took over, a knock-out for example.
  const engine::AnimatorStateInfo clip = animator->GetCurrentAnimatorStateInfo();
  const bool inClip = clip.IsName(clipState);
  const bool leftClip = stroke.seenClip && !inClip;
  if (inClip) {
    stroke.seenClip = true;
    if (clip.normalizedTime >= 1.0f) stroke.playedThrough = true;
  }
  if (!stroke.released) return;
  stroke.waited += engine::Time::deltaTime();
  if (stroke.playedThrough || leftClip || stroke.waited > kStrokeLimit) (this->*stop)();
}

void DogSkills::TookEffect(Stroke& stroke, const char* hint) {
  if (stroke.tookEffect) return;
  stroke.tookEffect = true;
  if (_feedBackEvent) _feedBackEvent(hint);
}

void DogSkills::StartSniff() {
  startingSniff = true;
  sniff_ = {};
  if (animator) {
    animator->SetBool(Running, false);
    animator->SetBool(Sniff, true);
  }
  PlaySound(CoinFlip() ? "dogSniffA" : "dogSniffB");
}

void DogSkills::StopSniff() {
  startingSniff = false;
  sniff_ = {};
  sniffing = false;
  if (animator) animator->SetBool(Sniff, false);
  StopSound("dogSniffA");
  StopSound("dogSniffB");
}

void DogSkills::StartDig() {
  startingDig = true;
  dig_ = {};
  PlaySound("dig");
  if (animator) {
    animator->SetBool(Running, false);
    animator->SetBool(Dig, true);
  }
  if (digParticles) digParticles->SetActive(true);
}

void DogSkills::StopDig() {
  startingDig = false;
  dig_ = {};
  StopSound("dig");
  digging = false;
  if (digParticles) digParticles->SetActive(false);
  if (animator) animator->SetBool(Dig, false);
}

void DogSkills::StartBark() {
  startingBark = true;
  bark_ = {};
  if (animator) {
    animator->SetBool(Running, false);
    animator->SetBool(Bark, true);
  }
}

void DogSkills::StopBark() {
  startingBark = false;
  bark_ = {};
  if (animator) animator->SetBool(Bark, false);
  if (barkEffect) barkEffect->Stop();
  if (barkCollider) barkCollider->SetActive(false);
}

void DogSkills::PlayBarkEffects() {
  if (startingBark) TookEffect(bark_, "HideBarkAction");
  if (barkEffect) barkEffect->Play();
  PlaySound("bark");
  if (shakeScript) shakeScript->Shake(0);
  if (GameManagerType* gm = GameManagerType::Instance()) {
    gm->LevelEvent(General::EventLevel::StaminaDownBark);
  }
}

void DogSkills::SetSkillStatus(const std::string& skillValue) {
  const std::size_t point = skillValue.find('.');
  if (skillValue.empty() || point == std::string::npos) throw std::invalid_argument(kFormatError);
  const std::string_view text(skillValue);
  const std::string_view name = text.substr(0, point);
  std::string_view value = text.substr(point + 1);
  value = value.substr(0, value.find('.'));
  if (name.empty() || value.empty()) throw std::invalid_argument(kFormatError);
  if (name != "Dig" && name != "Sniff" && name != "Bark") throw std::invalid_argument(kNameError);
  if (value != "True" && value != "False") throw std::invalid_argument(kValueError);
  const bool on = value == "True";
  // Digging and sniffing need their button held, or a tap's stroke still playing its clip.
  if (name == "Dig") {
    if (engine::Input::GetButton("Dig") || (startingDig && dig_.released)) {
      digging = on;
      if (on && startingDig) TookEffect(dig_, "HideDigAction");
    }
  } else if (name == "Bark") {
    barking = on;
    if (barkCollider) barkCollider->SetActive(on);
  } else {
    if (engine::Input::GetButton("Sniff") || (startingSniff && sniff_.released)) {
      sniffing = on;
      if (on && startingSniff) TookEffect(sniff_, "HideSniffAction");
    }
  }
}

void DogSkills::SetSkillStatusFromClip(const std::string& skillValue) {
  try {
    SetSkillStatus(skillValue);
  } catch (const std::invalid_argument& e) {
    engine::Log::Errorf("{} (animation event SetSkillStatus \"{}\" on '{}')", e.what(), skillValue,
                        gameObject().name());
  }
}

void DogSkills::Step1() {
  if (!isInWater) PlaySound("runStep1");
}

void DogSkills::Step2() {
  if (!isInWater) PlaySound("runStep2");
}

void DogSkills::Step3() {
  if (!isInWater) PlaySound("runStep3");
}

void DogSkills::Step4() {}

void DogSkills::SetIsDigEnabled(bool value) {
  isDigEnabled = value;
  if (_changeControls) _changeControls("digControl", value);
  if (isDigFeedbackEnabled && _feedBackEvent) _feedBackEvent(value ? "DigAction" : "HideDigAction");
}

void DogSkills::SetIsBarkingEnabled(bool value) {
  isBarkEnabled = value;
  if (_changeControls) _changeControls("barkControl", value);
  if (isBarkFeedbackEnabled && _feedBackEvent) {
    _feedBackEvent(value ? "BarkAction" : "HideBarkAction");
  }
}

void DogSkills::SetIsSniffingEnabled(bool value) {
  isSniffEnabled = value;
  if (_changeControls) _changeControls("sniffControl", value);
  if (isSniffFeedbackEnabled && _feedBackEvent) {
    _feedBackEvent(value ? "SniffAction" : "HideSniffAction");
  }
}

void DogSkills::SetChangeControlAction(std::function<void(const std::string&, bool)> action) {
  _changeControls = std::move(action);
}

void DogSkills::SetFeedbackEvent(std::function<void(const std::string&)> action) {
  _feedBackEvent = std::move(action);
}

ZG_REGISTER_COMPONENT(DogSkills);

}  // namespace zg::_02_Scripts::Player
