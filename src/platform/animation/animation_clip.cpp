#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include "platform/animation/animation_color.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace zg::engine {

namespace {

struct ClipCache {
  std::mutex mutex;
  std::map<std::string, AnimationClipPtr, std::less<>> clips;
};
ClipCache& cache() {
  static ClipCache c;
  return c;
}

std::filesystem::path ClipFile(std::string_view name) {
  return Assets::Root() / "animation" / "clips" / (std::string(name) + ".json");
}

struct PropertyName {
  const char* name;
  AnimatedProperty property;
};
constexpr PropertyName kProperties[] = {
    {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
    {"position.z", AnimatedProperty::PositionZ}, {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},       {"scale.z", AnimatedProperty::ScaleZ},
    {"color.r", AnimatedProperty::ColorR},       {"color.g", AnimatedProperty::ColorG},
    {"color.b", AnimatedProperty::ColorB},       {"color.a", AnimatedProperty::ColorA},
    {"alpha", AnimatedProperty::ColorA},         {"active", AnimatedProperty::Active},
};

// A number a float holds: every such value is read as a float, and a larger one would not fit.
bool FiniteNumber(const Json& j) {
  return j.is_number() && std::isfinite(j.get<double>()) &&
         std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

AnimationClip AnimationClip::FromJson(std::string name, const Json& description,
                                      const std::string& field, std::vector<std::string>& errors) {
  AnimationClip clip;
  clip.name = std::move(name);
  auto fail = [&](const std::string& at, const std::string& problem) {
    errors.push_back("field '" + (field.empty() ? at : field + "." + at) + "': " + problem);
  };
  if (!description.is_object()) {
    errors.push_back("field '" + (field.empty() ? "(top)" : field) + "': expected a clip object");
    return clip;
  }
  for (auto it = description.begin(); it != description.end(); ++it) {
    static constexpr const char* kKeys[] = {"length", "loop", "curves", "events", "comment"};
    if (std::find_if(std::begin(kKeys), std::end(kKeys),
                     [&](const char* k) { return it.key() == k; }) == std::end(kKeys)) {
      fail(it.key(), "no such field (known: length, loop, curves, events, comment)");
    }
  }
  float lastTime = 0.0f;
  if (auto loop = description.find("loop"); loop != description.end()) {
    if (!loop->is_boolean()) {
      fail("loop", "expected true or false");
    } else {
      clip.loop = loop->get<bool>();
    }
  }
  if (auto curves = description.find("curves"); curves != description.end()) {
    if (!curves->is_array()) {
      fail("curves", "expected a list");
    } else {
      for (std::size_t i = 0; i < curves->size(); ++i) {
        const Json& c = (*curves)[i];
        const std::string at = "curves[" + std::to_string(i) + "]";
        if (!c.is_object()) {
          fail(at, "expected an object with \"property\" and \"keys\"");
          continue;
        }
        CurveBinding binding;
        for (auto it = c.begin(); it != c.end(); ++it) {
          if (it.key() != "path" && it.key() != "property" && it.key() != "keys") {
            fail(at + "." + it.key(), "no such field (known: path, property, keys)");
          }
        }
        if (auto path = c.find("path"); path != c.end()) {
          if (!path->is_string()) {
            fail(at + ".path", "expected a text such as \"Panel/Title\"");
          } else {
            binding.path = path->get<std::string>();
          }
        }
        const auto property = c.find("property");
        const PropertyName* known = nullptr;
        if (property != c.end() && property->is_string()) {
          for (const auto& p : kProperties) {
            if (*property == p.name) known = &p;
          }
        }
        if (known == nullptr) {
          fail(at + ".property",
               "expected one of position.x/y/z, scale.x/y/z, color.r/g/b/a, alpha, active");
        } else {
          binding.property = known->property;
        }
        const auto keys = c.find("keys");
        if (keys == c.end() || !keys->is_array() || keys->empty()) {
          fail(at + ".keys", "expected a list of [time, value] pairs");
          continue;
        }
        for (std::size_t k = 0; k < keys->size(); ++k) {
          const Json& key = (*keys)[k];
          const std::string kat = at + ".keys[" + std::to_string(k) + "]";
          if (!key.is_array() || key.size() != 2 || !FiniteNumber(key[0]) ||
              !FiniteNumber(key[1])) {
            fail(kat, "expected [time, value] with two numbers");
            continue;
          }
          const Keyframe frame{key[0].get<float>(), key[1].get<float>()};
          if (frame.time < 0.0f ||
              (!binding.curve.keys.empty() && frame.time < binding.curve.keys.back().time)) {
            fail(kat, "key times must start at 0 or later and never go back");
            continue;
          }
          binding.curve.keys.push_back(frame);
          lastTime = std::max(lastTime, frame.time);
        }
        clip.curves.push_back(std::move(binding));
      }
    }
  }
  if (auto events = description.find("events"); events != description.end()) {
    if (!events->is_array()) {
      fail("events", "expected a list");
    } else {
      for (std::size_t i = 0; i < events->size(); ++i) {
        const Json& e = (*events)[i];
        const std::string at = "events[" + std::to_string(i) + "]";
        if (!e.is_object()) {
          fail(at, "expected an object with \"time\" and \"function\"");
          continue;
        }
        AnimationEvent event;
        for (auto it = e.begin(); it != e.end(); ++it) {
          if (it.key() != "time" && it.key() != "function" && it.key() != "argument") {
            fail(at + "." + it.key(), "no such field (known: time, function, argument)");
          }
        }
        const auto time = e.find("time");
        if (time == e.end() || !FiniteNumber(*time) || time->get<float>() < 0.0f) {
          fail(at + ".time", "expected a time in seconds, 0 or more");
        } else {
          event.time = time->get<float>();
        }
        const auto function = e.find("function");
        if (function == e.end() || !function->is_string() || function->get<std::string>().empty()) {
          fail(at + ".function", "expected the name of the operation to call");
        } else {
          event.function = function->get<std::string>();
        }
        if (auto arg = e.find("argument"); arg != e.end()) {
          if (!arg->is_null() && !arg->is_number() && !arg->is_string() && !arg->is_boolean()) {
            fail(at + ".argument", "expected a number, a text or true/false");
          } else {
            event.argument = *arg;
          }
        }
        lastTime = std::max(lastTime, event.time);
        clip.events.push_back(std::move(event));
      }
      std::stable_sort(
          clip.events.begin(), clip.events.end(),
          [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
  }
  if (auto length = description.find("length"); length != description.end()) {
    if (!FiniteNumber(*length) || length->get<float>() < 0.0f || length->get<float>() > 3600.0f) {
      fail("length", "expected seconds from 0 to 3600");
      clip.length = lastTime;
    } else {
      clip.length = length->get<float>();
      if (lastTime > clip.length + 1e-6f) {
        fail("length",
             "is shorter than the clip's last key or event (" + std::to_string(lastTime) + " s)");
      }
    }
  } else {
    clip.length = lastTime;
  }
  clip.Group();
  return clip;
}

void AnimationClip::Group() {
  groups_.clear();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    auto it = std::find_if(groups_.begin(), groups_.end(),
                           [&](const PathGroup& g) { return g.path == curves[i].path; });
    if (it == groups_.end()) {
      groups_.push_back({curves[i].path, {}});
      it = groups_.end() - 1;
    }
    it->curves.push_back(i);
  }
}

void AnimationClip::Sample(GameObject& root, float time, std::vector<std::string>* missing) const {
  for (const PathGroup& group : groups_) {
    Transform* target = group.path.empty() ? &root.transform() : root.transform().Find(group.path);
    if (target == nullptr) {
      if (missing != nullptr) missing->push_back(group.path);
      continue;
    }
    GameObject& object = target->gameObject();
    Vector3 position = target->localPosition();
    Vector3 scale = target->localScale();
    bool movesPosition = false;
    bool movesScale = false;
    bool colours = false;
    int active = -1;
    float channels[4] = {0, 0, 0, 0};
    bool animated[4] = {false, false, false, false};
    for (std::size_t index : group.curves) {
      const CurveBinding& b = curves[index];
      const float v = b.curve.Evaluate(time);
      switch (b.property) {
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY:
        case AnimatedProperty::PositionZ:
          position[static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::PositionX)] =
              v;
          movesPosition = true;
          break;
        case AnimatedProperty::ScaleX:
        case AnimatedProperty::ScaleY:
        case AnimatedProperty::ScaleZ:
          scale[static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::ScaleX)] = v;
          movesScale = true;
          break;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA: {
          const int c = static_cast<int>(b.property) - static_cast<int>(AnimatedProperty::ColorR);
          channels[c] = v;
          animated[c] = true;
          colours = true;
          break;
        }
        case AnimatedProperty::Active:
          active = v >= 0.5f ? 1 : 0;
          break;
      }
    }
    if (movesPosition && position != target->localPosition()) target->set_localPosition(position);
    if (movesScale && scale != target->localScale()) target->set_localScale(scale);
    if (colours) {
      for (const auto& component : object.components()) {
        auto* colourTarget = dynamic_cast<IColorTarget*>(component.get());
        if (colourTarget == nullptr || !component->alive()) continue;
        Color c = colourTarget->GetAnimatedColor();
        float* out[4] = {&c.r, &c.g, &c.b, &c.a};
        for (int i = 0; i < 4; ++i) {
          if (animated[i]) *out[i] = channels[i];
        }
        colourTarget->SetAnimatedColor(c);
      }
    }
    if (active >= 0 && object.activeSelf() != (active == 1)) object.SetActive(active == 1);
  }
}

bool AnimationClip::Exists(std::string_view name) {
  std::error_code ec;
  return Assets::IsSafeName(name) && std::filesystem::is_regular_file(ClipFile(name), ec);
}

AnimationClipPtr AnimationClip::Load(std::string_view name) {
  std::lock_guard lock(cache().mutex);
  auto it = cache().clips.find(name);
  if (it != cache().clips.end()) return it->second;
  if (!Exists(name)) {
    Log::Error("No animation clip named '" + std::string(name) + "' (expected " +
               (Assets::IsSafeName(name) ? ClipFile(name).string() : std::string("a plain name")) +
               ")");
    return nullptr;
  }
  const auto file = ClipFile(name);
  std::string error;
  auto json = Assets::ReadJsonFile(file, error);
  std::vector<std::string> errors;
  AnimationClip clip;
  if (!json) {
    errors.push_back(error);
  } else if (const std::string failure =
                 CatchReadFailure([&] { clip = FromJson(std::string(name), *json, "", errors); });
             !failure.empty()) {
    errors.push_back(failure);
  }
  if (!errors.empty()) {
    for (const auto& e : errors) {
      Log::Error("Animation clip '" + file.string() + "': " + e + "; the clip is left empty");
    }
    clip = AnimationClip{};
    clip.name = std::string(name);
  }
  auto made = std::make_shared<const AnimationClip>(std::move(clip));
  cache().clips.emplace(std::string(name), made);
  return made;
}

void AnimationClip::ClearCache() {
  std::lock_guard lock(cache().mutex);
  cache().clips.clear();
}

}  // namespace zg::engine
