// A small level for the dog's hits and skills: ground, the main camera with its rig, the game
// manager as the level-event router (its start-up is not run), a sound manager with a channel
// for every sound the dog's hits and skills play, and the real dog template standing on the
// ground. Level events are recorded in `events`; a test may make the receiver throw.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/enums.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/camera/camera_rig.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/camera.h"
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

class DogLevelTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  void SetUp() override {
    folder_.emplace("skills");
    dir = folder_->path();
    engine_ = std::make_unique<engine::Engine>();
    events.clear();
    throwOnEvent = false;

    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->set_layer(8);
    ground->transform().set_position({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->set_size({80, 1, 2});

    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->transform().set_position({0, 2, -10});
    eye->AddComponent<engine::Camera>();
    rig = eye->AddComponent<engine::CameraRig>();

    engine::GameObject* gmObject = engine::GameObject::Create("GameManager");
    gm = gmObject->AddComponent<_02_Scripts::GameManager::GameManager>();
    gm->set_enabled(false);  // only the level-event routing is wanted here
    gm->SetLevelEvent([this](EventLevel e) {
      events.push_back(e);
      if (throwOnEvent) throw std::runtime_error("receiver failed");
    });

    engine::GameObject* soundObject = engine::GameObject::Create("SoundManager");
    sound = soundObject->AddComponent<_02_Scripts::GameManager::SoundManager>();
    Step();  // the sound manager sets its channels up at its first frame; ours come after
    for (const char* name : {"bark", "dig", "dogSniffA", "dogSniffB", "dogHitA", "dogHitB",
                             "dogHitC", "runStep1", "runStep2", "runStep3", "dogLand", "dogJumpA",
                             "dogJumpB", "dogSuperJump", "WaterSplash"}) {
      auto* source = soundObject->AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      sound->SetEffectsChannels(name, source, nullptr);
    }
  }

  void TearDown() override {
    engine_.reset();
    folder_.reset();
  }

  // The real dog, standing on the ground after a few frames.
  void SpawnDog(engine::Vector3 at = {0, 0.05f, 0}) {
    dogObject = engine::Instantiate(engine::TemplateRef{"Dog"}, at, engine::IdentityRotation());
    ASSERT_NE(dogObject, nullptr);
    dog = dogObject->GetComponent<PlayerBehaviour>();
    skills = dogObject->GetComponent<DogSkills>();
    knockable = dogObject->GetComponent<Knockable>();
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(knockable, nullptr);
    animator = dogObject->GetComponent<engine::Animator>();
    Step(10);
    ASSERT_TRUE(dog->grounded) << "the dog should stand on the ground";
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
  }
  // Runs frames until `seconds` of game time have passed since `from`.
  void RunUntil(float from, float seconds) {
    while (engine::Time::time() < from + seconds - 1e-4f) Step();
  }
  void Hold(const char* button, bool held) { engine_->input().SetButton(button, held); }
  void Axis(const char* axis, float value) { engine_->input().SetAxis(axis, value); }

  int Count(EventLevel e) const {
    int n = 0;
    for (EventLevel x : events) n += x == e ? 1 : 0;
    return n;
  }
  engine::GameObject* Child(const char* name) const {
    for (auto* t : dogObject->GetComponentsInChildren<engine::Transform>(true)) {
      if (t->gameObject().name() == name) return &t->gameObject();
    }
    return nullptr;
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine_;
  engine::CameraRig* rig = nullptr;
  _02_Scripts::GameManager::GameManager* gm = nullptr;
  _02_Scripts::GameManager::SoundManager* sound = nullptr;
  std::vector<EventLevel> events;
  bool throwOnEvent = false;
  engine::GameObject* dogObject = nullptr;
  PlayerBehaviour* dog = nullptr;
  DogSkills* skills = nullptr;
  Knockable* knockable = nullptr;
  engine::Animator* animator = nullptr;

 private:
  std::optional<TempDataFolder> folder_;
};

}  // namespace zg::testing
