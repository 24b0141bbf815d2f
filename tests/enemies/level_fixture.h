// A running game for level pieces: the game manager and the sound manager started as the start
// scene makes them, a probe level controller that records every level event, named effect
// channels whose sources tell whether they were played, and a small dog stand-in (a kinematic
// body with a collider, tagged "Player" on the Player layer) or the real dog template (the
// builders of support/dog_level.h).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/enums.h"
#include "common/layers.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "shell/shell_fixture.h"
#include "support/dog_level.h"

namespace zg::testing {

// A level event as the controller received it; `key` is set for remembered pick-ups.
struct ReceivedEvent {
  EventLevel event;
  bool withKey = false;
  std::string key;
  bool operator==(const ReceivedEvent&) const = default;
};

inline ReceivedEvent Plain(EventLevel e) {
  return {e, false, ""};
}
inline ReceivedEvent WithKey(EventLevel e, std::string key) {
  return {e, true, std::move(key)};
}

inline void PrintTo(const ReceivedEvent& e, std::ostream* os) {
  *os << "{" << static_cast<int>(e.event) << (e.withKey ? ", '" + e.key + "'" : "") << "}";
}

class LevelProbe : public engine::Component {};

class LevelPieceTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartAndSettle();
    auto* probe = engine::GameObject::Create("LevelController")->AddComponent<LevelProbe>();
    gm->SetLevelEvent([this](EventLevel e) { events.push_back(Plain(e)); }, probe);
    gm->SetLevelEventRemember(
        [this](EventLevel e, const std::string& key) { events.push_back(WithKey(e, key)); }, probe);
  }

  // Registers effect channels on the sound manager, each with its own source and a clip long
  // enough to be still playing when a test looks.
  void AddChannels(const std::vector<std::string>& names) {
    auto* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    auto* holder = engine::GameObject::Create("Channels");
    for (const auto& [name, source] : AddEffectChannels(*sound, *holder, names, LongClip)) {
      channels[name] = source;
    }
  }
  static engine::AudioClipPtr LongClip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, std::vector<std::int16_t>(44100 * 5, 1000));
  }
  bool Played(const std::string& name) const {
    auto it = channels.find(name);
    return it != channels.end() && it->second && it->second->isPlaying();
  }
  void SilenceChannels() {
    for (auto& [name, source] : channels) {
      if (source) source->Stop();
    }
  }

  // The stand-in for the dog: a kinematic capsule-sized sphere tagged "Player".
  static engine::GameObject* MakeDogStandIn(const engine::Vector3& position) {
    return DogStandIn(position, {.radius = 0.5f, .kinematic = true});
  }

  // The real dog, standing on a long ground box (top at y = 0).
  static engine::GameObject* MakeRealDog(const engine::Vector3& position) {
    Block("Ground", -200, 200, 0, Layers::kGround, 1.0f, 2.0f);
    return InstantiateDog(position);
  }

  // Moves an object and runs frames so that contacts are delivered.
  void MoveTo(engine::GameObject* object, const engine::Vector3& position, int frames = 2) {
    object->transform().set_position(position);
    Step(frames);
  }

  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

  std::vector<ReceivedEvent> events;
  std::map<std::string, engine::Ref<engine::AudioSource>> channels;
};

}  // namespace zg::testing
