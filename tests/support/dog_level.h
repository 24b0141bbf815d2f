// A small level with the dog, for the tests of the dog and of the level pieces it meets.
//
// The builders work in whatever engine is running (so a fixture that starts the game its own
// way uses them too): static blocks of ground, a dog stand-in, the real dog of
// assets/templates/Dog.json, effect channels on a sound manager, and the game manager as the
// level-event router only (its start-up not run).
//
// SmallLevel is the fixture: a fresh engine with a data folder of its own per test, run in frames
// of a fixed length (the game's 1/30 s unless a fixture asks for another); DogLevel adds the real
// dog once spawned, and DogSkillsLevel its skills and knock-outs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/enums.h"
#include "common/layers.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/dog_skills.h"
#include "player/knockable.h"
#include "player/player_behaviour.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "support/temp_data_folder.h"

namespace zg::testing {

using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::General::EventLevel;
using _02_Scripts::Player::DogSkills;
using _02_Scripts::Player::Knockable;
using _02_Scripts::Player::PlayerBehaviour;

// A static box from x0 to x1 whose top is at `top`, `depth` deep.
inline engine::GameObject* Block(const std::string& name, float x0, float x1, float top,
                                 int layer = Layers::kGround, float height = 1.0f,
                                 float depth = 4.0f) {
  engine::GameObject* block = engine::GameObject::Create(name);
  block->set_layer(layer);
  block->transform().set_position({(x0 + x1) / 2.0f, top - height / 2.0f, 0.0f});
  block->AddComponent<engine::BoxCollider>()->set_size({x1 - x0, height, depth});
  return block;
}

// The game's dog, with its feet at `feet`.
inline engine::GameObject* InstantiateDog(const engine::Vector3& feet) {
  return engine::Instantiate(engine::TemplateRef{"Dog"}, feet, engine::IdentityRotation());
}

// What a dog stand-in is: a sphere tagged "Player" on the Player layer, either kinematic (moved
// by the test) or dynamic and frictionless like the dog's body, which steers by velocity.
struct StandIn {
  float radius = 0.5f;
  bool kinematic = true;
};

inline engine::GameObject* DogStandIn(const engine::Vector3& position, StandIn kind = {}) {
  auto* dog = engine::GameObject::Create("Dog stand-in");
  dog->set_tag("Player");
  dog->set_layer(Layers::kPlayer);
  dog->transform().set_position(position);
  auto* body = dog->AddComponent<engine::Rigidbody>();
  if (kind.kinematic) {
    body->set_isKinematic(true);
  } else {
    body->set_constraints(engine::RigidbodyConstraints::FreezeRotation |
                          engine::RigidbodyConstraints::FreezePositionZ);
  }
  auto* sphere = dog->AddComponent<engine::SphereCollider>();
  sphere->set_radius(kind.radius);
  if (!kind.kinematic) {
    engine::PhysicsMaterial slippery;
    slippery.dynamicFriction = 0.0f;
    slippery.staticFriction = 0.0f;
    slippery.frictionCombine = engine::PhysicsMaterialCombine::Minimum;
    sphere->set_material(slippery);
  }
  return dog;
}

// Registers an effect channel on `sound` for each name, each with a source of its own on
// `holder` (not played on awake) and the clip `clip` gives for the name (none without `clip`).
inline std::map<std::string, engine::AudioSource*> AddEffectChannels(
    SoundManager& sound, engine::GameObject& holder, const std::vector<std::string>& names,
    const std::function<engine::AudioClipPtr(const std::string&)>& clip = {}) {
  std::map<std::string, engine::AudioSource*> sources;
  for (const auto& name : names) {
    auto* source = holder.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    sound.SetEffectsChannels(name, source, clip ? clip(name) : nullptr);
    sources[name] = source;
  }
  return sources;
}

// The game manager as the level-event router only: disabled, so its start-up is not run.
inline _02_Scripts::GameManager::GameManager* RouteLevelEvents(
    std::function<void(EventLevel)> receiver) {
  engine::GameObject* object = engine::GameObject::Create("GameManager");
  auto* gm = object->AddComponent<_02_Scripts::GameManager::GameManager>();
  gm->set_enabled(false);
  gm->SetLevelEvent(std::move(receiver));
  return gm;
}

// A small level of its own per test: a fresh engine with a data folder of its own, run in frames
// of a fixed length.
class SmallLevel : public ::testing::Test {
 protected:
  static constexpr float kGameFrame = 1.0f / 30.0f;

  // `tag` names the data folder; `frame` is the length of one frame in seconds; StepUntil gives
  // up after `stepLimit` frames unless told otherwise.
  explicit SmallLevel(std::string_view tag, float frame = kGameFrame, int stepLimit = 300)
      : tag_(tag), frame_(frame), stepLimit_(stepLimit) {}

  void SetUp() override {
    folder_.emplace(tag_);
    engine = std::make_unique<engine::Engine>();
  }

  void TearDown() override {
    engine.reset();
    folder_.reset();
  }

  // A fresh level for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(frame_);
  }
  // Runs frames until the condition holds (at most `limit`); false if it never did.
  template <class Condition>
  bool StepUntil(Condition condition, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  template <class Condition>
  bool StepUntil(Condition condition) {
    return StepUntil(condition, stepLimit_);
  }
  // Runs frames until `seconds` of game time have passed since `from`.
  void RunUntil(float from, float seconds) {
    while (engine::Time::time() < from + seconds - 1e-4f) Step();
  }
  static void Steer(float x) { engine::Input::state().SetAxis("Horizontal", x); }

  std::unique_ptr<engine::Engine> engine;

 private:
  std::string tag_;
  float frame_;
  int stepLimit_;
  std::optional<TempDataFolder> folder_;
};

// A small level with the real dog in it once spawned.
class DogLevel : public SmallLevel {
 protected:
  explicit DogLevel(std::string_view tag) : SmallLevel(tag) {}

  void SetUp() override {
    SmallLevel::SetUp();
    dogObject = nullptr;
    dog = nullptr;
  }

  // The real dog, standing (or dropped) with its feet at `feet`.
  PlayerBehaviour* SpawnDog(engine::Vector3 feet = {0.0f, 0.05f, 0.0f}) {
    dogObject = InstantiateDog(feet);
    EXPECT_NE(dogObject, nullptr);
    dog = DogPart<PlayerBehaviour>();
    return dog;
  }
  // A component of the spawned dog (null without a dog or without such a component).
  template <class T>
  T* DogPart() const {
    return dogObject != nullptr ? dogObject->GetComponent<T>() : nullptr;
  }

  engine::GameObject* dogObject = nullptr;
  PlayerBehaviour* dog = nullptr;
};

// A small level with the real dog and its skills and knock-outs at hand.
class DogSkillsLevel : public DogLevel {
 protected:
  using DogLevel::DogLevel;

  void SetUp() override {
    DogLevel::SetUp();
    skills = nullptr;
    knockable = nullptr;
  }

  // The real dog with its feet at `feet`, failing unless it has its body, skills and knock-outs.
  void SpawnDog(engine::Vector3 feet = {0.0f, 0.05f, 0.0f}) {
    DogLevel::SpawnDog(feet);
    skills = DogPart<DogSkills>();
    knockable = DogPart<Knockable>();
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(knockable, nullptr);
  }

  DogSkills* skills = nullptr;
  Knockable* knockable = nullptr;
};

}  // namespace zg::testing
