// The sound synthesiser: turns a small, readable sound definition (assets/sounds/NAME.json)
// into mono 16-bit samples at 44.1 kHz. The repository holds no recorded audio; every effect
// and every music track is one of these definitions. docs/sounds.md describes the format.
//
// Requirements: the same definition always gives the same samples (noise comes from a seeded
// generator, nothing reads the clock); a bad definition never crashes, it reports every
// problem with the field it sits in and gives no samples. A clip made a piece at a time (a
// stream, for music) has exactly the samples of the clip made whole.
//
// Algorithm: a definition is read into a list of tones (one per layer repetition, one per
// note of a music voice). Each tone runs a phase-accumulating oscillator whose frequency glides
// from its start to its end pitch over the tone's held time, shaped by an ADSR envelope and
// optional vibrato, tremolo and one-pole low-/high-pass filters, and is added into the output
// at its start time. Looping music wraps the tails that pass the end back to the beginning, so
// the loop point is seamless. The sum is scaled by the definition's gain (or normalised to a
// peak) and clamped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

struct ToneRun;  // one tone part-way through (synth.cpp)

// A definition read and checked, not yet rendered: it knows its length and renders its
// samples on demand, whole or through a SynthStream. Reading is cheap; rendering is the work.
class SynthScore : public std::enable_shared_from_this<SynthScore> {
 public:
  static std::shared_ptr<const SynthScore> Read(const Json& definition);
  ~SynthScore();
  SynthScore(const SynthScore&) = delete;
  SynthScore& operator=(const SynthScore&) = delete;

  // Problems found ("field 'layers[0].wave': ..."); a score with any renders no samples.
  const std::vector<std::string>& errors() const;
  const std::string& comment() const;
  bool loop() const;
  std::size_t sampleCount() const;
  std::vector<std::int16_t> RenderAll() const;

 private:
  friend class SynthStream;
  struct Data;
  SynthScore();
  std::unique_ptr<Data> data_;
};

// Renders a score a piece at a time, from any position: what playing music needs without its
// whole length in memory. Holds the tones sounding at the position, nothing more.
class SynthStream {
 public:
  static constexpr std::size_t kPiece = 4096;  // samples mixed at once

  explicit SynthStream(std::shared_ptr<const SynthScore> score);
  ~SynthStream();
  SynthStream(const SynthStream&) = delete;
  SynthStream& operator=(const SynthStream&) = delete;

  std::size_t size() const;
  std::size_t position() const { return position_; }
  // Moves to a sample of the clip (at most its end).
  void Seek(std::size_t sample);
  // Writes up to `count` samples from the position on and moves past them; at the clip's end
  // it goes on from the start when `loop`, else stops there. Returns the samples written.
  std::size_t Read(std::int16_t* out, std::size_t count, bool loop);

 private:
  void Mix(std::size_t at, std::size_t count);

  std::shared_ptr<const SynthScore> score_;
  std::size_t position_ = 0;
  double scale_ = 1.0;
  std::vector<float> mix_;
  std::vector<ToneRun> runs_;
};

class Synth {
 public:
  static constexpr int kSampleRate = 44100;

  // Reads and renders one definition.
  static SynthResult Render(const Json& definition);

  // The frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb2"; 0 when the text is
  // not a note.
  static double NoteFrequency(std::string_view note);
};

}  // namespace zg::engine
