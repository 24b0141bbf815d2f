// AudioMixer: a tree of groups that sources play through (a group may feed more than one), each
// with a level in decibels, and exposed parameters that let game code move those levels by name.
// The game's mixer is assets/audio/Main.json:
//
//   Master ─┬─ Music1     exposed "MusicVolume"          ─┬─ Music  (feeds both channels)
//           ├─ Music2     exposed "MusicVolumeChannel2"  ─┘
//           ├─ Effects    exposed "effectVolume"
//           └─ Interface  exposed "GUIVolume"
//   (Master itself is exposed as "MasterVolume")
//
// A source's gain is its volume times the linear gain of its group and of every group above it.
// A group may feed several parents (a split: "parent": ["Music1", "Music2"]); its sound then
// reaches the top along each path, levelled and muted on that path alone, and the paths add up.
// The music plays into such a group so that silencing one music channel leaves the other.
// -80 dB is silence (a linear gain of exactly 0); levels are kept within -80 to +20 dB.
// SetFloat overrides a group's level; ClearFloat returns it to the level the file gives.
// Mixers are shared assets: every source routed to "Effects" feels a SetFloat at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"

namespace zg::engine {

struct AudioMixerGroup {
  std::string name;
  int parent = -1;                // index in the mixer's groups, -1 for the top
  std::vector<int> moreParents;   // further groups its sound goes to as well (a split)
  float volume = 0.0f;            // the mixer's own level, dB
  bool mute = false;              // a muted group silences everything under it
  std::string exposed;            // the exposed parameter that drives the level, or empty
  std::optional<float> setLevel;  // a level given through SetFloat, dB
};

class AudioMixer {
 public:
  static constexpr float kSilenceDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  // The mixer of assets/audio/NAME.json, read once and shared. A file with errors logs one
  // line per problem (naming the file and the field) and gives an empty mixer: no groups and
  // no parameters, so sources routed into it play at their own volume. A missing file logs an
  // error and gives null.
  static std::shared_ptr<AudioMixer> Load(std::string_view name);
  static std::shared_ptr<AudioMixer> Main() { return Load("Main"); }
  static bool Exists(std::string_view name);
  // Builds a mixer from a description; `source` names it in error lines.
  static std::shared_ptr<AudioMixer> FromJson(std::string name, const Json& description,
                                              const std::string& source);
  // Forgets the loaded mixers, so the next Load reads the file afresh (tests).
  static void ClearCache();

  static float DecibelsToLinear(float dB);
  static float LinearToDecibels(float linear);

  const std::string& name() const { return name_; }

  // Exposed parameters, in decibels. SetFloat returns false for an unknown name (logged once
  // per name) or a value that is not a number; the level is clamped to -80..+20.
  bool SetFloat(std::string_view parameter, float dB);
  // The current level of the parameter's group (an override, else the mixer's own level).
  bool GetFloat(std::string_view parameter, float& dB) const;
  // Drops the override: the group returns to the mixer's own level.
  bool ClearFloat(std::string_view parameter);
  std::vector<std::string> exposedParameters() const;

  const std::vector<AudioMixerGroup>& groups() const { return groups_; }
  int FindGroup(std::string_view group) const;  // -1 when there is none
  bool SetGroupMute(std::string_view group, bool mute);
  // The level of one group in dB (override, else own), without its parents.
  float GroupLevel(int group) const;
  // The linear gain of a group times those of all groups above it (summed over the paths of a
  // split); 1 for -1 (unrouted).
  float ChainGain(int group) const;

  explicit AudioMixer(std::string name) : name_(std::move(name)) {}

 private:
  int FindExposed(std::string_view parameter) const;
  void WarnUnknown(std::string_view parameter) const;

  std::string name_;
  std::vector<AudioMixerGroup> groups_;
  mutable std::set<std::string, std::less<>> warned_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

// A mixer field in scene and template files: the mixer's name ("Main"), or null.
template <>
struct JsonCodec<AudioMixerPtr> {
  static void Write(const AudioMixerPtr& v, Json& out, const ReadOptions&) {
    out = v ? Json(v->name()) : Json(nullptr);
  }
  static bool Read(const Json& in, AudioMixerPtr& v, const ReadOptions&, std::string& err) {
    if (in.is_null()) {
      v.reset();
      return true;
    }
    if (!in.is_string() || !AudioMixer::Exists(in.get<std::string>())) {
      err = "expected the name of a mixer (assets/audio/NAME.json)";
      return false;
    }
    v = AudioMixer::Load(in.get<std::string>());
    return true;
  }
};

}  // namespace zg::engine
