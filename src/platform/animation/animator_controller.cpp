/*
 * Turns JSON descriptions under the animation folder into controllers and keeps each one by name,
 * so later requests share it. A request goes from Load through the cache to the file, then to
 * FromJson, which either hands a full description to ControllerReader or, when there is a "base",
 * loads that controller and copies it with renamed events. Problems are gathered as text while
 * reading goes on, and a single error replaces the whole result with an empty controller, while
 * warnings are only logged. Names become hashes, and parameters, states and transitions refer to
 * each other by index, so the reading order matters: parameters and states have to exist before
 * the transitions that name them.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"

namespace zg::engine {

namespace {

// Limits nested reads, counted from 1 for the first file Load opens. A variant of a variant of a
// variant of a plain controller reads at depths 1 to 4 and passes; if the fourth were a variant
// too, its base would be refused. It also ends a loop of variants naming each other.
constexpr int kMaxVariantDepth = 4;
constexpr const char* kAnyState = "AnyState";

// Shared by every Load. Hold the mutex for any use of the map or the depth.
struct ControllerCache {
  std::recursive_mutex mutex;  // a variant loads its base from inside Load
  std::map<std::string, AnimatorControllerPtr, std::less<>> controllers;
  // Files being read at this moment, one inside the other; a base found in the cache adds nothing
  // to it.
  int depth = 0;
};
// A function-local static is built on first use, so Load also works from another file's static
// initialiser.
ControllerCache& cache() {
  static ControllerCache c;
  return c;
}

// Puts the name into the path as it stands, so callers test it with Assets::IsSafeName first.
std::filesystem::path ControllerFile(std::string_view name) {
  return Assets::Root() / "animation" / (std::string(name) + ".json");
}

// A number a float holds: every such value is read as a float, and a larger one would not fit.
bool FiniteNumber(const Json& j) {
  // The type test has to come first, because get<double>() throws on a value that is not a number.
  // A value such as 1e39 is finite as a double but beyond a float's range, so it is refused.
  return j.is_number() && std::isfinite(j.get<double>()) &&
         std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// A whole number that an int holds, else nothing (a larger one would wrap).
std::optional<int> WholeInt(const Json& j) {
  // The parser stores non-negative whole numbers as unsigned, so they are compared as unsigned:
  // 3000000000 is above the int maximum of 2147483647 and gives nothing. Negative ones reach the
  // signed test below, and 3.0 is a floating-point value that matches neither.
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return static_cast<int>(u);
    return std::nullopt;
  }
  if (j.is_number_integer() && std::in_range<int>(j.get<std::int64_t>())) {
    return static_cast<int>(j.get<std::int64_t>());
  }
  return std::nullopt;
}

// Joins the keys for an error text: {"name", "type"} gives "name, type".
std::string Known(std::initializer_list<const char*> keys) {
  std::string out;
  for (const char* k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

}  // namespace

// 32-bit FNV-1a: each byte is mixed in with XOR, then multiplied, wrapping modulo 2^32. Ids are
// often negative once cast to int: "a" gives 0xE40C292C, which is -468965076. So a negative id is
// not a sign of "not found"; only the indices from FindParameter and FindState use -1 for that.
int AnimatorHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    // Goes through unsigned char because a plain char may be signed, and a byte above 127 would
    // then be sign-extended and change the upper 24 bits too.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Reads a controller description, collecting "field 'path': problem" lines.
struct ControllerReader {
  AnimatorController& out;
  std::vector<std::string>& errors;
  std::vector<std::string>& warnings;

  // Only records the problem. Reading continues after it, so one load can report several mistakes,
  // and FromJson throws the half-filled controller away at the end.
  void Fail(const std::string& at, const std::string& problem) {
    errors.push_back("field '" + at + "': " + problem);
  }

  // Reports every key outside the list, so a misspelt field is an error instead of being silently
  // ignored. It needs j to be an object, since key() throws when iterating an array; callers check
  // that first.
  void OnlyKeys(const Json& j, const std::string& at, std::initializer_list<const char*> keys) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) ==
          keys.end()) {
        Fail(at.empty() ? it.key() : at + "." + it.key(),
             "no such field (known: " + Known(keys) + ")");
      }
    }
  }

  // Fills the controller in dependency order: conditions look up parameters, and transitions and
  // the default state look up states, so those two lists are read first.
  void Read(const Json& d) {
    OnlyKeys(
        d, "",
        {"comment", "parameters", "clips", "states", "defaultState", "transitions", "updateMode"});
    if (auto mode = d.find("updateMode"); mode != d.end()) {
      if (*mode == "UnscaledTime") {
        out.unscaledTime_ = true;
      } else if (*mode != "Normal") {
        Fail("updateMode", "expected \"Normal\" or \"UnscaledTime\"");
      }
    }
    ReadParameters(d);
    // Stays null when "clips" is absent or of the wrong type; ReadClip then looks for clip files
    // only.
    const Json* clips = nullptr;
    if (auto c = d.find("clips"); c != d.end()) {
      if (!c->is_object()) {
        Fail("clips", "expected an object of clips by name");
      } else {
        clips = &*c;
      }
    }
    ReadStates(d, clips);
    ReadTransitions(d);
    // Without states there is no default to resolve. ReadStates has already recorded why the list
    // is empty, so nothing more is reported here.
    if (out.states_.empty()) return;
    auto def = d.find("defaultState");
    if (def == d.end()) {
      // With no "defaultState", the first state in the file is the default.
      out.defaultState_ = 0;
    } else if (!def->is_string() || out.FindState(AnimatorHash(def->get<std::string>())) < 0) {
      Fail("defaultState", "expected the name of one of the states");
    } else {
      out.defaultState_ = out.FindState(AnimatorHash(def->get<std::string>()));
    }
  }

  // An entry without a usable name or type is left out, so a condition that names it is reported
  // as well.
  void ReadParameters(const Json& d) {
    auto params = d.find("parameters");
    if (params == d.end()) return;
    if (!params->is_array()) {
      Fail("parameters", "expected a list");
      return;
    }
    for (std::size_t i = 0; i < params->size(); ++i) {
      const Json& p = (*params)[i];
      const std::string at = "parameters[" + std::to_string(i) + "]";
      if (!p.is_object()) {
        Fail(at, "expected an object with \"name\" and \"type\"");
        continue;
      }
      OnlyKeys(p, at, {"name", "type", "default"});
      AnimatorParameter param;
      auto name = p.find("name");
      if (name == p.end() || !name->is_string() || name->get<std::string>().empty()) {
        Fail(at + ".name", "expected a non-empty text");
        continue;
      }
      param.name = name->get<std::string>();
      param.hash = AnimatorHash(param.name);
      // Uniqueness is tested on the hash, because that is the key by which parameters are found.
      if (out.FindParameter(param.hash) >= 0) {
        Fail(at + ".name", "a second parameter named '" + param.name + "'");
        continue;
      }
      auto type = p.find("type");
      // A missing type, or one that is not text, becomes an empty string and ends in the error
      // branch below.
      const std::string t = (type != p.end() && type->is_string()) ? type->get<std::string>() : "";
      if (t == "bool") {
        param.type = AnimatorParameterType::Bool;
      } else if (t == "float") {
        param.type = AnimatorParameterType::Float;
      } else if (t == "int") {
        param.type = AnimatorParameterType::Int;
      } else if (t == "trigger") {
        param.type = AnimatorParameterType::Trigger;
      } else {
        Fail(at + ".type", "expected \"bool\", \"float\", \"int\" or \"trigger\"");
        continue;
      }
      // A bad default is reported, but the parameter is still added, so conditions that use it do
      // not produce further errors.
      if (auto def = p.find("default"); def != p.end()) {
        const std::string dat = at + ".default";
        switch (param.type) {
          case AnimatorParameterType::Bool:
            if (def->is_boolean()) {
              param.defaultBool = def->get<bool>();
            } else {
              Fail(dat, "expected true or false");
            }
            break;
          case AnimatorParameterType::Float:
            if (FiniteNumber(*def)) {
              param.defaultFloat = def->get<float>();
            } else {
              Fail(dat, "expected a number");
            }
            break;
          case AnimatorParameterType::Int:
            if (const std::optional<int> value = WholeInt(*def)) {
              param.defaultInt = *value;
            } else {
              Fail(dat, "expected a whole number that fits an int");
            }
            break;
          case AnimatorParameterType::Trigger:
            Fail(dat, "a trigger has no default (it starts unset)");
            break;
        }
      }
      // The index is the list's size before the push, so this line has to stay ahead of push_back.
      out.parameterByHash_[param.hash] = static_cast<int>(out.parameters_.size());
      out.parameters_.push_back(std::move(param));
    }
  }

  void ReadStates(const Json& d, const Json* clips) {
    auto states = d.find("states");
    if (states == d.end() || !states->is_array() || states->empty()) {
      Fail("states", "expected a list of one or more states");
      return;
    }
    for (std::size_t i = 0; i < states->size(); ++i) {
      const Json& s = (*states)[i];
      const std::string at = "states[" + std::to_string(i) + "]";
      if (!s.is_object()) {
        Fail(at, "expected an object with \"name\"");
        continue;
      }
      OnlyKeys(s, at, {"name", "clip", "speed"});
      AnimatorState state;
      auto name = s.find("name");
      // "AnyState" is reserved: in a transition's "from" it means every state, so a state with
      // that name could not be told apart from it.
      if (name == s.end() || !name->is_string() || name->get<std::string>().empty() ||
          *name == kAnyState) {
        Fail(at + ".name", "expected a non-empty text other than \"AnyState\"");
        continue;
      }
      state.name = name->get<std::string>();
      state.hash = AnimatorHash(state.name);
      if (out.FindState(state.hash) >= 0) {
        Fail(at + ".name", "a second state named '" + state.name + "'");
        continue;
      }
      // Zero is accepted and stops the state's time from advancing; negative speeds are refused,
      // so a clip cannot be played backwards this way.
      if (auto speed = s.find("speed"); speed != s.end()) {
        if (!FiniteNumber(*speed) || speed->get<float>() < 0.0f) {
          Fail(at + ".speed", "expected a number, 0 or more");
        } else {
          state.speed = speed->get<float>();
        }
      }
      // A state may have no clip: an absent or null "clip" leaves the pointer null, which users of
      // the state have to test for, as the variant code in FromJson does.
      if (auto clip = s.find("clip"); clip != s.end() && !clip->is_null()) {
        state.clip = ReadClip(*clip, clips, at + ".clip", state.name);
      }
      out.stateByHash_[state.hash] = static_cast<int>(out.states_.size());
      out.states_.push_back(std::move(state));
    }
  }

  // Resolves a clip in three steps: an object is read in place and named after its state, a text
  // is looked up in the controller's own "clips", and only then among the clip files. A local clip
  // therefore hides a file of the same name. Entries of "clips" are parsed for each state that
  // names them, so two such states get separate clip objects.
  AnimationClipPtr ReadClip(const Json& ref, const Json* clips, const std::string& at,
                            const std::string& stateName) {
    if (ref.is_object()) {
      return std::make_shared<const AnimationClip>(
          AnimationClip::FromJson(stateName, ref, at, errors));
    }
    if (!ref.is_string()) {
      Fail(at, "expected a clip's name or a clip object");
      return nullptr;
    }
    const std::string name = ref.get<std::string>();
    if (clips != nullptr) {
      if (auto it = clips->find(name); it != clips->end()) {
        return std::make_shared<const AnimationClip>(
            AnimationClip::FromJson(name, *it, "clips." + name, errors));
      }
    }
    // Tested before Load so that a missing clip is recorded against its field and fails this
    // controller.
    if (!AnimationClip::Exists(name)) {
      Fail(at, "no clip named '" + name + "' in \"clips\" or in animation/clips/");
      return nullptr;
    }
    return AnimationClip::Load(name);
  }

  void ReadTransitions(const Json& d) {
    auto list = d.find("transitions");
    if (list == d.end()) return;
    if (!list->is_array()) {
      Fail("transitions", "expected a list");
      return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& t = (*list)[i];
      const std::string at = "transitions[" + std::to_string(i) + "]";
      if (!t.is_object()) {
        Fail(at, "expected an object with \"from\" and \"to\"");
        continue;
      }
      OnlyKeys(t, at,
               {"from", "to", "conditions", "exitTime", "hasExitTime", "duration",
                "canTransitionToSelf", "offset"});
      AnimatorTransition tr;
      // Gives a state's index, -1 for "AnyState", or -2 after reporting an error. The separate -2
      // keeps an unknown name, for which FindState gives -1, from being taken for "AnyState".
      auto state = [&](const char* key, bool allowAny) {
        auto v = t.find(key);
        if (v != t.end() && allowAny && *v == kAnyState) return -1;
        const int index = (v != t.end() && v->is_string())
                              ? out.FindState(AnimatorHash(v->get<std::string>()))
                              : -1;
        if (index < 0) {
          Fail(at + "." + key,
               std::string("expected the name of a state") + (allowAny ? " or \"AnyState\"" : ""));
          return -2;
        }
        return index;
      };
      tr.from = state("from", true);
      tr.to = state("to", false);
      // Tested only after both ends were read, so a transition with two wrong names reports both.
      if (tr.from == -2 || tr.to == -2) continue;
      // Giving an exit time switches it on. The "hasExitTime" field is read afterwards and has the
      // last word: {"exitTime": 0.9, "hasExitTime": false} ends with the exit time off.
      if (auto exit = t.find("exitTime"); exit != t.end()) {
        if (!FiniteNumber(*exit) || exit->get<float>() < 0.0f) {
          Fail(at + ".exitTime", "expected a normalised time, 0 or more (1 = the clip's end)");
        } else {
          tr.exitTime = exit->get<float>();
          tr.hasExitTime = true;
        }
      }
      if (auto has = t.find("hasExitTime"); has != t.end()) {
        if (!has->is_boolean()) {
          Fail(at + ".hasExitTime", "expected true or false");
        } else {
          tr.hasExitTime = has->get<bool>();
        }
      }
      if (auto self = t.find("canTransitionToSelf"); self != t.end()) {
        if (!self->is_boolean()) {
          Fail(at + ".canTransitionToSelf", "expected true or false");
        } else {
          tr.canTransitionToSelf = self->get<bool>();
        }
      }
      // The text "mirror" is tested before the number check, which would refuse any text.
      if (auto offset = t.find("offset"); offset != t.end()) {
        if (*offset == "mirror") {
          tr.mirrorOffset = true;
        } else if (!FiniteNumber(*offset) || offset->get<float>() < 0.0f) {
          Fail(at + ".offset", "expected a normalised time, 0 or more, or \"mirror\"");
        } else {
          tr.offset = offset->get<float>();
        }
      }
      // Nothing is stored from this field. 0.25 gives a warning and the controller is kept, while
      // -1 is an error and costs the whole controller.
      if (auto duration = t.find("duration"); duration != t.end()) {
        if (!FiniteNumber(*duration) || duration->get<float>() < 0.0f) {
          Fail(at + ".duration", "expected 0 (transitions are instant)");
        } else if (duration->get<float>() != 0.0f) {
          warnings.push_back("field '" + at + ".duration': transitions are instant; " +
                             duration->dump() + " is read as 0");
        }
      }
      if (auto conds = t.find("conditions"); conds != t.end()) {
        if (!conds->is_array()) {
          Fail(at + ".conditions", "expected a list");
        } else {
          for (std::size_t c = 0; c < conds->size(); ++c) {
            ReadCondition((*conds)[c], at + ".conditions[" + std::to_string(c) + "]", tr);
          }
        }
      }
      // Has to follow the conditions and both exit time fields. A transition whose listed
      // conditions were all refused also ends up here and gets this second message.
      if (tr.conditions.empty() && !tr.hasExitTime) {
        Fail(at, "needs conditions or an exit time (it would fire at once, every frame)");
        continue;
      }
      // States and the any-state list hold indices into transitions_, not copies. Transitions 0
      // and 2 from state A with 1 from "AnyState" give A the list {0, 2} and the any-state list
      // {1}. Appending in reading order keeps both in file order, which decides the transition
      // that wins when several could fire.
      const std::size_t index = out.transitions_.size();
      if (tr.from < 0) {
        out.anyState_.push_back(index);
      } else {
        out.states_[static_cast<std::size_t>(tr.from)].transitions.push_back(index);
      }
      out.transitions_.push_back(std::move(tr));
    }
  }

  // Adds the condition to the transition only when parameter, mode and threshold all pass; each
  // earlier return has reported its reason.
  void ReadCondition(const Json& c, const std::string& at, AnimatorTransition& tr) {
    if (!c.is_object()) {
      Fail(at, "expected an object with \"parameter\" and \"mode\"");
      return;
    }
    OnlyKeys(c, at, {"parameter", "mode", "threshold"});
    auto name = c.find("parameter");
    const int p = (name != c.end() && name->is_string())
                      ? out.FindParameter(AnimatorHash(name->get<std::string>()))
                      : -1;
    if (p < 0) {
      Fail(at + ".parameter", "expected the name of a listed parameter");
      return;
    }
    const AnimatorParameter& param = out.parameters_[static_cast<std::size_t>(p)];
    AnimatorCondition cond;
    cond.parameter = static_cast<std::size_t>(p);
    auto mode = c.find("mode");
    const std::string m = (mode != c.end() && mode->is_string()) ? mode->get<std::string>() : "";
    // The parameter's type decides which modes are allowed. A trigger takes "trigger" or "true",
    // and both are stored as True.
    bool fits = false;
    switch (param.type) {
      case AnimatorParameterType::Bool:
        fits = m == "true" || m == "false";
        break;
      case AnimatorParameterType::Trigger:
        fits = m == "trigger" || m == "true";
        break;
      case AnimatorParameterType::Float:
      case AnimatorParameterType::Int:
        fits = m == "greater" || m == "less" || m == "equals" || m == "notEqual";
        break;
    }
    if (!fits) {
      const char* allowed = param.type == AnimatorParameterType::Bool ? "\"true\" or \"false\""
                            : param.type == AnimatorParameterType::Trigger
                                ? "\"trigger\""
                                : "\"greater\", \"less\", \"equals\" or \"notEqual\"";
      Fail(at + ".mode", "the parameter '" + param.name + "' takes " + allowed);
      return;
    }
    if (m == "true" || m == "trigger") {
      cond.mode = AnimatorConditionMode::True;
    } else if (m == "false") {
      cond.mode = AnimatorConditionMode::False;
    } else if (m == "greater") {
      cond.mode = AnimatorConditionMode::Greater;
    } else if (m == "less") {
      cond.mode = AnimatorConditionMode::Less;
    } else if (m == "equals") {
      cond.mode = AnimatorConditionMode::Equals;
    } else {
      // Only "notEqual" can get here, since the check above has refused every other text.
      cond.mode = AnimatorConditionMode::NotEqual;
    }
    const bool numeric =
        param.type == AnimatorParameterType::Float || param.type == AnimatorParameterType::Int;
    auto threshold = c.find("threshold");
    // A number parameter must have a threshold and a bool or trigger must not, so a threshold that
    // would have no effect is reported.
    if (numeric) {
      if (threshold == c.end() || !FiniteNumber(*threshold)) {
        Fail(at + ".threshold", "expected a number to compare with");
        return;
      }
      cond.threshold = threshold->get<float>();
    } else if (threshold != c.end()) {
      Fail(at + ".threshold", "only float and int parameters compare with a threshold");
      return;
    }
    tr.conditions.push_back(cond);
  }
};

// Gives the index, or -1 when the hash is unknown; test for that before casting to an unsigned
// index.
int AnimatorController::FindParameter(int hash) const {
  auto it = parameterByHash_.find(hash);
  return it == parameterByHash_.end() ? -1 : it->second;
}

int AnimatorController::FindState(int hash) const {
  auto it = stateByHash_.find(hash);
  return it == stateByHash_.end() ? -1 : it->second;
}

// Gives a complete controller or, after any error, an empty one with the same name. Source only
// labels the log lines.
AnimatorControllerPtr AnimatorController::FromJson(std::string name, const Json& description,
                                                   const std::string& source) {
  // The name is copied here, not moved, because the self-reference test and the empty result below
  // still need it.
  auto controller = std::make_shared<AnimatorController>(name);
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  if (!description.is_object()) {
    errors.emplace_back("field '(top)': expected an object");
  } else if (description.contains("base")) {
    // A variant: the base controller with some events pointed at other operations.
    for (auto it = description.begin(); it != description.end(); ++it) {
      if (it.key() != "base" && it.key() != "renameEvents" && it.key() != "comment") {
        errors.push_back("field '" + it.key() +
                         "': no such field in a variant (known: base, renameEvents, comment)");
      }
    }
    const Json& base = description["base"];
    AnimatorControllerPtr original;
    // The type test guards the get() after it. The comparison with name catches only a controller
    // that names itself; longer loops run into the depth limit.
    if (!base.is_string() || !Exists(base.get<std::string>()) || base == name) {
      errors.emplace_back("field 'base': expected the name of another animation controller");
    } else if (cache().depth >= kMaxVariantDepth) {
      errors.push_back("field 'base': variants of variants go deeper than " +
                       std::to_string(kMaxVariantDepth));
    } else {
      // The base comes back with its own renames done, so in a variant of a variant the keys have
      // to be the names the base ends up with.
      original = Load(base.get<std::string>());
    }
    std::map<std::string, std::string, std::less<>> renames;
    if (auto r = description.find("renameEvents"); r != description.end()) {
      if (!r->is_object()) {
        errors.emplace_back("field 'renameEvents': expected an object of old name: new name");
      } else {
        for (auto it = r->begin(); it != r->end(); ++it) {
          if (!it->is_string()) {
            errors.push_back("field 'renameEvents." + it.key() +
                             "': expected the new operation name (\"\" drops the event)");
          } else {
            renames[it.key()] = it->get<std::string>();
          }
        }
      }
    }
    // The base is shared through the cache, so its content is copied and the copy is changed. If
    // no base came back, the controller stays empty.
    if (original && errors.empty()) {
      *controller = *original;
      // The assignment above also copied the base's name, so this has to come after it.
      controller->name_ = name;
      for (auto& state : controller->states_) {
        if (!state.clip) continue;
        // The copied states still point at the base's clips. Each clip is cloned before its events
        // change, or the renames would show up in the base as well.
        AnimationClip copy = *state.clip;
        std::vector<AnimationEvent> events;
        for (auto& e : copy.events) {
          // Each event is looked up once, by its old name, so renames do not chain: {"A": "B",
          // "B": "A"} swaps the two. With {"Open": "Show", "Close": ""}, Open becomes Show, Close
          // is dropped, and other events stay unchanged and in order.
          auto it = renames.find(e.function);
          if (it == renames.end()) {
            events.push_back(e);
          } else if (!it->second.empty()) {
            e.function = it->second;
            events.push_back(e);
          }
        }
        copy.events = std::move(events);
        state.clip = std::make_shared<const AnimationClip>(std::move(copy));
      }
    }
  } else {
    ControllerReader reader{*controller, errors, warnings};
    reader.Read(description);
  }
  for (const auto& w : warnings) Log::Warningf("Animation controller '{}': {}", source, w);
  if (!errors.empty()) {
    for (const auto& e : errors) {
      Log::Errorf("Animation controller '{}': {}; using an empty controller", source, e);
    }
    // Starts from a new object, so nothing read before the error remains in the result.
    return std::make_shared<AnimatorController>(std::move(name));
  }
  return controller;
}

// A name refused by IsSafeName never reaches the file system. The error_code overload makes a file
// system failure count as "does not exist" instead of throwing.
bool AnimatorController::Exists(std::string_view name) {
  std::error_code ec;
  return Assets::IsSafeName(name) && std::filesystem::is_regular_file(ControllerFile(name), ec);
}

// Gives null only when no such file exists; an unreadable or faulty one gives an empty controller.
// The lock is held for the whole read, so other threads wait and then find the result in the
// cache.
AnimatorControllerPtr AnimatorController::Load(std::string_view name) {
  std::lock_guard lock(cache().mutex);
  auto it = cache().controllers.find(name);
  if (it != cache().controllers.end()) return it->second;
  if (!Exists(name)) {
    Log::Error(
        "No animation controller named '" + std::string(name) + "' (expected " +
        (Assets::IsSafeName(name) ? ControllerFile(name).string() : std::string("a plain name")) +
        ")");
    // A missing file is not cached: each request logs again, and a file added later is found.
    return nullptr;
  }
  const auto file = ControllerFile(name);
  std::string error;
  auto json = Assets::ReadJsonFile(file, error);
  AnimatorControllerPtr made;
  if (!json) {
    Log::Error("Animation controller " + error + "; using an empty controller");
    made = std::make_shared<AnimatorController>(std::string(name));
  } else {
    // Raised around FromJson, which may call Load again for a base. The two steps have to stay
    // paired, or later variants would be refused as too deep.
    ++cache().depth;
    const std::string failure =
        CatchReadFailure([&] { made = FromJson(std::string(name), *json, file.string()); });
    --cache().depth;
    // A failure text replaces whatever was made with an empty controller, so the caller still gets
    // an object.
    if (!failure.empty()) {
      Log::Error("Animation controller '" + file.string() + "': " + failure +
                 "; using an empty controller");
      made = std::make_shared<AnimatorController>(std::string(name));
    }
  }
  // Empty controllers made after a failure are cached too, so a faulty file is reported once and
  // not read again until ClearCache.
  cache().controllers.emplace(std::string(name), made);
  return made;
}

// Controllers already handed out live on through their holders' pointers. The next Load reads the
// file again and gives a different object.
void AnimatorController::ClearCache() {
  std::lock_guard lock(cache().mutex);
  cache().controllers.clear();
}

}  // namespace zg::engine
