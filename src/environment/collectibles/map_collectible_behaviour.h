// MapCollectibleBehaviour: one balloon remembered across plays, as the level controller lists
// them. Apply() does the controller's work for one record: the key becomes the collectible's
// idElement; when the level's stored triggered events hold the key, the collectible is marked
// collected with `replace` as its replacement and, if its object is active, replaced at once
// (otherwise when it is next enabled).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "environment/collectibles/collectible_behaviour.h"
#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::General {

class MapCollectibleBehaviour {
 public:
  std::string key;
  engine::Ref<Collectibles::CollectibleBehaviour> collectibleBehaviour;
  engine::TemplateRef replace;

  // Returns whether the record's collectible was found taken in an earlier play.
  bool Apply(const std::vector<std::string>& triggeredEvents) const {
    Collectibles::CollectibleBehaviour* c = collectibleBehaviour.get();
    if (c == nullptr) return false;
    c->idElement = key;
    if (std::find(triggeredEvents.begin(), triggeredEvents.end(), key) == triggeredEvents.end()) {
      return false;
    }
    c->replaceElement = replace;
    c->collected = true;
    if (c->gameObject().activeInHierarchy()) c->ReplaceElement();
    return true;
  }

  template <class F>
  static void Reflect(F& f) {
    f.Field("key", &MapCollectibleBehaviour::key);
    f.Field("collectibleBehaviour", &MapCollectibleBehaviour::collectibleBehaviour);
    f.Field("replace", &MapCollectibleBehaviour::replace);
  }
};

}  // namespace zg::_02_Scripts::General
