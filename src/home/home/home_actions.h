// The home's shortcut buttons: the market on a given page, and the energy video. Every button is
// optional; each plays "buttonNav" first.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_widgets.h"

namespace zg {

class HomeActions : public engine::Component {
 public:
  engine::Ref<engine::Button> BuyBones;      // the market's "Bones" page
  engine::Ref<engine::Button> BuyCoins;      // the market's "Coins" page
  engine::Ref<engine::Button> BuyMagnet;     // the market's "PowerUps" page
  engine::Ref<engine::Button> OpenMarket;    // the market as it was
  engine::Ref<engine::Button> ShowAdEnergy;  // a video for one energy unit

  void Start() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("BuyBones", &HomeActions::BuyBones);
    f.Field("BuyCoins", &HomeActions::BuyCoins);
    f.Field("BuyMagnet", &HomeActions::BuyMagnet);
    f.Field("OpenMarket", &HomeActions::OpenMarket);
    f.Field("ShowAdEnergy", &HomeActions::ShowAdEnergy);
  }

 private:
  // Kept as the screen's design has them; the screen does not use them.
  bool _unusedFlag = false;
  int _unusedCounter = 0;
};

}  // namespace zg
