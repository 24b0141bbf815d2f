// The world map from the keyboard or a controller, through the virtual input layer: the
// "Horizontal" axis (arrow keys, A/D, the pad and the stick) turns to the previous or the next
// country as the band's arrows do, "Action" taps the country card and "Cancel" presses the back
// button. No control is left selected, so the interface's arrow-key navigation does not press
// one as well; while the confirm dialog or the alert waits for its answer, or the curtain is
// closed, the keys are left alone.
#pragma once

#include "home/world_map/country_band_selection_behaviour.h"
#include "home/world_map/hud_canvas.h"
#include "home/world_map/world_selection_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace zg {

class WorldMapKeys : public engine::Component {
 public:
  // An axis beyond this turns once; it must come back inside kRelease before it turns again.
  static constexpr float kPress = 0.5f;
  static constexpr float kRelease = 0.3f;

  // Set in the scene.
  engine::Ref<WorldSelectionManager> map;
  engine::Ref<CountryBandSelectionBehaviour> band;
  engine::Ref<HudCanvas> card;

  void Update() override;
  void LateUpdate() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("map", &WorldMapKeys::map);
    f.Field("band", &WorldMapKeys::band);
    f.Field("card", &WorldMapKeys::card);
  }

 private:
  static bool DialogShown();
  bool held_ = false;  // the axis is out and has turned once
};

}  // namespace zg
