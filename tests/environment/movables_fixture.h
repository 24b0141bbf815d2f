// A fresh engine per test for the moving level pieces and their helpers, stepped one physics
// step (0.02 s) per frame so that timings read in steps, with builders for the pieces used
// again and again: points, platforms with a riding volume, bodies with a mass, a dog stand-in
// (a dynamic body tagged "Player" on the Player layer) and the real dog of
// assets/templates/Dog.json.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "common/layers.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/temp_data_folder.h"

namespace zg::testing {

// Runs a function on every physics step, before the physics world steps (like game code).
class EachStep : public engine::Component {
 public:
  std::function<void()> run;
  void FixedUpdate() override {
    if (run) run();
  }
};

class MovablesTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    folder_.emplace("movables");
    dir_ = folder_->path();
    engine = std::make_unique<engine::Engine>();
  }

  void TearDown() override {
    if (HasFailure()) {
      for (const auto& line : log.Lines()) {
        std::cerr << "  log: [" << engine::Log::LevelName(line.level) << "] " << line.text << "\n";
      }
    }
    log.Clear();
    engine.reset();
    folder_.reset();
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine->Frame(kStep);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
  template <class Condition>
  bool StepUntil(Condition condition, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  static engine::Transform* Point(const std::string& name, const engine::Vector3& position,
                                  engine::Transform* parent = nullptr) {
    auto* point = engine::GameObject::Create(name);
    point->transform().set_position(position);
    if (parent != nullptr) point->transform().SetParent(parent, true);
    return &point->transform();
  }

  // A static floor from x0 to x1 with its top at y = top.
  static engine::GameObject* Ground(float x0, float x1, float top = 0.0f) {
    auto* ground = engine::GameObject::Create("Ground");
    ground->set_layer(Layers::kGround);
    ground->transform().set_position({(x0 + x1) / 2.0f, top - 0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->set_size({x1 - x0, 1.0f, 2.0f});
    return ground;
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
    auto* dog = engine::GameObject::Create("Dog stand-in");
    dog->set_tag("Player");
    dog->set_layer(Layers::kPlayer);
    dog->transform().set_position(position);
    auto* body = dog->AddComponent<engine::Rigidbody>();
    body->set_constraints(engine::RigidbodyConstraints::FreezeRotation |
                          engine::RigidbodyConstraints::FreezePositionZ);
    auto* sphere = dog->AddComponent<engine::SphereCollider>();
    sphere->set_radius(0.4f);
    engine::PhysicsMaterial slippery;  // as the dog's: no friction, it steers by velocity
    slippery.dynamicFriction = 0.0f;
    slippery.staticFriction = 0.0f;
    slippery.frictionCombine = engine::PhysicsMaterialCombine::Minimum;
    sphere->set_material(slippery);
    return dog;
  }

  // The game's dog, with its feet at `feet`.
  static engine::GameObject* RealDog(const engine::Vector3& feet) {
    return engine::Instantiate(engine::TemplateRef{"Dog"}, feet, engine::IdentityRotation());
  }

  std::unique_ptr<engine::Engine> engine;
  engine::LogCapture log;

 private:
  std::filesystem::path dir_;
  std::optional<TempDataFolder> folder_;
};

}  // namespace zg::testing
