// The records of the world map: one marker per country on the globe, and the target of a glide.
#pragma once

#include <string>

#include "data/world_records.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace zg {

// A country marker on the globe. The scene sets id and point; the map fills countryData and
// name from the stored countries when it is set up.
class WorldPoint {
 public:
  using CountryData = _02_Scripts::GameManager::Model::entities::Tables::Data::CountryData;

  int id = 0;                            // the country id
  engine::Ref<engine::Transform> point;  // the country's marker on the globe
  CountryData countryData;               // the stored record of that country
  std::string name;                      // the name shown in the band

  template <class F>
  static void Reflect(F& f) {
    f.Field("id", &WorldPoint::id);
    f.Field("point", &WorldPoint::point);
    f.Field("countryData", &WorldPoint::countryData);
    f.Field("name", &WorldPoint::name);
  }
};

// Where a glide of the pointer ends.
class NextCountry {
 public:
  engine::Vector3 position{0.0f};
  engine::Quaternion rotation = engine::IdentityRotation();
  WorldPoint pointInWorld;
};

}  // namespace zg
