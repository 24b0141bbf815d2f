// A level card of the home's map. Setup gives it its level, status and results; it then shows
// one of three looks: active (playable: number, stars, best progress; the next level to play
// glows), blocked (playable, but the player lacks the experience it requires) or inactive (not
// reached yet). Tapping an active card calls the home's choose-level callback with the level
// index; a blocked card says how much experience the level needs.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/level.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

class LevelButton : public engine::Component {
 public:
  using Level = _02_Scripts::GameManager::Model::entities::Level;
  using ClickAction = std::function<void(int)>;

  static constexpr const char* kActive = "active";
  static constexpr const char* kBlocked = "blocked";
  static constexpr const char* kInactive = "inactive";

  std::string status = kActive;  // "active", "blocked" or "inactive"
  engine::Ref<engine::Button> ButtonComponent;
  engine::Ref<engine::GameObject> activeCard;
  engine::Ref<engine::GameObject> blockedCard;
  engine::Ref<engine::GameObject> inactiveCard;
  engine::Ref<engine::Text> _maxCompleted;
  engine::Ref<engine::Text> _levelNameActive;
  engine::Ref<engine::Text> _levelNameInactive;
  engine::Ref<engine::Text> _levelNameBlocked;
  engine::Ref<engine::Text> _required;  // the stars the level requires
  engine::Ref<engine::Image> _starOne;
  engine::Ref<engine::Image> _starTwo;
  engine::Ref<engine::Image> _starThree;
  engine::Ref<engine::GameObject> effects;       // the glow of the next level to play
  std::vector<engine::Ref<engine::Image>> path;  // the path leading to the card

  // status, experience the level needs, its name, index within the section, best progress
  // ("" without a result), sum of its stars, its description, whether it is the next level to
  // play, and the choose-level callback.
  void Setup(const std::string& status, int experienceRequired, const std::string& label,
             int levelIndex, const std::string& maxCompleted, int stars, const Level& level,
             bool isFinal, ClickAction callback);

  // Registers the tap on ButtonComponent.
  void Start() override;
  // What a tap does, by status.
  void OnClick();

  int levelIndex() const { return _levelIndex; }
  int experienceRequired() const { return experienceRequired_; }
  int starSum() const { return starSum_; }
  bool isFinal() const { return isFinal_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("status", &LevelButton::status);
    f.Field("ButtonComponent", &LevelButton::ButtonComponent);
    f.Field("activeCard", &LevelButton::activeCard);
    f.Field("blockedCard", &LevelButton::blockedCard);
    f.Field("inactiveCard", &LevelButton::inactiveCard);
    f.Field("_maxCompleted", &LevelButton::_maxCompleted);
    f.Field("_levelNameActive", &LevelButton::_levelNameActive);
    f.Field("_levelNameInactive", &LevelButton::_levelNameInactive);
    f.Field("_levelNameBlocked", &LevelButton::_levelNameBlocked);
    f.Field("_required", &LevelButton::_required);
    f.Field("_starOne", &LevelButton::_starOne);
    f.Field("_starTwo", &LevelButton::_starTwo);
    f.Field("_starThree", &LevelButton::_starThree);
    f.Field("effects", &LevelButton::effects);
    f.Field("path", &LevelButton::path);
    f.Method("OnClick", &LevelButton::OnClick);
  }

 private:
  void SetAnimation(bool enabled);

  ClickAction _clickAction;
  int _levelIndex = 0;
  std::array<int, 3> _stars{};
  Level _level;
  int experienceRequired_ = 0;
  int starSum_ = 0;
  bool isFinal_ = false;
  bool listening_ = false;
};

}  // namespace zg
