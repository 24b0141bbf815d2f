// The sound synthesiser: turns a small, readable sound definition (assets/sounds/NAME.json)
// into mono 16-bit samples at 44.1 kHz. The repository holds no recorded audio; every effect
// and every music track is one of these definitions. docs/sounds.md describes the format.
//
// Requirements: the same definition always gives the same samples (noise comes from a seeded
// generator, nothing reads the clock); a bad definition never crashes, it reports every
// problem with the field it sits in and gives no samples.
//
// Algorithm: a definition is read into a list of tones (one per layer repetition, one per
// note of a music voice). Each tone runs a phase-accumulating oscillator whose frequency glides
// from its start to its end pitch over the tone's held time, shaped by an ADSR envelope and
// optional vibrato, tremolo and one-pole low-/high-pass filters, and is added into the output
// at its start time. Looping music wraps the tails that pass the end back to the beginning, so
// the loop point is seamless. The sum is scaled by the definition's gain (or normalised to a
// peak) and clamped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/assets.h"

namespace zg::engine {

struct SynthResult {
  std::vector<std::int16_t> samples;  // empty when the definition had errors
  std::vector<std::string> errors;    // "field 'layers[0].wave': ..." (the file is not named)
  std::string comment;                // the definition's one-line description
  bool loop = false;                  // music written to loop seamlessly
  bool ok() const { return errors.empty(); }
};

class Synth {
 public:
  static constexpr int kSampleRate = 44100;

  // Reads and renders one definition.
  static SynthResult Render(const Json& definition);

  // The frequency of a note name such as "A4" (440 Hz), "C#3" or "Bb2"; 0 when the text is
  // not a note.
  static double NoteFrequency(std::string_view note);
};

}  // namespace zg::engine
