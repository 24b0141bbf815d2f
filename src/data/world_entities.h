// The fixed world description: countries, each with one home, each home with its sections, each
// section with an ordered list of levels. Positions join it to the saved progress. Lookups by
// position outside the lists give an empty entity (and a warning) instead of failing.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/basic_entity.h"
#include "data/level.h"
#include "data/world_records.h"
#include "platform/base/log.h"

namespace zg::_02_Scripts::GameManager::Model::entities {

namespace detail {
template <class T>
const T& At(const std::vector<T>& list, int index, const char* what) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
    return list[static_cast<std::size_t>(index)];
  }
  engine::Log::Warningf("[LevelsManager] There is no {} at position {} (there are {})", what, index,
                        list.size());
  static const T empty{};
  return empty;
}
}  // namespace detail

class Section : public lib::BasicEntity {
 public:
  Section() = default;
  Section(std::string sectionName, std::string sectionScene, std::vector<Level> sectionLevels)
      : BasicEntity(std::move(sectionName), std::move(sectionScene)),
        levels(std::move(sectionLevels)) {}

  const std::vector<Level>& GetAllLevels() const { return levels; }
  const Level& GetLevel(int index) const { return detail::At(levels, index, "level"); }

  // A slot for the section's progress record; nothing in the game fills it.
  void Update(Tables::Data::SectionData record) { userSection = std::move(record); }
  const std::optional<Tables::Data::SectionData>& Load() const { return userSection; }

  std::vector<Level> levels;
  std::optional<Tables::Data::SectionData> userSection;
};

class Home : public lib::BasicEntity {
 public:
  Home() = default;
  Home(std::string homeName, std::string homeScene, std::vector<Section> homeSections)
      : BasicEntity(std::move(homeName), std::move(homeScene)), sections(std::move(homeSections)) {}

  const std::vector<Section>& GetAllSections() const { return sections; }
  const Section& GetSection(int index) const { return detail::At(sections, index, "section"); }

  void Update(Tables::Data::HomeData record) { userHome = std::move(record); }
  const std::optional<Tables::Data::HomeData>& Load() const { return userHome; }

  std::vector<Section> sections;
  std::optional<Tables::Data::HomeData> userHome;
};

class Country : public lib::BasicEntity {
 public:
  Country() = default;
  Country(std::string countryName, Home countryHome)
      : BasicEntity(std::move(countryName), ""), home(std::move(countryHome)) {}

  const Home& GetHome() const { return home; }

  void Update(Tables::Data::CountryData record) { userCountry = std::move(record); }
  const std::optional<Tables::Data::CountryData>& Load() const { return userCountry; }

  Home home;
  std::optional<Tables::Data::CountryData> userCountry;
};

}  // namespace zg::_02_Scripts::GameManager::Model::entities
