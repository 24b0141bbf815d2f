// A small level for the dog's hits and skills (see support/dog_level.h): ground, the main camera
// with its rig, the game manager as the level-event router, a sound manager with a channel for
// every sound the dog's hits and skills play, and the real dog template standing on the ground.
// Level events are recorded in `events`; a test may make the receiver throw.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/enums.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera_rig.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/camera.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "support/dog_level.h"

namespace zg::testing {

class DogLevelTest : public DogSkillsLevel {
 protected:
  DogLevelTest() : DogSkillsLevel("skills") {}

  void SetUp() override {
    DogSkillsLevel::SetUp();
    events.clear();
    throwOnEvent = false;
    animator = nullptr;

    Block("Ground", -40, 40, 0, Layers::kGround, 1.0f, 2.0f);

    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->transform().set_position({0, 2, -10});
    eye->AddComponent<engine::Camera>();
    rig = eye->AddComponent<engine::CameraRig>();

    gm = RouteLevelEvents([this](EventLevel e) {
      events.push_back(e);
      if (throwOnEvent) throw std::runtime_error("receiver failed");
    });

    engine::GameObject* soundObject = engine::GameObject::Create("SoundManager");
    sound = soundObject->AddComponent<SoundManager>();
    Step();  // the sound manager sets its channels up at its first frame; ours come after
    AddEffectChannels(
        *sound, *soundObject,
        {"bark", "dig", "dogSniffA", "dogSniffB", "dogHitA", "dogHitB", "dogHitC", "runStep1",
         "runStep2", "runStep3", "dogLand", "dogJumpA", "dogJumpB", "dogSuperJump", "WaterSplash"});
  }

  // The real dog, standing on the ground after a few frames.
  void SpawnDog(engine::Vector3 at = {0, 0.05f, 0}) {
    DogSkillsLevel::SpawnDog(at);
    if (dog == nullptr || skills == nullptr || knockable == nullptr) return;
    animator = DogPart<engine::Animator>();
    Step(10);
    ASSERT_TRUE(dog->grounded) << "the dog should stand on the ground";
  }

  void Hold(const char* button, bool held) { engine->input().SetButton(button, held); }
  void Axis(const char* axis, float value) { engine->input().SetAxis(axis, value); }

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

  engine::CameraRig* rig = nullptr;
  _02_Scripts::GameManager::GameManager* gm = nullptr;
  SoundManager* sound = nullptr;
  std::vector<EventLevel> events;
  bool throwOnEvent = false;
  engine::Animator* animator = nullptr;
};

}  // namespace zg::testing
