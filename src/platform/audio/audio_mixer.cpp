/*
 * Reads mixer files into a flat list of groups, changes group levels by parameter name and works
 * out the gain a source gets. FromJson appends groups in file order and looks up parents among
 * those already appended, so a parent's index is smaller than its child's; ChainGain depends on
 * that. SetFloat writes an override beside the file's level, and GroupLevel prefers the override.
 * The mutex covers the cache of mixers, not the groups inside them.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"

namespace zg::engine {

namespace {

struct MixerCache {
  std::mutex mutex;
  std::map<std::string, AudioMixerPtr, std::less<>> mixers;
};
MixerCache& cache() {
  static MixerCache c;
  return c;
}

std::filesystem::path MixerFile(std::string_view name) {
  return Assets::Root() / "audio" / (std::string(name) + ".json");
}

float ClampDb(float dB) {
  return std::clamp(dB, AudioMixer::kSilenceDb, AudioMixer::kMaxDb);
}

}  // namespace

// 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10; 35 dB is cut to 20 and gives 10 as well. At
// -80 dB the formula would give 0.0001, so the early return is what makes silence exactly 0.
float AudioMixer::DecibelsToLinear(float dB) {
  if (!(dB > kSilenceDb)) return 0.0f;  // also NaN
  return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

// 0.5 gives about -6 dB. Zero, negative values and NaN fail the comparison and give -80, which
// also keeps them away from the logarithm; 0.00001 would be -100 dB and is clamped to -80.
float AudioMixer::LinearToDecibels(float linear) {
  if (!(linear > 0.0f)) return kSilenceDb;
  return ClampDb(20.0f * std::log10(linear));
}

bool AudioMixer::Exists(std::string_view name) {
  {
    std::lock_guard lock(cache().mutex);
    if (cache().mixers.count(name) != 0) return true;
  }
  std::error_code ec;
  return Assets::IsSafeName(name) && std::filesystem::is_regular_file(MixerFile(name), ec);
}

AudioMixerPtr AudioMixer::Load(std::string_view name) {
  // Held through the whole read, unlike a clip's Load: mixers carry changeable levels, so two
  // copies under one name would let a SetFloat on one miss the sources on the other. Nothing
  // called from here may lock the cache again, which is why the file check is repeated below
  // rather than left to Exists.
  std::lock_guard lock(cache().mutex);
  auto it = cache().mixers.find(name);
  if (it != cache().mixers.end()) return it->second;
  std::error_code ec;
  if (!Assets::IsSafeName(name) || !std::filesystem::is_regular_file(MixerFile(name), ec)) {
    Log::Error("No mixer named '" + std::string(name) + "' (expected " +
               (Assets::IsSafeName(name) ? MixerFile(name).string() : std::string("a plain name")) +
               ")");
    return nullptr;
  }
  const auto file = MixerFile(name);
  std::string error;
  auto json = Assets::ReadJsonFile(file, error);
  AudioMixerPtr mixer;
  if (!json) {
    Log::Error("Mixer " + error + "; using an empty mixer");
    mixer = std::make_shared<AudioMixer>(std::string(name));
  } else if (const std::string failure = CatchReadFailure(
                 [&] { mixer = FromJson(std::string(name), *json, file.string()); });
             !failure.empty()) {
    Log::Error("Mixer '" + file.string() + "': " + failure + "; using an empty mixer");
    mixer = std::make_shared<AudioMixer>(std::string(name));
  }
  cache().mixers.emplace(std::string(name), mixer);
  return mixer;
}

// Problems are collected rather than ending the read, so one load reports them across all groups.
// A single problem is enough to empty the mixer at the end, so a partly read group never reaches a
// caller.
AudioMixerPtr AudioMixer::FromJson(std::string name, const Json& description,
                                   const std::string& source) {
  std::vector<std::string> errors;
  auto fail = [&](const std::string& field, const std::string& problem) {
    errors.push_back("field '" + field + "': " + problem);
  };
  auto mixer = std::make_shared<AudioMixer>(std::move(name));
  if (!description.is_object()) {
    fail("(top)", "expected an object with \"groups\"");
  } else {
    // An unknown key is an error like any other: a misspelt field empties the mixer instead of
    // being skipped.
    for (auto it = description.begin(); it != description.end(); ++it) {
      if (it.key() != "comment" && it.key() != "groups") {
        fail(it.key(), "no such field (known: comment, groups)");
      }
    }
    const auto groups = description.find("groups");
    if (groups == description.end() || !groups->is_array() || groups->empty()) {
      fail("groups", "expected a list of one or more groups");
    } else {
      for (std::size_t i = 0; i < groups->size(); ++i) {
        const Json& g = (*groups)[i];
        const std::string at = "groups[" + std::to_string(i) + "]";
        if (!g.is_object()) {
          fail(at, "expected an object");
          continue;
        }
        AudioMixerGroup group;
        for (auto it = g.begin(); it != g.end(); ++it) {
          const std::string& key = it.key();
          const Json& v = it.value();
          std::string field = at;
          field += '.';
          field += key;
          if (key == "name") {
            if (!v.is_string() || v.get<std::string>().empty()) {
              fail(field, "expected a non-empty text");
            } else if (mixer->FindGroup(v.get<std::string>()) >= 0) {
              fail(field, "a second group named '" + v.get<std::string>() + "'");
            } else {
              group.name = v.get<std::string>();
            }
          } else if (key == "parent") {
            // One parent, or a list of them for a group heard through several.
            const Json names = v.is_array() ? v : Json::array({v});
            std::vector<int> parents;
            // An empty list never enters the loop, so its problem is set beforehand;
            // parents.front() below relies on that. A null parent fails as a non-string, so a top
            // group has to leave the field out.
            std::string problem = names.empty() ? "expected at least one group" : "";
            for (const Json& n : names) {
              // The group being read is not in the mixer yet, so naming itself or a later group
              // finds nothing. That rules out cycles.
              const int parent = n.is_string() ? mixer->FindGroup(n.get<std::string>()) : -1;
              if (parent < 0) {
                problem = "expected the name of a group listed before this one, or a list of them";
              } else if (std::find(parents.begin(), parents.end(), parent) != parents.end()) {
                problem = "names the group '" + n.get<std::string>() + "' twice";
              }
              if (!problem.empty()) break;
              parents.push_back(parent);
            }
            if (!problem.empty()) {
              fail(field, problem);
            } else {
              // With Master, Music1 and Music2 at indices 0, 1 and 2, the list ["Music1",
              // "Music2"] gives parent 1 and moreParents {2}.
              group.parent = parents.front();
              group.moreParents.assign(parents.begin() + 1, parents.end());
            }
          } else if (key == "volume") {
            // A level out of range in a file is an error, while SetFloat clamps one.
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < kSilenceDb ||
                v.get<double>() > kMaxDb) {
              fail(field, "expected decibels from -80 to 20");
            } else {
              group.volume = v.get<float>();
            }
          } else if (key == "mute") {
            if (!v.is_boolean()) {
              fail(field, "expected true or false");
            } else {
              group.mute = v.get<bool>();
            }
          } else if (key == "exposed") {
            if (!v.is_string() || v.get<std::string>().empty()) {
              // Parameter names must be unique because FindExposed stops at the first match; a
              // second group under the same name could not be reached.
              fail(field, "expected the parameter's name");
            } else if (mixer->FindExposed(v.get<std::string>()) >= 0) {
              fail(field, "a second parameter named '" + v.get<std::string>() + "'");
            } else {
              group.exposed = v.get<std::string>();
            }
          } else if (key != "comment") {
            fail(field, "no such field (known: name, parent, volume, mute, exposed, comment)");
          }
        }
        // Only an absent name is reported here; a present but bad one was reported in the loop.
        if (!g.contains("name")) fail(at + ".name", "missing");
        mixer->groups_.push_back(std::move(group));
      }
    }
  }
  if (!errors.empty()) {
    for (const auto& e : errors) {
      Log::Errorf("Mixer '{}': {}; using an empty mixer", source, e);
    }
    mixer->groups_.clear();
  }
  return mixer;
}

void AudioMixer::ClearCache() {
  std::lock_guard lock(cache().mutex);
  cache().mixers.clear();
}

int AudioMixer::FindGroup(std::string_view group) const {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == group) return static_cast<int>(i);
  }
  return -1;
}

int AudioMixer::FindExposed(std::string_view parameter) const {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].exposed == parameter) return static_cast<int>(i);
  }
  return -1;
}

void AudioMixer::WarnUnknown(std::string_view parameter) const {
  // insert reports true only for a name not seen before, which limits the warning to one per name
  // and mixer. The set is mutable so that the const GetFloat can use it.
  if (warned_.insert(std::string(parameter)).second) {
    Log::Warning("Mixer '" + name_ + "' has no exposed parameter '" + std::string(parameter) + "'");
  }
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
  const int g = FindExposed(parameter);
  if (g < 0) {
    WarnUnknown(parameter);
    return false;
  }
  // A NaN or infinite level is refused before anything is written, so the earlier level stays. A
  // finite one is clamped: 35 is stored as 20.
  if (!std::isfinite(dB)) return false;
  groups_[static_cast<std::size_t>(g)].setLevel = ClampDb(dB);
  return true;
}

// For an unknown parameter dB is left as the caller set it.
bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
  const int g = FindExposed(parameter);
  if (g < 0) {
    WarnUnknown(parameter);
    return false;
  }
  dB = GroupLevel(g);
  return true;
}

// Succeeds for a known parameter even when no override is set. The file's level is still there to
// return to because SetFloat does not touch volume.
bool AudioMixer::ClearFloat(std::string_view parameter) {
  const int g = FindExposed(parameter);
  if (g < 0) {
    WarnUnknown(parameter);
    return false;
  }
  groups_[static_cast<std::size_t>(g)].setLevel.reset();
  return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
  std::vector<std::string> names;
  for (const auto& g : groups_) {
    if (!g.exposed.empty()) names.push_back(g.exposed);
  }
  return names;
}

bool AudioMixer::SetGroupMute(std::string_view group, bool mute) {
  const int g = FindGroup(group);
  if (g < 0) return false;
  groups_[static_cast<std::size_t>(g)].mute = mute;
  return true;
}

// An index out of range gives 0 dB, which is a gain of 1. Mute is not considered here; ChainGain
// applies it.
float AudioMixer::GroupLevel(int group) const {
  if (group < 0 || static_cast<std::size_t>(group) >= groups_.size()) return 0.0f;
  const auto& g = groups_[static_cast<std::size_t>(group)];
  return g.setLevel.value_or(g.volume);
}

float AudioMixer::ChainGain(int group) const {
  if (group < 0 || static_cast<std::size_t>(group) >= groups_.size()) return 1.0f;
  // Parents are always listed before their children, so one pass in file order gives every
  // group the gain of all its paths to the top.
  std::vector<float> gains(static_cast<std::size_t>(group) + 1, 0.0f);
  // Stops at the group asked for, since no later group can be above it.
  for (std::size_t i = 0; i < gains.size(); ++i) {
    const auto& g = groups_[i];
    // The gain stays at its initial 0, so a muted group adds nothing to its children while their
    // other paths still count.
    if (g.mute) continue;
    // Suppose Music feeds Music1 and Music2 with every group at 0 dB: its feed is 1 + 1 = 2. With
    // Music1 at -20 dB and Music2 at -80 dB the feed is 0.1 + 0 = 0.1. A group without a parent
    // starts from 1.
    float feed = g.parent < 0 ? 1.0f : gains[static_cast<std::size_t>(g.parent)];
    for (int p : g.moreParents) feed += gains[static_cast<std::size_t>(p)];
    gains[i] = feed * DecibelsToLinear(GroupLevel(static_cast<int>(i)));
  }
  return gains.back();
}

}  // namespace zg::engine
