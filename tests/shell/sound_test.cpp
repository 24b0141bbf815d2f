// Sound: the sound manager's channels, the music on its two mixer channels, the music and
// effects switches with their preferences, and the companion components, all through the
// engine's frames, the Main mixer and OpenAL's loopback output.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/event_manager.h"
#include "common/pref_keys.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/scene_loader.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "shell/bird_sfx.h"
#include "shell/carni_sound_controller.h"
#include "shell/control_music_changes.h"
#include "shell/event_controller.h"
#include "shell/monkey_sfx.h"
#include "shell/shell_fixture.h"
#include "shell/sound_button_controller.h"
#include "shell/source_load.h"
#include "shell/spawner_audio_controller.h"

namespace zg::testing {
namespace {

using _02_Scripts::BonusLevels::ControlMusicChanges;
using _02_Scripts::General::EventName;
using _02_Scripts::General::SourceDictionary;
using _02_Scripts::General::SpawnerAudioController;
using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;
using engine::Json;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

// A steady tone, so what the loopback output mixes shows the gain alone.
AudioClipPtr Tone(const std::string& name, float seconds = 2.0f) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * AudioClip::kFrequency));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(
        24000.0 * std::sin(2.0 * 3.14159265 * 441.0 * static_cast<double>(i) / 44100.0));
  }
  return AudioClip::FromSamples(name, std::move(samples));
}

float Db(float dB) {
  return AudioMixer::DecibelsToLinear(dB);
}

// The groups of the Main mixer, at their own levels.
const float kMusic1 = Db(-4.0f);
const float kMusic2 = Db(-10.0f);

class SoundTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    FreshSound();
  }
  // The mixer as the file gives it and an empty event bus (the mixer is shared by every engine).
  void FreshSound() {
    AudioMixer::ClearCache();
    EventManager::Initialize();
    mixer = AudioMixer::Main();
    ASSERT_NE(mixer, nullptr);
  }
  // A new run for the next case of a table.
  void Reboot() {
    Shutdown();
    Boot();
    FreshSound();
  }
  void TearDown() override {
    ShellTest::TearDown();
    AudioMixer::ClearCache();
  }

  AudioSource* MakeSource(const std::string& name, const std::string& output,
                          GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent != nullptr) go->transform().SetParent(&parent->transform(), false);
    auto* s = go->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->output = output;
    return s;
  }

  // A sound manager as the start scene sets one up: the menu music playing through the music
  // group, and one channel per name on the effects or the interface group. Runs its first frame.
  SoundManager* MakeManager(const std::vector<std::pair<std::string, std::string>>& channels =
                                {{"bark", "Effects"}, {"buttonNav", "Interface"}},
                            const std::function<void(SoundManager&)>& beforeFirstFrame = {}) {
    GameObject* go = GameObject::Create("SoundManager");
    sound = go->AddComponent<SoundManager>();
    sound->_audioMixer = mixer;
    music = MakeSource("MenuMusic", "Music", go);
    music->clip = Tone("menu", 5.0f);
    music->loop = true;
    music->Play();
    sound->mainSoundSource = music;
    sound->mainClip = music->clip;
    for (const auto& [name, output] : channels) {
      sound->basicEffectsChannels.push_back({name, MakeSource(name, output, go), Tone(name, 0.5f)});
    }
    if (beforeFirstFrame) beforeFirstFrame(*sound);
    Step();
    return sound;
  }

  AudioSource* ChannelSource(const std::string& name) const {
    auto it = sound->effectsChannels.find(name);
    return it == sound->effectsChannels.end() ? nullptr : it->second.get();
  }

  float Peak() { return engine::AudioSystem::Of(*engine).lastFramePeak(); }

  // What the `mute` event carried, in order.
  void ListenToMute() {
    auto heard = std::make_shared<std::vector<bool>>();
    muteHeard = heard;
    EventManager::AddListener(EventName::mute, [heard](bool v) { heard->push_back(v); });
  }

  engine::AudioMixerPtr mixer;
  SoundManager* sound = nullptr;
  AudioSource* music = nullptr;
  std::shared_ptr<std::vector<bool>> muteHeard;
};

// ------------------------------------------------------------------------------------------
// The start scene's sound manager

TEST_F(SoundTest, StartSceneRegistersEveryEffectOnItsGroupAndPlaysTheMenuMusic) {
  const std::set<std::string> interface = {
      "buttonNav",         "Whoosh",          "buttonNotBuy",   "buttonPlay",    "gameOver",
      "buttonSelectLevel", "buttonConfirm",   "buttonCancel",   "buttonBuyFree", "buttonBuyCoin",
      "buttonBuyBone",     "openCurtain",     "closeCurtain",   "button1",       "button3",
      "PlayPauseAppears",  "HUD_AllLetters",  "HUD_AddPuzzle",  "HUD_AddGem",    "HUD_AddBone",
      "HUD_AddLetters1",   "HUD_AddLetters2", "HUD_AddLetters3"};
  const std::set<std::string> effects = {"runStep1",
                                         "runStep2",
                                         "runStep3",
                                         "dig",
                                         "bark",
                                         "MagnetStart",
                                         "ShieldStart",
                                         "BigBonePrize",
                                         "BigBonePrizeCollected",
                                         "trampolin",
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
                                         "MonkeySteps",
                                         "MonkeyScream",
                                         "MonkeyExit",
                                         "BirdWings",
                                         "BirdScream",
                                         "CollectWrongBoneFirst",
                                         "BarkToDropTrunkRope",
                                         "BarkToDropTrunkLateralFall",
                                         "coin",
                                         "bonePick"};
  ASSERT_TRUE(engine::SceneManager::LoadSceneAsync("Start"));
  Step(2);
  sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->_audioMixer, nullptr);
  EXPECT_EQ(sound->effectsChannels.size(), interface.size() + effects.size());
  std::set<const AudioSource*> sources;
  for (const auto& [name, source] : sound->effectsChannels) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(source);
    sources.insert(source.get());
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), name);
    EXPECT_TRUE(source->clip->valid());
    EXPECT_EQ(source->output, interface.count(name) != 0 ? "Interface" : "Effects");
    EXPECT_EQ(interface.count(name) + effects.count(name), 1u) << "a channel nobody plays";
    EXPECT_FALSE(source->isPlaying());
  }
  EXPECT_EQ(sources.size(), sound->effectsChannels.size()) << "two channels share a source";
  EXPECT_EQ(ChannelSource("coin")->pitch, 3.0f);

  // The menu music plays through the music group, on channel 1 after start-up.
  ASSERT_TRUE(sound->mainSoundSource);
  EXPECT_EQ(sound->mainSoundSource->clip->name(), "MusicMenu");
  EXPECT_TRUE(sound->mainSoundSource->isPlaying());
  EXPECT_TRUE(sound->IsMuted("MusicVolumeChannel2"));
  EXPECT_FALSE(sound->IsMuted("MusicVolume"));
  EXPECT_NEAR(sound->mainSoundSource->effectiveGain(), sound->mainSoundSource->volume * kMusic1,
              1e-5f);

  sound->PlayEffect("bark");
  sound->PlayGUIEffect("gameOver");
  EXPECT_TRUE(ChannelSource("bark")->isPlaying());
  EXPECT_TRUE(ChannelSource("gameOver")->isPlaying());
  // Losing a level mutes the effects; its game-over sound still sounds.
  sound->MuteOnlyEffect();
  EXPECT_EQ(ChannelSource("bark")->effectiveGain(), 0.0f);
  EXPECT_GT(ChannelSource("gameOver")->effectiveGain(), 0.5f);

  // The channels and the music survive the scene change that start-up makes.
  Settle();
  ASSERT_NE(ActiveScene(), "Start");
  ASSERT_EQ(SoundManager::Instance(), sound);
  for (const auto& [name, source] : sound->effectsChannels) EXPECT_TRUE(source) << name;
  EXPECT_TRUE(sound->mainSoundSource->isPlaying());
}

// ------------------------------------------------------------------------------------------
// Music channels

TEST_F(SoundTest, MusicMovesBetweenTheChannelsWithoutFallingSilent) {
  MakeManager();
  Step(3);
  ASSERT_EQ(engine::AudioSystem::Of(*engine).output(), engine::AudioOutput::Loopback);
  // Nothing moved yet: the music is heard through both channels.
  EXPECT_NEAR(music->effectiveGain(), kMusic1 + kMusic2, 1e-5f);

  sound->MoveToChannel1();
  Step(3);
  EXPECT_NEAR(music->effectiveGain(), kMusic1, 1e-5f);
  const float onChannel1 = Peak();
  ASSERT_GT(onChannel1, 0.2f);

  sound->MoveToChannel2();  // the pause menu opens
  Step(3);
  EXPECT_NEAR(music->effectiveGain(), kMusic2, 1e-5f);
  EXPECT_NEAR(Peak() / onChannel1, kMusic2 / kMusic1, 0.03f);

  sound->PauseMainMusic();  // channel 1 is muted already: channel 2 goes on
  EXPECT_NEAR(music->effectiveGain(), kMusic2, 1e-5f);
  sound->MoveToChannel1();
  sound->PauseMainMusic();  // the market's free video
  Step(3);
  EXPECT_EQ(music->effectiveGain(), 0.0f);
  EXPECT_LT(Peak(), 0.001f);
  sound->StartMainMusic();
  EXPECT_NEAR(music->effectiveGain(), kMusic1, 1e-5f);

  // The game music: given its clip, played once, stopped.
  AudioSource* country = MakeSource("CountryMusic", "Music");
  sound->SetMusicPlayingSource(country, Tone("country", 3.0f));
  EXPECT_EQ(sound->musicPlayingSource, country);
  EXPECT_EQ(country->clip->name(), "country");
  sound->PlayGameMusic();
  Step(6);
  const float played = country->time();
  EXPECT_GT(played, 0.0f);
  sound->PlayGameMusic();  // already playing: not started again
  EXPECT_EQ(country->time(), played);
  sound->StopGameMusic();
  EXPECT_FALSE(country->isPlaying());

  // The main clip is replaced only by one of another name.
  sound->SetMainClip(Tone("menu"));
  EXPECT_TRUE(music->isPlaying());
  sound->SetMainClip(Tone("other"));
  EXPECT_EQ(music->clip->name(), "other");
}

TEST_F(SoundTest, AGroupWithSeveralParentsIsHeardAlongEachPath) {
  auto split = AudioMixer::FromJson("Split", Json::parse(R"({"groups": [
      {"name": "Top", "exposed": "top"},
      {"name": "A", "parent": "Top", "volume": -6, "exposed": "a"},
      {"name": "B", "parent": "Top", "volume": -12, "exposed": "b"},
      {"name": "AB", "parent": ["A", "B"], "volume": -3, "exposed": "ab"},
      {"name": "Under", "parent": "AB"}]})"),
                                    "<split>");
  const int under = split->FindGroup("Under");
  ASSERT_GE(under, 0);
  EXPECT_NEAR(split->ChainGain(under), Db(-3) * (Db(-6) + Db(-12)), 1e-5f);
  split->SetFloat("a", -80);
  EXPECT_NEAR(split->ChainGain(under), Db(-3) * Db(-12), 1e-5f);
  split->SetGroupMute("B", true);
  EXPECT_EQ(split->ChainGain(under), 0.0f);
  split->ClearFloat("a");
  EXPECT_NEAR(split->ChainGain(under), Db(-3) * Db(-6), 1e-5f);
  split->SetFloat("top", -80);
  EXPECT_EQ(split->ChainGain(under), 0.0f);

  struct Case {
    const char* parent;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {R"([])", "expected at least one group"},
      {R"(["A", "A"])", "names the group 'A' twice"},
      {R"(["A", "Nowhere"])", "expected the name of a group listed before this one"},
      {R"(["A", 3])", "expected the name of a group listed before this one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parent);
    LogCapture log;
    auto broken = AudioMixer::FromJson(
        "Broken",
        Json::parse(std::string(R"({"groups": [{"name": "A"}, {"name": "B", "parent": )") +
                    c.parent + "}]}"),
        "audio/Broken.json");
    EXPECT_TRUE(broken->groups().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "audio/Broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'groups[1].parent'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.problem));
  }
}

TEST_F(SoundTest, SwitchesReadAtStartMuteTheirGroupsAndKeepChannelMovesQuiet) {
  struct Case {
    int masterMusic;   // -1: no preference yet
    int effectVolume;  // -1: no preference yet
    bool musicMuted;
    bool effectsMuted;
  };
  const std::vector<Case> cases = {
      {-1, -1, false, false}, {0, 1, true, false}, {1, 0, false, true}, {0, 0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "music " << c.masterMusic << ", effects " << c.effectVolume);
    Reboot();
    if (c.masterMusic >= 0) PlayerPrefs::SetInt(PrefKeys::MASTER_MUSIC, c.masterMusic);
    if (c.effectVolume >= 0) PlayerPrefs::SetInt(PrefKeys::EFFECT_VOLUME, c.effectVolume);
    MakeManager();
    EXPECT_EQ(sound->GetMaster(), !c.musicMuted);
    EXPECT_EQ(sound->GetEffect(), !c.effectsMuted);
    EXPECT_EQ(sound->IsMuted("MusicVolume"), c.musicMuted);
    EXPECT_EQ(sound->IsMuted("MusicVolumeChannel2"), c.musicMuted);
    EXPECT_EQ(sound->IsMuted("effectVolume"), c.effectsMuted);
    EXPECT_EQ(sound->IsMuted("GUIVolume"), c.effectsMuted);
    if (c.musicMuted) {
      // With the music off, neither channel move nor the main-music pair brings it back.
      sound->MoveToChannel1();
      sound->MoveToChannel2();
      sound->StartMainMusic();
      EXPECT_TRUE(sound->IsMuted("MusicVolume"));
      EXPECT_TRUE(sound->IsMuted("MusicVolumeChannel2"));
      EXPECT_EQ(music->effectiveGain(), 0.0f);
      AudioSource* country = MakeSource("CountryMusic", "Music");
      sound->SetMusicPlayingSource(country, Tone("country"));
      sound->PlayGameMusic();
      EXPECT_FALSE(country->isPlaying());
    }
    // Effects back on only when the preference says so.
    sound->MuteOnlyEffect();
    sound->UnMuteOnlyEffect();
    EXPECT_EQ(sound->IsMuted("effectVolume"), c.effectsMuted);
  }
}

TEST_F(SoundTest, MusicSwitchTwiceReturnsToTheStartRaisingMuteAndWritingEachState) {
  MakeManager();
  ListenToMute();
  sound->MoveToChannel1();

  sound->MasterOnOff();
  EXPECT_FALSE(sound->GetMaster());
  EXPECT_TRUE(sound->IsMuted("MusicVolume"));
  EXPECT_TRUE(sound->IsMuted("MusicVolumeChannel2"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MASTER_MUSIC, -1), 0);
  EXPECT_EQ(music->effectiveGain(), 0.0f);

  sound->MasterOnOff();
  EXPECT_TRUE(sound->GetMaster());
  EXPECT_FALSE(sound->IsMuted("MusicVolume"));
  EXPECT_TRUE(sound->IsMuted("MusicVolumeChannel2"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MASTER_MUSIC, -1), 1);
  EXPECT_NEAR(music->effectiveGain(), kMusic1, 1e-5f);
  EXPECT_EQ(*muteHeard, (std::vector<bool>{true, false}));

  // The effects switch, twice, raises nothing.
  sound->EffectOnOff();
  EXPECT_TRUE(sound->IsMuted("effectVolume"));
  EXPECT_TRUE(sound->IsMuted("GUIVolume"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::EFFECT_VOLUME, -1), 0);
  EXPECT_EQ(ChannelSource("bark")->effectiveGain(), 0.0f);
  sound->EffectOnOff();
  EXPECT_FALSE(sound->IsMuted("effectVolume"));
  EXPECT_FALSE(sound->IsMuted("GUIVolume"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::EFFECT_VOLUME, -1), 1);
  EXPECT_EQ(muteHeard->size(), 2u);
}

// ------------------------------------------------------------------------------------------
// Effect channels

TEST_F(SoundTest, ChannelsRegisterOncePerSourceAndClipAndPlayOnlyWhatIsRegistered) {
  // A level component may register its channel before the manager's first frame: it is kept.
  AudioSource* early = MakeSource("Early", "Effects");
  MakeManager({{"bark", "Effects"}, {"buttonNav", "Interface"}}, [&](SoundManager& manager) {
    manager.SetEffectsChannels("dogLand", early, Tone("dogLand", 0.5f));
  });
  EXPECT_EQ(ChannelSource("dogLand"), early);
  sound->effectsChannels.erase("dogLand");
  AudioSource* bark = ChannelSource("bark");
  ASSERT_NE(bark, nullptr);
  sound->PlayEffect("bark");
  Step(3);
  const float into = bark->time();
  ASSERT_GT(into, 0.0f);

  // The same source and clip again: one registration, and the sound is not cut.
  const AudioClipPtr barkClip = bark->clip;
  sound->SetEffectsChannels(std::vector<SourceDictionary>{{"bark", bark, barkClip}});
  sound->SetEffectsChannels("bark", bark, barkClip);
  EXPECT_EQ(sound->effectsChannels.count("bark"), 1u);
  EXPECT_EQ(ChannelSource("bark"), bark);
  Step();
  EXPECT_TRUE(bark->isPlaying());
  EXPECT_GT(bark->time(), into);

  // Another clip or another source replaces the registration.
  sound->SetEffectsChannels("bark", bark, Tone("woof", 0.5f));
  EXPECT_EQ(bark->clip->name(), "woof");
  AudioSource* other = MakeSource("Other", "Effects");
  other->clip = Tone("kept", 0.5f);
  sound->SetEffectsChannels("bark", other, nullptr);
  EXPECT_EQ(ChannelSource("bark"), other);
  EXPECT_EQ(other->clip->name(), "kept");  // no clip given: the source keeps its own
  EXPECT_EQ(sound->effectsChannels.size(), 2u);

  // While the manager is paused only forced effects play.
  sound->pause = true;
  sound->PlayEffect("buttonNav");
  EXPECT_FALSE(ChannelSource("buttonNav")->isPlaying());
  sound->PlayGUIEffect("buttonNav");
  EXPECT_TRUE(ChannelSource("buttonNav")->isPlaying());
  sound->pause = false;

  // Channel operations.
  sound->SetPitch("buttonNav", 1.5f);
  sound->SetVolume("buttonNav", 0.25f);
  EXPECT_EQ(ChannelSource("buttonNav")->pitch, 1.5f);
  EXPECT_EQ(ChannelSource("buttonNav")->volume, 0.25f);
  sound->PauseEffect("buttonNav");
  EXPECT_TRUE(ChannelSource("buttonNav")->isPaused());
  sound->StopEffect("buttonNav");
  EXPECT_FALSE(ChannelSource("buttonNav")->isPaused());

  // Names without a channel: playing does nothing; the others say which name.
  LogCapture log;
  sound->PlayEffect("noSuchChannel");
  EXPECT_EQ(sound->lastEffect(), "noSuchChannel");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  sound->StopEffect("noSuchChannel");
  sound->SetVolume("noSuchChannel", 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SetVolume: no effect channel named 'noSuchChannel'"));
  // A scene entry without a source registers nothing.
  sound->SetEffectsChannels("buttonNav", nullptr, Tone("x"));
  EXPECT_EQ(sound->effectsChannels.count("buttonNav"), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'buttonNav' has no sound source"));
}

TEST_F(SoundTest, ConfigureVolumeFollowsTheMusicSwitch) {
  MakeManager();
  AudioSource* level = MakeSource("LevelLoop", "Effects");
  const SoundManager::SoundDescriptor descriptor{level, true};
  sound->configureVolume(descriptor);
  EXPECT_TRUE(level->enabled());
  EXPECT_FALSE(level->mute);
  sound->MasterOnOff();
  sound->configureVolume(descriptor);
  EXPECT_FALSE(level->enabled());
  EXPECT_TRUE(level->mute);
  sound->configureVolume({});  // no source: nothing
}

// ------------------------------------------------------------------------------------------
// The all-sound button

TEST_F(SoundTest, AllSoundButtonTurnsEverythingOffWhenAnythingIsOnAndBackOn) {
  PlayerPrefs::SetInt(PrefKeys::EFFECT_VOLUME, 0);  // music on, effects off
  MakeManager();
  ListenToMute();
  engine::Assets::RegisterTemplate("TestSoundButton", Json::parse(R"({"objects": [
      {"id": 1, "name": "SoundButton", "components": [
        {"type": "Image", "id": 2},
        {"type": "Button", "id": 3},
        {"type": "SoundButtonController", "fields": {"soundControlButton": 3, "icon": 2,
          "soundOn": "SoundOnIcon", "soundOff": "SoundOffIcon"}}]}]})"));
  GameObject* go = engine::Instantiate(engine::TemplateRef{"TestSoundButton"});
  engine::Assets::UnregisterTemplate("TestSoundButton");
  ASSERT_NE(go, nullptr);
  auto* button = go->GetComponent<engine::Button>();
  auto* icon = go->GetComponent<engine::Image>();
  EXPECT_EQ(icon->sprite, "SoundOnIcon");  // set at creation

  button->onClick.Invoke();
  Step();
  EXPECT_FALSE(sound->GetMaster());
  EXPECT_FALSE(sound->GetEffect());
  EXPECT_TRUE(sound->IsMuted("MusicVolume"));
  EXPECT_TRUE(sound->IsMuted("MusicVolumeChannel2"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MASTER_MUSIC, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::EFFECT_VOLUME, -1), 0);
  EXPECT_EQ(icon->sprite, "SoundOffIcon");
  EXPECT_EQ(sound->lastEffect(), "buttonNav");
  EXPECT_EQ(music->effectiveGain(), 0.0f);

  button->onClick.Invoke();
  Step();
  EXPECT_TRUE(sound->GetMaster());
  EXPECT_TRUE(sound->GetEffect());
  for (const char* parameter :
       {"MusicVolume", "MusicVolumeChannel2", "effectVolume", "GUIVolume"}) {
    EXPECT_FALSE(sound->IsMuted(parameter)) << parameter;
  }
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::MASTER_MUSIC, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::EFFECT_VOLUME, -1), 1);
  EXPECT_EQ(icon->sprite, "SoundOnIcon");
  EXPECT_TRUE(ChannelSource("buttonNav")->isPlaying());
  EXPECT_GT(ChannelSource("buttonNav")->effectiveGain(), 0.5f);
  EXPECT_TRUE(muteHeard->empty());  // the all-sound switch raises no event

  // Destroyed with its button kept, the controller no longer answers the click.
  engine::DestroyImmediate(go->GetComponent<SoundButtonController>());
  button->onClick.Invoke();
  EXPECT_TRUE(sound->GetMaster());
}

// ------------------------------------------------------------------------------------------
// Level sources and the pause

TEST_F(SoundTest, LevelSourcesStayMutedAfterResumeWhileTheMusicIsOff) {
  struct Case {
    const char* name;
    bool musicOn;
    bool switchInPause;  // the pause menu's music switch is pressed once while paused
    bool mutedAtCreation;
    bool mutedAfterResume;
  };
  const std::vector<Case> cases = {
      {"music on", true, false, false, false},
      {"music off", false, false, true, true},
      {"music switched off in the pause menu", true, true, false, true},
      {"music switched on in the pause menu", false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reboot();
    PlayerPrefs::SetInt(PrefKeys::MASTER_MUSIC, c.musicOn ? 1 : 0);
    MakeManager();
    EventController pauseMenu;
    pauseMenu.Init(EventName::pause);

    engine::Assets::RegisterTemplate("TestWaterfall", Json::parse(R"({"objects": [
        {"id": 1, "name": "Waterfall", "components": [
          {"type": "AudioSource", "fields": {"output": "Effects", "loop": true}},
          {"type": "AudioSource", "fields": {"output": "Effects"}},
          {"type": "SourceLoad"}]},
        {"id": 2, "name": "Silent", "components": [{"type": "SourceLoad"}]}]})"));
    GameObject* go = engine::Instantiate(engine::TemplateRef{"TestWaterfall"});
    engine::Assets::UnregisterTemplate("TestWaterfall");
    ASSERT_NE(go, nullptr);
    const auto* load = go->GetComponent<SourceLoad>();
    EXPECT_TRUE(load->exist);
    EXPECT_EQ(load->_audioSources.size(), 2u);
    EXPECT_FALSE(GameObject::Find("Silent")->GetComponent<SourceLoad>()->exist);
    const auto sources = go->GetComponents<AudioSource>();
    for (const AudioSource* s : sources) EXPECT_EQ(s->mute, c.mutedAtCreation);
    Step();  // its first frame: it listens to the pause from now on

    pauseMenu.HandleEvent(true);
    for (const AudioSource* s : sources) EXPECT_TRUE(s->mute);
    if (c.switchInPause) sound->MasterOnOff();
    pauseMenu.HandleEvent(false);
    for (const AudioSource* s : sources) EXPECT_EQ(s->mute, c.mutedAfterResume);
  }
}

// ------------------------------------------------------------------------------------------
// Companions

// An animator on go whose one clip calls the given operations at 0.1 s steps.
engine::Animator* Animate(GameObject* go, const std::vector<std::string>& events) {
  Json clip = {{"length", 0.1 * static_cast<double>(events.size() + 1)}, {"events", Json::array()}};
  for (std::size_t i = 0; i < events.size(); ++i) {
    clip["events"].push_back({{"time", 0.1 * static_cast<double>(i + 1)}, {"function", events[i]}});
  }
  Json controller = {{"states", Json::array({{{"name", "Act"}, {"clip", clip}}})}};
  auto* animator = go->AddComponent<engine::Animator>();
  animator->controller =
      engine::AnimatorController::FromJson("Creature", controller, "<sound test>");
  return animator;
}

TEST_F(SoundTest, CreatureAnimationsPlayTheirSoundsThroughTheChannels) {
  MakeManager({{"BirdWings", "Effects"},
               {"BirdScream", "Effects"},
               {"MonkeySteps", "Effects"},
               {"MonkeyScream", "Effects"},
               {"MonkeyExit", "Effects"}});
  GameObject* bird = GameObject::Create("Bird");
  bird->AddComponent<BirdSFX>();
  Animate(bird, {"Wings", "Scream"});
  GameObject* monkey = GameObject::Create("Monkey");
  monkey->AddComponent<MonkeySFX>();
  Animate(monkey, {"Steps", "Scream", "Exit"});

  struct Expect {
    int frames;  // frames run from the start
    std::vector<std::string> playing;
  };
  const std::vector<Expect> timeline = {
      {1, {}},
      {4, {"BirdWings", "MonkeySteps"}},
      {7, {"BirdWings", "BirdScream", "MonkeySteps", "MonkeyScream"}},
      {10, {"BirdWings", "BirdScream", "MonkeySteps", "MonkeyScream", "MonkeyExit"}},
  };
  int ran = 0;
  for (const auto& e : timeline) {
    Step(e.frames - ran);
    ran = e.frames;
    for (const auto& [name, source] : sound->effectsChannels) {
      const bool expected = std::find(e.playing.begin(), e.playing.end(), name) != e.playing.end();
      EXPECT_EQ(source->isPlaying() || source->time() > 0.0f, expected)
          << name << " after " << e.frames << " frames";
    }
  }
  // With the manager paused, the creatures stay quiet.
  sound->StopEffect("BirdWings");
  sound->pause = true;
  engine::Animator* again = bird->GetComponent<engine::Animator>();
  again->Play("Act", 0.0f);
  Step(4);
  EXPECT_FALSE(ChannelSource("BirdWings")->isPlaying());
}

TEST_F(SoundTest, CarnivorousPlantSnoresBitesAndClosesUnlessTurnedDown) {
  MakeManager({});
  GameObject* plant = GameObject::Create("Carni");
  AudioSource* voice = MakeSource("Voice", "Effects");
  auto* carni = plant->AddComponent<CarniSoundController>();
  carni->source = voice;
  carni->_snore = Tone("snore", 3.0f);
  carni->_bite = Tone("bite", 0.3f);
  carni->_begin = Tone("begin", 0.3f);
  carni->_end = Tone("end", 0.3f);
  Animate(plant, {"PlayBegin", "PlayIdle", "PlayBite", "PlayEnd"});

  Step(4);  // PlayBegin: no sound of its own
  EXPECT_FALSE(voice->isPlaying());
  Step(3);
  ASSERT_TRUE(voice->isPlaying());
  EXPECT_EQ(voice->clip->name(), "snore");
  EXPECT_TRUE(voice->loop);
  Step(3);
  EXPECT_EQ(voice->clip->name(), "bite");
  EXPECT_FALSE(voice->loop);
  Step(3);
  EXPECT_EQ(voice->clip->name(), "end");
  EXPECT_FALSE(voice->loop);

  struct Case {
    float volume;
    bool idlePlays;
    bool bitePlays;
  };
  for (const Case c :
       {Case{0.0f, false, false}, Case{0.005f, true, false}, Case{0.01f, true, true}}) {
    SCOPED_TRACE(c.volume);
    voice->Stop();
    voice->volume = c.volume;
    carni->PlayIdle();
    EXPECT_EQ(voice->isPlaying(), c.idlePlays);
    voice->Stop();
    carni->PlayBite();
    EXPECT_EQ(voice->isPlaying(), c.bitePlays);
  }
  carni->source = nullptr;
  carni->PlayIdle();  // no source: nothing
}

TEST_F(SoundTest, LayeredMusicBringsInOneTrackAtATimeInStep) {
  MakeManager({});
  GameObject* go = GameObject::Create("BonusMusic");
  std::vector<AudioSource*> tracks;
  for (int i = 1; i <= 4; ++i) {
    tracks.push_back(MakeSource("Track" + std::to_string(i), "Music"));
    tracks.back()->clip = Tone("track" + std::to_string(i), 4.0f);
    tracks.back()->loop = true;
  }
  auto* layers = go->AddComponent<ControlMusicChanges>();
  layers->channel_1 = tracks[0];
  layers->channel_2 = tracks[1];
  layers->channel_3 = tracks[2];
  layers->channel_4 = tracks[3];
  auto volumes = [&] {
    std::vector<float> v;
    v.reserve(tracks.size());
    for (const AudioSource* t : tracks) v.push_back(t->volume);
    return v;
  };
  Step(3);
  EXPECT_EQ(volumes(), (std::vector<float>{1, 0, 0, 0}));
  for (const AudioSource* t : tracks) {
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(t->time(), tracks[0]->time());
  }

  struct Case {
    int increases;  // IncreaseLevel calls in one frame
    std::vector<float> expected;
  };
  const std::vector<Case> cases = {
      {1, {0, 1, 0, 0}}, {2, {0, 0, 0, 1}}, {1, {0, 0, 0, 1}}, {0, {0, 0, 0, 1}}};
  int level = 1;
  for (const auto& c : cases) {
    for (int i = 0; i < c.increases; ++i) layers->IncreaseLevel();
    level += c.increases;
    EXPECT_EQ(layers->currentLevel, level - c.increases);  // changes on the frame
    Step();
    EXPECT_EQ(volumes(), c.expected) << "level " << level;
    EXPECT_EQ(layers->currentLevel, level);
  }
  for (const AudioSource* t : tracks) EXPECT_EQ(t->time(), tracks[0]->time());
}

TEST_F(SoundTest, SpawnedObjectsTakeARandomClipAndSayWhyWhenTheyCannot) {
  engine::Assets::RegisterTemplate("TestSpawnedBell", Json::parse(R"({"objects": [
      {"id": 1, "name": "Bell", "components": [
        {"type": "AudioSource", "fields": {"output": "Effects"}},
        {"type": "SpawnerAudioController",
         "fields": {"randomSounds": ["bark", "dig", "coin"]}}]}]})"));
  std::set<std::string> heard;
  for (int i = 0; i < 60; ++i) {
    GameObject* go = engine::Instantiate(engine::TemplateRef{"TestSpawnedBell"});
    ASSERT_NE(go, nullptr);
    const auto* chooser = go->GetComponent<SpawnerAudioController>();
    const auto* source = go->GetComponent<AudioSource>();
    ASSERT_NE(source->clip, nullptr);
    ASSERT_GE(chooser->chosenIndex(), 0);
    ASSERT_LT(chooser->chosenIndex(), 3);
    EXPECT_EQ(source->clip,
              chooser->randomSounds[static_cast<std::size_t>(chooser->chosenIndex())]);
    EXPECT_TRUE(source->isPlaying());  // its source plays on awake, with the chosen clip
    heard.insert(source->clip->name());
    engine::DestroyImmediate(go);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"bark", "dig", "coin"}));
  engine::Assets::UnregisterTemplate("TestSpawnedBell");

  engine::Assets::RegisterTemplate("TestBrokenBells", Json::parse(R"({"objects": [
      {"id": 1, "name": "NoClips", "components": [
        {"type": "AudioSource"}, {"type": "SpawnerAudioController"}]},
      {"id": 2, "name": "NoSource", "components": [
        {"type": "SpawnerAudioController", "fields": {"randomSounds": ["bark"]}}]}]})"));
  LogCapture log;
  ASSERT_NE(engine::Instantiate(engine::TemplateRef{"TestBrokenBells"}), nullptr);
  engine::Assets::UnregisterTemplate("TestBrokenBells");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to set random sound to NoClips ("));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to set random sound to NoSource ("));
}

}  // namespace
}  // namespace zg::testing
