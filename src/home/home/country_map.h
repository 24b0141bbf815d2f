// The map of a country's home: a template (assets/templates/HomeMap*.json) whose root holds a
// CountryMap listing the level cards laid along the country's path, each with the index of the
// level it stands for within the home's section.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace zg {

// One level card of a map: the level index within the section and the card's object (which
// carries a LevelButton).
class CardLevel {
 public:
  int index = 0;
  engine::Ref<engine::GameObject> card;

  template <class F>
  static void Reflect(F& f) {
    f.Field("index", &CardLevel::index);
    f.Field("card", &CardLevel::card);
  }
};

class CountryMap : public engine::Component {
 public:
  std::vector<CardLevel> _pathLevels;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_pathLevels", &CountryMap::_pathLevels);
  }
};

}  // namespace zg
