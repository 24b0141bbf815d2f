// --level-picture SCENE OUT.png: a whole level drawn into one PNG (the ground, the pick-ups,
// the hazards and their respawn points, platforms, the start and the finish, with a scale in
// units), without playing it.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace zg::app {

// Draws the scene at ppu pixels a unit into out and reports the picture's size and the counts
// of its pick-ups on report. Returns kExitOk, or kExitRunFailed when the scene cannot be built
// or the file written.
int DrawLevelPicture(const std::string& scene, const std::filesystem::path& out, int ppu,
                     std::ostream& report);

}  // namespace zg::app
