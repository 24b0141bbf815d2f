#include "platform/audio/synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>

#include <fmt/format.h>

#include "platform/base/charconv.h"

namespace zg::engine {

namespace {

constexpr double kSampleRate = Synth::kSampleRate;
constexpr double kMaxSeconds = 120.0;     // one clip; keeps a typo from eating memory
constexpr std::size_t kMaxTones = 20000;  // notes and layer repetitions of one definition
constexpr double kTwoPi = 2.0 * std::numbers::pi;

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Glide { Linear, Exponential };

struct Envelope {
  double attack = 0.005;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.03;
};

// A cutoff that may glide over the held part of a tone.
struct Cutoff {
  bool on = false;
  double from = 0.0;
  double to = 0.0;
};

// How one layer or voice sounds, whatever pitch it plays.
struct Instrument {
  Wave wave = Wave::Sine;
  Glide glide = Glide::Linear;
  double duty = 0.5;
  double gain = 1.0;
  Envelope envelope;
  double vibratoRate = 0.0;
  double vibratoDepth = 0.0;  // semitones
  double tremoloRate = 0.0;
  double tremoloDepth = 0.0;  // 0..1
  Cutoff lowpass;
  Cutoff highpass;
  std::uint32_t seed = 1;
};

// One sounding event: an instrument held for `gate` seconds from `start`, then released.
struct Tone {
  std::size_t instrument = 0;
  double start = 0.0;
  double gate = 0.0;
  double f0 = 440.0;  // 0 on noise: a new random value every sample
  double f1 = 440.0;
  double gain = 1.0;
};

struct Plan {
  std::vector<Instrument> instruments;
  std::vector<Tone> tones;
  double gain = 1.0;
  double normalize = 0.0;  // > 0: scale so the loudest sample has this level
  double fixedLength = -1.0;
  double loopLength = -1.0;  // > 0: looping music of this length (tails wrap)
  bool loop = false;
  std::string comment;
};

std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string Index(const std::string& path, std::size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

std::string Shown(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Reads values out of a definition, collecting "field 'path': problem" lines.
class Reader {
 public:
  explicit Reader(std::vector<std::string>& errors) : errors_(errors) {}

  void Error(const std::string& path, const std::string& problem) {
    errors_.push_back("field '" + path + "': " + problem);
  }

  // True when j is an object whose keys are all listed; unknown keys are typos, and errors.
  bool Object(const Json& j, const std::string& path,
              std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) {
      Error(path.empty() ? "(top)" : path, "expected an object");
      return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
        std::string known;
        for (auto k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
        Error(Join(path, it.key()), "no such field (known: " + known + ")");
      }
    }
    return true;
  }

  double Number(const Json& obj, std::string_view key, const std::string& path, double fallback,
                double lo, double hi) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    const std::string where = Join(path, key);
    if (!it->is_number()) {
      Error(where, "expected a number");
      return fallback;
    }
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
      Error(where, Shown(v) + " is outside " + Shown(lo) + " to " + Shown(hi));
      return fallback;
    }
    return v;
  }

  double RequiredNumber(const Json& obj, std::string_view key, const std::string& path, double lo,
                        double hi) {
    if (!obj.contains(key)) {
      Error(Join(path, key), "missing (a number from " + Shown(lo) + " to " + Shown(hi) + ")");
      return lo;
    }
    return Number(obj, key, path, lo, lo, hi);
  }

  bool Bool(const Json& obj, std::string_view key, const std::string& path, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) {
      Error(Join(path, key), "expected true or false");
      return fallback;
    }
    return it->get<bool>();
  }

  // A pitch: a number of hertz or a note name ("A4", "C#5", "Bb2").
  double Pitch(const Json& obj, std::string_view key, const std::string& path, double fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    return PitchValue(*it, Join(path, key), fallback);
  }
  double PitchValue(const Json& v, const std::string& where, double fallback) {
    if (v.is_number()) {
      const double hz = v.get<double>();
      if (!std::isfinite(hz) || hz < 1.0 || hz > 20000.0) {
        Error(where, Shown(hz) + " Hz is outside 1 to 20000");
        return fallback;
      }
      return hz;
    }
    if (v.is_string()) {
      const double hz = Synth::NoteFrequency(v.get<std::string>());
      if (hz <= 0.0) {
        Error(where,
              "'" + v.get<std::string>() + "' is not a note (like \"A4\", \"C#5\", \"Bb2\")");
        return fallback;
      }
      return hz;
    }
    Error(where, "expected a frequency in Hz or a note name");
    return fallback;
  }

  Cutoff Filter(const Json& obj, std::string_view key, const std::string& path) {
    Cutoff c;
    auto it = obj.find(key);
    if (it == obj.end()) return c;
    const std::string where = Join(path, key);
    auto hz = [&](const Json& v, const std::string& at) {
      if (!v.is_number() || v.get<double>() < 10.0 || v.get<double>() > 20000.0) {
        Error(at, "expected a cutoff in Hz from 10 to 20000");
        return 1000.0;
      }
      return v.get<double>();
    };
    if (it->is_array()) {
      if (it->size() != 2) {
        Error(where, "expected one cutoff or two ([from, to])");
        return c;
      }
      c.from = hz((*it)[0], Index(where, 0));
      c.to = hz((*it)[1], Index(where, 1));
    } else {
      c.from = c.to = hz(*it, where);
    }
    c.on = true;
    return c;
  }

 private:
  std::vector<std::string>& errors_;
};

// Reads the fields that shape a sound (shared by layers and music voices).
Instrument ReadInstrument(Reader& r, const Json& j, const std::string& path, std::uint32_t seed) {
  Instrument in;
  in.seed = seed;
  auto wave = j.find("wave");
  if (wave == j.end()) {
    r.Error(Join(path, "wave"), "missing (sine, square, triangle, saw or noise)");
  } else if (!wave->is_string()) {
    r.Error(Join(path, "wave"), "expected a text: sine, square, triangle, saw or noise");
  } else {
    const std::string w = wave->get<std::string>();
    if (w == "sine") {
      in.wave = Wave::Sine;
    } else if (w == "square") {
      in.wave = Wave::Square;
    } else if (w == "triangle") {
      in.wave = Wave::Triangle;
    } else if (w == "saw") {
      in.wave = Wave::Saw;
    } else if (w == "noise") {
      in.wave = Wave::Noise;
    } else {
      r.Error(Join(path, "wave"),
              "unknown waveform '" + w + "' (sine, square, triangle, saw or noise)");
    }
  }
  if (auto sweep = j.find("sweep"); sweep != j.end()) {
    if (*sweep == "linear") {
      in.glide = Glide::Linear;
    } else if (*sweep == "exponential") {
      in.glide = Glide::Exponential;
    } else {
      r.Error(Join(path, "sweep"), "expected \"linear\" or \"exponential\"");
    }
  }
  in.duty = r.Number(j, "duty", path, 0.5, 0.01, 0.99);
  in.gain = r.Number(j, "gain", path, 1.0, 0.0, 4.0);
  if (auto env = j.find("envelope"); env != j.end()) {
    const std::string ep = Join(path, "envelope");
    if (r.Object(*env, ep, {"attack", "decay", "sustain", "release"})) {
      in.envelope.attack = r.Number(*env, "attack", ep, in.envelope.attack, 0.0, 10.0);
      in.envelope.decay = r.Number(*env, "decay", ep, in.envelope.decay, 0.0, 10.0);
      in.envelope.sustain = r.Number(*env, "sustain", ep, in.envelope.sustain, 0.0, 1.0);
      in.envelope.release = r.Number(*env, "release", ep, in.envelope.release, 0.0, 10.0);
    }
  }
  if (auto vib = j.find("vibrato"); vib != j.end()) {
    const std::string vp = Join(path, "vibrato");
    if (r.Object(*vib, vp, {"rate", "depth"})) {
      in.vibratoRate = r.RequiredNumber(*vib, "rate", vp, 0.0, 100.0);
      in.vibratoDepth = r.RequiredNumber(*vib, "depth", vp, 0.0, 24.0);
    }
  }
  if (auto trem = j.find("tremolo"); trem != j.end()) {
    const std::string tp = Join(path, "tremolo");
    if (r.Object(*trem, tp, {"rate", "depth"})) {
      in.tremoloRate = r.RequiredNumber(*trem, "rate", tp, 0.0, 200.0);
      in.tremoloDepth = r.RequiredNumber(*trem, "depth", tp, 0.0, 1.0);
    }
  }
  in.lowpass = r.Filter(j, "lowpass", path);
  in.highpass = r.Filter(j, "highpass", path);
  if (auto s = j.find("seed"); s != j.end()) {
    if (!s->is_number_integer() || s->get<std::int64_t>() < 0 ||
        s->get<std::int64_t>() > 0x7fffffff) {
      r.Error(Join(path, "seed"), "expected a whole number from 0");
    } else {
      in.seed = static_cast<std::uint32_t>(s->get<std::int64_t>());
    }
  }
  return in;
}

// An effect layer: one instrument played once or repeated.
void ReadLayer(Reader& r, const Json& j, const std::string& path, std::size_t index, Plan& plan) {
  if (!r.Object(j, path,
                {"wave", "duty", "gain", "envelope", "vibrato", "tremolo", "lowpass", "highpass",
                 "seed", "sweep", "pitch", "endPitch", "delay", "duration", "repeat", "interval",
                 "repeatTranspose", "repeatGain", "comment"})) {
    return;
  }
  Instrument in = ReadInstrument(r, j, path, static_cast<std::uint32_t>(index + 1));
  const bool noise = in.wave == Wave::Noise;
  Tone t;
  t.f0 = r.Pitch(j, "pitch", path, noise ? 0.0 : 440.0);
  t.f1 = j.contains("endPitch") ? r.Pitch(j, "endPitch", path, t.f0) : t.f0;
  if (noise && (t.f0 <= 0.0) != (t.f1 <= 0.0)) {
    r.Error(Join(path, "endPitch"), "a noise layer needs both pitch and endPitch, or neither");
  }
  t.start = r.Number(j, "delay", path, 0.0, 0.0, kMaxSeconds);
  t.gate = r.RequiredNumber(j, "duration", path, 0.0, kMaxSeconds);
  const int repeat = static_cast<int>(r.Number(j, "repeat", path, 1, 1, 64));
  if (j.contains("repeat") && !j["repeat"].is_number_integer()) {
    r.Error(Join(path, "repeat"), "expected a whole number from 1 to 64");
  }
  const double interval =
      r.Number(j, "interval", path, t.gate + in.envelope.release, 0.0, kMaxSeconds);
  const double transpose = r.Number(j, "repeatTranspose", path, 0.0, -48.0, 48.0);
  const double repeatGain = r.Number(j, "repeatGain", path, 1.0, 0.0, 4.0);
  t.instrument = plan.instruments.size();
  plan.instruments.push_back(in);
  for (int k = 0; k < repeat; ++k) {
    Tone copy = t;
    const double shift = std::pow(2.0, transpose * k / 12.0);
    copy.start = t.start + interval * k;
    copy.f0 = t.f0 * shift;
    copy.f1 = t.f1 * shift;
    copy.gain = std::pow(repeatGain, k);
    plan.tones.push_back(copy);
  }
}

bool ParseBeats(std::string_view text, double& beats) {
  const auto slash = text.find('/');
  auto number = [](std::string_view s, double& out) {
    if (s.empty()) return false;
    auto res = engine::FromChars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc{} && res.ptr == s.data() + s.size();
  };
  if (slash == std::string_view::npos) return number(text, beats) && beats > 0.0 && beats <= 256.0;
  double a = 0.0;
  double b = 0.0;
  if (!number(text.substr(0, slash), a) || !number(text.substr(slash + 1), b) || b <= 0.0) {
    return false;
  }
  beats = a / b;
  return beats > 0.0 && beats <= 256.0;
}

// A music voice: an instrument and a line of notes. Returns the voice's length in beats.
double ReadVoice(Reader& r, const Json& j, const std::string& path, std::size_t index,
                 double beatSeconds, Plan& plan) {
  if (!r.Object(
          j, path,
          {"wave", "duty", "gain", "envelope", "vibrato", "tremolo", "lowpass", "highpass", "seed",
           "sweep", "notes", "legato", "transpose", "slide", "repeat", "pitch", "comment"})) {
    return 0.0;
  }
  Instrument in = ReadInstrument(r, j, path, static_cast<std::uint32_t>(101 + index));
  const double legato = r.Number(j, "legato", path, 0.9, 0.01, 1.0);
  const double transpose = std::pow(2.0, r.Number(j, "transpose", path, 0.0, -48.0, 48.0) / 12.0);
  const double slide = std::pow(2.0, r.Number(j, "slide", path, 0.0, -48.0, 48.0) / 12.0);
  const double hitPitch = r.Pitch(j, "pitch", path, in.wave == Wave::Noise ? 0.0 : 440.0);
  const int repeat = static_cast<int>(r.Number(j, "repeat", path, 1, 1, 256));
  const std::size_t instrument = plan.instruments.size();
  plan.instruments.push_back(in);

  auto notes = j.find("notes");
  const std::string np = Join(path, "notes");
  if (notes == j.end() || !notes->is_string()) {
    r.Error(np, "expected a text of notes such as \"C4:1 E4:1/2 r:1 C4+E4+G4:2\"");
    return 0.0;
  }
  struct Event {
    double beat, beats;
    std::vector<double> pitches;
  };
  std::vector<Event> line;
  double beat = 0.0;
  std::istringstream tokens(notes->get<std::string>());
  std::string token;
  std::size_t number = 0;
  while (tokens >> token) {
    ++number;
    if (token == "|") continue;  // bar lines, for the reader's eye
    const auto colon = token.find(':');
    const std::string head = token.substr(0, colon);
    double beats = 1.0;
    if (colon != std::string::npos &&
        !ParseBeats(std::string_view(token).substr(colon + 1), beats)) {
      r.Error(np, "note " + std::to_string(number) + " '" + token +
                      "': the length after ':' must be a number of beats (like 1, 0.5 or 1/3)");
      return 0.0;
    }
    Event e{beat, beats, {}};
    if (head != "r" && head != "-") {
      std::size_t from = 0;
      while (from <= head.size()) {
        const auto plus = head.find('+', from);
        const std::string part = head.substr(from, plus == std::string::npos ? plus : plus - from);
        double hz = part == "x" ? hitPitch : Synth::NoteFrequency(part);
        if (part != "x" && hz <= 0.0) {
          r.Error(np, fmt::format("note {} '{}': '{}' is not a note (like C4, F#3, Bb2), a rest "
                                  "(r) or a hit (x)",
                                  number, token, part));
          return 0.0;
        }
        e.pitches.push_back(hz);
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
    }
    line.push_back(std::move(e));
    beat += beats;
  }
  if (line.empty()) r.Error(np, "has no notes");
  for (int k = 0; k < repeat; ++k) {
    for (const Event& e : line) {
      for (double hz : e.pitches) {
        Tone t;
        t.instrument = instrument;
        t.start = (k * beat + e.beat) * beatSeconds;
        t.gate = e.beats * beatSeconds * legato;
        t.f0 = hz * transpose;
        t.f1 = t.f0 * slide;
        plan.tones.push_back(t);
        if (plan.tones.size() > kMaxTones) {
          r.Error(np, "more than " + std::to_string(kMaxTones) + " notes in one sound");
          return 0.0;
        }
      }
    }
  }
  return beat * repeat;
}

void ReadMusic(Reader& r, const Json& j, Plan& plan) {
  const std::string path = "music";
  if (!r.Object(j, path, {"tempo", "loop", "voices", "comment"})) return;
  const double tempo = r.RequiredNumber(j, "tempo", path, 20.0, 400.0);
  plan.loop = r.Bool(j, "loop", path, true);
  auto voices = j.find("voices");
  if (voices == j.end() || !voices->is_array() || voices->empty()) {
    r.Error("music.voices", "expected a list of one or more voices");
    return;
  }
  double beats = 0.0;
  for (std::size_t i = 0; i < voices->size(); ++i) {
    beats = std::max(beats,
                     ReadVoice(r, (*voices)[i], Index("music.voices", i), i, 60.0 / tempo, plan));
  }
  if (plan.loop) plan.loopLength = beats * 60.0 / tempo;
}

Plan ReadPlan(Reader& r, const Json& def) {
  Plan plan;
  if (!r.Object(def, "", {"comment", "gain", "normalize", "duration", "layers", "music"})) {
    return plan;
  }
  if (auto c = def.find("comment"); c != def.end()) {
    if (c->is_string()) {
      plan.comment = c->get<std::string>();
    } else {
      r.Error("comment", "expected a text");
    }
  }
  plan.gain = r.Number(def, "gain", "", 1.0, 0.0, 8.0);
  plan.normalize = r.Number(def, "normalize", "", 0.0, 0.0, 1.0);
  plan.fixedLength = r.Number(def, "duration", "", -1.0, 0.0, kMaxSeconds);
  const bool hasLayers = def.contains("layers");
  const bool hasMusic = def.contains("music");
  if (!hasLayers && !hasMusic) {
    r.Error("layers", "missing: a sound needs \"layers\" (an effect) or \"music\"");
  }
  if (hasLayers) {
    const Json& layers = def["layers"];
    if (!layers.is_array() || layers.empty()) {
      r.Error("layers", "expected a list of one or more layers");
    } else {
      for (std::size_t i = 0; i < layers.size(); ++i) {
        ReadLayer(r, layers[i], Index("layers", i), i, plan);
      }
    }
  }
  if (hasMusic) ReadMusic(r, def["music"], plan);
  return plan;
}

// ------------------------------------------------------------------------------------------
// Rendering

double EnvelopeAt(const Envelope& e, double t, double gate) {
  auto held = [&](double x) {
    if (x < e.attack) return x / e.attack;
    if (x < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (x - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < gate) return held(t);
  if (e.release <= 0.0) return 0.0;
  const double u = (t - gate) / e.release;
  if (u >= 1.0) return 0.0;
  return held(gate) * (1.0 - u) * (1.0 - u);
}

// The band-limiting correction of a step at phase 0 (polynomial BLEP), for square and saw.
double Blep(double phase, double dt) {
  if (dt <= 0.0) return 0.0;
  if (phase < dt) {
    const double x = phase / dt;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double x = (phase - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double Glide(Glide kind, double from, double to, double x) {
  if (kind == Glide::Exponential && from > 0.0 && to > 0.0) return from * std::pow(to / from, x);
  return from + (to - from) * x;
}

double OnePole(double cutoff) {
  return 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
}

// Where one tone sounds in the clip: `count` samples from sample `first`.
struct Span {
  std::int64_t first = 0;
  std::int64_t count = 0;
};

}  // namespace

// A tone part-way through: the oscillator, filters and noise generator after `i` of its
// samples. Each sample follows from the one before, so a tone is always worked through from
// its start, and a piece of it is written when it falls in the samples asked for.
struct ToneRun {
  std::size_t tone = 0;
  std::int64_t i = 0;
  std::uint32_t rng = 1;
  double phase = 0.0;
  double held = 0.0;
  double low = 0.0;
  double highState = 0.0;
  double lowCoef = 0.0;
  double highCoef = 0.0;
  double dt = 0.0;
  double tremolo = 1.0;
  bool used = false;
};

namespace {

double Random(std::uint32_t& rng) {
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  return static_cast<double>(rng) / 2147483648.0 - 1.0;
}

ToneRun StartRun(const Instrument& in, std::size_t tone) {
  ToneRun r;
  r.tone = tone;
  r.rng = in.seed * 2654435761u + 0x9e3779b9u;
  if (r.rng == 0) r.rng = 1;
  r.held = Random(r.rng);
  r.lowCoef = in.lowpass.on ? OnePole(in.lowpass.from) : 0.0;
  r.highCoef = in.highpass.on ? OnePole(in.highpass.from) : 0.0;
  return r;
}

// Works the tone on from sample run.i to `until`, adding its sound into out[0..] (out[0] is
// the sample run.i), or only moving its state on when out is null.
void Advance(const Instrument& in, const Tone& tone, ToneRun& run, std::int64_t until, float* out) {
  const bool sweepsLow = in.lowpass.on && in.lowpass.from != in.lowpass.to;
  const bool sweepsHigh = in.highpass.on && in.highpass.from != in.highpass.to;
  const double gain = in.gain * tone.gain;
  // Pitch, cutoffs and tremolo change slowly: they are worked out every kControl samples
  // (0.36 ms), which no ear can tell from every sample and costs a fraction.
  constexpr std::int64_t kControl = 16;
  for (std::int64_t i = run.i; i < until; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % kControl == 0) {
      const double x = tone.gate > 0.0 ? std::min(t / tone.gate, 1.0) : 1.0;
      double f = Glide(in.glide, tone.f0, tone.f1, x);
      if (in.vibratoDepth > 0.0) {
        f *= std::exp2(in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * t) / 12.0);
      }
      run.dt = f / kSampleRate;
      if (sweepsLow)
        run.lowCoef = OnePole(Glide(Glide::Exponential, in.lowpass.from, in.lowpass.to, x));
      if (sweepsHigh) {
        run.highCoef = OnePole(Glide(Glide::Exponential, in.highpass.from, in.highpass.to, x));
      }
      if (in.tremoloDepth > 0.0) {
        run.tremolo = 1.0 - in.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * in.tremoloRate * t));
      }
    }
    const double dt = run.dt;
    const double phase = run.phase;
    double s = 0.0;
    switch (in.wave) {
      case Wave::Sine:
        s = std::sin(kTwoPi * phase);
        break;
      case Wave::Square: {
        s = phase < in.duty ? 1.0 : -1.0;
        s += Blep(phase, dt);
        double falling = phase - in.duty;
        if (falling < 0.0) falling += 1.0;
        s -= Blep(falling, dt);
        break;
      }
      case Wave::Triangle:
        s = 1.0 - 4.0 * std::abs(phase - 0.5);
        break;
      case Wave::Saw:
        s = 2.0 * phase - 1.0 - Blep(phase, dt);
        break;
      case Wave::Noise:
        if (dt <= 0.0) run.held = Random(run.rng);
        s = run.held;
        break;
    }
    run.phase += dt;
    if (run.phase >= 1.0) {
      run.phase -= std::floor(run.phase);
      if (in.wave == Wave::Noise) run.held = Random(run.rng);
    }
    if (in.lowpass.on) {
      run.low += run.lowCoef * (s - run.low);
      s = run.low;
    }
    if (in.highpass.on) {
      run.highState += run.highCoef * (s - run.highState);
      s -= run.highState;
    }
    if (out != nullptr) {
      out[i - run.i] +=
          static_cast<float>(s * gain * run.tremolo * EnvelopeAt(in.envelope, t, tone.gate));
    }
  }
  run.i = std::max(run.i, until);
}

}  // namespace

struct SynthScore::Data {
  Plan plan;
  std::vector<Span> spans;  // beside plan.tones
  std::size_t size = 0;     // samples of the clip
  bool wrap = false;        // music written to loop: tails past the end sound at its start
  std::vector<std::string> errors;
};

SynthScore::SynthScore() : data_(std::make_unique<Data>()) {}
SynthScore::~SynthScore() = default;

std::shared_ptr<const SynthScore> SynthScore::Read(const Json& definition) {
  auto score = std::shared_ptr<SynthScore>(new SynthScore());
  Data& d = *score->data_;
  Reader reader(d.errors);
  d.plan = ReadPlan(reader, definition);
  if (!d.errors.empty()) return score;
  const Plan& plan = d.plan;
  double seconds = 0.0;
  if (plan.fixedLength >= 0.0) {
    seconds = plan.fixedLength;
  } else if (plan.loopLength > 0.0) {
    seconds = plan.loopLength;
  } else {
    for (const Tone& t : plan.tones) {
      seconds =
          std::max(seconds, t.start + t.gate + plan.instruments[t.instrument].envelope.release);
    }
  }
  // Looping music longer than the sum of its layers still wraps at the loop's own length.
  if (plan.loopLength > 0.0 && plan.fixedLength < 0.0) seconds = plan.loopLength;
  if (seconds > kMaxSeconds) {
    reader.Error(plan.loopLength > 0.0 ? "music" : "layers",
                 "the sound lasts " + Shown(seconds) + " s, more than " + Shown(kMaxSeconds));
    return score;
  }
  d.size = static_cast<std::size_t>(std::llround(seconds * kSampleRate));
  d.wrap = plan.loop && plan.loopLength > 0.0;
  d.spans.reserve(plan.tones.size());
  for (const Tone& t : plan.tones) {
    const double release = plan.instruments[t.instrument].envelope.release;
    d.spans.push_back({static_cast<std::int64_t>(std::llround(t.start * kSampleRate)),
                       static_cast<std::int64_t>(std::ceil((t.gate + release) * kSampleRate))});
  }
  return score;
}

const std::vector<std::string>& SynthScore::errors() const {
  return data_->errors;
}
const std::string& SynthScore::comment() const {
  return data_->plan.comment;
}
bool SynthScore::loop() const {
  return data_->plan.loop;
}
std::size_t SynthScore::sampleCount() const {
  return data_->errors.empty() ? data_->size : 0;
}

std::vector<std::int16_t> SynthScore::RenderAll() const {
  std::vector<std::int16_t> samples(sampleCount());
  SynthStream stream(shared_from_this());
  std::size_t done = 0;
  while (done < samples.size()) {
    const std::size_t n = stream.Read(samples.data() + done, samples.size() - done, false);
    if (n == 0) break;
    done += n;
  }
  return samples;
}

SynthStream::SynthStream(std::shared_ptr<const SynthScore> score) : score_(std::move(score)) {
  const auto& d = *score_->data_;
  scale_ = d.plan.gain;
  if (d.plan.normalize > 0.0 && score_->sampleCount() > 0) {
    // The loudest sample of the whole mix sets the scale: one pass through it first.
    double peak = 0.0;
    for (std::size_t at = 0; at < d.size; at += kPiece) {
      const std::size_t n = std::min(kPiece, d.size - at);
      Mix(at, n);
      for (std::size_t i = 0; i < n; ++i) {
        peak = std::max(peak, static_cast<double>(std::abs(mix_[i])));
      }
    }
    runs_.clear();
    scale_ = peak > 0.0 ? d.plan.normalize / peak : 0.0;
  }
}

SynthStream::~SynthStream() = default;

std::size_t SynthStream::size() const {
  return score_->sampleCount();
}

void SynthStream::Seek(std::size_t sample) {
  const std::size_t n = size();
  position_ = n == 0 ? 0 : std::min(sample, n);
  if (position_ == n && score_->loop()) position_ = 0;
}

std::size_t SynthStream::Read(std::int16_t* out, std::size_t count, bool loop) {
  const std::size_t n = size();
  std::size_t written = 0;
  while (written < count && n > 0) {
    if (position_ >= n) {
      if (!loop) break;
      position_ = 0;
    }
    const std::size_t piece = std::min({count - written, n - position_, kPiece});
    Mix(position_, piece);
    for (std::size_t i = 0; i < piece; ++i) {
      const double s = std::clamp(static_cast<double>(mix_[i]) * scale_, -1.0, 1.0);
      out[written + i] = static_cast<std::int16_t>(std::lround(s * 32767.0));
    }
    written += piece;
    position_ += piece;
  }
  return written;
}

// Sums every tone into mix_[0..count) for the samples [at, at + count) of the clip. The tones
// are added in the definition's order, so a sample is the same sum, to the bit, however the
// clip is cut into pieces. Tones sounding on from the piece before go on from where they were;
// others are worked through from their start (after a seek, or the tails of looping music that
// wrap to its start).
void SynthStream::Mix(std::size_t at, std::size_t count) {
  const auto& d = *score_->data_;
  mix_.assign(count, 0.0f);
  const auto size = static_cast<std::int64_t>(d.size);
  const auto a = static_cast<std::int64_t>(at);
  const auto b = a + static_cast<std::int64_t>(count);
  // The runs of the piece before are in the order of their tones, as are the new ones: each
  // tone finds its own among the few runs at the cursor.
  std::vector<ToneRun> next;
  next.reserve(runs_.size() + 8);
  std::size_t cursor = 0;
  for (std::size_t k = 0; k < d.spans.size(); ++k) {
    const Span span = d.spans[k];
    const Tone& tone = d.plan.tones[k];
    const Instrument& in = d.plan.instruments[tone.instrument];
    while (cursor < runs_.size() && runs_[cursor].tone < k) ++cursor;
    std::size_t group = cursor;
    while (group < runs_.size() && runs_[group].tone == k) ++group;
    // The tone's sample i falls on clip sample first + i, or (wrapping) that less whole loops.
    const std::int64_t laps = d.wrap ? (span.first + span.count + size - 1) / size : 1;
    const std::int64_t firstLap = d.wrap ? std::max<std::int64_t>(0, (span.first - b) / size) : 0;
    for (std::int64_t lap = firstLap; lap < laps; ++lap) {
      const std::int64_t shift = lap * size - span.first;
      const std::int64_t lo = std::max<std::int64_t>(a + shift, 0);
      const std::int64_t hi = std::min(b + shift, span.count);
      if (lo >= hi) continue;
      // The furthest run of this tone not yet past lo; a new one from its start otherwise.
      ToneRun* best = nullptr;
      for (std::size_t g = cursor; g < group; ++g) {
        ToneRun& r = runs_[g];
        if (!r.used && r.i <= lo && (best == nullptr || r.i > best->i)) best = &r;
      }
      ToneRun run = best != nullptr ? *best : StartRun(in, k);
      if (best != nullptr) best->used = true;
      Advance(in, tone, run, lo, nullptr);
      Advance(in, tone, run, hi, mix_.data() + (lo - shift - a));
      // Tones that ended are done with; so are runs not met in this piece (left in runs_).
      if (run.i < span.count) next.push_back(run);
    }
  }
  for (ToneRun& r : next) r.used = false;
  runs_ = std::move(next);
}

double Synth::NoteFrequency(std::string_view note) {
  if (note.size() < 2) return 0.0;
  static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = static_cast<char>(note[0] >= 'a' ? note[0] - 'a' + 'A' : note[0]);
  if (letter < 'A' || letter > 'G') return 0.0;
  int semitone = kOffsets[letter - 'A'];
  std::size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b' && i + 1 < note.size()) {
    --semitone;
    ++i;
  }
  int octave = 0;
  auto res = std::from_chars(note.data() + i, note.data() + note.size(), octave);
  if (res.ec != std::errc{} || res.ptr != note.data() + note.size() || octave < -1 || octave > 9) {
    return 0.0;
  }
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SynthResult Synth::Render(const Json& definition) {
  const auto score = SynthScore::Read(definition);
  SynthResult result;
  result.errors = score->errors();
  result.comment = score->comment();
  result.loop = score->loop();
  if (result.ok()) result.samples = score->RenderAll();
  return result;
}

}  // namespace zg::engine
