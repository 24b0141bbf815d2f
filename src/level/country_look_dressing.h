// Dresses a story level in the look of its country (common/country_looks.h): on the level kit's
// root, at creation, it gives the kit's camera the look's sky, the kit's music source the look's
// song and lays the look's backdrop template behind the level as a child of the camera, scaled
// with the camera's zoom so it always fills the view. The sprites' variants and palette are
// already in force (the game manager set them before the scene was built). Under the plain
// look, or without a game manager's look (a level opened by a test), it does nothing.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/rendering/camera.h"

namespace zg {

class CountryLookDressing : public engine::Component {
 public:
  engine::Ref<engine::Camera> levelCamera;  // set in the kit: the level's camera
  engine::Ref<engine::AudioSource> music;   // set in the kit: the level's music source

  void Awake() override;
  void LateUpdate() override;

  // The backdrop laid behind the level, if any (for tests and scripts).
  engine::GameObject* backdrop() const { return backdrop_.get(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("levelCamera", &CountryLookDressing::levelCamera);
    f.Field("music", &CountryLookDressing::music);
  }

 private:
  engine::Ref<engine::GameObject> backdrop_;
};

}  // namespace zg
