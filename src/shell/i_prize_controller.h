// What the game manager hands out as its daily-prize controller: the prize pop-up component
// implements it.
#pragma once

#include <functional>
#include <string>

namespace zg {

class IPrizeController {
 public:
  virtual ~IPrizeController() = default;
  // Gives the prize with that id; callback receives a status text.
  virtual void GiveAPrize(int id, std::function<void(std::string)> callback) = 0;
};

}  // namespace zg
