// A button that unlocks one country outright (its home 0 and that home's section 0), without
// moving the player or refreshing the map.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

class Desbloquearpais : public engine::Component {
 public:
  int pais = 0;                         // set in the scene: the country id to unlock
  engine::Ref<engine::Button> _button;  // the button on this object, found at start

  void Start() override;
  void OnDestroy() override;
  // What a tap does.
  void Unlock();

  template <class F>
  static void Reflect(F& f) {
    f.Field("pais", &Desbloquearpais::pais);
    f.Method("Unlock", &Desbloquearpais::Unlock);
  }

 private:
  int listener_ = -1;
};

}  // namespace zg
