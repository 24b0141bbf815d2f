// A country's presentation: its name, background picture, music, the next country and the map
// template the home screen dresses itself with. Pictures are sprite names of the sprite library
// and music a sound definition name.
//
// The records are content: assets/countries/NAME.json holds one, and the start scene's game
// manager names them in its list:
//   "_countriesBehaviour": [{"id": 1, "countryBehaviour": "Brazil"}, ...]
// A record may also be written in place as an object of its fields. A country file that is
// missing or malformed never stops the start scene: the problem is logged with the file and the
// field, and the entry keeps the name it was given with no picture, music or map (the home then
// says it has no map and shows no level cards).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/culture.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/reflect.h"
#include "translate/locale_text.h"

namespace zg {

class CountrySO {
 public:
  int id = 0;
  std::string name;
  std::string background;  // sprite name
  std::string music;       // sound definition name
  std::string nextCountry;
  engine::TemplateRef countryMap;

  // The name as shown: the table text of the name in upper case (the name itself without one).
  std::string getCountryName() const {
    return _10_Modules::Translate::LocaleText::get(engine::Culture::ToUpper(name, "en"), name,
                                                   true);
  }

  template <class F>
  static void Reflect(F& f) {
    f.Field("id", &CountrySO::id);
    f.Field("name", &CountrySO::name);
    f.Field("background", &CountrySO::background);
    f.Field("music", &CountrySO::music);
    f.Field("nextCountry", &CountrySO::nextCountry);
    f.Field("countryMap", &CountrySO::countryMap);
  }

  // The file of a country record: assets/countries/NAME.json.
  static std::filesystem::path File(const std::string& recordName) {
    return engine::Assets::Root() / "countries" / (recordName + ".json");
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

namespace zg::engine {

// A CountrySO field reads the name of a country file, or the record written in place.
template <>
struct JsonCodec<zg::CountrySO, void> {
  static void Write(const zg::CountrySO& v, Json& out, const ReadOptions& opt) {
    WriteFields(v, out, opt);
  }
  static bool Read(const Json& in, zg::CountrySO& v, const ReadOptions& opt, std::string& err) {
    if (in.is_object()) return ReadInPlace(in, v, opt, err);
    if (!in.is_string()) {
      err = "expected the name of a country file (assets/countries/NAME.json) or a record";
      return false;
    }
    const std::string recordName = in.get<std::string>();
    zg::CountrySO record;
    record.name = recordName;
    if (!Assets::IsSafeName(recordName)) {
      Log::Error("Country record '" + recordName +
                 "' is not a plain file name; the country has no picture, music or map");
      v = std::move(record);
      return true;
    }
    const auto file = zg::CountrySO::File(recordName);
    std::string problem;
    auto json = Assets::ReadJsonFile(file, problem);
    if (!json) {
      Log::Error("Country file " + problem + "; the country '" + recordName +
                 "' has no picture, music or map");
      v = std::move(record);
      return true;
    }
    ReadOptions fileOptions;
    fileOptions.rejectUnknown = true;
    zg::CountrySO parsed;
    std::vector<std::string> errors;
    bool read = false;
    if (std::string failure =
            CatchReadFailure([&] { read = ReadFields(*json, parsed, fileOptions, errors); });
        !failure.empty()) {
      errors.push_back(std::move(failure));
    }
    if (!read || !errors.empty()) {
      std::string all;
      for (const auto& e : errors) all += (all.empty() ? "" : "; ") + e;
      Log::Error("Country file '" + file.string() + "': " + all + "; the country '" + recordName +
                 "' has no picture, music or map");
      v = std::move(record);
      return true;
    }
    v = std::move(parsed);
    return true;
  }

 private:
  static bool ReadInPlace(const Json& in, zg::CountrySO& v, const ReadOptions& opt,
                          std::string& err) {
    std::vector<std::string> errors;
    if (!ReadFields(in, v, opt, errors)) {
      err.clear();
      for (const auto& e : errors) err += (err.empty() ? "" : "; ") + e;
      return false;
    }
    return true;
  }
};

}  // namespace zg::engine
