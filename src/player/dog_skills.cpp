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
  if (engine::Input::GetButtonUp("Sniff")) StopSniff();
  if (engine::Input::GetButtonDown("Dig") && isDigEnabled && g) StartDig();
  if (engine::Input::GetButtonUp("Dig")) StopDig();
  if (engine::Input::GetButtonDown("Bark") && isBarkEnabled && g) StartBark();
  if (engine::Input::GetButtonUp("Bark")) StopBark();
}

void DogSkills::StartSniff() {
  startingSniff = true;
  if (animator) {
    animator->SetBool(Running, false);
    animator->SetBool(Sniff, true);
  }
  PlaySound(CoinFlip() ? "dogSniffA" : "dogSniffB");
  if (_feedBackEvent) _feedBackEvent("HideSniffAction");
}

void DogSkills::StopSniff() {
  startingSniff = false;
  sniffing = false;
  if (animator) animator->SetBool(Sniff, false);
  StopSound("dogSniffA");
  StopSound("dogSniffB");
}

void DogSkills::StartDig() {
  startingDig = true;
  PlaySound("dig");
  if (animator) {
    animator->SetBool(Running, false);
    animator->SetBool(Dig, true);
  }
  if (digParticles) digParticles->SetActive(true);
  if (_feedBackEvent) _feedBackEvent("HideDigAction");
}

void DogSkills::StopDig() {
  startingDig = false;
  StopSound("dig");
  digging = false;
  if (digParticles) digParticles->SetActive(false);
  if (animator) animator->SetBool(Dig, false);
}

void DogSkills::StartBark() {
  startingBark = true;
  if (animator) {
    animator->SetBool(Running, false);
    animator->SetBool(Bark, true);
  }
  if (_feedBackEvent) _feedBackEvent("HideBarkAction");
}

void DogSkills::StopBark() {
  startingBark = false;
  if (animator) animator->SetBool(Bark, false);
  if (barkEffect) barkEffect->Stop();
  if (barkCollider) barkCollider->SetActive(false);
}

void DogSkills::PlayBarkEffects() {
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
  if (name == "Dig") {
    if (engine::Input::GetButton("Dig")) digging = on;
  } else if (name == "Bark") {
    barking = on;
    if (barkCollider) barkCollider->SetActive(on);
  } else {
    if (engine::Input::GetButton("Sniff")) sniffing = on;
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
