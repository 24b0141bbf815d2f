// The stars of the victory screen, revealed one after another: Play hides the lit stars and then,
// in real time (the level is paused behind the screen), lights the first `stars` of them at
// `interval` seconds apart, each with its sound. Each lit star carries an animator whose default
// state pops it in when it is switched on (assets/animation/VictoryStarPop.json).
//
//   fx->stars = 2;
//   fx->Play();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace zg {

class StarsReveal : public engine::Component {
 public:
  std::int32_t stars = 0;  // how many to light (set by the victory screen)
  // Set in the template: the lit look of each star, in reveal order.
  std::vector<engine::Ref<engine::GameObject>> starsOn;
  // The interface effect played as each star lights, by position (the last one repeats).
  std::vector<std::string> effects{"HUD_AddLetters1", "HUD_AddLetters2", "HUD_AddLetters3"};
  float delay = 0.3f;     // real seconds before the first star
  float interval = 0.4f;  // real seconds between two stars

  // Starts the reveal (again from the start when it was running).
  void Play();
  // How many stars are lit now.
  int litCount() const;

  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("stars", &StarsReveal::stars);
    f.Field("starsOn", &StarsReveal::starsOn);
    f.Field("effects", &StarsReveal::effects);
    f.Field("delay", &StarsReveal::delay);
    f.Field("interval", &StarsReveal::interval);
    f.Method("Play", &StarsReveal::Play);
  }

 private:
  engine::Routine Reveal(int count);
  void HideAll();

  engine::Coroutine reveal_;
};

}  // namespace zg
