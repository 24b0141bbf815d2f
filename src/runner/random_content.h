// Picks a section's look: of each kind of candidate sets (decorations, obstacles, platforms)
// exactly one set is shown and the others hidden. It picks when it starts and again whenever a
// RandomElement that lists it configures; a section taken from the pool again keeps its pick.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::Runner {

enum class RandomElementType : std::int32_t { Decor = 0, Obstacle = 1, Platform = 2 };

// One candidate set: objects shown or hidden together.
struct RandomObjects {
  std::vector<engine::Ref<engine::GameObject>> elements;

  template <class F>
  static void Reflect(F& f) {
    f.Field("elements", &RandomObjects::elements);
  }
};

class RandomContent : public engine::Component {
 public:
  std::vector<RandomObjects> decorElements;
  std::vector<RandomObjects> obstacleElements;
  std::vector<RandomObjects> platformElements;

  void Start() override;
  void ConfigElements();

  template <class F>
  static void Reflect(F& f) {
    f.Field("decorElements", &RandomContent::decorElements);
    f.Field("obstacleElements", &RandomContent::obstacleElements);
    f.Field("platformElements", &RandomContent::platformElements);
    f.Method("ConfigElements", &RandomContent::ConfigElements);
  }

 private:
  static void ConfigList(std::vector<RandomObjects>& sets);
};

}  // namespace zg::_02_Scripts::Runner
