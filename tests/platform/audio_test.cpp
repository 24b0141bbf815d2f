// Audio: the synthesiser and the sound definitions, the mixer's decibels, and sources playing
// through the audio system (OpenAL's loopback output: no sound card needed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace zg::engine {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

float Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32767.0f;
}

// A steady full-scale tone, so the mixed output's loudness shows the gain alone.
AudioClipPtr Tone(float seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * AudioClip::kFrequency));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(
        32000.0 * std::sin(2.0 * 3.14159265 * 441.0 * static_cast<double>(i) / 44100.0));
  }
  return AudioClip::FromSamples("tone", std::move(samples));
}

class AudioTest : public ::testing::Test {
 public:
  void SetUp() override {
    AudioMixer::ClearCache();
    system = std::make_shared<AudioSystem>(AudioOutput::Loopback);
    engine.AddSystem(system);
  }
  void TearDown() override { AudioMixer::ClearCache(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  }
  AudioSource* Source(const AudioClipPtr& clip, std::string output = "") {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    s->playOnAwake = false;
    s->output = std::move(output);
    return s;
  }

  Engine engine;
  std::shared_ptr<AudioSystem> system;
};

// ------------------------------------------------------------------------------------------
// The mixer

TEST_F(AudioTest, MixerDecibelsSetTheGainOfRoutedSources) {
  struct Case {
    const char* name;
    std::function<void(AudioMixer&, AudioSource&)> act;
    float expected;  // effective gain of a source at volume 0.8 routed to Effects
  };
  const float minus6 = std::pow(10.0f, -6.0f / 20.0f);
  const std::vector<Case> cases = {
      {"group at its own level (0 dB)", [](AudioMixer&, AudioSource&) {}, 0.8f},
      {"group at 0 dB", [](AudioMixer& m, AudioSource&) { m.SetFloat("effectVolume", 0); }, 0.8f},
      {"group at -6 dB", [](AudioMixer& m, AudioSource&) { m.SetFloat("effectVolume", -6); },
       0.8f * minus6},
      {"group at -80 dB is silence",
       [](AudioMixer& m, AudioSource&) { m.SetFloat("effectVolume", -80); }, 0.0f},
      {"below -80 dB is still silence",
       [](AudioMixer& m, AudioSource&) { m.SetFloat("effectVolume", -200); }, 0.0f},
      {"cleared returns to the mixer's level",
       [](AudioMixer& m, AudioSource&) {
         m.SetFloat("effectVolume", -80);
         m.ClearFloat("effectVolume");
       },
       0.8f},
      {"nested: master and group add up",
       [](AudioMixer& m, AudioSource&) {
         m.SetFloat("MasterVolume", -6);
         m.SetFloat("effectVolume", -6);
       },
       0.8f * minus6 * minus6},
      {"silent master silences every group",
       [](AudioMixer& m, AudioSource&) { m.SetFloat("MasterVolume", -80); }, 0.0f},
      {"another group's level does not reach this one",
       [](AudioMixer& m, AudioSource&) { m.SetFloat("MusicVolume", -80); }, 0.8f},
      {"a muted source", [](AudioMixer&, AudioSource& s) { s.mute = true; }, 0.0f},
      {"a muted group", [](AudioMixer& m, AudioSource&) { m.SetGroupMute("Effects", true); }, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioMixer::ClearCache();
    auto mixer = AudioMixer::Main();
    ASSERT_NE(mixer, nullptr);
    AudioSource* s = Source(Tone(1.0f), "Effects");
    s->volume = 0.8f;
    c.act(*mixer, *s);
    EXPECT_NEAR(s->effectiveGain(), c.expected, 1e-5f);
  }
}

TEST_F(AudioTest, MixerParametersReadBackAndUnknownNamesAreRefused) {
  auto mixer = AudioMixer::Main();
  ASSERT_NE(mixer, nullptr);
  const auto names = mixer->exposedParameters();
  const std::set<std::string> exposed(names.begin(), names.end());
  for (const char* name : {"MusicVolume", "MusicVolumeChannel2", "effectVolume", "GUIVolume"}) {
    EXPECT_EQ(exposed.count(name), 1u) << name;
    const int group = mixer->FindGroup(name == std::string("MusicVolume")           ? "Music1"
                                       : name == std::string("MusicVolumeChannel2") ? "Music2"
                                       : name == std::string("effectVolume")        ? "Effects"
                                                                                    : "Interface");
    ASSERT_GE(group, 0) << name;
    EXPECT_EQ(mixer->groups()[static_cast<std::size_t>(group)].parent, mixer->FindGroup("Master"));
  }
  float own = 0;
  ASSERT_TRUE(mixer->GetFloat("GUIVolume", own));
  EXPECT_TRUE(mixer->SetFloat("GUIVolume", -80));
  float now = 0;
  ASSERT_TRUE(mixer->GetFloat("GUIVolume", now));
  EXPECT_EQ(now, -80.0f);
  EXPECT_TRUE(mixer->ClearFloat("GUIVolume"));
  ASSERT_TRUE(mixer->GetFloat("GUIVolume", now));
  EXPECT_EQ(now, own);

  LogCapture log;
  EXPECT_FALSE(mixer->SetFloat("musicVolume", -80));  // a typo in case
  EXPECT_FALSE(mixer->SetFloat("musicVolume", -80));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "musicVolume"));
}

TEST_F(AudioTest, MalformedMixerLogsFileAndFieldAndGivesAnEmptyMixer) {
  struct Case {
    const char* json;
    const char* field;
  };
  const std::vector<Case> cases = {
      {R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Mastr"}]})",
       "groups[1].parent"},
      {R"({"groups": [{"name": "Master", "volume": "loud"}]})", "groups[0].volume"},
      {R"({"groups": [{"name": "A", "exposed": "v"}, {"name": "B", "exposed": "v"}]})",
       "groups[1].exposed"},
      {R"({"group": []})", "group"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    auto mixer = AudioMixer::FromJson("Broken", Json::parse(c.json), "audio/Broken.json");
    EXPECT_TRUE(mixer->groups().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "audio/Broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + c.field + "'"));
  }
}

TEST_F(AudioTest, OpenALMixesAtTheEffectiveGain) {
  auto mixer = AudioMixer::Main();
  AudioSource* s = Source(Tone(5.0f), "Effects");
  s->loop = true;
  s->Play();
  Step(3);
  const float full = system->lastFramePeak();
  ASSERT_EQ(system->output(), AudioOutput::Loopback);
  ASSERT_GT(full, 0.2f);
  mixer->SetFloat("effectVolume", -6);
  Step(3);
  EXPECT_NEAR(system->lastFramePeak() / full, std::pow(10.0f, -6.0f / 20.0f), 0.03f);
  mixer->SetFloat("effectVolume", -80);
  Step(3);
  EXPECT_LT(system->lastFramePeak(), 0.001f);
  mixer->ClearFloat("effectVolume");
  s->Pause();
  Step(3);
  EXPECT_LT(system->lastFramePeak(), 0.001f);
}

// ------------------------------------------------------------------------------------------
// Playback

TEST_F(AudioTest, PlaybackStateAdvancesOnRealTimeAlsoWhenTheGameIsPaused) {
  AudioSource* s = Source(Tone(1.0f));
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  Time::set_timeScale(0.0f);  // the pause menu: sounds go on
  Step(6);
  EXPECT_NEAR(s->time(), 6 * kFrame, 1e-4f);
  s->Pause();
  Step(6);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  EXPECT_NEAR(s->time(), 6 * kFrame, 1e-4f);
  s->UnPause();
  s->pitch = 2.0f;
  Step(3);
  EXPECT_NEAR(s->time(), 12 * kFrame, 1e-4f);
  Time::set_timeScale(1.0f);
  Step(15);  // past the end of a clip that does not loop
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(system->activeVoices(), 0u);

  s->loop = true;
  s->pitch = 0.7f;
  s->Play();
  Step(50);  // 1.17 s into a 1 s loop
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), std::fmod(50 * kFrame * 0.7f, 1.0f), 1e-4f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, MusicIsStreamedWithoutGapsThroughItsLoopSeeksPausesAndLongFrames) {
  // Six seconds of music: a chord held for three, then three of silence.
  const auto dir =
      std::filesystem::temp_directory_path() / ("zg-stream-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "held.json") << R"({"music": {"tempo": 120, "voices": [
      {"wave": "triangle", "gain": 0.5, "legato": 1, "envelope": {"release": 0.05},
       "notes": "C4+G4:6 r:6"}]}})";
  const AudioClipPtr music = AudioClip::FromFile(dir / "held.json", "held");
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(music->streamed());
  ASSERT_NEAR(music->length(), 6.0f, 1e-3f);
  AudioSource* s = Source(music);
  // The quietest and the loudest frame of the next ones.
  auto loudness = [&](int frames) {
    float quietest = 1.0f;
    float loudest = 0.0f;
    for (int i = 0; i < frames; ++i) {
      Step();
      quietest = std::min(quietest, system->lastFramePeak());
      loudest = std::max(loudest, system->lastFramePeak());
    }
    return std::pair{quietest, loudest};
  };
  s->loop = true;
  s->Play();
  EXPECT_GT(loudness(88).first, 0.1f);     // to 2.93 s: every frame has the chord
  Step(4);                                 // its release
  EXPECT_LT(loudness(84).second, 0.001f);  // 3.07 to 5.87 s: silence
  Step(4);
  EXPECT_GT(loudness(30).first, 0.1f);  // 6 to 7 s: the loop starts again, seamless
  EXPECT_NEAR(s->time(), 1.0f, 1e-3f);

  // (OpenAL fades out what stops over the first frame after, so no clicks are heard.)
  s->set_time(4.0f);
  Step();
  EXPECT_LT(loudness(29).second, 0.001f);
  s->set_time(1.0f);
  EXPECT_GT(loudness(30).first, 0.1f);
  s->Pause();
  Step();
  EXPECT_LT(loudness(2).second, 0.001f);
  s->UnPause();
  EXPECT_GT(loudness(10).first, 0.1f);
  s->set_time(0.0f);
  system->Step(2.0f);  // a long frame (a scene loading): the queue runs dry, then plays on
  EXPECT_GT(loudness(10).first, 0.1f);

  s->loop = false;
  s->Play();
  EXPECT_GT(loudness(88).first, 0.1f);
  Step(100);  // past its end: the voice ends
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(system->activeVoices(), 0u);
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndStopWithIt) {
  AudioSource* s = Source(Tone(2.0f));
  s->loop = true;
  s->Play();
  Step(3);
  const float before = s->time();
  s->PlayOneShot(Tone(0.2f), 0.5f);
  EXPECT_EQ(system->activeVoices(), 2u);
  EXPECT_EQ(s->clip->length(), 2.0f);
  Step(9);  // the one-shot (0.2 s) ends; the clip goes on
  EXPECT_EQ(system->activeVoices(), 1u);
  EXPECT_NEAR(s->time(), before + 9 * kFrame, 1e-4f);
  s->PlayOneShot(Tone(1.0f));
  s->Stop();
  Step();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(system->activeVoices(), 0u);
}

TEST_F(AudioTest, SourcesStopWhenDisabledAndPlayOnAwakeWhenEnabled) {
  AudioSource* s = Source(Tone(1.0f));
  s->playOnAwake = true;
  s->set_enabled(false);
  s->set_enabled(true);
  EXPECT_TRUE(s->isPlaying());
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  LogCapture log;
  s->Play();  // inactive: refused, with a warning
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Speaker"));
  s->gameObject().SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  DestroyImmediate(&s->gameObject());
  EXPECT_EQ(system->activeVoices(), 0u);
  Step();
}

TEST_F(AudioTest, ScenesNameClipsAndGroups) {
  Assets::RegisterTemplate("TestMusicBox", Json::parse(R"({"objects": [{"id": 1, "name": "Box",
      "components": [{"type": "AudioSource", "fields": {"clip": "MusicMenu", "loop": true,
                      "output": "Music1", "volume": 0.5}}]}]})"));
  GameObject* box = Instantiate(TemplateRef{"TestMusicBox"});
  ASSERT_NE(box, nullptr);
  auto* s = box->GetComponent<AudioSource>();
  ASSERT_NE(s->clip, nullptr);
  EXPECT_EQ(s->clip->name(), "MusicMenu");
  EXPECT_TRUE(s->isPlaying());  // playOnAwake
  AudioMixer::Main()->SetFloat("MusicVolume", -80);
  EXPECT_EQ(s->effectiveGain(), 0.0f);

  Assets::RegisterTemplate("TestBadBox", Json::parse(R"({"objects": [{"id": 1, "name": "Box",
      "components": [{"type": "AudioSource", "fields": {"clip": "nosuchsound"}}]}]})"));
  LogCapture log;
  EXPECT_EQ(Instantiate(TemplateRef{"TestBadBox"}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nosuchsound"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "clip"));
  Assets::UnregisterTemplate("TestMusicBox");
  Assets::UnregisterTemplate("TestBadBox");
}

// ------------------------------------------------------------------------------------------
// The synthesiser

TEST(Synth, RendersTheStatedLengthTheSameWayEveryTime) {
  struct Case {
    const char* name;
    const char* json;
    double seconds;
  };
  const std::vector<Case> cases = {
      {"fixed duration", R"({"duration": 0.5, "layers": [{"wave": "sine", "duration": 0.1}]})",
       0.5},
      {"delay + held time + release",
       R"({"layers": [{"wave": "square", "pitch": "A4", "delay": 0.1, "duration": 0.2,
                       "envelope": {"release": 0.05}}]})",
       0.35},
      {"repeats",
       R"({"layers": [{"wave": "noise", "duration": 0.05, "repeat": 3, "interval": 0.1,
                       "envelope": {"release": 0}}]})",
       0.25},
      {"looping music is exactly its beats",
       R"({"music": {"tempo": 120, "voices": [
             {"wave": "triangle", "notes": "C4:1 E4:1/2 G4:1/2 | C4+E4+G4:2 r:4"}]}})",
       4.0},
      {"every waveform, sweeps and filters",
       R"({"layers": [{"wave": "saw", "pitch": 200, "endPitch": 800, "sweep": "exponential",
                       "duration": 0.2, "lowpass": [500, 4000], "highpass": 100,
                       "vibrato": {"rate": 6, "depth": 0.5}, "tremolo": {"rate": 8, "depth": 0.5},
                       "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0}},
                      {"wave": "triangle", "duration": 0.2, "envelope": {"release": 0}},
                      {"wave": "noise", "pitch": 3000, "endPitch": 300, "duration": 0.2,
                       "envelope": {"release": 0}}]})",
       0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json def = Json::parse(c.json);
    const SynthResult a = Synth::Render(def);
    ASSERT_TRUE(a.ok()) << a.errors.front();
    EXPECT_EQ(a.samples.size(), static_cast<std::size_t>(std::llround(c.seconds * 44100)));
    EXPECT_GT(Peak(a.samples), 0.05f);
    EXPECT_EQ(Synth::Render(def).samples, a.samples);
  }
}

TEST(Synth, AStreamGivesTheSamplesOfTheWholeClipInPiecesFromAnyPosition) {
  const std::vector<const char*> definitions = {
      // Looping music whose releases ring past the end (laid over its start), one note longer
      // than the loop itself, noise and a sweeping filter.
      R"({"music": {"tempo": 240, "voices": [
            {"wave": "saw", "lowpass": [3000, 400], "envelope": {"release": 0.4},
             "notes": "C4:1 E4:1/3 G4:2/3 C5+E5:2"},
            {"wave": "noise", "highpass": 5000, "legato": 1, "envelope": {"release": 1.5},
             "notes": "x:4"}]}})",
      // An effect scaled to a peak: the scale is the whole clip's.
      R"({"normalize": 0.8, "layers": [{"wave": "square", "duration": 0.3, "repeat": 3,
                                        "interval": 0.1, "repeatTranspose": 5}]})",
  };
  for (const char* json : definitions) {
    SCOPED_TRACE(json);
    const auto score = SynthScore::Read(Json::parse(json));
    ASSERT_TRUE(score->errors().empty()) << score->errors().front();
    const std::vector<std::int16_t> whole = score->RenderAll();
    ASSERT_EQ(whole.size(), score->sampleCount());
    EXPECT_EQ(whole, Synth::Render(Json::parse(json)).samples);
    const bool loop = score->loop();
    for (std::size_t piece : {std::size_t{1}, std::size_t{777}, SynthStream::kPiece + 3}) {
      for (std::size_t from : {std::size_t{0}, whole.size() / 3, whole.size() - 5}) {
        SCOPED_TRACE("piece " + std::to_string(piece) + " from " + std::to_string(from));
        SynthStream stream(score);
        stream.Seek(from);
        // Twice the clip's length: a looping clip starts again, another one stops at its end.
        std::vector<std::int16_t> got;
        std::vector<std::int16_t> buffer(piece);
        while (got.size() < 2 * whole.size()) {
          const std::size_t n = stream.Read(buffer.data(), piece, loop);
          if (n == 0) break;
          got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
        }
        std::vector<std::int16_t> expected(whole.begin() + static_cast<std::ptrdiff_t>(from),
                                           whole.end());
        if (loop) {
          while (expected.size() < got.size())
            expected.insert(expected.end(), whole.begin(), whole.end());
          expected.resize(got.size());
          EXPECT_GE(got.size(), 2 * whole.size());
        }
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_TRUE(got == expected);
      }
    }
  }
}

TEST(Synth, NotesAndEnvelopeShapeTheSound) {
  EXPECT_NEAR(Synth::NoteFrequency("A4"), 440.0, 1e-9);
  EXPECT_NEAR(Synth::NoteFrequency("C4"), 261.6256, 1e-3);
  EXPECT_NEAR(Synth::NoteFrequency("Bb3"), Synth::NoteFrequency("A#3"), 1e-9);
  EXPECT_EQ(Synth::NoteFrequency("H4"), 0.0);
  // A 100 Hz square wave changes sign 200 times a second; an attack starts from silence.
  const SynthResult r = Synth::Render(Json::parse(
      R"({"layers": [{"wave": "square", "pitch": 100, "duration": 1,
                      "envelope": {"attack": 0.5, "release": 0}}]})"));
  ASSERT_TRUE(r.ok());
  int crossings = 0;
  for (std::size_t i = 1; i < r.samples.size(); ++i) {
    crossings += (r.samples[i - 1] < 0) != (r.samples[i] < 0) ? 1 : 0;
  }
  EXPECT_NEAR(crossings, 200, 4);
  auto peakOf = [&](double from, double to) {
    return Peak({r.samples.begin() + static_cast<long>(from * 44100),
                 r.samples.begin() + static_cast<long>(to * 44100)});
  };
  EXPECT_LT(peakOf(0.0, 0.05), 0.15f);
  EXPECT_GT(peakOf(0.6, 0.7), 0.9f);

  // Looping music: the release of the last note sounds over the opening rest, so the loop
  // point has no seam; without a loop the opening stays silent.
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "loop" : "no loop");
    Json def = Json::parse(R"({"music": {"tempo": 60, "voices": [{"wave": "sine",
        "legato": 1, "envelope": {"release": 0.5}, "notes": "r:1 A4:1"}]}})");
    def["music"]["loop"] = loop;
    const SynthResult m = Synth::Render(def);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.loop, loop);
    const float opening = Peak({m.samples.begin(), m.samples.begin() + 4410});
    if (loop) {
      EXPECT_EQ(m.samples.size(), 88200u);
      EXPECT_GT(opening, 0.3f);
    } else {
      EXPECT_EQ(m.samples.size(), 88200u + 22050u);
      EXPECT_EQ(opening, 0.0f);
    }
  }
}

TEST(Synth, MalformedDefinitionsLogFileAndFieldAndPlaySilence) {
  struct Case {
    const char* json;
    const char* field;
  };
  const std::vector<Case> cases = {
      {R"({"layers": [{"wave": "sinus", "duration": 0.1}]})", "layers[0].wave"},
      {R"({"layers": [{"wave": "sine"}]})", "layers[0].duration"},
      {R"({"layers": [{"wave": "sine", "duration": 0.1, "pitchh": 300}]})", "layers[0].pitchh"},
      {R"({"layers": [{"wave": "sine", "duration": 0.1, "envelope": {"sustain": 3}}]})",
       "layers[0].envelope.sustain"},
      {R"({"layers": [{"wave": "sine", "duration": 0.1, "pitch": "Q9"}]})", "layers[0].pitch"},
      {R"({"music": {"tempo": 100, "voices": [{"wave": "sine", "notes": "C4:1 X4:1"}]}})",
       "music.voices[0].notes"},
      {R"({"music": {"voices": [{"wave": "sine", "notes": "C4"}]}})", "music.tempo"},
      {R"({"layers": [{"wave": "sine", "duration": 1000}]})", "layers[0].duration"},
      {R"({"comment": "nothing to play"})", "layers"},
      {R"({"layers": [{"wave": "sine", "duration": 0.1},])", "line 1"},
  };
  const auto dir =
      std::filesystem::temp_directory_path() / ("zg-sounds-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto file = dir / "broken.json";
    std::ofstream(file) << c.json;
    LogCapture log;
    AudioClipPtr clip = AudioClip::FromFile(file, "broken");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->valid());
    EXPECT_EQ(clip->sampleCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.field));
  }
  std::filesystem::remove_all(dir);
}

TEST(Synth, EverySoundDefinitionOfTheGameMakesAClip) {
  // Every effect name the sound manager plays, the HUD's letter chimes, and the music.
  const std::vector<std::string> required = {"buttonNav",
                                             "Whoosh",
                                             "buttonNotBuy",
                                             "buttonPlay",
                                             "runStep1",
                                             "runStep2",
                                             "runStep3",
                                             "gameOver",
                                             "dig",
                                             "buttonSelectLevel",
                                             "buttonConfirm",
                                             "buttonCancel",
                                             "buttonBuyFree",
                                             "buttonBuyCoin",
                                             "buttonBuyBone",
                                             "bark",
                                             "MagnetStart",
                                             "ShieldStart",
                                             "BigBonePrize",
                                             "BigBonePrizeCollected",
                                             "trampolin",
                                             "openCurtain",
                                             "closeCurtain",
                                             "dogSuperJump",
                                             "dogLand",
                                             "dogHitA",
                                             "dogHitB",
                                             "dogHitC",
                                             "dogJumpA",
                                             "dogJumpB",
                                             "dogSniffA",
                                             "dogSniffB",
                                             "WaterSplash",
                                             "WaterWalk",
                                             "button1",
                                             "button3",
                                             "PlayPauseAppears",
                                             "MonkeySteps",
                                             "MonkeyScream",
                                             "MonkeyExit",
                                             "BirdWings",
                                             "BirdScream",
                                             "HUD_AllLetters",
                                             "HUD_AddPuzzle",
                                             "HUD_AddGem",
                                             "HUD_AddBone",
                                             "CollectWrongBoneFirst",
                                             "BarkToDropTrunkRope",
                                             "BarkToDropTrunkLateralFall",
                                             "coin",
                                             "bonePick",
                                             "HUD_AddLetters1",
                                             "HUD_AddLetters2",
                                             "HUD_AddLetters3",
                                             "MusicMenu",
                                             "MusicChile",
                                             "MusicBrazil",
                                             "MusicMexico"};
  const auto names = AudioClip::DefinitionNames();
  for (const auto& r : required) {
    EXPECT_NE(std::find(names.begin(), names.end(), r), names.end()) << "no definition for " << r;
  }
  LogCapture log;
  std::set<std::vector<std::int16_t>> distinct;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = AudioClip::FromFile(Assets::Root() / "sounds" / (name + ".json"), name);
    ASSERT_TRUE(clip->valid());
    EXPECT_FALSE(clip->comment().empty());
    EXPECT_EQ(clip->comment().find('\n'), std::string::npos);
    const std::vector<std::int16_t> samples = clip->Samples();
    EXPECT_EQ(samples.size(), clip->sampleCount());
    EXPECT_GT(Peak(samples), 0.05f);
    const bool music = name.rfind("Music", 0) == 0;
    EXPECT_EQ(clip->loopable(), music);
    if (music) {
      EXPECT_GT(clip->length(), 10.0f);
    } else {
      EXPECT_LT(clip->length(), 2.5f);
    }
    distinct.insert(samples);
  }
  EXPECT_EQ(distinct.size(), names.size()) << "two definitions sound the same";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace zg::engine
