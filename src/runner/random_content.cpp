#include "runner/random_content.h"

#include "platform/core/component_registry.h"
#include "runner/runner_random.h"

namespace zg::_02_Scripts::Runner {

void RandomContent::Start() {
  ConfigElements();
}

void RandomContent::ConfigElements() {
  ConfigList(decorElements);
  ConfigList(obstacleElements);
  ConfigList(platformElements);
}

void RandomContent::ConfigList(std::vector<RandomObjects>& sets) {
  if (sets.empty()) return;
  for (const RandomObjects& set : sets) {
    for (const auto& object : set.elements) {
      if (object) object->SetActive(false);
    }
  }
  const RandomObjects& picked = sets[RunnerRandom::Range(0, static_cast<int>(sets.size()) - 1)];
  for (const auto& object : picked.elements) {
    if (object) object->SetActive(true);
  }
}

ZG_REGISTER_COMPONENT(RandomContent);

}  // namespace zg::_02_Scripts::Runner
