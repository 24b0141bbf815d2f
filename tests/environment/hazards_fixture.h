// A small level for the triggers and hazards (see support/dog_level.h): ground, the game manager
// as the level-event router, a sound manager with a channel for every sound these pieces play,
// and helpers to build zones and bodies and to place the real dog. Frames are the game's
// 1/30 s; physics steps are 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/enums.h"
#include "common/layers.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "support/dog_level.h"

namespace zg::testing {

class HazardLevelTest : public DogSkillsLevel {
 protected:
  HazardLevelTest() : DogSkillsLevel("hazards") {}

  void SetUp() override {
    DogSkillsLevel::SetUp();
    events.clear();
    channels.clear();

    Block("Ground", -40, 80, 0);
    gm = RouteLevelEvents([this](EventLevel e) { events.push_back({e, engine::Time::time()}); });
    engine::GameObject* soundObject = engine::GameObject::Create("SoundManager");
    sound = soundObject->AddComponent<SoundManager>();
    channels = AddEffectChannels(
        *sound, *soundObject,
        {"WaterWalk", "trampolin", "dogLand", "dogJumpA", "dogJumpB", "runStep1", "runStep2",
         "runStep3", "WaterSplash", "dogHitA", "dogHitB", "dogHitC", "bark", "dig", "coin"},
        [](const std::string& name) { return engine::AudioClip::Load(name); });
  }

  void TearDown() override {
    Steer(0.0f);
    DogSkillsLevel::TearDown();
  }

  // A trigger zone on the Trigger layer covering x0..x1 and y0..y1.
  static engine::GameObject* Zone(const std::string& name, float x0, float x1, float y0, float y1,
                                  int layer = Layers::kTrigger) {
    engine::GameObject* zone = engine::GameObject::Create(name);
    zone->set_layer(layer);
    zone->transform().set_position({(x0 + x1) / 2.0f, (y0 + y1) / 2.0f, 0.0f});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->set_size({x1 - x0, y1 - y0, 4.0f});
    box->set_isTrigger(true);
    return zone;
  }

  // A dynamic crate (untagged, Default layer) whose bottom is at `at`.
  static engine::GameObject* Crate(const std::string& name, engine::Vector3 at, float size = 0.8f) {
    engine::GameObject* crate = engine::GameObject::Create(name);
    crate->transform().set_position(at + engine::Vector3{0.0f, size / 2.0f, 0.0f});
    crate->AddComponent<engine::BoxCollider>()->set_size({size, size, size});
    crate->AddComponent<engine::Rigidbody>();
    return crate;
  }

  // Puts the dog somewhere else at once (a teleport; contacts follow at the next step).
  void MoveDog(engine::Vector3 feet) { dogObject->transform().set_position(feet); }

  int Count(EventLevel e) const {
    int n = 0;
    for (const auto& record : events) n += record.event == e ? 1 : 0;
    return n;
  }
  std::vector<float> TimesOf(EventLevel e) const {
    std::vector<float> out;
    for (const auto& record : events) {
      if (record.event == e) out.push_back(record.time);
    }
    return out;
  }

  struct EventRecord {
    EventLevel event;
    float time;
  };

  _02_Scripts::GameManager::GameManager* gm = nullptr;
  SoundManager* sound = nullptr;
  std::map<std::string, engine::AudioSource*> channels;
  std::vector<EventRecord> events;
};

}  // namespace zg::testing
