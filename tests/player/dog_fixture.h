// A fresh engine per test with its own preference file, a sound manager that remembers the
// effects asked for, and helpers to build level pieces and drive the dog of
// assets/templates/Dog.json through real frames (1/30 s, the game's frame rate) with scripted
// input.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/layers.h"
#include "platform/base/files.h"
#include "platform/base/prefs.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/player_behaviour.h"
#include "shell/sound_manager.h"
#include "support/temp_data_folder.h"

namespace zg::testing {

using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::Player::PlayerBehaviour;

class DogSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("dog");
    dir_ = folder_->path();
    engine = std::make_unique<engine::Engine>();
    sound = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
  }

  void TearDown() override {
    engine.reset();
    folder_.reset();
  }

  // A static box from x0 to x1 whose top is at `top`.
  engine::GameObject* Block(const std::string& name, float x0, float x1, float top,
                            int layer = Layers::kGround, float height = 1.0f) {
    engine::GameObject* block = engine::GameObject::Create(name);
    block->set_layer(layer);
    block->transform().set_position({(x0 + x1) / 2.0f, top - height / 2.0f, 0.0f});
    block->AddComponent<engine::BoxCollider>()->set_size({x1 - x0, height, 4.0f});
    return block;
  }

  // The dog of the game's template, standing (or dropped) with its feet at `feet`.
  PlayerBehaviour* SpawnDog(engine::Vector3 feet) {
    engine::GameObject* made =
        engine::Instantiate(engine::TemplateRef{"Dog"}, feet, engine::IdentityRotation());
    EXPECT_NE(made, nullptr);
    dog = made != nullptr ? made->GetComponent<PlayerBehaviour>() : nullptr;
    return dog;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0f / 30.0f);
  }
  // Runs frames until the condition holds (at most `limit`); false if it never did.
  template <class Condition>
  bool StepUntil(Condition condition, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  static void Steer(float x) { engine::Input::state().SetAxis("Horizontal", x); }
  static void HoldJump(bool held) { engine::Input::state().SetButton("Jump", held); }
  // A press and release between two frames, as a quick tap.
  void TapJump() {
    HoldJump(true);
    Step();
    HoldJump(false);
  }

  engine::Rigidbody& body() const { return *dog->GetRigidbody(); }
  engine::Vector3 velocity() const { return body().velocity(); }
  engine::Vector3 feet() const { return dog->transform().position(); }
  bool Param(std::string_view name) const { return dog->animator->GetBool(name); }

  std::unique_ptr<engine::Engine> engine;
  SoundManager* sound = nullptr;
  PlayerBehaviour* dog = nullptr;

 private:
  std::filesystem::path dir_;
  std::optional<TempDataFolder> folder_;
};

}  // namespace zg::testing
