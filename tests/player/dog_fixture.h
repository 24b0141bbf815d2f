// A small level for the dog's movement and input (see support/dog_level.h): a sound manager that
// remembers the effects asked for, blocks to build the level from, and the dog of
// assets/templates/Dog.json driven through real frames (1/30 s, the game's frame rate) with
// scripted input.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/physics/rigidbody.h"
#include "player/player_behaviour.h"
#include "shell/sound_manager.h"
#include "support/dog_level.h"

namespace zg::testing {

class DogSceneTest : public DogLevel {
 protected:
  DogSceneTest() : DogLevel("dog") {}

  void SetUp() override {
    DogLevel::SetUp();
    sound = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
  }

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

  SoundManager* sound = nullptr;
};

}  // namespace zg::testing
