#include "platform/services/ad_service.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <utility>

#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/analytics.h"

namespace zg::engine {

namespace {

constexpr const char* kOverlayTemplate = "AdOverlay";
constexpr float kDefaultVideoSeconds = 5.0f;

struct ServiceState {
  bool supported = true;
  bool initialized = false;
  std::string gameId;
  bool testMode = false;
  std::vector<std::string> placements = AdService::DefaultPlacements();
  std::optional<ShowResult> fixed;
  float videoSeconds = kDefaultVideoSeconds;
  Ref<AdOverlay> overlay;  // the video on screen
  bool paused = false;
  std::vector<std::pair<int, std::function<void(bool)>>> pauseListeners;
  int nextPauseListener = 1;
};

ServiceState& State() {
  static ServiceState state;
  return state;
}

// Carries one result to the next frame, on an object that survives scene loads so a load in
// between does not swallow it.
class AdResultDelivery final : public Component {
 public:
  std::function<void(ShowResult)> completed;
  ShowResult result = ShowResult::Failed;

  void Update() override {
    auto pending = std::exchange(completed, nullptr);
    Destroy(&gameObject());
    if (pending) pending(result);
  }
};

}  // namespace

void AdService::CompleteNextFrame(std::function<void(ShowResult)> completed, ShowResult result) {
  if (!completed) return;
  if (Engine::TryCurrent() == nullptr) {
    completed(result);  // no frames will run: answer now rather than never
    return;
  }
  GameObject* carrier = GameObject::Create("AdResult");
  DontDestroyOnLoad(carrier);
  auto* delivery = carrier->AddComponent<AdResultDelivery>();
  delivery->completed = std::move(completed);
  delivery->result = result;
}

namespace {

void FailShow(std::string_view placementId, std::string_view why,
              std::function<void(ShowResult)> completed) {
  Log::Warningf("Ad service: cannot show '{}': {}", placementId, why);
  AdService::CompleteNextFrame(std::move(completed), ShowResult::Failed);
}

// Real seconds: the engine's unscaled clock, which goes on at time scale 0 and advances by the
// fixed frame time in headless runs; without an engine, the system's steady clock.
double Now() {
  if (Engine* engine = Engine::TryCurrent()) return engine->time().unscaledTime;
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Timer {
  double startedAt = 0.0;  // when it last started or resumed
  double accumulated = 0.0;
  bool paused = false;
};

std::map<std::string, Timer, std::less<>>& Timers() {
  static std::map<std::string, Timer, std::less<>> timers;
  return timers;
}

}  // namespace

std::string_view ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "failed";
}

std::optional<ShowResult> ParseShowResult(std::string_view text) {
  for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished}) {
    if (text == ShowResultName(r)) return r;
  }
  return std::nullopt;
}

// ----- AdService -----

const std::vector<std::string>& AdService::DefaultPlacements() {
  static const std::vector<std::string> placements = {
      "rewardedVideo", "LevelComplete", "GameOverContinue", "Energy", "Runner", "StoreDailyPrize"};
  return placements;
}

bool AdService::isSupported() {
  return State().supported;
}

void AdService::SetSupported(bool supported) {
  State().supported = supported;
}

void AdService::Initialize(std::string_view gameId, bool testMode) {
  ServiceState& s = State();
  if (!s.supported) {
    Log::Warning("Ad service: not supported on this device; not initialised");
    return;
  }
  if (gameId.empty()) {
    Log::Error("Ad service: initialisation without a game identifier was refused");
    return;
  }
  if (!testMode) {
    Log::Warningf(
        "Ad service: game '{}' asked for live ads, but there is no ad network; only test mode "
        "shows videos, so the service stays uninitialised",
        gameId);
    return;
  }
  if (s.initialized && s.gameId == gameId && s.testMode == testMode) return;
  s.initialized = true;
  s.gameId = std::string(gameId);
  s.testMode = testMode;
  Log::Infof("Ad service initialised: game '{}', test mode", gameId);
}

bool AdService::isInitialized() {
  return State().initialized;
}

const std::string& AdService::gameId() {
  return State().gameId;
}

bool AdService::testMode() {
  return State().testMode;
}

void AdService::SetPlacements(std::vector<std::string> placements) {
  State().placements = std::move(placements);
}

bool AdService::IsKnownPlacement(std::string_view placementId) {
  const auto& placements = State().placements;
  return std::find(placements.begin(), placements.end(), placementId) != placements.end();
}

PlacementContent AdService::GetPlacementContent(std::string_view placementId) {
  return PlacementContent(std::string(placementId));
}

void AdService::SetFixedResult(std::optional<ShowResult> result) {
  State().fixed = result;
}

std::optional<ShowResult> AdService::fixedResult() {
  return State().fixed;
}

float AdService::videoSeconds() {
  return State().videoSeconds;
}

void AdService::SetVideoSeconds(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    Log::Warningf("Ad service: a video of {} seconds was refused; keeping {}", seconds,
                  State().videoSeconds);
    return;
  }
  State().videoSeconds = seconds;
}

bool AdService::isShowing() {
  const ServiceState& s = State();
  return s.overlay && !s.overlay->placementId().empty();
}

void AdService::SetApplicationPaused(bool paused) {
  ServiceState& s = State();
  if (s.paused == paused) return;
  s.paused = paused;
  Log::Info(paused ? "Application paused" : "Application resumed");
  // A copy: a listener may add or remove listeners.
  const auto listeners = s.pauseListeners;
  for (const auto& [handle, listener] : listeners) {
    const auto& current = State().pauseListeners;
    const bool stillThere = std::any_of(current.begin(), current.end(),
                                        [h = handle](const auto& l) { return l.first == h; });
    if (stillThere && listener) listener(paused);
  }
}

bool AdService::applicationPaused() {
  return State().paused;
}

int AdService::AddPauseListener(std::function<void(bool)> listener) {
  ServiceState& s = State();
  const int handle = s.nextPauseListener++;
  s.pauseListeners.emplace_back(handle, std::move(listener));
  return handle;
}

void AdService::RemovePauseListener(int handle) {
  std::erase_if(State().pauseListeners, [handle](const auto& l) { return l.first == handle; });
}

void AdService::Reset() {
  ServiceState& s = State();
  if (s.overlay) Destroy(&s.overlay->gameObject());
  s = ServiceState{};
}

// ----- PlacementContent -----

void PlacementContent::Show(std::function<void(ShowResult)> completed) const {
  ServiceState& s = State();
  if (!s.initialized) return FailShow(placementId_, "the service is not initialised", completed);
  if (!AdService::IsKnownPlacement(placementId_)) {
    return FailShow(placementId_, "there is no such placement", completed);
  }
  if (AdService::isShowing()) {
    return FailShow(placementId_, "another video is on screen", completed);
  }
  if (s.fixed) {
    Log::Infof("Ad service: '{}' {} (result fixed by --ads)", placementId_,
               ShowResultName(*s.fixed));
    AdService::CompleteNextFrame(std::move(completed), *s.fixed);
    return;
  }
  if (Engine::TryCurrent() == nullptr) {
    return FailShow(placementId_, "there is no engine to draw the video", completed);
  }
  const ObjectTemplate* overlayTemplate = Assets::Template(kOverlayTemplate);
  if (overlayTemplate == nullptr) {
    return FailShow(placementId_, "the video overlay template 'AdOverlay' cannot be used",
                    completed);
  }
  GameObject* root = Instantiate(*overlayTemplate);
  AdOverlay* overlay = root != nullptr ? root->GetComponent<AdOverlay>() : nullptr;
  if (overlay == nullptr || !overlay->skipButton || !overlay->closeButton) {
    Log::Error(
        "Ad service: the template 'AdOverlay' needs an AdOverlay component on its root "
        "with skipButton and closeButton set");
    if (root != nullptr) Destroy(root);
    return FailShow(placementId_, "the video overlay template 'AdOverlay' cannot be used",
                    completed);
  }
  DontDestroyOnLoad(root);
  s.overlay = overlay;
  Log::Infof("Ad service: showing '{}' (test video of {} s)", placementId_, s.videoSeconds);
  overlay->Begin(placementId_, s.videoSeconds, std::move(completed));
}

// ----- AdAnalytics -----

void AdAnalytics::StartTimer(std::string_view name) {
  Timers().insert_or_assign(std::string(name), Timer{Now(), 0.0, false});
}

void AdAnalytics::PauseTimer(std::string_view name) {
  auto it = Timers().find(name);
  if (it == Timers().end() || it->second.paused) return;
  it->second.accumulated += Now() - it->second.startedAt;
  it->second.paused = true;
}

void AdAnalytics::ResumeTimer(std::string_view name) {
  auto it = Timers().find(name);
  if (it == Timers().end() || !it->second.paused) return;
  it->second.startedAt = Now();
  it->second.paused = false;
}

std::optional<double> AdAnalytics::StopTimer(std::string_view name) {
  auto it = Timers().find(name);
  if (it == Timers().end()) return std::nullopt;
  double seconds = it->second.accumulated;
  if (!it->second.paused) seconds += Now() - it->second.startedAt;
  Timers().erase(it);
  return std::max(seconds, 0.0);
}

bool AdAnalytics::HasTimer(std::string_view name) {
  return Timers().find(name) != Timers().end();
}

void AdAnalytics::ClearTimers() {
  Timers().clear();
}

void AdAnalytics::AdEvent(AdAction action, AdType type, std::string_view network,
                          std::string_view placement, std::optional<double> duration) {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  switch (action) {
    case AdAction::FailedShow:
      data["action"] = "failed_show";
      break;
    case AdAction::Show:
      data["action"] = "show";
      break;
    case AdAction::RewardReceived:
      data["action"] = "reward_received";
      break;
  }
  switch (type) {
    case AdType::RewardedVideo:
      data["ad_type"] = "rewarded_video";
      break;
  }
  data["network"] = network;
  data["placement"] = placement;
  if (duration) data["duration"] = *duration;
  Analytics::CustomEvent("ad", data);
}

}  // namespace zg::engine
