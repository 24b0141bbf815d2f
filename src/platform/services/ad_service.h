// The rewarded-video ad service and the analytics that report it.
//
// There is no ad network behind it: the service runs in test mode, where a video is a
// full-screen overlay (the template "AdOverlay") with a countdown in real time, a skip button
// and, once the countdown is over, a close button. Closing after the end is Finished, skipping
// is Skipped. A show fails when the service is not initialised (unsupported device, no game
// identifier, or initialised outside test mode), when the placement is unknown, while another
// video is on screen, or when the overlay cannot be made. SetFixedResult (the command line's
// --ads) answers every show with one result and no overlay.
//
// Every result reaches its completion once, on the main thread, never inside Show: the overlay
// reports when its button is used; a fixed result or a failure arrives on the next frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace zg::engine {

enum class ShowResult { Failed, Skipped, Finished };

// "failed", "skipped", "finished".
std::string_view ShowResultName(ShowResult result);
// The inverse, for the command line; nullopt for anything else.
std::optional<ShowResult> ParseShowResult(std::string_view text);

// The content of one placement: its identifier and the operation that shows it.
class PlacementContent {
 public:
  explicit PlacementContent(std::string placementId) : placementId_(std::move(placementId)) {}
  const std::string& placementId() const { return placementId_; }
  // Shows the video; completed receives one result (see the file comment).
  void Show(std::function<void(ShowResult)> completed) const;

 private:
  std::string placementId_;
};

// Static facade; main thread only.
class AdService {
 public:
  // The placements the service knows for this game when nothing else was set: the default
  // rewarded placement and the game's five.
  static const std::vector<std::string>& DefaultPlacements();

  // Whether ads can be shown on this device (default true).
  static bool isSupported();
  static void SetSupported(bool supported);

  // Initialises the service. Refused, with a log line and the earlier state kept, on an
  // unsupported device or an empty game identifier; outside test mode the service has no
  // network, so it logs a warning and stays uninitialised. Logs
  // "Ad service initialised: game 'ID', test mode" at info level.
  static void Initialize(std::string_view gameId, bool testMode);
  static bool isInitialized();
  static const std::string& gameId();
  static bool testMode();

  static void SetPlacements(std::vector<std::string> placements);
  static bool IsKnownPlacement(std::string_view placementId);
  static PlacementContent GetPlacementContent(std::string_view placementId);

  // nullopt (the default): the overlay decides.
  static void SetFixedResult(std::optional<ShowResult> result);
  static std::optional<ShowResult> fixedResult();

  // Seconds of the overlay's countdown (default 5; values <= 0 are refused with a warning).
  static float videoSeconds();
  static void SetVideoSeconds(float seconds);

  // A video is on screen (its overlay exists).
  static bool isShowing();

  // The application went to the background (true) or came back (false). The overlay's
  // countdown stands still while paused, and every listener hears of the change.
  static void SetApplicationPaused(bool paused);
  static bool applicationPaused();
  // Returns a handle (never 0) for RemovePauseListener.
  static int AddPauseListener(std::function<void(bool)> listener);
  static void RemovePauseListener(int handle);

  // Runs completed with result on the next frame (at once when no engine runs), on an object
  // that survives scene loads: the way every answer that needs no overlay arrives.
  static void CompleteNextFrame(std::function<void(ShowResult)> completed, ShowResult result);

  // Back to a fresh service (tests).
  static void Reset();
};

// Named timers and ad events of the analytics service, written through Analytics to its
// events file. Timers count real time (the engine's unscaled clock), so they run while the
// game's time scale is 0.
class AdAnalytics {
 public:
  enum class AdAction { FailedShow, Show, RewardReceived };
  enum class AdType { RewardedVideo };

  // Starting a timer that exists starts it again from 0.
  static void StartTimer(std::string_view name);
  static void PauseTimer(std::string_view name);   // nothing for an unknown or paused timer
  static void ResumeTimer(std::string_view name);  // nothing for an unknown or running timer
  // Removes the timer and returns the seconds it ran (pauses excluded); nullopt if unknown.
  static std::optional<double> StopTimer(std::string_view name);
  static bool HasTimer(std::string_view name);
  static void ClearTimers();

  // "ad": {"action": "failed_show"|"show"|"reward_received", "ad_type": "rewarded_video",
  //        "network": network, "placement": placement[, "duration": seconds]}
  static void AdEvent(AdAction action, AdType type, std::string_view network,
                      std::string_view placement, std::optional<double> duration = {});
};

}  // namespace zg::engine
