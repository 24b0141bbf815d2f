#include "shell/in_game_events.h"

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/scene.h"
#include "platform/services/analytics.h"

namespace zg {

using engine::Analytics;

namespace {
constexpr const char* kLevelProgress = "Level_Progress";
}

void InGameEvents::init(const std::string& worldName, const std::string& level, int levelIndex) {
  world = worldName;
  levelName = level;
  index = levelIndex;
  const engine::Scene* active = engine::SceneManager::GetActiveScene();
  currentScene = active != nullptr ? active->name() : std::string();
}

void InGameEvents::SetLevelName(const std::string& name) {
  levelName = name;
}

void InGameEvents::SetIndex(int value) {
  index = value;
}

void InGameEvents::LevelStart() {
  Analytics::ProgressionEvent(Analytics::ProgressionStatus::Start, world, levelName,
                              kLevelProgress);
}

void InGameEvents::IncrementDeaths(const engine::Vector3& position) {
  ++deaths;
  deathZone.push_back(position);
}

void InGameEvents::LevelWon(int stars, int hearts, int bones, int airBalloons) {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  data["bones"] = bones;
  data["airBalloons"] = airBalloons;
  data["deaths"] = deaths;
  data["deathsZone"] = DeathsZoneText();
  data["hearts"] = hearts;
  data["stars"] = stars;
  Analytics::LevelComplete(currentScene, index, data);
  Analytics::ProgressionEvent(Analytics::ProgressionStatus::Complete, world, levelName,
                              kLevelProgress, stars);
}

void InGameEvents::LevelLost() {
  engine::Log::Debug("Lost Stats: Scene:" + currentScene + "  - Index:" + std::to_string(index));
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  data["deaths"] = deaths;
  data["deathsZone"] = DeathsZoneText();
  Analytics::LevelFail(currentScene, index, data);
  Analytics::ProgressionEvent(Analytics::ProgressionStatus::Fail, world, levelName, kLevelProgress);
}

void InGameEvents::RunnerExperience(int experience) {
  Analytics::ProgressionEvent(Analytics::ProgressionStatus::Complete, world, levelName,
                              "Experience", experience);
}

std::string InGameEvents::DeathsZoneText() const {
  std::string text;
  for (const auto& p : deathZone) {
    if (!text.empty()) text += "; ";
    text += fmt::format("({}, {})", p.x, p.y);
  }
  return text;
}

ZG_REGISTER_COMPONENT(InGameEvents);

}  // namespace zg
