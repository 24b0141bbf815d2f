// CameraRig: the 2D camera rig on the camera's object — follows weighted targets within numeric
// boundaries, zooms to fit them, shakes, closes and opens the screen, and plays short camera
// sequences. docs/camera.md describes it in full.
//
// Evaluated once a frame in the engine's late step (after every LateUpdate), in this order:
// target blends, boundary changes, zoom, follow (smoothed towards the weighted mid-point of the
// targets plus the offset, kept inside the boundaries), the camera sequence, shake, then the
// screen transition; then any completion callbacks that came due. Following, zoom, boundary
// changes, shakes and sequences run on scaled time (they stand still in a pause); screen
// transitions run on real time.
//
// The rig owns the camera's x and y (z is left alone); moving the camera by hand makes the rig
// follow on from the new place.
//
// Callbacks (transitions, sequences) are one-shot and always run from the late step, never
// inside the call that starts them. A transition or sequence replaced by a new one before it
// finished still gets its callback once, at the next late step, so code waiting on it (a
// respawn, a frozen dog) is never left hanging.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/rendering/camera.h"

namespace zg::engine {

class Transform;

// One target as the rig holds it.
struct CameraTarget {
  Ref<Transform> transform;
  Vector2 offset{0.0f, 0.0f};
  // Influences now: they blend from 0 to their goals over the add duration, and to 0 over the
  // remove duration. 0 takes no part in the mid-point; 1 counts fully.
  float horizontalInfluence = 1.0f;
  float verticalInfluence = 1.0f;
  // The target's position plus its offset (the last one seen, once the transform is gone).
  Vector3 position() const;

  // Blend state.
  float goalHorizontal = 1.0f;
  float goalVertical = 1.0f;
  float fromHorizontal = 1.0f;
  float fromVertical = 1.0f;
  float blendTime = 0.0f;
  float blendDuration = 0.0f;
  bool removing = false;
  Vector3 lastPosition{0.0f};
};

// A target set in content.
struct CameraTargetSetup {
  Ref<Transform> target;
  float horizontalInfluence = 1.0f;
  float verticalInfluence = 1.0f;
  Vector2 offset{0.0f, 0.0f};
  template <class F>
  static void Reflect(F& f) {
    f.Field("target", &CameraTargetSetup::target);
    f.Field("horizontalInfluence", &CameraTargetSetup::horizontalInfluence);
    f.Field("verticalInfluence", &CameraTargetSetup::verticalInfluence);
    f.Field("offset", &CameraTargetSetup::offset);
  }
};

// World-space limits for the edges of the view; each side is used or not.
struct CameraBoundaries {
  bool useLeft = false;
  float left = 0.0f;
  bool useRight = false;
  float right = 0.0f;
  bool useTop = false;
  float top = 0.0f;
  bool useBottom = false;
  float bottom = 0.0f;
  bool operator==(const CameraBoundaries&) const = default;
  template <class F>
  static void Reflect(F& f) {
    f.Field("useLeft", &CameraBoundaries::useLeft);
    f.Field("left", &CameraBoundaries::left);
    f.Field("useRight", &CameraBoundaries::useRight);
    f.Field("right", &CameraBoundaries::right);
    f.Field("useTop", &CameraBoundaries::useTop);
    f.Field("top", &CameraBoundaries::top);
    f.Field("useBottom", &CameraBoundaries::useBottom);
    f.Field("bottom", &CameraBoundaries::bottom);
  }
};

// A shake: the camera swings about its rest position by up to `strength` (world units per axis),
// `frequency` times a second, dying away over `duration` seconds and ending exactly at rest.
struct ShakePreset {
  std::string name;
  Vector2 strength{0.3f, 0.3f};
  float duration = 0.3f;
  float frequency = 22.0f;
  template <class F>
  static void Reflect(F& f) {
    f.Field("name", &ShakePreset::name);
    f.Field("strength", &ShakePreset::strength);
    f.Field("duration", &ShakePreset::duration);
    f.Field("frequency", &ShakePreset::frequency);
  }
};

enum class ScreenTransitionStyle { CircleWipe = 0, Fade = 1 };

class CameraRig final : public Component {
 public:
  CameraRig();
  ~CameraRig() override;

  // Content fields.
  std::vector<CameraTargetSetup> startTargets;  // "targets": held from the first evaluation
  bool followHorizontal = true;
  bool followVertical = true;
  float horizontalSmoothness = 0.15f;  // seconds to catch up, roughly; 0 follows at once
  float verticalSmoothness = 0.15f;
  Vector2 offset{0.0f, 0.0f};   // added to the targets' mid-point
  CameraBoundaries boundaries;  // the level's; SetBoundaries changes them smoothly
  bool zoomToFit = false;
  float minOrthographicSize = 3.0f;
  float maxOrthographicSize = 10.0f;
  float zoomMargin = 1.5f;                // world units kept around the targets
  float zoomSmoothness = 0.4f;            // seconds
  std::vector<ShakePreset> shakePresets;  // 0: short and strong, 1: long and soft, 2: a thump
  ScreenTransitionStyle transitionStyle = ScreenTransitionStyle::CircleWipe;
  float transitionDuration = 0.5f;  // seconds, real time
  Color transitionColor{0.0f, 0.0f, 0.0f, 1.0f};
  float cinematicTravelSeconds = 1.0f;  // from point to point

  // The active rig: the one enabled last that is still enabled, or null.
  static CameraRig* Instance();
  // The camera on this object (null without one: the rig then only runs its timers).
  Camera* camera() const;

  // Targets.
  const std::vector<CameraTarget>& targets() const { return targets_; }
  // Adds a target, blending its influences in from 0 over `duration` seconds. Adding a target
  // that is held already sets its new goals and offset and blends to them.
  void AddTarget(Transform* target, float horizontalInfluence = 1.0f,
                 float verticalInfluence = 1.0f, float duration = 0.0f,
                 Vector2 targetOffset = {0.0f, 0.0f});
  // Blends a target's influences to 0 over `duration` seconds, then lets it go.
  void RemoveTarget(Transform* target, float duration = 0.0f);
  void RemoveAllTargets(float duration = 0.0f);
  // The target held for a transform (also while it blends out), or null.
  CameraTarget* GetTarget(const Transform* target);
  const CameraTarget* GetTarget(const Transform* target) const;
  // The influence-weighted mid-point of the targets (the rest position when there are none).
  Vector2 TargetsMidPoint() const;

  // Boundaries as they stand this frame (part way through a change included).
  CameraBoundaries currentBoundaries() const;
  // Moves the boundaries to new ones over `duration` seconds. A side turned on starts from the
  // view's edge, so the camera never jumps; a side turned off is off at once.
  void SetBoundaries(const CameraBoundaries& target, float duration = 0.0f);
  bool boundariesChanging() const { return boundaryDuration_ > 0.0f; }

  // Zoom to fit.
  bool zoomToFitEnabled() const { return zoomToFit; }
  void set_zoomToFitEnabled(bool value) { zoomToFit = value; }

  // Shakes (they add up when several run).
  void Shake(int preset = 0);
  void Shake(const ShakePreset& preset);
  void StopShaking();
  bool isShaking() const { return !shakes_.empty(); }

  // Screen transitions: the exit closes the screen (and it stays closed), the enter opens it.
  void TransitionExit(std::function<void()> onFinished = {});
  void TransitionEnter(std::function<void()> onFinished = {});
  // 0: open, 1: closed.
  float screenCover() const { return cover_; }
  bool isTransitioning() const { return transition_ != 0; }

  // A camera sequence: travels to each point in turn, holds there `holdSeconds`, travels back to
  // the targets, then calls back once. Following goes on underneath, so the way back ends where
  // the targets are by then.
  void PlayCinematic(std::vector<Vector2> points, float holdSeconds,
                     std::function<void()> onFinished = {});
  // Ends the sequence at once (its callback runs at the next late step).
  void StopCinematic();
  bool isPlayingCinematic() const { return cinematicPhase_ != 0; }

  // Where following puts the camera, before the sequence and the shake.
  Vector2 restPosition() const { return rest_; }
  // One evaluation (the engine's late step calls it; tests may too).
  void Evaluate(float deltaTime, float unscaledDeltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("targets", &CameraRig::startTargets);
    f.Field("followHorizontal", &CameraRig::followHorizontal);
    f.Field("followVertical", &CameraRig::followVertical);
    f.Field("horizontalSmoothness", &CameraRig::horizontalSmoothness);
    f.Field("verticalSmoothness", &CameraRig::verticalSmoothness);
    f.Field("offset", &CameraRig::offset);
    f.Field("boundaries", &CameraRig::boundaries);
    f.Field("zoomToFit", &CameraRig::zoomToFit);
    f.Field("minOrthographicSize", &CameraRig::minOrthographicSize);
    f.Field("maxOrthographicSize", &CameraRig::maxOrthographicSize);
    f.Field("zoomMargin", &CameraRig::zoomMargin);
    f.Field("zoomSmoothness", &CameraRig::zoomSmoothness);
    f.Field("shakePresets", &CameraRig::shakePresets);
    f.Field("transitionStyle", &CameraRig::transitionStyle);
    f.Field("transitionDuration", &CameraRig::transitionDuration);
    f.Field("transitionColor", &CameraRig::transitionColor);
    f.Field("cinematicTravelSeconds", &CameraRig::cinematicTravelSeconds);
    f.Method("Shake", &CameraRig::ShakeByNumber);
  }

 private:
  struct RunningShake {
    ShakePreset preset;
    float time = 0.0f;
    float phaseX = 0.0f;
    float phaseY = 0.0f;
  };

  void ShakeByNumber(int preset) { Shake(preset); }
  void UpdateTargets(float dt);
  void UpdateBoundaries(float dt);
  void UpdateZoom(Camera& cam, float dt);
  Vector2 Clamp(Vector2 center, Vector2 half) const;
  Vector2 CinematicPosition(float dt);
  Vector2 ShakeOffset(float dt);
  void UpdateTransition(float unscaledDt);
  void StartTransition(int direction, std::function<void()> onFinished);
  void ReportOnce(const char* field, const std::string& problem);

  std::vector<CameraTarget> targets_;
  bool initialised_ = false;
  Vector2 rest_{0.0f, 0.0f};
  Vector2 velocity_{0.0f, 0.0f};
  Vector2 written_{0.0f, 0.0f};  // where the rig last put the camera
  bool wrote_ = false;
  float size_ = 5.0f;
  float baseSize_ = 5.0f;
  float zoomVelocity_ = 0.0f;
  bool zoomed_ = false;

  CameraBoundaries from_;
  float boundaryTime_ = 0.0f;
  float boundaryDuration_ = 0.0f;

  std::vector<RunningShake> shakes_;
  int shakeCount_ = 0;

  int transition_ = 0;  // +1 closing, -1 opening, 0 still
  float cover_ = 0.0f;
  std::function<void()> transitionDone_;

  int cinematicPhase_ = 0;  // 0 none, 1 travelling to a point, 2 holding, 3 returning
  std::vector<Vector2> cinematicPoints_;
  std::size_t cinematicIndex_ = 0;
  float cinematicHold_ = 0.0f;
  float cinematicTime_ = 0.0f;
  Vector2 cinematicFrom_{0.0f, 0.0f};
  Vector2 cinematicAt_{0.0f, 0.0f};
  std::function<void()> cinematicDone_;

  std::vector<std::function<void()>> due_;
  std::vector<std::string> reported_;
};

}  // namespace zg::engine
