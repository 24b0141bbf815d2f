// The runner's sections, made from the templates in `prefabs` and never destroyed while the
// runner runs: a section whose root is switched off is free and is handed out again before a
// new one is made. With the dog running through each section once and in order, the pool grows
// to one more section than the track's ring holds and then stays that size.
#pragma once

#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace zg::_02_Scripts::Runner {

class SectionPool : public engine::Component {
 public:
  std::vector<engine::TemplateRef> prefabs;
  std::vector<engine::Ref<engine::GameObject>> availableChunks;  // every section made so far

  // A switched-on section root: a free one picked at random, or a new one from a random
  // template. Without templates and free sections it logs an error and gives none.
  engine::GameObject* Pop();
  // Switches the root off, which returns it to the pool.
  static void Push(engine::GameObject& root);

  template <class F>
  static void Reflect(F& f) {
    f.Field("prefabs", &SectionPool::prefabs);
  }
};

}  // namespace zg::_02_Scripts::Runner
