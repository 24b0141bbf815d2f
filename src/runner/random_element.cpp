#include "runner/random_element.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "runner/progress_manager.h"
#include "runner/random_content.h"
#include "runner/runner_random.h"

namespace zg::_02_Scripts::Runner {

bool RandomElementDependency::ShowElement(bool wasEnabled) const {
  if (!parent) return false;
  parent->SetActive(wasEnabled);
  const bool childState = isDirectDependency ? wasEnabled : !wasEnabled;
  for (const auto& child : children) {
    if (child) child->SetActive(childState);
  }
  return true;
}

void RandomElement::Awake() {
  range = maxProbability - minProbability;
}

void RandomElement::Start() {
  for (const PrefabDifficulty& group : selectables) {
    maxObjectDifficulty = std::max(maxObjectDifficulty, group.difficulty);
  }
  ConfigPrefab();
}

float RandomElement::Threshold(int difficulty) const {
  return static_cast<float>(maxProbability) -
         (static_cast<float>(difficulty) - currentDifficulty) * step;
}

void RandomElement::ConfigPrefab() {
  if (const ProgressManager* skill = ProgressManager::Instance()) {
    currentDifficulty = skill->currentUserSkill;
  }
  for (const auto& content : chunks) {
    if (content) content->ConfigElements();
  }
  // Only groups harder than the skill use the step, and they exist only when the hardest group
  // is above the skill, so the gap is positive wherever it is read.
  const float gap = static_cast<float>(maxObjectDifficulty) - currentDifficulty;
  step = gap > 0.0f ? static_cast<float>(range) / gap : 0.0f;
  engine::Log::Info("Config Prefabs");
  for (PrefabDifficulty& group : selectables) {
    const int roll = RunnerRandom::Range(1, 99);
    group.percentage = static_cast<float>(roll);
    if (currentDifficulty >= static_cast<float>(group.difficulty)) {
      const bool show = roll <= randomSelectedElements;
      for (const RandomElementDependency& dependency : group.chunk) {
        if (!dependency.ShowElement(show)) {
          engine::Log::Error("[RandomElement] " + gameObject().name() + ": a dependency of the " +
                             "group of difficulty " + std::to_string(group.difficulty) +
                             " has no parent object");
        }
      }
      continue;
    }
    group.dynamicRequired = Threshold(group.difficulty);
    const bool show = static_cast<float>(roll) < group.dynamicRequired;
    for (const RandomElementDependency& dependency : group.chunk) {
      if (!dependency.ShowElement(show)) {
        engine::Log::Error(std::string(show ? "Error en random 1: " : "Error en random 2: ") +
                           gameObject().name());
        break;
      }
    }
  }
}

ZG_REGISTER_COMPONENT(RandomElement);

}  // namespace zg::_02_Scripts::Runner
