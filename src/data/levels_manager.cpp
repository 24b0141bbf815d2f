#include "data/levels_manager.h"

#include <map>
#include <mutex>
#include <system_error>

#include "common/content_tables.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"

namespace zg::_02_Scripts::GameManager::Levels {

using Model::entities::Country;
using Model::entities::Home;
using Model::entities::Level;
using Model::entities::Section;

namespace {

// The records of assets/tables/world.json.
struct LevelRow {
  int id = 0;
  std::string name;
  std::string scene;
  int starsRequired = 0;
  template <class F>
  static void Reflect(F& f) {
    f.Field("id", &LevelRow::id);
    f.Field("name", &LevelRow::name);
    f.Field("scene", &LevelRow::scene);
    f.Field("starsRequired", &LevelRow::starsRequired);
  }
};
struct SectionRow {
  std::string name;
  std::string scene;
  std::vector<LevelRow> levels;
  template <class F>
  static void Reflect(F& f) {
    f.Field("name", &SectionRow::name);
    f.Field("scene", &SectionRow::scene);
    f.Field("levels", &SectionRow::levels);
  }
};
struct HomeRow {
  std::string name;
  std::string scene;
  std::vector<SectionRow> sections;
  template <class F>
  static void Reflect(F& f) {
    f.Field("name", &HomeRow::name);
    f.Field("scene", &HomeRow::scene);
    f.Field("sections", &HomeRow::sections);
  }
};
struct CountryRow {
  std::string name;
  HomeRow home;
  template <class F>
  static void Reflect(F& f) {
    f.Field("name", &CountryRow::name);
    f.Field("home", &CountryRow::home);
  }
};
struct WorldFile {
  std::string comment;
  std::vector<CountryRow> countries;
  template <class F>
  static void Reflect(F& f) {
    f.Field("comment", &WorldFile::comment);
    f.Field("countries", &WorldFile::countries);
  }
};

}  // namespace

std::vector<Country> BuiltInWorld() {
  return {
      Country("chile", Home("valpo", "country",
                            {Section("hills", "cerros",
                                     {
                                         Level(1, "Level 1", "HillPath01A", 0),
                                         Level(2, "Level 2", "HillPath02A", 0),
                                         Level(3, "Level 3", "HillPath03A", 0),
                                         Level(4, "Level 4", "HillPath03B", 0),
                                     })})),
      Country("Brazil", Home("Ipanema", "country",
                             {Section("Tree", "tree",
                                      {
                                          Level(1, "Level 1", "Brazil_Pre_01", 0),
                                          Level(2, "Level 2", "Brazil_Pre_02", 0),
                                          Level(3, "Level 3", "Brazil_Pre_03", 0),
                                          Level(4, "Level 4", "Brazil_01", 0),
                                          Level(5, "Level 5", "Brazil_02", 0),
                                          Level(6, "Level 6", "Brazil_03", 0),
                                          Level(7, "Level 7", "Brazil_04", 0),
                                          Level(8, "Level 8", "Brazil_05", 0),
                                          Level(9, "Level 9", "Brazil_06", 0),
                                          Level(10, "Level 10", "Brazil_07", 0),
                                      })})),
      Country("Mexico", Home("Mexico DF", "country",
                             {Section("Grave", "grave",
                                      {
                                          Level(1, "Grave I", "GravePath01-1", 0),
                                          Level(2, "Grave II", "GravePath02-1", 20),
                                          Level(3, "Grave III", "GravePath03A", 25),
                                          Level(4, "Grave IV", "GravePath03B", 35),
                                      })})),
  };
}

bool ReadWorldTable(const std::filesystem::path& file, std::vector<Country>& world,
                    std::vector<std::string>& errors) {
  WorldFile table;
  if (!Tables::Content::ReadTableFile(file, table, errors)) return false;
  const std::string where = "file '" + file.string() + "': ";
  const std::size_t before = errors.size();
  if (table.countries.empty())
    errors.push_back(where + "field 'countries': the world has no country");
  std::vector<Country> read;
  for (std::size_t c = 0; c < table.countries.size(); ++c) {
    const CountryRow& country = table.countries[c];
    const std::string cwhere = where + "country " + std::to_string(c) + " '" + country.name + "'";
    if (country.name.empty()) errors.push_back(cwhere + ": field 'name': a country needs a name");
    if (country.home.sections.empty()) {
      errors.push_back(cwhere + ": field 'home': the home needs a section");
    }
    std::vector<Section> sections;
    for (std::size_t s = 0; s < country.home.sections.size(); ++s) {
      const SectionRow& section = country.home.sections[s];
      std::vector<Level> levels;
      for (std::size_t l = 0; l < section.levels.size(); ++l) {
        const LevelRow& level = section.levels[l];
        const std::string lwhere =
            cwhere + ", section " + std::to_string(s) + ", level " + std::to_string(l);
        if (level.id < 1) errors.push_back(lwhere + ": field 'id': a level number from 1");
        if (level.name.empty()) errors.push_back(lwhere + ": field 'name': a level needs a name");
        if (level.scene.empty() || !engine::Assets::IsSafeName(level.scene)) {
          errors.push_back(lwhere + ": field 'scene': expected the name of a scene file");
        }
        if (level.starsRequired < 0) {
          errors.push_back(lwhere + ": field 'starsRequired': expected 0 or more");
        }
        levels.emplace_back(level.id, level.name, level.scene, level.starsRequired);
      }
      sections.emplace_back(section.name, section.scene, std::move(levels));
    }
    read.emplace_back(country.name,
                      Home(country.home.name, country.home.scene, std::move(sections)));
  }
  if (errors.size() != before) return false;
  world = std::move(read);
  return true;
}

LevelsDescriptor::LevelsDescriptor() {
  // The table is read once per file and version: the data facade is made again for every new
  // player and in every test, and the file does not change while the game runs.
  struct Read {
    std::filesystem::file_time_type changed;
    std::vector<Country> world;
    std::vector<std::string> errors;
  };
  static std::mutex mutex;
  static std::map<std::filesystem::path, Read> cache;
  const auto file = engine::Assets::Root() / "tables" / "world.json";
  std::error_code ec;
  const auto changed = std::filesystem::last_write_time(file, ec);
  std::vector<std::string> errors;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(file);
    if (it == cache.end() || ec || it->second.changed != changed) {
      Read read{changed, {}, {}};
      ReadWorldTable(file, read.world, read.errors);
      it = cache.insert_or_assign(file, std::move(read)).first;
    }
    world = it->second.world;
    errors = it->second.errors;
  }
  if (errors.empty() && !world.empty()) return;
  for (const auto& e : errors) engine::Log::Error(e);
  engine::Log::Error("[LevelsManager] The world table could not be read; using the built-in one");
  world = BuiltInWorld();
}

const Country& LevelsManager::GetCountry(int index) const {
  return Model::entities::detail::At(world, index, "country");
}

}  // namespace zg::_02_Scripts::GameManager::Levels
