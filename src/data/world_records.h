// The player's saved progress through the world: position, open countries, homes and sections,
// and the level records inside each section. Fields are in declaration order, which is the key
// order in the save files. Everything is joined to the world description by position (country,
// home, section and level indexes counted from 0), never by name.
#pragma once

#include <string>
#include <vector>

#include "data/level_data.h"

namespace zg::_02_Scripts::GameManager::Model::entities::Tables::Data {

// "v6_user.json": where the player is.
class UserData {
 public:
  int countryIndex = 0;
  int homeIndex = 0;
  std::string name;  // never shown or changed

  template <class F>
  static void Reflect(F& f) {
    f.Field("countryIndex", &UserData::countryIndex);
    f.Field("homeIndex", &UserData::homeIndex);
    f.Field("name", &UserData::name);
  }
};

class CountryData {
 public:
  int idCountry = 0;
  bool available = false;
  std::vector<int> homesAvailables;  // indexes of the open homes

  template <class F>
  static void Reflect(F& f) {
    f.Field("idCountry", &CountryData::idCountry);
    f.Field("available", &CountryData::available);
    f.Field("homesAvailables", &CountryData::homesAvailables);
  }
};

class HomeData {
 public:
  int idCountry = 0;
  int idHome = 0;
  bool available = false;
  std::vector<int> sectionsAvailables;  // indexes of the open sections

  template <class F>
  static void Reflect(F& f) {
    f.Field("idCountry", &HomeData::idCountry);
    f.Field("idHome", &HomeData::idHome);
    f.Field("available", &HomeData::available);
    f.Field("sectionsAvailables", &HomeData::sectionsAvailables);
  }
};

class SectionData {
 public:
  int idCountry = 0;
  int idHome = 0;
  int idSection = 0;
  bool availabe = false;          // the section is open (the key is spelled this way)
  std::vector<LevelData> levels;  // one entry per level that has been opened

  template <class F>
  static void Reflect(F& f) {
    f.Field("idCountry", &SectionData::idCountry);
    f.Field("idHome", &SectionData::idHome);
    f.Field("idSection", &SectionData::idSection);
    f.Field("availabe", &SectionData::availabe);
    f.Field("levels", &SectionData::levels);
  }
};

}  // namespace zg::_02_Scripts::GameManager::Model::entities::Tables::Data

namespace zg::_02_Scripts::GameManager::Model::entities::Tables {

// "v6_countries.json".
class CountryStorage {
 public:
  std::vector<Data::CountryData> countries;

  template <class F>
  static void Reflect(F& f) {
    f.Field("countries", &CountryStorage::countries);
  }
};

// "v6_homes.json".
class HomeStorage {
 public:
  std::vector<Data::HomeData> homes;

  template <class F>
  static void Reflect(F& f) {
    f.Field("homes", &HomeStorage::homes);
  }
};

// "<country>_<home>_v6_sections.json".
class SectionStorage {
 public:
  std::vector<Data::SectionData> sections;

  template <class F>
  static void Reflect(F& f) {
    f.Field("sections", &SectionStorage::sections);
  }
};

}  // namespace zg::_02_Scripts::GameManager::Model::entities::Tables
