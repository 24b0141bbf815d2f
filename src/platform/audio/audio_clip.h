// AudioClip: a sound the game can play, mono 16-bit at 44.1 kHz. Clips are synthesised from
// the sound definitions in assets/sounds/NAME.json (see synth.h and docs/sounds.md); a loaded
// clip keeps the definition read and checked, and its samples are made when something is to
// be heard: whole for an effect, handed to the output and not kept; a piece at a time for
// music (streamed). Scene and template files name a clip by its definition's name:
//   "fields": {"clip": "bark"}
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"

namespace zg::engine {

class SynthScore;
class SynthStream;

class AudioClip {
 public:
  static constexpr int kFrequency = 44100;
  // Synthesised clips at least this long (the music) are played from a stream.
  static constexpr std::size_t kStreamedSamples = std::size_t{5} * kFrequency;

  // The clip of assets/sounds/NAME.json, read on first use and kept. A definition with errors
  // logs one error line per problem (naming the file and the field) and gives a silent clip of
  // length 0 under that name; a name without a file logs an error and gives null.
  static std::shared_ptr<const AudioClip> Load(std::string_view name);
  // Whether assets/sounds/NAME.json exists (no synthesis).
  static bool Exists(std::string_view name);
  // Makes a clip from any definition file, without the cache; errors are logged as in Load.
  static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& file,
                                                   std::string name);
  // Makes a clip from samples, which it holds (tests, tools).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                      std::vector<std::int16_t> samples);
  // Names of every definition in assets/sounds/, sorted.
  static std::vector<std::string> DefinitionNames();
  // Forgets the made clips (tests; clips in use live on).
  static void ClearCache();

  const std::string& name() const { return name_; }
  float length() const { return static_cast<float>(sampleCount_) / kFrequency; }
  int frequency() const { return kFrequency; }
  int channels() const { return 1; }
  std::size_t sampleCount() const { return sampleCount_; }
  // The samples: a synthesised clip makes them on every call (it keeps none).
  std::vector<std::int16_t> Samples() const;
  // Played a piece at a time through OpenStream rather than handed over whole.
  bool streamed() const;
  // A stream of a synthesised clip's samples from its start; null for a clip made of samples.
  std::unique_ptr<SynthStream> OpenStream() const;
  // Written to loop without a seam (music).
  bool loopable() const { return loopable_; }
  // The definition's one-line description of how it should sound.
  const std::string& comment() const { return comment_; }
  // False when the definition had errors and this clip stands in as silence.
  bool valid() const { return valid_; }

  AudioClip(std::string name, std::shared_ptr<const SynthScore> score,
            std::vector<std::int16_t> samples, bool loopable, std::string comment, bool valid);
  ~AudioClip();

 private:
  std::string name_;
  std::shared_ptr<const SynthScore> score_;  // null for a clip made of samples
  std::vector<std::int16_t> samples_;        // those samples
  std::size_t sampleCount_ = 0;
  bool loopable_ = false;
  std::string comment_;
  bool valid_ = true;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A clip field in scene and template files: the clip's name, or null for none.
template <>
struct JsonCodec<AudioClipPtr> {
  static void Write(const AudioClipPtr& v, Json& out, const ReadOptions&) {
    out = v ? Json(v->name()) : Json(nullptr);
  }
  static bool Read(const Json& in, AudioClipPtr& v, const ReadOptions&, std::string& err) {
    if (in.is_null()) {
      v.reset();
      return true;
    }
    if (!in.is_string()) {
      err = "expected the name of a sound (assets/sounds/NAME.json)";
      return false;
    }
    const std::string name = in.get<std::string>();
    if (!AudioClip::Exists(name)) {
      err = "no sound named '" + name + "' (assets/sounds/" + name + ".json)";
      return false;
    }
    v = AudioClip::Load(name);
    return true;
  }
};

}  // namespace zg::engine
