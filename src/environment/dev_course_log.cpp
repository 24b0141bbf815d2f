#include "environment/dev_course_log.h"

#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"

namespace zg {

using _02_Scripts::General::EventLevel;

std::string_view DevCourseLog::EventName(EventLevel event) {
  switch (event) {
    case EventLevel::CollectCoin:
      return "CollectCoin";
    case EventLevel::CollectBone:
      return "CollectBone";
    case EventLevel::Finish:
      return "Finish";
    case EventLevel::GameOver:
      return "GameOver";
    case EventLevel::EnergyDown:
      return "EnergyDown";
    case EventLevel::EnergyUp:
      return "EnergyUp";
    case EventLevel::CollectSpecial:
      return "CollectSpecial";
    case EventLevel::LowEnergyDown:
      return "LowEnergyDown";
    case EventLevel::StaminaReset:
      return "StaminaReset";
    case EventLevel::StaminaDownBark:
      return "StaminaDownBark";
    case EventLevel::StaminaDownWater:
      return "StaminaDownWater";
    case EventLevel::StaminaDownFall:
      return "StaminaDownFall";
    case EventLevel::LetterGCollected:
      return "LetterGCollected";
    case EventLevel::LetterICollected:
      return "LetterICollected";
    case EventLevel::LetterXCollected:
      return "LetterXCollected";
    case EventLevel::LetterOCollected:
      return "LetterOCollected";
    case EventLevel::HotAirBalloonCollected:
      return "HotAirBalloonCollected";
    case EventLevel::Hit:
      return "Hit";
    case EventLevel::MagnetActive:
      return "MagnetActive";
  }
  return "unknown";
}

void DevCourseLog::Start() {
  auto* gm = _02_Scripts::GameManager::GameManager::Instance();
  if (gm == nullptr) {
    engine::Log::Warning("[DevCourseLog] no game manager: level events are not shown");
    return;
  }
  const engine::Ref<engine::Component> self(this);
  gm->SetLevelEvent(
      [](EventLevel event) {
        engine::Log::Infof("[DevCourseLog] level event {}", EventName(event));
      },
      self);
  gm->SetLevelEventRemember(
      [](EventLevel event, const std::string& key) {
        engine::Log::Infof("[DevCourseLog] level event {} '{}'", EventName(event), key);
      },
      self);
}

void DevCourseLog::Update() {
  auto* dog = _02_Scripts::Player::PlayerBehaviour::Instance();
  if (dog == nullptr) return;
  engine::Transform& t = dog->transform();
  const engine::Transform* parent = t.parent();
  const std::string carrier = parent != nullptr ? parent->gameObject().name() : std::string();
  if (carrier != carrier_) {
    if (!carrier_.empty()) engine::Log::Infof("[DevCourseLog] the dog left '{}'", carrier_);
    if (!carrier.empty()) engine::Log::Infof("[DevCourseLog] the dog rides '{}'", carrier);
    carrier_ = carrier;
  }
  const engine::Vector3 position = t.position();
  if (seenDog_ && lastPosition_.x - position.x > sentBackDistance) {
    engine::Log::Infof("[DevCourseLog] the dog was sent back from x {:.1f} to x {:.1f}",
                       lastPosition_.x, position.x);
  }
  lastPosition_ = position;
  seenDog_ = true;
}

ZG_REGISTER_COMPONENT(DevCourseLog);

}  // namespace zg
