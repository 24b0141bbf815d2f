#include "shell/command_controller.h"

#include "common/global_settings.h"
#include "shell/game_manager.h"

namespace zg::_02_Scripts::GameManager::lib {

void CommandController::ProcessAction(const std::string& command, std::function<void()> callback) {
  if (command != "playAction") return;
  if (auto* gm = GameManager::Instance()) {
    gm->LoadHome(GlobalSettings::COUNTRY_HOME_SCENE, std::move(callback), General::Gamestate::HOME);
  }
}

}  // namespace zg::_02_Scripts::GameManager::lib
