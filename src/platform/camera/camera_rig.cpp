#include "platform/camera/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/rendering/detail/display_sdl.h"
#include "platform/rendering/display.h"
#include "platform/rendering/render_system.h"

namespace zg::engine {

ZG_REGISTER_COMPONENT(CameraRig);

namespace {

constexpr float kTwoPi = 6.28318530718f;

std::vector<CameraRig*>& EnabledRigs() {
  static std::vector<CameraRig*> rigs;
  return rigs;
}

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// A critically damped spring towards the target that never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  if (!(smoothTime > 1e-4f)) {
    velocity = 0.0f;
    return target;
  }
  if (!(dt > 0.0f)) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

std::vector<ShakePreset> DefaultShakes() {
  return {
      ShakePreset{"hit", {0.35f, 0.35f}, 0.3f, 24.0f},     // short and strong: knock-outs, barks
      ShakePreset{"rumble", {0.12f, 0.12f}, 0.9f, 14.0f},  // long and soft
      ShakePreset{"thump", {0.0f, 0.4f}, 0.2f, 18.0f},     // a landing
  };
}

// Evaluates the rigs after every LateUpdate.
class CameraRigSystem final : public EngineSystem {
 public:
  static CameraRigSystem& Get() {
    Engine& engine = Engine::Current();
    if (auto* s = engine.GetSystem<CameraRigSystem>()) return *s;
    auto made = std::make_shared<CameraRigSystem>();
    CameraRigSystem* raw = made.get();
    engine.AddSystem(std::move(made));
    return *raw;
  }

  void Register(CameraRig* rig) {
    if (std::find(rigs_.begin(), rigs_.end(), rig) == rigs_.end()) rigs_.push_back(rig);
  }

  void LateStep() override {
    // A callback may make or destroy rigs: walk a copy, and check each one is still listed.
    const std::vector<CameraRig*> now = rigs_;
    for (CameraRig* rig : now) {
      if (std::find(rigs_.begin(), rigs_.end(), rig) == rigs_.end()) continue;
      if (!rig->alive() || !rig->isActiveAndEnabled()) continue;
      rig->Evaluate(Time::deltaTime(), Time::unscaledDeltaTime());
    }
  }

  void ComponentDestroyed(Component& component) override {
    if (auto* rig = dynamic_cast<CameraRig*>(&component)) std::erase(rigs_, rig);
  }

 private:
  std::vector<CameraRig*> rigs_;
};

// Draws the active rig's screen transition over the picture. Made when the first transition
// starts, so it comes after the systems that draw the world and the interface.
class ScreenTransitionOverlay final : public EngineSystem, public ScreenCover {
 public:
  // Closed in an opaque colour: nothing drawn before this shows.
  bool CoversScreen() override {
    const CameraRig* rig = CameraRig::Instance();
    return rig != nullptr && rig->screenCover() >= 1.0f &&
           rig->transitionColor.a >= 254.5f / 255.0f;
  }

  static void Ensure() {
    Engine& engine = Engine::Current();
    if (engine.GetSystem<ScreenTransitionOverlay>() != nullptr) return;
    auto made = std::make_shared<ScreenTransitionOverlay>();
    if (const Display* d = engine.GetSystem<Display>()) made->seen_ = d->framesDrawn();
    engine.AddSystem(std::move(made));
  }

  void Draw() override {
    Display* display = Engine::Current().GetSystem<Display>();
    if (display == nullptr) return;
    if (display->framesDrawn() == seen_) {
      waiting_ = true;  // the display clears after us: draw at the end of the frame
      return;
    }
    seen_ = display->framesDrawn();
    Paint(*display);
  }

  void EndFrame() override {
    if (!waiting_) return;
    waiting_ = false;
    Display* display = Engine::Current().GetSystem<Display>();
    if (display == nullptr || display->framesDrawn() == seen_) return;
    seen_ = display->framesDrawn();
    Paint(*display);
  }

 private:
  static void Paint(Display& display) {
    CameraRig* rig = CameraRig::Instance();
    if (rig == nullptr || rig->screenCover() <= 0.0f) return;
    SDL_Renderer* sdl = DisplayRenderer(display);
    const float w = static_cast<float>(display.width());
    const float h = static_cast<float>(display.height());
    const Color c = rig->transitionColor;
    const float cover = std::clamp(rig->screenCover(), 0.0f, 1.0f);
    auto byte = [](float v) {
      return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto vertex = [&](float x, float y) {
      v.push_back(SDL_Vertex{SDL_FPoint{x, y}, col, SDL_FPoint{0, 0}});
    };
    const bool full = cover >= 1.0f || rig->transitionStyle == ScreenTransitionStyle::Fade;
    if (full) {
      if (rig->transitionStyle == ScreenTransitionStyle::Fade) col.a = byte(c.a * cover);
      if (col.a == 0) return;
      // As a filled rectangle: an opaque one is written without blending, which the software
      // renderer does row by row, far faster than two blended triangles over the whole screen.
      SDL_SetRenderDrawColor(sdl, col.r, col.g, col.b, col.a);
      SDL_SetRenderDrawBlendMode(sdl, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderFillRect(sdl, nullptr);
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);  // as the display left it
      return;
    }
    // A ring from the opening's edge out past the farthest corner.
    Vector2 center{w * 0.5f, h * 0.5f};
    if (Camera* cam = rig->camera(); cam != nullptr && !rig->targets().empty()) {
      const Vector3 s = cam->WorldToScreenPoint(rig->targets().front().position());
      center = {std::clamp(s.x, 0.0f, w), std::clamp(s.y, 0.0f, h)};
    }
    float reach = 0.0f;
    for (Vector2 corner : {Vector2{0, 0}, Vector2{w, 0}, Vector2{w, h}, Vector2{0, h}}) {
      reach = std::max(reach, glm::length(corner - center));
    }
    const float outer = reach * 1.02f + 4.0f;
    const float inner = (1.0f - SmoothStep(cover)) * reach;
    constexpr int kSegments = 72;
    for (int i = 0; i < kSegments; ++i) {
      const float a = static_cast<float>(i) * kTwoPi / static_cast<float>(kSegments);
      vertex(center.x + std::cos(a) * inner, center.y + std::sin(a) * inner);
      vertex(center.x + std::cos(a) * outer, center.y + std::sin(a) * outer);
    }
    for (int i = 0; i < kSegments; ++i) {
      const int a = i * 2;
      const int b = ((i + 1) % kSegments) * 2;
      idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    SDL_RenderGeometry(sdl, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }

  long seen_ = 0;
  bool waiting_ = false;
};

}  // namespace

// ------------------------------------------------------------------------------------------

Vector3 CameraTarget::position() const {
  if (Transform* t = transform.get()) return t->position() + Vector3{offset.x, offset.y, 0.0f};
  return lastPosition;
}

CameraRig::CameraRig() : shakePresets(DefaultShakes()) {}

CameraRig::~CameraRig() {
  std::erase(EnabledRigs(), this);
}

CameraRig* CameraRig::Instance() {
  auto& rigs = EnabledRigs();
  for (auto it = rigs.rbegin(); it != rigs.rend(); ++it) {
    if ((*it)->alive() && !(*it)->destroyPending() && (*it)->isActiveAndEnabled()) return *it;
  }
  return nullptr;
}

Camera* CameraRig::camera() const {
  return GetComponent<Camera>();
}

void CameraRig::Awake() {
  CameraRigSystem::Get().Register(this);
}

void CameraRig::OnEnable() {
  std::erase(EnabledRigs(), this);
  EnabledRigs().push_back(this);
}

void CameraRig::OnDisable() {
  std::erase(EnabledRigs(), this);
}

void CameraRig::ReportOnce(const char* field, const std::string& problem) {
  if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) return;
  reported_.emplace_back(field);
  Log::Errorf("CameraRig on '{}': field '{}': {}", gameObject().name(), field, problem);
}

// Targets ----------------------------------------------------------------------------------

void CameraRig::AddTarget(Transform* target, float h, float v, float duration,
                          Vector2 targetOffset) {
  if (target == nullptr) return;
  if (!std::isfinite(h) || !std::isfinite(v)) {
    Log::Warningf("CameraRig on '{}': influences of '{}' are not numbers; using 1",
                  gameObject().name(), target->gameObject().name());
    h = v = 1.0f;
  }
  CameraTarget* t = GetTarget(target);
  if (t == nullptr) {
    targets_.emplace_back();
    t = &targets_.back();
    t->transform = target;
    t->horizontalInfluence = 0.0f;
    t->verticalInfluence = 0.0f;
    t->lastPosition = target->position();
  }
  t->offset = targetOffset;
  t->removing = false;
  t->fromHorizontal = t->horizontalInfluence;
  t->fromVertical = t->verticalInfluence;
  t->goalHorizontal = h;
  t->goalVertical = v;
  t->blendTime = 0.0f;
  t->blendDuration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  if (t->blendDuration <= 0.0f) {
    t->horizontalInfluence = h;
    t->verticalInfluence = v;
  }
}

void CameraRig::RemoveTarget(Transform* target, float duration) {
  CameraTarget* t = GetTarget(target);
  if (t == nullptr) return;
  if (!(duration > 0.0f) || !std::isfinite(duration)) {
    targets_.erase(targets_.begin() + (t - targets_.data()));
    return;
  }
  t->removing = true;
  t->fromHorizontal = t->horizontalInfluence;
  t->fromVertical = t->verticalInfluence;
  t->goalHorizontal = 0.0f;
  t->goalVertical = 0.0f;
  t->blendTime = 0.0f;
  t->blendDuration = duration;
}

void CameraRig::RemoveAllTargets(float duration) {
  std::vector<Transform*> all;
  for (const auto& t : targets_) all.push_back(t.transform.get());
  if (!(duration > 0.0f)) {
    targets_.clear();
    return;
  }
  for (Transform* t : all) {
    if (t != nullptr) RemoveTarget(t, duration);
  }
  std::erase_if(targets_, [](const CameraTarget& t) { return !t.transform; });
}

CameraTarget* CameraRig::GetTarget(const Transform* target) {
  if (target == nullptr) return nullptr;
  for (auto& t : targets_) {
    if (t.transform.get() == target) return &t;
  }
  return nullptr;
}

const CameraTarget* CameraRig::GetTarget(const Transform* target) const {
  return const_cast<CameraRig*>(this)->GetTarget(target);
}

Vector2 CameraRig::TargetsMidPoint() const {
  float sx = 0.0f;
  float sy = 0.0f;
  float wx = 0.0f;
  float wy = 0.0f;
  for (const auto& t : targets_) {
    const Vector3 p = t.position();
    sx += p.x * t.horizontalInfluence;
    wx += t.horizontalInfluence;
    sy += p.y * t.verticalInfluence;
    wy += t.verticalInfluence;
  }
  return {std::abs(wx) > 1e-6f ? sx / wx : rest_.x, std::abs(wy) > 1e-6f ? sy / wy : rest_.y};
}

void CameraRig::UpdateTargets(float dt) {
  for (auto& t : targets_) {
    if (Transform* tr = t.transform.get())
      t.lastPosition = tr->position() + Vector3{t.offset, 0.0f};
    if (t.blendDuration > 0.0f) {
      t.blendTime += dt;
      const float k = std::min(1.0f, t.blendTime / t.blendDuration);
      t.horizontalInfluence = Lerp(t.fromHorizontal, t.goalHorizontal, k);
      t.verticalInfluence = Lerp(t.fromVertical, t.goalVertical, k);
      if (k >= 1.0f) t.blendDuration = 0.0f;
    }
  }
  std::erase_if(targets_, [](const CameraTarget& t) {
    return !t.transform || (t.removing && t.blendDuration <= 0.0f);
  });
}

// Boundaries -------------------------------------------------------------------------------

CameraBoundaries CameraRig::currentBoundaries() const {
  if (boundaryDuration_ <= 0.0f) return boundaries;
  const float k = SmoothStep(boundaryTime_ / boundaryDuration_);
  CameraBoundaries b = boundaries;
  b.left = Lerp(from_.left, boundaries.left, k);
  b.right = Lerp(from_.right, boundaries.right, k);
  b.top = Lerp(from_.top, boundaries.top, k);
  b.bottom = Lerp(from_.bottom, boundaries.bottom, k);
  return b;
}

void CameraRig::SetBoundaries(const CameraBoundaries& target, float duration) {
  const CameraBoundaries now = currentBoundaries();
  Vector2 half{0.0f, 0.0f};
  if (Camera* cam = camera()) half = {size_ * cam->aspect(), size_};
  from_ = now;
  if (target.useLeft && !now.useLeft) from_.left = rest_.x - half.x;
  if (target.useRight && !now.useRight) from_.right = rest_.x + half.x;
  if (target.useBottom && !now.useBottom) from_.bottom = rest_.y - half.y;
  if (target.useTop && !now.useTop) from_.top = rest_.y + half.y;
  boundaries = target;
  boundaryTime_ = 0.0f;
  boundaryDuration_ = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
}

void CameraRig::UpdateBoundaries(float dt) {
  if (boundaryDuration_ <= 0.0f) return;
  boundaryTime_ += dt;
  if (boundaryTime_ >= boundaryDuration_) boundaryDuration_ = 0.0f;
}

Vector2 CameraRig::Clamp(Vector2 c, Vector2 half) const {
  const CameraBoundaries b = currentBoundaries();
  auto axis = [](float v, bool useLow, float low, bool useHigh, float high, float h) {
    if (useLow && useHigh) {
      if (high - low < 2.0f * h) return (low + high) * 0.5f;
      return std::clamp(v, low + h, high - h);
    }
    if (useLow) return std::max(v, low + h);
    if (useHigh) return std::min(v, high - h);
    return v;
  };
  return {axis(c.x, b.useLeft, b.left, b.useRight, b.right, half.x),
          axis(c.y, b.useBottom, b.bottom, b.useTop, b.top, half.y)};
}

// Zoom -------------------------------------------------------------------------------------

void CameraRig::UpdateZoom(Camera& cam, float dt) {
  if (!zoomToFit && !zoomed_) {
    size_ = cam.effectiveOrthographicSize();
    return;
  }
  if (!zoomed_) {
    baseSize_ = cam.effectiveOrthographicSize();
    size_ = baseSize_;
    zoomVelocity_ = 0.0f;
    zoomed_ = true;
  }
  float lo = minOrthographicSize;
  float hi = maxOrthographicSize;
  if (!(std::isfinite(lo) && std::isfinite(hi) && lo > 0.0f && hi >= lo)) {
    ReportOnce(
        "minOrthographicSize",
        fmt::format("the zoom range {} to {} is not a range of positive sizes; using 3 to 10", lo,
                    hi));
    lo = 3.0f;
    hi = 10.0f;
  }
  float goal = baseSize_;
  if (zoomToFit) {
    goal = size_;
    Vector2 mn{1e30f};
    Vector2 mx{-1e30f};
    bool any = false;
    for (const auto& t : targets_) {
      if (t.horizontalInfluence <= 0.0f && t.verticalInfluence <= 0.0f) continue;
      const Vector3 p = t.position();
      mn = glm::min(mn, Vector2{p.x, p.y});
      mx = glm::max(mx, Vector2{p.x, p.y});
      any = true;
    }
    if (any) {
      const float margin = std::isfinite(zoomMargin) ? std::max(0.0f, zoomMargin) : 0.0f;
      const float halfH = (mx.y - mn.y) * 0.5f + margin;
      const float halfW = (mx.x - mn.x) * 0.5f + margin;
      goal = std::clamp(std::max(halfH, halfW / cam.aspect()), lo, hi);
    }
  }
  size_ = SmoothDamp(size_, goal, zoomVelocity_, zoomSmoothness, dt);
  if (!zoomToFit && std::abs(size_ - baseSize_) < 1e-3f) {
    size_ = baseSize_;
    zoomed_ = false;
  }
  cam.orthographicSize = size_;
}

// Shake ------------------------------------------------------------------------------------

void CameraRig::Shake(int preset) {
  if (preset < 0 || preset >= static_cast<int>(shakePresets.size())) {
    Log::Warningf("CameraRig on '{}': there is no shake preset {} (it has {}); nothing shakes",
                  gameObject().name(), preset, shakePresets.size());
    return;
  }
  Shake(shakePresets[static_cast<std::size_t>(preset)]);
}

void CameraRig::Shake(const ShakePreset& preset) {
  if (!(std::isfinite(preset.duration) && preset.duration > 0.0f) ||
      !std::isfinite(preset.strength.x) || !std::isfinite(preset.strength.y) ||
      !std::isfinite(preset.frequency)) {
    Log::Warningf(
        "CameraRig on '{}': the shake '{}' needs a positive duration and finite "
        "strength and frequency; nothing shakes",
        gameObject().name(), preset.name);
    return;
  }
  ++shakeCount_;
  RunningShake s;
  s.preset = preset;
  s.phaseX = static_cast<float>(shakeCount_) * 1.71f;
  s.phaseY = static_cast<float>(shakeCount_) * 2.93f + 1.0f;
  shakes_.push_back(s);
}

void CameraRig::StopShaking() {
  shakes_.clear();
}

Vector2 CameraRig::ShakeOffset(float dt) {
  Vector2 total{0.0f, 0.0f};
  for (auto& s : shakes_) {
    s.time += dt;
    const float u = s.time / s.preset.duration;
    if (u >= 1.0f) continue;
    const float fade = (1.0f - u) * (1.0f - u);
    const float w = kTwoPi * s.preset.frequency * s.time;
    total.x += s.preset.strength.x * fade *
               (0.7f * std::sin(w + s.phaseX) + 0.3f * std::sin(2.3f * w + s.phaseY));
    total.y += s.preset.strength.y * fade *
               (0.7f * std::sin(1.13f * w + s.phaseY) + 0.3f * std::sin(2.9f * w + s.phaseX));
  }
  std::erase_if(shakes_, [](const RunningShake& s) { return s.time >= s.preset.duration; });
  return total;
}

// Transitions ------------------------------------------------------------------------------

void CameraRig::StartTransition(int direction, std::function<void()> onFinished) {
  if (transitionDone_) due_.push_back(std::move(transitionDone_));
  transitionDone_ = std::move(onFinished);
  transition_ = direction;
  ScreenTransitionOverlay::Ensure();
}

void CameraRig::TransitionExit(std::function<void()> onFinished) {
  StartTransition(+1, std::move(onFinished));
}

void CameraRig::TransitionEnter(std::function<void()> onFinished) {
  StartTransition(-1, std::move(onFinished));
}

void CameraRig::UpdateTransition(float unscaledDt) {
  if (transition_ == 0) return;
  float d = transitionDuration;
  if (!(std::isfinite(d) && d > 0.0f)) {
    ReportOnce("transitionDuration", fmt::format("{} is not a positive number; using 0.5 s", d));
    d = transitionDuration = 0.5f;
  }
  cover_ += static_cast<float>(transition_) * unscaledDt / d;
  const bool done = transition_ > 0 ? cover_ >= 1.0f : cover_ <= 0.0f;
  if (!done) return;
  cover_ = transition_ > 0 ? 1.0f : 0.0f;
  transition_ = 0;
  if (transitionDone_) due_.push_back(std::move(transitionDone_));
  transitionDone_ = nullptr;
}

// Camera sequences -------------------------------------------------------------------------

void CameraRig::PlayCinematic(std::vector<Vector2> points, float holdSeconds,
                              std::function<void()> onFinished) {
  const Vector2 from = cinematicPhase_ != 0 ? cinematicAt_ : rest_;
  if (cinematicDone_) due_.push_back(std::move(cinematicDone_));
  cinematicDone_ = nullptr;
  std::erase_if(points,
                [](const Vector2& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
  if (points.empty()) {
    // Nothing to show: the sequence is over at once, and still calls back once.
    if (onFinished) due_.push_back(std::move(onFinished));
    if (cinematicPhase_ != 0) {
      cinematicPhase_ = 3;
      cinematicFrom_ = from;
      cinematicTime_ = 0.0f;
    }
    return;
  }
  cinematicPoints_ = std::move(points);
  cinematicHold_ = std::isfinite(holdSeconds) ? std::max(0.0f, holdSeconds) : 0.0f;
  cinematicDone_ = std::move(onFinished);
  cinematicIndex_ = 0;
  cinematicTime_ = 0.0f;
  cinematicFrom_ = from;
  cinematicAt_ = from;
  cinematicPhase_ = 1;
}

void CameraRig::StopCinematic() {
  if (cinematicPhase_ == 0) return;
  cinematicPhase_ = 0;
  if (cinematicDone_) due_.push_back(std::move(cinematicDone_));
  cinematicDone_ = nullptr;
}

Vector2 CameraRig::CinematicPosition(float dt) {
  const float travel = std::isfinite(cinematicTravelSeconds) && cinematicTravelSeconds > 0.01f
                           ? cinematicTravelSeconds
                           : 0.01f;
  cinematicTime_ += dt;
  switch (cinematicPhase_) {
    case 1: {
      const Vector2 goal = cinematicPoints_[cinematicIndex_];
      cinematicAt_ = glm::mix(cinematicFrom_, goal, SmoothStep(cinematicTime_ / travel));
      if (cinematicTime_ >= travel) {
        cinematicAt_ = goal;
        cinematicPhase_ = 2;
        cinematicTime_ = 0.0f;
      }
      break;
    }
    case 2:
      cinematicAt_ = cinematicPoints_[cinematicIndex_];
      if (cinematicTime_ >= cinematicHold_) {
        cinematicFrom_ = cinematicAt_;
        cinematicTime_ = 0.0f;
        ++cinematicIndex_;
        cinematicPhase_ = cinematicIndex_ < cinematicPoints_.size() ? 1 : 3;
      }
      break;
    case 3:
      cinematicAt_ = glm::mix(cinematicFrom_, rest_, SmoothStep(cinematicTime_ / travel));
      if (cinematicTime_ >= travel) {
        cinematicAt_ = rest_;
        cinematicPhase_ = 0;
        if (cinematicDone_) due_.push_back(std::move(cinematicDone_));
        cinematicDone_ = nullptr;
      }
      break;
    default:
      cinematicAt_ = rest_;
      break;
  }
  return cinematicAt_;
}

// The evaluation ---------------------------------------------------------------------------

void CameraRig::Evaluate(float dt, float unscaledDt) {
  dt = std::isfinite(dt) ? std::max(0.0f, dt) : 0.0f;
  unscaledDt = std::isfinite(unscaledDt) ? std::max(0.0f, unscaledDt) : 0.0f;
  Camera* cam = camera();
  bool snap = false;
  if (!initialised_) {
    initialised_ = true;
    snap = true;
    const Vector3 p = transform().position();
    rest_ = {p.x, p.y};
    for (const auto& s : startTargets) {
      if (s.target) {
        AddTarget(s.target.get(), s.horizontalInfluence, s.verticalInfluence, 0.0f, s.offset);
      }
    }
  }
  if (!snap && wrote_) {
    // Moved by hand (a level putting its camera in place): follow on from there.
    const Vector3 p = transform().position();
    if (std::abs(p.x - written_.x) > 1e-4f || std::abs(p.y - written_.y) > 1e-4f) {
      rest_ = {p.x, p.y};
      velocity_ = {0.0f, 0.0f};
    }
  }
  UpdateTargets(dt);
  UpdateBoundaries(dt);
  if (cam != nullptr) {
    UpdateZoom(*cam, dt);
    const Vector2 half{size_ * cam->aspect(), size_};
    const Vector2 goal = Clamp(targets_.empty() ? rest_ : TargetsMidPoint() + offset, half);
    if (snap) {
      rest_ = goal;
      velocity_ = {0.0f, 0.0f};
    } else {
      if (followHorizontal)
        rest_.x = SmoothDamp(rest_.x, goal.x, velocity_.x, horizontalSmoothness, dt);
      if (followVertical)
        rest_.y = SmoothDamp(rest_.y, goal.y, velocity_.y, verticalSmoothness, dt);
    }
    rest_ = Clamp(rest_, half);
    Vector2 at = cinematicPhase_ != 0 ? CinematicPosition(dt) : rest_;
    at += ShakeOffset(dt);
    const Vector3 p = transform().position();
    if (at.x != p.x || at.y != p.y) transform().set_position({at.x, at.y, p.z});
    const Vector3 now = transform().position();
    written_ = {now.x, now.y};
    wrote_ = true;
  }
  UpdateTransition(unscaledDt);
  if (!due_.empty()) {
    std::vector<std::function<void()>> run;
    run.swap(due_);
    for (auto& callback : run) {
      if (callback) callback();
    }
  }
}

}  // namespace zg::engine
