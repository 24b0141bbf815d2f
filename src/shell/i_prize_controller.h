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
  // What the prize with that id is, for the cards that offer it: its text in the current
  // language and its picture (a sprite name); both empty for an id the table lacks.
  virtual std::string PrizeText(int id) const = 0;
  virtual std::string PrizeIcon(int id) const = 0;
};

}  // namespace zg
