// Dispatches a named command. Nothing in the game sends one yet.
#pragma once

#include <functional>
#include <string>

namespace zg::_02_Scripts::GameManager::lib {

class CommandController {
 public:
  // "playAction" opens the country home (state HOME), then runs callback; any other command,
  // "showSettings" included, does nothing.
  void ProcessAction(const std::string& command, std::function<void()> callback);
};

}  // namespace zg::_02_Scripts::GameManager::lib
