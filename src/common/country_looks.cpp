#include "common/country_looks.h"

#include <cctype>
#include <optional>

#include "platform/base/log.h"
#include "platform/core/assets.h"

namespace zg::_02_Scripts::GameManager::Tables::Content {

namespace {

bool IsColourText(const engine::Json& v) {
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  if (s.size() != 7 || s[0] != '#') return false;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (std::isxdigit(static_cast<unsigned char>(s[i])) == 0) return false;
  }
  return true;
}

std::optional<CountryLook> current;

}  // namespace

bool ReadLooksTable(const std::filesystem::path& file, std::vector<CountryLook>& looks,
                    std::vector<std::string>& errors) {
  const std::string where = "file '" + file.string() + "'";
  std::string error;
  const auto json = engine::Assets::ReadJsonFile(file, error);
  if (!json) {
    errors.push_back(error);
    return false;
  }
  const std::size_t before = errors.size();
  auto fail = [&](const std::string& entry, const std::string& problem) {
    errors.push_back(where + ": " + entry + ": " + problem);
  };
  if (!json->is_object() || !json->contains("looks") || !(*json)["looks"].is_array()) {
    fail("field 'looks'", "expected a list of looks");
    return false;
  }
  for (const auto& [key, value] : json->items()) {
    if (key != "comment" && key != "looks") fail("field '" + key + "'", "unknown field");
  }
  std::vector<CountryLook> read;
  const auto& list = (*json)["looks"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string entry = "look " + std::to_string(i);
    const auto& row = list[i];
    if (!row.is_object()) {
      fail(entry, "expected an object");
      continue;
    }
    CountryLook look;
    for (const auto& [key, value] : row.items()) {
      std::string field = entry;
      field.append(": field '").append(key).append("'");
      if (key == "comment") continue;
      if (key == "country") {
        if (!value.is_number_integer() || value.get<int>() < 0) {
          fail(field, "expected a country id (0 or more)");
        } else {
          look.country = value.get<int>();
        }
      } else if (key == "name") {
        if (!value.is_string() || value.get<std::string>().empty()) {
          fail(field, "expected a name");
        } else {
          look.sprites.name = value.get<std::string>();
        }
      } else if (key == "sky") {
        if (!IsColourText(value)) {
          fail(field, "expected a colour \"#rrggbb\"");
        } else {
          look.sky = value.get<std::string>();
        }
      } else if (key == "music" || key == "backdrop") {
        if (!value.is_string() || !engine::Assets::IsSafeName(value.get<std::string>())) {
          fail(field, "expected a file name");
        } else {
          (key == "music" ? look.music : look.backdrop) = value.get<std::string>();
        }
      } else if (key == "variants" || key == "palette") {
        if (!value.is_object()) {
          fail(field, "expected an object");
          continue;
        }
        for (const auto& [from, to] : value.items()) {
          std::string item = field;
          item.append(": '").append(from).append("'");
          if (key == "variants") {
            if (!to.is_string() || !engine::Assets::IsSafeName(to.get<std::string>())) {
              fail(item, "expected a sprite name");
            } else {
              look.sprites.variants[from] = to.get<std::string>();
            }
          } else if (!IsColourText(engine::Json(from)) || !IsColourText(to)) {
            fail(item, "expected \"#rrggbb\": \"#rrggbb\"");
          } else {
            look.sprites.palette[from] = to.get<std::string>();
          }
        }
      } else {
        fail(field, "unknown field");
      }
    }
    if (look.country < 0) fail(entry, "field 'country': missing");
    if (look.sprites.name.empty()) fail(entry, "field 'name': missing");
    read.push_back(std::move(look));
  }
  if (errors.size() != before) return false;
  looks = std::move(read);
  return true;
}

const std::vector<CountryLook>& CountryLooks() {
  static const std::vector<CountryLook> table = [] {
    std::vector<CountryLook> looks;
    std::vector<std::string> errors;
    if (ReadLooksTable(engine::Assets::Root() / "tables" / "looks.json", looks, errors)) {
      return looks;
    }
    for (const auto& e : errors) engine::Log::Error(e);
    engine::Log::Error("The countries' looks could not be read; every country is drawn plainly");
    return std::vector<CountryLook>{};
  }();
  return table;
}

const CountryLook* LookOfCountry(int country) {
  for (const CountryLook& look : CountryLooks()) {
    if (look.country == country) return &look;
  }
  return nullptr;
}

void SetCurrentLook(const CountryLook* look) {
  if (look == nullptr) {
    if (!current) return;
    current.reset();
    engine::Sprites::SetLook({});
    return;
  }
  if (current && current->sprites.name == look->sprites.name) return;
  current = *look;
  engine::Sprites::SetLook(look->sprites);
}

const CountryLook* CurrentLook() {
  return current ? &*current : nullptr;
}

}  // namespace zg::_02_Scripts::GameManager::Tables::Content
