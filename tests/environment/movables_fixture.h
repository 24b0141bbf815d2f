// A small level per test for the moving level pieces and their helpers (see
// support/dog_level.h), stepped one physics step (0.02 s) per frame so that timings read in
// steps, with builders for the pieces used again and again: points, platforms with a riding
// volume, bodies with a mass, a dog stand-in (a dynamic body tagged "Player" on the Player
// layer) and the real dog of assets/templates/Dog.json.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "common/layers.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/dog_level.h"

namespace zg::testing {

// Runs a function on every physics step, before the physics world steps (like game code).
class EachStep : public engine::Component {
 public:
  std::function<void()> run;
  void FixedUpdate() override {
    if (run) run();
  }
};

class MovablesTest : public SmallLevel {
 protected:
  static constexpr float kStep = 0.02f;

  MovablesTest() : SmallLevel("movables", kStep, 1000) {}

  void TearDown() override {
    if (HasFailure()) {
      for (const auto& line : log.Lines()) {
        std::cerr << "  log: [" << engine::Log::LevelName(line.level) << "] " << line.text << "\n";
      }
    }
    log.Clear();
    SmallLevel::TearDown();
  }

  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

  static engine::Transform* Point(const std::string& name, const engine::Vector3& position,
                                  engine::Transform* parent = nullptr) {
    auto* point = engine::GameObject::Create(name);
    point->transform().set_position(position);
    if (parent != nullptr) point->transform().SetParent(parent, true);
    return &point->transform();
  }

  // A static floor from x0 to x1 with its top at y = top.
  static engine::GameObject* Ground(float x0, float x1, float top = 0.0f) {
    return Block("Ground", x0, x1, top, Layers::kGround, 1.0f, 2.0f);
  }

  // A kinematic platform 3 wide and 0.4 thick (its top 0.2 above its position) on the
  // Platform layer, with a riding volume (a trigger 0.6 high on its top, on the Trigger layer)
  // as the templates have it.
  struct Platform {
    engine::GameObject* root = nullptr;
    engine::BoxCollider* ride = nullptr;
  };
  static Platform MakePlatform(const std::string& name, const engine::Vector3& position,
                               float width = 3.0f) {
    Platform p;
    p.root = engine::GameObject::Create(name);
    p.root->set_layer(Layers::kPlatform);
    p.root->transform().set_position(position);
    p.root->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    p.root->AddComponent<engine::BoxCollider>()->set_size({width, 0.4f, 2.0f});
    auto* volume = engine::GameObject::Create(name + " ride");
    volume->set_layer(Layers::kTrigger);
    volume->transform().SetParent(&p.root->transform(), false);
    volume->transform().set_localPosition({0.0f, 0.5f, 0.0f});
    p.ride = volume->AddComponent<engine::BoxCollider>();
    p.ride->set_size({width - 0.2f, 0.6f, 2.0f});
    p.ride->set_isTrigger(true);
    return p;
  }

  // A dynamic box with a mass, tagged `tag`.
  static engine::GameObject* Crate(const std::string& name, const engine::Vector3& position,
                                   float mass, const std::string& tag = "Crate") {
    auto* crate = engine::GameObject::Create(name);
    crate->set_tag(tag);
    crate->transform().set_position(position);
    crate->AddComponent<engine::Rigidbody>()->set_mass(mass);
    crate->AddComponent<engine::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    return crate;
  }

  // The dog stand-in: a dynamic, frictionless sphere of radius 0.4 tagged "Player" on the
  // Player layer.
  static engine::GameObject* DogStandIn(const engine::Vector3& position) {
    return zg::testing::DogStandIn(position, {.radius = 0.4f, .kinematic = false});
  }

  // The game's dog, with its feet at `feet`.
  static engine::GameObject* RealDog(const engine::Vector3& feet) { return InstantiateDog(feet); }

  engine::LogCapture log;
};

}  // namespace zg::testing
