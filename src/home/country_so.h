// A country's presentation: its name, background picture, music, the next country and the map
// template the home screen dresses itself with. Pictures and sound clips are named by asset
// until the engine's picture and clip assets exist.
#pragma once

#include <string>

#include "platform/assets.h"

namespace zg {

class CountrySO {
 public:
  int id = 0;
  std::string name;
  std::string background;  // picture asset
  std::string music;       // sound clip asset
  std::string nextCountry;
  engine::TemplateRef countryMap;

  template <class F>
  static void Reflect(F& f) {
    f.Field("id", &CountrySO::id);
    f.Field("name", &CountrySO::name);
    f.Field("background", &CountrySO::background);
    f.Field("music", &CountrySO::music);
    f.Field("nextCountry", &CountrySO::nextCountry);
    f.Field("countryMap", &CountrySO::countryMap);
  }
};

// One entry of the game manager's list: a country id and its presentation.
class CountryBehaviour {
 public:
  int id = 0;
  CountrySO countryBehaviour;

  template <class F>
  static void Reflect(F& f) {
    f.Field("id", &CountryBehaviour::id);
    f.Field("countryBehaviour", &CountryBehaviour::countryBehaviour);
  }
};

}  // namespace zg
