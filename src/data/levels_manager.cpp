#include "data/levels_manager.h"

namespace zg::_02_Scripts::GameManager::Levels {

using Model::entities::Country;
using Model::entities::Home;
using Model::entities::Level;
using Model::entities::Section;

LevelsDescriptor::LevelsDescriptor() {
  world = {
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

const Country& LevelsManager::GetCountry(int index) const {
  return Model::entities::detail::At(world, index, "country");
}

}  // namespace zg::_02_Scripts::GameManager::Levels
