// Switches a section's harder groups on or off by the player's skill (the ProgressManager's
// currentUserSkill). A group no harder than the skill is shown for `randomSelectedElements` of
// 99 rolls (95 by default); a harder one below a threshold that falls linearly from
// `maxProbability` just above the skill to `minProbability` at the hardest group: with the
// defaults, skill 0 and a hardest difficulty of 3, about 23.33, 16.67 and 10.0. It configures
// once, when it first starts, together with the RandomContent components it lists.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::Runner {

class RandomContent;

// An object the roll shows or hides, with objects that follow it (or take the opposite state).
struct RandomElementDependency {
  engine::Ref<engine::GameObject> parent;
  bool isDirectDependency = true;
  std::vector<engine::Ref<engine::GameObject>> children;

  // Switches parent and children; false when the parent object is missing (nothing switched).
  bool ShowElement(bool wasEnabled) const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("parent", &RandomElementDependency::parent);
    f.Field("isDirectDependency", &RandomElementDependency::isDirectDependency);
    f.Field("children", &RandomElementDependency::children);
  }
};

// A group of a given difficulty.
struct PrefabDifficulty {
  int difficulty = 0;
  std::vector<engine::Ref<engine::GameObject>> prefab;  // the group's objects, for designers
  std::vector<RandomElementDependency> chunk;           // what the roll switches
  float percentage = 0.0f;                              // the last roll
  float dynamicRequired = 0.0f;                         // the last threshold of a harder group

  template <class F>
  static void Reflect(F& f) {
    f.Field("difficulty", &PrefabDifficulty::difficulty);
    f.Field("prefab", &PrefabDifficulty::prefab);
    f.Field("chunk", &PrefabDifficulty::chunk);
    f.Field("percentage", &PrefabDifficulty::percentage);
    f.Field("dynamicRequired", &PrefabDifficulty::dynamicRequired);
  }
};

class RandomElement : public engine::Component {
 public:
  float currentDifficulty = 0.0f;
  int randomSelectedElements = 95;
  int randomUnSelectedElements = 10;  // kept with the settings; no rule reads it
  int maxProbability = 30;
  int minProbability = 10;
  int range = 0;                // maxProbability - minProbability, at creation
  int maxObjectDifficulty = 0;  // raised to the hardest group at start
  std::vector<PrefabDifficulty> selectables;
  float step = 0.0f;
  std::vector<engine::Ref<RandomContent>> chunks;

  void Awake() override;
  void Start() override;
  void ConfigPrefab();

  // The show threshold of a group of `difficulty` harder than the skill.
  float Threshold(int difficulty) const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("currentDifficulty", &RandomElement::currentDifficulty);
    f.Field("randomSelectedElements", &RandomElement::randomSelectedElements);
    f.Field("randomUnSelectedElements", &RandomElement::randomUnSelectedElements);
    f.Field("maxProbability", &RandomElement::maxProbability);
    f.Field("minProbability", &RandomElement::minProbability);
    f.Field("maxObjectDifficulty", &RandomElement::maxObjectDifficulty);
    f.Field("selectables", &RandomElement::selectables);
    f.Field("chunks", &RandomElement::chunks);
    f.Method("ConfigPrefab", &RandomElement::ConfigPrefab);
  }
};

}  // namespace zg::_02_Scripts::Runner
