#include "ads/ad_manager.h"

#include <utility>

#include "common/global_settings.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/services/ad_service.h"

namespace zg::_10_Modules::Ads {

using engine::AdAnalytics;
using engine::AdService;
using engine::Log;
using engine::ShowResult;

void AdManager::Start() {
  if (AdService::isSupported()) {
    AdService::Initialize(gameId, _02_Scripts::GameManager::GlobalSettings::IS_ADS_TEST_MODE);
  }
}

void AdManager::OnEnable() {
  if (pauseListener_ != 0) return;
  engine::Ref<AdManager> self(this);
  pauseListener_ = AdService::AddPauseListener([self](bool paused) {
    if (self) self->OnApplicationPause(paused);
  });
}

void AdManager::OnDisable() {
  if (pauseListener_ == 0) return;
  AdService::RemovePauseListener(pauseListener_);
  pauseListener_ = 0;
}

void AdManager::OnApplicationPause(bool pauseStatus) {
  if (!currentPlacementId) return;
  if (pauseStatus) {
    AdAnalytics::PauseTimer(*currentPlacementId);
  } else {
    AdAnalytics::ResumeTimer(*currentPlacementId);
  }
}

void AdManager::ShowAd(std::string placementId, std::function<void()> finished,
                       std::function<void()> skiped, std::function<void()> fail) {
  if (currentPlacementId) {
    // A second request (a double tap) while this manager's video is on screen would restart
    // and then stop the timer of the video the player is watching; it is answered as a failure
    // on its own instead, leaving the running video, its timer and its events alone.
    Log::Warningf("A video is already showing ({}); '{}' was not shown", *currentPlacementId,
                  placementId);
    engine::AdService::CompleteNextFrame(
        [fail = std::move(fail)](ShowResult) {
          if (fail) fail();
        },
        ShowResult::Failed);
    return;
  }
  // 1. The placement being shown and its timer.
  currentPlacementId = placementId;
  AdAnalytics::StartTimer(placementId);
  // 2. Show the placement's content; the result arrives on a later frame.
  engine::Ref<AdManager> self(this);
  AdService::GetPlacementContent(placementId)
      .Show([self, placementId, finished = std::move(finished), skiped = std::move(skiped),
             fail = std::move(fail)](ShowResult result) {
        // 3. The timer's duration, then the result.
        const std::optional<double> duration = AdAnalytics::StopTimer(placementId);
        if (!self) {
          Log::Warningf(
              "The video of '{}' ended ({}) after its ad manager was destroyed; "
              "the result was dropped",
              placementId, engine::ShowResultName(result));
          return;
        }
        using Action = AdAnalytics::AdAction;
        constexpr auto kRewarded = AdAnalytics::AdType::RewardedVideo;
        switch (result) {
          case ShowResult::Failed:
            Log::Error("Video failed to show");
            AdAnalytics::AdEvent(Action::FailedShow, kRewarded, kAdNetworkName, placementId);
            if (fail) fail();
            break;
          case ShowResult::Skipped:
            AdAnalytics::AdEvent(Action::Show, kRewarded, kAdNetworkName, placementId, duration);
            Log::Warning("The player skipped the video - DO NOT REWARD!");
            if (skiped) skiped();
            break;
          case ShowResult::Finished:
            AdAnalytics::AdEvent(Action::Show, kRewarded, kAdNetworkName, placementId, duration);
            if (finished) finished();
            AdAnalytics::AdEvent(Action::RewardReceived, kRewarded, kAdNetworkName, placementId);
            break;
        }
        // 4. Nothing is showing any more (destruction is deferred, so self is still valid even
        // if a callback destroyed the manager's object).
        if (self) self->currentPlacementId.reset();
      });
}

void AdsStartScript::Start() {
  AdService::Initialize(gameId, testMode);
}

void AdImpressionListener::ImpressionSuccessEvent(std::string_view /*impressionData*/) {}

ZG_REGISTER_COMPONENT(AdManager);
ZG_REGISTER_COMPONENT(AdsStartScript);

}  // namespace zg::_10_Modules::Ads
