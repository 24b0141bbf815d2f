// AnimationClip: curves over a few properties of an object and of its children, and events at
// clip times. Clips live inside an animation controller file (its "clips" map) or in their
// own file, assets/animation/clips/NAME.json. docs/animation.md describes the format.
//
// Properties: local position x/y/z ("position.x"), local scale x/y/z ("scale.x"), colour
// channels ("color.r" .. "color.a", "alpha" is "color.a") through IColorTarget, and the active
// flag ("active": on at 0.5 and above). Values between keys are interpolated linearly; before
// the first key a curve holds its first value, after the last its last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"

namespace zg::engine {

class GameObject;

enum class AnimatedProperty : std::uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Active,
};

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

struct AnimationCurve {
  std::vector<Keyframe> keys;  // in time order
  float Evaluate(float time) const;
};

struct CurveBinding {
  std::string path;  // "" for the animated object itself, else "Child/Grandchild"
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
};

// At `time`, calls the operation `function` of the components of the animated object, with
// `argument` (null, a number or a text).
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  Json argument;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0.0f;
  bool loop = false;
  std::vector<CurveBinding> curves;
  std::vector<AnimationEvent> events;  // in time order

  // The clip of assets/animation/clips/NAME.json, read once. A file with errors logs them
  // (file and field) and gives an empty clip; a missing file logs an error and gives null.
  static std::shared_ptr<const AnimationClip> Load(std::string_view name);
  static bool Exists(std::string_view name);
  static void ClearCache();
  // Reads a clip description. Problems are appended to errors as "field 'path': problem",
  // with `field` prefixed to each path.
  static AnimationClip FromJson(std::string name, const Json& description, const std::string& field,
                                std::vector<std::string>& errors);

  // Puts every curve's value at `time` (seconds, within the clip) on root and its children.
  // Paths that lead nowhere are skipped; `missing`, when given, receives them.
  void Sample(GameObject& root, float time, std::vector<std::string>* missing = nullptr) const;

 private:
  // Curves grouped by the object they move, so each object is read and written once.
  struct PathGroup {
    std::string path;
    std::vector<std::size_t> curves;
  };
  void Group();
  std::vector<PathGroup> groups_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace zg::engine
