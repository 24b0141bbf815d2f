// The countries' looks: how a country's levels are drawn and sound, from the table
// assets/tables/looks.json. A look swaps sprites for the country's variants and colours for its
// palette in every world sprite (engine::SpriteLook), gives the sky's colour, the song of the
// country's levels and a backdrop template laid behind them. A level names none of it: the game
// manager sets the look of the country whose section lists the scene before the scene is built,
// and the plain look for every other scene. A country without a row keeps the plain look.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/rendering/sprite.h"

namespace zg::_02_Scripts::GameManager::Tables::Content {

struct CountryLook {
  int country = -1;      // the country's id (its position in the world table)
  std::string sky;       // the camera's background "#rrggbb"; empty keeps the level's
  std::string music;     // the levels' song (a sound name); empty keeps the level's
  std::string backdrop;  // a template laid behind the level, following the camera; may be empty
  engine::SpriteLook sprites;  // its name is the look's name
};

// Reads a looks file; false with errors naming the file and the entry when it is bad (the
// game then draws every country plainly).
bool ReadLooksTable(const std::filesystem::path& file, std::vector<CountryLook>& looks,
                    std::vector<std::string>& errors);
// The shipped table, read once (empty when the file is missing or bad, with the errors logged).
const std::vector<CountryLook>& CountryLooks();
// The row of a country, or null.
const CountryLook* LookOfCountry(int country);

// The look in force (null: plain). Setting it also sets the world sprites' look.
void SetCurrentLook(const CountryLook* look);
const CountryLook* CurrentLook();

}  // namespace zg::_02_Scripts::GameManager::Tables::Content
