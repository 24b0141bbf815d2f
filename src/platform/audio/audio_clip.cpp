/*
 * Turns sound definitions into shared, read-only clips and keeps them by name. Load asks the
 * cache, then Exists, then FromFile, and stores what comes back; FromFile returns a clip even on
 * failure, an invalid one with no samples. A clip holds either a score, rendered on demand, or
 * finished samples, and Samples, streamed and OpenStream choose by whether the score is set. The
 * one mutex guards the cache map and is not held while a file is read.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/audio/synth.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"

namespace zg::engine {

namespace {

struct ClipCache {
  std::mutex mutex;
  std::map<std::string, AudioClipPtr, std::less<>> clips;
};
ClipCache& cache() {
  static ClipCache c;
  return c;
}

std::filesystem::path DefinitionFile(std::string_view name) {
  return Assets::Root() / "sounds" / (std::string(name) + ".json");
}

}  // namespace

// The count reads the members score_ and samples_, not the parameters, which have been moved from
// by then. This relies on both being declared before sampleCount_ in the class.
AudioClip::AudioClip(std::string name, std::shared_ptr<const SynthScore> score,
                     std::vector<std::int16_t> samples, bool loopable, std::string comment,
                     bool valid)
    : name_(std::move(name)),
      score_(std::move(score)),
      samples_(std::move(samples)),
      sampleCount_(score_ ? score_->sampleCount() : samples_.size()),
      loopable_(loopable),
      comment_(std::move(comment)),
      valid_(valid) {}

AudioClip::~AudioClip() = default;

std::vector<std::int16_t> AudioClip::Samples() const {
  return score_ ? score_->RenderAll() : samples_;
}

// The limit is 5 * 44100 = 220500 samples: a score of 220499 is handed over whole, one of 220500
// is streamed. Clips made of samples are not streamed, whatever their length.
bool AudioClip::streamed() const {
  return score_ != nullptr && sampleCount_ >= kStreamedSamples;
}

std::unique_ptr<SynthStream> AudioClip::OpenStream() const {
  if (!score_) return nullptr;
  return std::make_unique<SynthStream>(score_);
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples) {
  return std::make_shared<const AudioClip>(std::move(name), nullptr, std::move(samples), false, "",
                                           true);
}

AudioClipPtr AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
  std::string error;
  auto json = Assets::ReadJsonFile(file, error);
  if (!json) {
    Log::Error("Sound definition " + error + "; the clip '" + name + "' plays silence");
    return std::make_shared<const AudioClip>(std::move(name), nullptr, std::vector<std::int16_t>{},
                                             false, "", false);
  }
  // The definition is read and checked now; its samples are made when the clip is heard.
  std::shared_ptr<const SynthScore> score;
  // A failed read gives one message and leaves score null; a completed read may still list
  // problems of its own. Both end in this list, which is why the comment is taken from score only
  // if it is set.
  std::vector<std::string> errors;
  if (std::string failure = CatchReadFailure([&] { score = SynthScore::Read(*json); });
      !failure.empty()) {
    errors.push_back(std::move(failure));
  } else {
    errors = score->errors();
  }
  if (!errors.empty()) {
    for (const auto& e : errors) {
      Log::Errorf("Sound definition '{}': {}; the clip '{}' plays silence", file.string(), e, name);
    }
    return std::make_shared<const AudioClip>(std::move(name), nullptr, std::vector<std::int16_t>{},
                                             false, score ? score->comment() : std::string(),
                                             false);
  }
  // Taken out first, because the call below gives score away.
  const bool loop = score->loop();
  std::string comment = score->comment();
  return std::make_shared<const AudioClip>(std::move(name), std::move(score),
                                           std::vector<std::int16_t>{}, loop, std::move(comment),
                                           true);
}

bool AudioClip::Exists(std::string_view name) {
  {
    std::lock_guard lock(cache().mutex);
    if (cache().clips.count(name) != 0) return true;
  }
  // The name is checked before it becomes part of a path, and the error_code overload turns a file
  // system error into false instead of an exception.
  std::error_code ec;
  return Assets::IsSafeName(name) && std::filesystem::is_regular_file(DefinitionFile(name), ec);
}

AudioClipPtr AudioClip::Load(std::string_view name) {
  {
    std::lock_guard lock(cache().mutex);
    auto it = cache().clips.find(name);
    if (it != cache().clips.end()) return it->second;
  }
  // Exists locks the same non-recursive mutex, so the block above must have released it first.
  if (!Exists(name)) {
    Log::Error(
        "No sound named '" + std::string(name) + "' (expected " +
        (Assets::IsSafeName(name) ? DefinitionFile(name).string() : std::string("a plain name")) +
        ")");
    return nullptr;
  }
  // Reading runs outside the lock; two first uses at once read the clip twice, keep one.
  AudioClipPtr clip = FromFile(DefinitionFile(name), std::string(name));
  // emplace leaves an existing entry alone, so the slower of two threads returns the clip stored
  // first and drops its own.
  std::lock_guard lock(cache().mutex);
  return cache().clips.emplace(std::string(name), std::move(clip)).first->second;
}

std::vector<std::string> AudioClip::DefinitionNames() {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code, a folder that can't be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(Assets::Root() / "sounds", ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      names.push_back(entry.path().stem().string());
    }
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

void AudioClip::ClearCache() {
  std::lock_guard lock(cache().mutex);
  cache().clips.clear();
}

}  // namespace zg::engine
