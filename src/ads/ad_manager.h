// Rewarded videos. AdManager wraps the ad service (platform/services/ad_service.h): it initialises
// the service, shows the video of a named placement, turns the service's result into one of three
// callbacks and reports each outcome, with the time the video took, to analytics.
//
// Callers show a placement and reward the player only from the finished callback:
//   adManager->ShowAd(GlobalSettings::PLACEMENT_ENERGY,
//                     [] { /* finished: give the reward */ },
//                     [] { /* skipped: no reward */ },
//                     [] { /* failed: nothing was shown */ });
// Exactly one of the three runs, on the main thread, on a later frame than the call (the test
// overlay takes its seconds; a fixed result or a failure arrives on the next frame). A result
// that arrives after its AdManager was destroyed is dropped with a warning.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_widgets.h"

namespace zg::_10_Modules::Ads {

// The ad service's identifier of this game, used when a scene leaves gameId as it is (the home
// screen adds its AdManager at run time).
inline constexpr std::string_view kDefaultGameId = "zoble-gixo";

// The ad network's name reported with the ad events.
inline constexpr std::string_view kAdNetworkName = "test-service";

class AdManager : public engine::Component {
 public:
  engine::Ref<engine::Button> showAddButton;      // set in the scene, not used
  std::string gameId{kDefaultGameId};             // the ad service's game identifier
  std::optional<std::string> currentPlacementId;  // the placement being shown, or none

  // Initialises the ad service (with IS_ADS_TEST_MODE) when it is supported on this device.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the placement's video; see the file comment for the callbacks.
  void ShowAd(std::string placementId, std::function<void()> finished, std::function<void()> skiped,
              std::function<void()> fail);

  // The application went to the background (true) or came back (false): the timer of the
  // placement being shown pauses or resumes. Called by the ad service's pause notice.
  void OnApplicationPause(bool pauseStatus);

  template <class F>
  static void Reflect(F& f) {
    f.Field("showAddButton", &AdManager::showAddButton);
    f.Field("gameId", &AdManager::gameId);
  }

 private:
  int pauseListener_ = 0;  // 0: not listening
};

// Initialises the ad service at its first frame with its own game identifier and test flag.
class AdsStartScript : public engine::Component {
 public:
  std::string gameId{kDefaultGameId};
  bool testMode = true;

  void Start() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("gameId", &AdsStartScript::gameId);
    f.Field("testMode", &AdsStartScript::testMode);
  }
};

// The hook an ad-mediation layer would call with each impression's data. The game has no such
// layer, so nothing calls it, and it keeps nothing.
class AdImpressionListener {
 public:
  static void ImpressionSuccessEvent(std::string_view impressionData);
};

}  // namespace zg::_10_Modules::Ads
