// Mixer files (assets/audio/NAME.json) loaded by name, as an audio source's mixer field loads
// them. A file that exists always gives a mixer (empty, with its problems logged, when it is
// damaged). Every group's gain along its paths to the top is then a finite number, 0 or more,
// before and after every exposed parameter is moved to each end of its range and back, and with
// every group muted in turn.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/audio/audio_mixer.h"

namespace {

void CheckGains(const zg::engine::AudioMixer& mixer) {
  for (int group = -1; group < static_cast<int>(mixer.groups().size()); ++group) {
    const float gain = mixer.ChainGain(group);
    if (!std::isfinite(gain) || gain < 0.0f) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  zg::fuzz::ScratchAssets::Write("audio", zg::fuzz::Text(data, size));
  AudioMixer::ClearCache();
  const AudioMixerPtr mixer = AudioMixer::Load(zg::fuzz::ScratchAssets::kName);
  if (!mixer) std::abort();
  CheckGains(*mixer);
  for (const std::string& parameter : mixer->exposedParameters()) {
    float level = 0.0f;
    if (!mixer->GetFloat(parameter, level) || !std::isfinite(level)) std::abort();
    for (const float dB : {AudioMixer::kSilenceDb - 1.0f, AudioMixer::kMaxDb + 1.0f}) {
      if (!mixer->SetFloat(parameter, dB)) std::abort();
      CheckGains(*mixer);
    }
    if (!mixer->ClearFloat(parameter)) std::abort();
  }
  for (const AudioMixerGroup& group : mixer->groups()) {
    const std::string name = group.name;
    mixer->SetGroupMute(name, true);
    CheckGains(*mixer);
    mixer->SetGroupMute(name, false);
  }
  AudioMixer::ClearCache();
  return 0;
}
