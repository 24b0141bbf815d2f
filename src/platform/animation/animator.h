// Animator: runs an animation controller on a game object.
//
//   animator->SetBool("FadeIn", true);
//   animator->SetBool(Animator::StringToHash("FadeIn"), true);  // the same, by id
//   animator->GetCurrentAnimatorStateInfo().IsName("Shown");
//
// When it runs: every enabled Animator on an active object is evaluated once per frame by the
// AnimationSystem in the engine's late step, after every Update, routine and LateUpdate of the
// frame. So parameters set anywhere in a frame's game code take effect in that same frame, and
// animation events run after the frame's game code. (An object's LateUpdate cannot override an
// animated value: the animation writes after it.)
//
// One evaluation: the current state's time moves on by the frame's time (scaled for Normal,
// real for UnscaledTime) × speed × the state's speed; the clip's curves are applied at the new
// time; the events passed on the way are called, each exactly once per pass through its time
// (for a clip that does not loop, also those at its very end, on the frame that reaches it);
// then the transitions are checked — from any state first, then from the current one, in file
// order — and the first whose conditions all hold (and whose exit time is reached, if it has
// one) switches the state at once: the new state starts at the transition's offset (normally
// 0), its curves are applied and its events at that time are called in the same evaluation.
// At most one transition per frame.
// Triggers stay set until a transition that tests them fires.
//
// A bool parameter set and set back between two evaluations (true, then false, in one frame)
// counts as holding the value it passed through for that evaluation's transitions, so a
// "show, then hide at once" request still plays the show and then the hide. A transition may
// start its destination at a given normalised time ("offset"), or at 1 - the source's
// normalised time ("mirror": a fade reversed halfway goes back from where it was).
//
// Deactivating the object (or disabling the Animator) returns it to the default state when it
// comes back, unless keepStateOnDisable; parameters keep their values either way.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

namespace zg::engine {

enum class AnimatorUpdateMode : std::uint8_t {
  Normal = 0,        // scaled time: stands still at time scale 0
  UnscaledTime = 1,  // real time: goes on while the game is paused (dialogs, menus)
};

struct AnimatorStateInfo {
  std::string name;
  int nameHash = 0;
  float normalizedTime = 0.0f;  // time / clip length; its whole part counts the loops done
  float length = 0.0f;          // seconds
  bool loop = false;
  bool IsName(std::string_view stateName) const;
};

class Animator : public Component {
 public:
  AnimatorControllerPtr controller;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable = false;

  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // Parameters, by name or by id. A name the controller lacks, or one of another type, is
  // warned about once and ignored (getters give false / 0). GetBool also reads a trigger.
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool HasParameter(std::string_view name) const;

  // Jumps to a state at once; it starts at normalizedTime on the next evaluation, events at
  // that time included. An unknown state is warned about and ignored.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  void Play(int stateHash, float normalizedTime = 0.0f);
  bool HasState(std::string_view stateName) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // Back to the default state and the parameters' defaults.
  void Rebind();

  // Whether the animator runs on real time: its updateMode, or a controller that says so.
  bool runsOnRealTime() const;

  // One evaluation with the given time step (seconds before speed). The AnimationSystem calls
  // it with the frame's scaled or real time, as updateMode says.
  void Evaluate(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("controller", &Animator::controller);
    f.Field("speed", &Animator::speed);
    f.Field("updateMode", &Animator::updateMode);
    f.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
  }

 private:
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
    // A bool set and set back between two evaluations still counts as changed for one
    // evaluation's transitions ("show, then hide" in one frame plays both fades).
    bool before = false;
    bool changed = false;
  };
  // Binds to the controller if it changed: parameters to their defaults, the default state.
  bool Bound() const;
  void Bind() const;
  // The value of a parameter of the given type, or null (warned once). `name` may be empty
  // when only the id is known.
  Value* Param(int id, std::string_view name, AnimatorParameterType type) const;
  void Warn(const std::string& key, const std::string& text) const;
  void Enter(int state, float normalizedTime);
  bool Conditions(const AnimatorTransition& t) const;
  const AnimatorTransition* FindTransition() const;
  // Applies the current state's clip at its time and calls the events of (from, to]
  // ([from, to] on a fresh entry). False when an event ended this evaluation (the animator was
  // destroyed, deactivated, or sent to another state).
  bool ApplyAndFire(double from, double to, bool includeStart);
  float StateLength() const;

  mutable AnimatorControllerPtr bound_;
  mutable std::vector<Value> values_;
  mutable int state_ = -1;
  mutable double time_ = 0.0;             // seconds in the state, counting loops
  mutable bool fresh_ = true;             // events at the start time still to be called
  mutable std::uint64_t generation_ = 0;  // grows with every state change
  bool wasDisabled_ = false;
  bool registered_ = false;
  mutable std::set<std::string, std::less<>> warned_;
};

// Evaluates every Animator once per frame, in its late step.
class AnimationSystem : public EngineSystem {
 public:
  static AnimationSystem& Of(Engine& engine);
  void Register(Animator& animator);
  void LateStep() override;
  std::size_t animatorCount() const { return animators_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace zg::engine
