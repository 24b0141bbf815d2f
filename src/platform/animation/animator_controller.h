// AnimatorController: the asset an Animator runs (assets/animation/NAME.json): named
// parameters, states that each play a clip, transitions between them and a default state.
// docs/animation.md describes the format; assets/animation/Fade.json is the panels' shared
// fade-in/fade-out controller.
//
// A controller file may also be a variant of another: {"base": "Fade", "renameEvents":
// {"FadeInComplete": "FadeInCompleted"}} is Fade with its events calling other operations
// (a renamed event whose new name is "" is dropped).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/reflect.h"

namespace zg::engine {

// The id of a parameter or state name (32-bit FNV-1a), as Animator::StringToHash gives it.
int AnimatorHash(std::string_view name);

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode : std::uint8_t {
  True,      // bool is true, or trigger is set
  False,     // bool is false
  Greater,   // float or int above threshold
  Less,      // float or int below threshold
  Equals,    // float or int equal to threshold
  NotEqual,  // float or int different from threshold
};

struct AnimatorCondition {
  std::size_t parameter = 0;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::True;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1: from any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalised time of the source state (1 = its clip's end)
  bool canTransitionToSelf = false;  // any-state transitions only
  float offset = 0.0f;               // normalised time the destination starts at
  bool mirrorOffset = false;         // start the destination at 1 - the source's normalised time
};

struct AnimatorState {
  std::string name;
  int hash = 0;
  AnimationClipPtr clip;  // null: an empty state, one second long
  float speed = 1.0f;
  std::vector<std::size_t> transitions;  // indices into transitions(), in file order
};

class AnimatorController;
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

class AnimatorController {
 public:
  // The controller of assets/animation/NAME.json, read once and shared. A file with errors
  // logs one line per problem (naming the file and the field) and gives an empty controller:
  // no parameters and no states, so an Animator on it does nothing. A missing file logs an
  // error and gives null.
  static AnimatorControllerPtr Load(std::string_view name);
  static bool Exists(std::string_view name);
  static void ClearCache();
  // Builds a controller from a description; `source` names it in error lines.
  static AnimatorControllerPtr FromJson(std::string name, const Json& description,
                                        const std::string& source);

  const std::string& name() const { return name_; }
  bool empty() const { return states_.empty(); }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  const std::vector<std::size_t>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }  // -1 when empty
  // The file says "updateMode": "UnscaledTime": every animator on it runs in real time.
  bool unscaledTime() const { return unscaledTime_; }

  int FindParameter(int hash) const;
  int FindState(int hash) const;

  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

 private:
  friend struct ControllerReader;
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<std::size_t> anyState_;
  int defaultState_ = -1;
  bool unscaledTime_ = false;
  std::unordered_map<int, int> parameterByHash_;
  std::unordered_map<int, int> stateByHash_;
};

// A controller field in scene and template files: the controller's name ("Fade"), or null.
template <>
struct JsonCodec<AnimatorControllerPtr> {
  static void Write(const AnimatorControllerPtr& v, Json& out, const ReadOptions&) {
    out = v ? Json(v->name()) : Json(nullptr);
  }
  static bool Read(const Json& in, AnimatorControllerPtr& v, const ReadOptions&, std::string& err) {
    if (in.is_null()) {
      v.reset();
      return true;
    }
    if (!in.is_string() || !AnimatorController::Exists(in.get<std::string>())) {
      err = "expected the name of an animation controller (assets/animation/NAME.json)";
      return false;
    }
    v = AnimatorController::Load(in.get<std::string>());
    return true;
  }
};

}  // namespace zg::engine
