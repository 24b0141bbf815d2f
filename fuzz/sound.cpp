// Sound definitions (assets/sounds/NAME.json) loaded by name, as an audio source's clip field
// loads them, and rendered by the synthesiser. A definition that exists always gives a clip: a
// valid one, or an invalid silent one with its problems logged.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  zg::fuzz::ScratchAssets::Write("sounds", zg::fuzz::Text(data, size));
  AudioClip::ClearCache();
  const AudioClipPtr clip = AudioClip::Load(zg::fuzz::ScratchAssets::kName);
  if (!clip) std::abort();
  if (!clip->valid() && clip->sampleCount() != 0) std::abort();
  AudioClip::ClearCache();
  return 0;
}
