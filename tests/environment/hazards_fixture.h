// A small level for the triggers and hazards: ground, the game manager as the level-event
// router (its start-up is not run), a sound manager with a channel for every sound these
// pieces play, and helpers to build zones and bodies and to place the real dog of
// assets/templates/Dog.json. Frames are the game's 1/30 s; physics steps are 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/enums.h"
#include "common/layers.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/dog_skills.h"
#include "player/knockable.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "support/temp_data_folder.h"

namespace zg::testing {

using _02_Scripts::General::EventLevel;
using _02_Scripts::Player::DogSkills;
using _02_Scripts::Player::Knockable;
using _02_Scripts::Player::PlayerBehaviour;

class HazardLevelTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  void SetUp() override {
    folder_.emplace("hazards");
    dir_ = folder_->path();
    engine_ = std::make_unique<engine::Engine>();
    events.clear();
    channels.clear();
    dogObject = nullptr;
    dog = nullptr;
    skills = nullptr;
    knockable = nullptr;

    Block("Ground", -40, 80, 0);

    engine::GameObject* gmObject = engine::GameObject::Create("GameManager");
    gm = gmObject->AddComponent<_02_Scripts::GameManager::GameManager>();
    gm->set_enabled(false);  // only the level-event routing is wanted here
    gm->SetLevelEvent([this](EventLevel e) { events.push_back({e, engine::Time::time()}); });

    engine::GameObject* soundObject = engine::GameObject::Create("SoundManager");
    sound = soundObject->AddComponent<_02_Scripts::GameManager::SoundManager>();
    for (const char* name :
         {"WaterWalk", "trampolin", "dogLand", "dogJumpA", "dogJumpB", "runStep1", "runStep2",
          "runStep3", "WaterSplash", "dogHitA", "dogHitB", "dogHitC", "bark", "dig", "coin"}) {
      auto* source = soundObject->AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      sound->SetEffectsChannels(name, source, engine::AudioClip::Load(name));
      channels[name] = source;
    }
  }

  void TearDown() override {
    engine::Input::state().SetAxis("Horizontal", 0.0f);
    engine_.reset();
    folder_.reset();
  }

  // A fresh level for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  // A static box from x0 to x1 whose top is at `top`.
  static engine::GameObject* Block(const std::string& name, float x0, float x1, float top,
                                   int layer = Layers::kGround, float height = 1.0f) {
    engine::GameObject* block = engine::GameObject::Create(name);
    block->set_layer(layer);
    block->transform().set_position({(x0 + x1) / 2.0f, top - height / 2.0f, 0.0f});
    block->AddComponent<engine::BoxCollider>()->set_size({x1 - x0, height, 4.0f});
    return block;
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

  // The real dog, with its feet at `feet`.
  void SpawnDog(engine::Vector3 feet = {0.0f, 0.05f, 0.0f}) {
    dogObject = engine::Instantiate(engine::TemplateRef{"Dog"}, feet, engine::IdentityRotation());
    ASSERT_NE(dogObject, nullptr);
    dog = dogObject->GetComponent<PlayerBehaviour>();
    skills = dogObject->GetComponent<DogSkills>();
    knockable = dogObject->GetComponent<Knockable>();
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(knockable, nullptr);
  }
  // Puts the dog somewhere else at once (a teleport; contacts follow at the next step).
  void MoveDog(engine::Vector3 feet) { dogObject->transform().set_position(feet); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
  }
  // Runs frames until `seconds` of game time have passed since `from`.
  void RunUntil(float from, float seconds) {
    while (engine::Time::time() < from + seconds - 1e-4f) Step();
  }
  template <class Condition>
  bool StepUntil(Condition condition, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  static void Steer(float x) { engine::Input::state().SetAxis("Horizontal", x); }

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

  std::unique_ptr<engine::Engine> engine_;
  _02_Scripts::GameManager::GameManager* gm = nullptr;
  _02_Scripts::GameManager::SoundManager* sound = nullptr;
  std::map<std::string, engine::AudioSource*> channels;
  std::vector<EventRecord> events;
  engine::GameObject* dogObject = nullptr;
  PlayerBehaviour* dog = nullptr;
  DogSkills* skills = nullptr;
  Knockable* knockable = nullptr;

 private:
  std::filesystem::path dir_;
  std::optional<TempDataFolder> folder_;
};

}  // namespace zg::testing
