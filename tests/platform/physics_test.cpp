// The physics layer: bodies, contacts, layers, queries and content, with real Bullet worlds
// stepped through the engine's frame (one 0.02 s fixed step per frame).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"

namespace zg::engine {
namespace {

constexpr float kStep = 0.02f;

// What one object heard: contact callbacks by kind and other object's name ("TriggerEnter dog").
// Kept outside the object so that it can be read after the object is gone.
struct Heard {
  std::map<std::string, int> counts;
  std::vector<Collision> collisions;  // copies of OnCollisionEnter

  int Count(const std::string& kind, const std::string& other) const {
    auto it = counts.find(kind + " " + other);
    return it == counts.end() ? 0 : it->second;
  }
  int Total(const std::string& prefix) const {
    int n = 0;
    for (const auto& [key, count] : counts) n += key.rfind(prefix, 0) == 0 ? count : 0;
    return n;
  }
};

// Records the contact callbacks of its object, and keeps them in order in an optional shared log.
class ContactLog : public Component {
 public:
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  std::vector<std::string>* shared = nullptr;

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(Collision& c) override {
    heard->collisions.push_back(c);
    Note("CollisionEnter", *c.collider);
  }
  void OnCollisionStay(Collision& c) override { Note("CollisionStay", *c.collider); }
  void OnCollisionExit(Collision& c) override { Note("CollisionExit", *c.collider); }

 private:
  void Note(const char* kind, Collider& other) {
    const std::string key = std::string(kind) + " " + other.gameObject().name();
    ++heard->counts[key];
    if (shared != nullptr) shared->push_back(gameObject().name() + ": " + key);
  }
};

// Runs a function on every FixedUpdate (before the physics step), like game code does.
class EachStep : public Component {
 public:
  std::function<void(EachStep&)> run;
  void FixedUpdate() override {
    if (run) run(*this);
  }
};

// Runs a function on its object when a trigger contact begins (a collectible being taken).
class OnEnter : public Component {
 public:
  std::function<void(GameObject*)> run;
  void OnTriggerEnter(Collider&) override {
    if (run) run(&gameObject());
  }
};

enum class Kind { Static, Dynamic, Kinematic };

class PhysicsTest : public ::testing::Test {
 protected:
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.Frame(kStep);
  }
  GameObject* Make(const std::string& name, const Vector3& position, Kind kind, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform().set_position(position);
    go->set_layer(layer);
    if (kind != Kind::Static)
      go->AddComponent<Rigidbody>()->set_isKinematic(kind == Kind::Kinematic);
    return go;
  }
  GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                  Kind kind = Kind::Static, bool trigger = false, int layer = 0) {
    GameObject* go = Make(name, position, kind, layer);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    return go;
  }
  // A row of `count` ground boxes of width 1 whose tops are at y = 0.
  void GroundRow(int count, float startX, int layer = 0) {
    for (int i = 0; i < count; ++i) {
      Box("ground" + std::to_string(i), {startX + 0.5f + static_cast<float>(i), -0.5f, 0},
          {1, 1, 1}, Kind::Static, false, layer);
    }
  }
  static Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }
  static float Y(GameObject* go) { return go->transform().position().y; }

  Engine engine;
};

// ---------------------------------------------------------------------------------------------
// Bodies

TEST_F(PhysicsTest, BodiesFallAndComeToRestOnTheGround) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> addShape;
    Vector3 scale;
    float restY;  // height of the object's origin at rest
  };
  const std::vector<Case> cases = {
      {"box", [](GameObject* g) { g->AddComponent<BoxCollider>(); }, {1, 1, 1}, 0.5f},
      {"scaled box", [](GameObject* g) { g->AddComponent<BoxCollider>(); }, {2, 0.5f, 1}, 0.25f},
      {"sphere",
       [](GameObject* g) { g->AddComponent<SphereCollider>()->set_radius(0.3f); },
       {1, 1, 1},
       0.3f},
      {"capsule",
       [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->set_radius(0.25f);
         c->set_height(1.0f);
       },
       {1, 1, 1},
       0.5f},
      {"box with centre offset",
       [](GameObject* g) {
         g->AddComponent<BoxCollider>()->set_center({0, 0.5f, 0});
       },
       {1, 1, 1},
       0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    Box("ground", {0, -0.5f, 0}, {20, 1, 2});
    GameObject* body = Make("body", {0, 2, 0}, Kind::Dynamic);
    body->transform().set_localScale(c.scale);
    c.addShape(body);
    auto log = body->AddComponent<ContactLog>()->heard;
    for (int i = 0; i < 150; ++i) local.Frame(kStep);
    EXPECT_NEAR(Y(body), c.restY, 0.02f);
    EXPECT_NEAR(body->transform().position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(Body(body)->velocity()), 0.05f);
    EXPECT_EQ(log->Count("CollisionEnter", "ground"), 1);  // landed once, no bouncing
    EXPECT_EQ(log->Total("CollisionExit"), 0);
  }
}

TEST_F(PhysicsTest, BodyRunningWithVelocitySetEachStepCrossesGroundSeamsWithoutCatching) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> addShape;
    float speed;
  };
  const auto box = [](GameObject* g) {
    g->AddComponent<BoxCollider>()->set_size({0.8f, 0.8f, 0.8f});
  };
  const auto capsule = [](GameObject* g) {
    auto* c = g->AddComponent<CapsuleCollider>();
    c->set_radius(0.3f);
    c->set_height(1.0f);
  };
  const std::vector<Case> cases = {
      {"box at walking speed", box, 3.0f},
      {"box at running speed", box, 8.0f},
      {"box running left", box, -6.5f},
      {"capsule", capsule, 6.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    GroundRow(24, -12.0f);  // a seam at every whole x
    GameObject* dog = Make("dog", {c.speed > 0 ? -10.0f : 10.0f, 0.6f, 0}, Kind::Dynamic);
    Body(dog)->set_constraints(RigidbodyConstraints::FreezeRotation |
                               RigidbodyConstraints::FreezePositionZ);
    c.addShape(dog);
    PhysicsMaterial slippery;  // as the dog's: friction would slow it on every step
    slippery.dynamicFriction = 0.0f;
    slippery.frictionCombine = PhysicsMaterialCombine::Minimum;
    dog->GetComponent<Collider>()->set_material(slippery);
    for (int i = 0; i < 30; ++i) local.Frame(kStep);  // settle on the ground
    const float restY = Y(dog);
    float slowest = 1e9f;
    float highest = -1e9f;
    auto* runner = dog->AddComponent<EachStep>();
    runner->run = [&](EachStep& self) {
      Rigidbody* rb = self.GetComponent<Rigidbody>();
      slowest = std::min(slowest, std::abs(rb->velocity().x));
      highest = std::max(highest, Y(dog));
      rb->SetVelocityOnAxis(0, c.speed);
    };
    const float startX = dog->transform().position().x;
    local.Frame(kStep);  // the first step sets the speed
    slowest = 1e9f;
    const int steps = static_cast<int>(16.0f / std::abs(c.speed) / kStep);  // 16 seams
    for (int i = 0; i < steps; ++i) local.Frame(kStep);
    const float travelled = dog->transform().position().x - startX;
    EXPECT_NEAR(travelled, c.speed * kStep * static_cast<float>(steps + 1),
                0.02f * std::abs(travelled));
    EXPECT_GT(slowest, 0.95f * std::abs(c.speed)) << "the body caught on a seam";
    EXPECT_LT(highest - restY, 0.01f) << "the body hopped over a seam";
  }
}

TEST_F(PhysicsTest, ForceModesAndDragChangeVelocityAsDocumented) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> act;  // on a body of mass 2 moving at (10, 0, 0)
    float expectedVx;                     // after one step
  };
  const std::vector<Case> cases = {
      {"force",
       [](Rigidbody& rb) {
         rb.AddForce({10, 0, 0}, ForceMode::Force);
       },
       10.0f + 10.0f / 2.0f * kStep},
      {"acceleration",
       [](Rigidbody& rb) {
         rb.AddForce({10, 0, 0}, ForceMode::Acceleration);
       },
       10.0f + 10.0f * kStep},
      {"impulse",
       [](Rigidbody& rb) {
         rb.AddForce({10, 0, 0}, ForceMode::Impulse);
       },
       10.0f + 10.0f / 2.0f},
      {"velocity change",
       [](Rigidbody& rb) {
         rb.AddForce({10, 0, 0}, ForceMode::VelocityChange);
       },
       20.0f},
      {"drag", [](Rigidbody& rb) { rb.set_drag(2.0f); }, 10.0f / (1.0f + 2.0f * kStep)},
      {"a push along frozen z",
       [](Rigidbody& rb) {
         rb.AddForce({0, 0, 10}, ForceMode::VelocityChange);
       },
       10.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    GameObject* go = Box("crate", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
    Rigidbody* rb = Body(go);
    rb->set_mass(2.0f);
    rb->set_useGravity(false);
    rb->set_velocity({10, 0, 0});
    local.Frame(kStep);
    c.act(*rb);
    local.Frame(kStep);
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-3f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    EXPECT_EQ(rb->velocity().z, 0.0f);
  }
}

TEST_F(PhysicsTest, ConstraintsHoldDepthAndTurnOnlyAboutZ) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 4});
  GameObject* crate = Box("crate", {0, 3, 0.25f}, {1, 1, 1}, Kind::Dynamic);
  Rigidbody* rb = Body(crate);
  EXPECT_EQ(rb->constraints(), kPlaneConstraints);
  rb->set_velocity({2, 0, 3});
  rb->set_angularVelocity({4, 5, 6});
  Step(60);
  EXPECT_FLOAT_EQ(crate->transform().position().z, 0.25f);
  EXPECT_EQ(rb->velocity().z, 0.0f);
  const Vector3 up = crate->transform().up();
  EXPECT_NEAR(up.z, 0.0f, 1e-5f);  // turned about z only: its up axis stays in the x-y plane
  EXPECT_GT(crate->transform().position().x, 0.5f);
}

TEST_F(PhysicsTest, BodySwitchedFromKinematicToDynamicFalls) {
  Box("ground", {0, -0.5f, 0}, {10, 1, 2});
  GameObject* trunk = Box("trunk", {0, 4, 0}, {2, 0.5f, 0.5f}, Kind::Kinematic);
  auto log = trunk->AddComponent<ContactLog>()->heard;
  Step(50);
  EXPECT_FLOAT_EQ(Y(trunk), 4.0f);  // a kinematic body ignores gravity
  Body(trunk)->set_isKinematic(false);
  Step(25);  // half a second: about g/2 · 0.25 = 1.2 down
  EXPECT_NEAR(Y(trunk), 4.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  Step(100);
  EXPECT_NEAR(Y(trunk), 0.25f, 0.02f);
  EXPECT_EQ(log->Count("CollisionEnter", "ground"), 1);
}

TEST_F(PhysicsTest, SleepingBodyWakesWhenWhatHoldsItUpGoesAway) {
  struct Case {
    const char* name;
    std::function<void(GameObject* shelf)> remove;
  };
  const std::vector<Case> cases = {
      {"the shelf is disabled",
       [](GameObject* s) { s->GetComponent<BoxCollider>()->set_enabled(false); }},
      {"the shelf is deactivated", [](GameObject* s) { s->SetActive(false); }},
      {"the shelf is moved away",
       [](GameObject* s) {
         s->transform().Translate({30, 0, 0});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    Box("ground", {0, -0.5f, 0}, {10, 1, 2});
    GameObject* shelf = Box("shelf", {0, 2, 0}, {3, 0.2f, 2});
    GameObject* crate = Box("crate", {0, 2.6f, 0}, {1, 1, 1}, Kind::Dynamic);
    for (int i = 0; i < 200; ++i) local.Frame(kStep);
    ASSERT_TRUE(Body(crate)->IsSleeping());
    c.remove(shelf);
    for (int i = 0; i < 100; ++i) local.Frame(kStep);
    EXPECT_NEAR(Y(crate), 0.5f, 0.02f);
  }
  // Put to sleep in the air, a body stays there until it is woken.
  GameObject* balloon = Box("balloon", {0, 5, 0}, {1, 1, 1}, Kind::Dynamic);
  Step();
  Body(balloon)->Sleep();
  Step(20);
  EXPECT_TRUE(Body(balloon)->IsSleeping());
  const float held = Y(balloon);
  Step(20);
  EXPECT_EQ(Y(balloon), held);
  Body(balloon)->WakeUp();
  Step(20);
  EXPECT_LT(Y(balloon), held - 0.5f);
}

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject* crate = Box("crate", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic);
  Rigidbody* rb = Body(crate);
  rb->set_useGravity(false);
  rb->set_velocity({1, 0, 0});
  Step();
  crate->transform().set_position({50, 7, 0});
  Step();
  EXPECT_NEAR(crate->transform().position().x, 50.0f + kStep, 1e-4f);
  EXPECT_NEAR(Y(crate), 7.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->position().x, crate->transform().position().x, 1e-5f);
}

TEST_F(PhysicsTest, MovingKinematicPlatformCarriesWhatStandsOnIt) {
  struct Case {
    const char* name;
    Vector3 platformVelocity;
    bool parented;      // the rider is a child of the platform with its velocity set each step
    bool movePosition;  // the platform moves by Rigidbody::MovePosition, not by its transform
  };
  const std::vector<Case> cases = {
      {"friction carries a crate sideways", {2, 0, 0}, false, false},
      {"a lift pushes a crate up", {0, 1, 0}, false, false},
      {"a platform driven by MovePosition", {2, 0.5f, 0}, false, true},
      {"a parented rider stays put sideways", {2, 0, 0}, true, false},
      {"a parented rider stays put going up", {0, 1.5f, 0}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    GameObject* platform = Box("platform", {0, 0, 0}, {6, 0.5f, 2}, Kind::Kinematic);
    auto* mover = platform->AddComponent<EachStep>();
    bool moving = false;
    mover->run = [&](EachStep& self) {
      if (!moving) return;
      if (c.movePosition) {
        Rigidbody* rb = self.GetComponent<Rigidbody>();
        rb->MovePosition(rb->position() + c.platformVelocity * kStep);
      } else {
        self.transform().Translate(c.platformVelocity * kStep);
      }
    };
    GameObject* rider = Box("rider", {0, 0.75f, 0}, {1, 1, 1}, Kind::Dynamic);
    if (c.parented) {
      rider->transform().SetParent(&platform->transform());
      auto* still = rider->AddComponent<EachStep>();
      still->run = [](EachStep& self) {
        self.GetComponent<Rigidbody>()->SetVelocityOnAxis(0, 0.0f);
      };
    }
    for (int i = 0; i < 30; ++i) local.Frame(kStep);
    const Vector3 start = rider->transform().position() - platform->transform().position();
    moving = true;
    for (int i = 0; i < 100; ++i) local.Frame(kStep);  // two seconds
    const Vector3 offset = rider->transform().position() - platform->transform().position();
    EXPECT_NEAR(offset.y, start.y, 0.03f) << "the rider left the platform's top";
    const float drift = std::abs(offset.x - start.x);
    EXPECT_LT(drift, c.parented ? 0.05f : 0.4f) << "the rider slid on the platform";
    EXPECT_NEAR(platform->transform().position().x, c.platformVelocity.x * 2.0f, 1e-3f);
    EXPECT_NEAR(platform->transform().position().y, c.platformVelocity.y * 2.0f, 1e-3f);
  }
}

TEST_F(PhysicsTest, FallingBodyAtTheFallCapDoesNotTunnelThroughAThinFloor) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> addShape;
    float bottom;  // distance from origin to the shape's lowest point
  };
  const std::vector<Case> cases = {
      {"small sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->set_radius(0.05f); },
       0.05f},
      {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->set_radius(0.1f); }, 0.1f},
      {"thin box",
       [](GameObject* g) {
         g->AddComponent<BoxCollider>()->set_size({0.1f, 0.1f, 0.1f});
       },
       0.05f},
      {"two small spheres",  // several parts: a compound, without Bullet's own continuous collision
       [](GameObject* g) {
         for (float x : {-0.1f, 0.1f}) {
           GameObject* part = GameObject::Create("part");
           part->transform().SetParent(&g->transform());
           part->transform().set_localPosition({x, 0, 0});
           part->AddComponent<SphereCollider>()->set_radius(0.05f);
         }
       },
       0.05f},
      {"dog capsule",
       [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->set_radius(0.25f);
         c->set_height(0.8f);
       },
       0.4f},
  };
  for (const auto& c : cases) {
    for (float phase : {0.0f, 0.05f, 0.1f, 0.15f}) {
      SCOPED_TRACE(std::string(c.name) + " phase " + std::to_string(phase));
      Engine local;
      Box("floor", {0, 0, 0}, {4, 0.2f, 2});  // from y = -0.1 to 0.1
      GameObject* body = Make("body", {0, 3.0f + phase, 0}, Kind::Dynamic);
      c.addShape(body);
      Body(body)->set_velocity({0, -10, 0});
      auto* cap = body->AddComponent<EachStep>();
      cap->run = [](EachStep& self) {  // the dog's fall cap
        Rigidbody* rb = self.GetComponent<Rigidbody>();
        if (rb->velocity().y <= -10.0f) rb->SetVelocityOnAxis(1, -10.0f);
      };
      for (int i = 0; i < 50; ++i) local.Frame(kStep);
      EXPECT_NEAR(Y(body), 0.1f + c.bottom, 0.03f);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Contacts

TEST_F(PhysicsTest, TriggerReportsEnterOnceStayEachStepAndExitOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject* zone, GameObject* dog)> end;
    bool zoneHears;  // the zone's own components hear of the exit
    bool dogHears;
    int stays;  // a destroyed object lives to the end of the next frame: one more stay
  };
  const std::vector<Case> cases = {
      {"the body leaves",
       [](GameObject*, GameObject* dog) {
         dog->transform().Translate({10, 0, 0});
       },
       true, true, 4},
      {"the body's collider is disabled",
       [](GameObject*, GameObject* dog) { dog->GetComponent<BoxCollider>()->set_enabled(false); },
       true, true, 4},
      {"the body is destroyed", [](GameObject*, GameObject* dog) { Destroy(dog); }, true, false, 5},
      {"the body's object is deactivated",
       [](GameObject*, GameObject* dog) { dog->SetActive(false); }, true, false, 4},
      {"the trigger is disabled",
       [](GameObject* zone, GameObject*) { zone->GetComponent<BoxCollider>()->set_enabled(false); },
       true, true, 4},
      {"the trigger's object is deactivated",
       [](GameObject* zone, GameObject*) { zone->SetActive(false); }, false, true, 4},
      {"the trigger is destroyed", [](GameObject* zone, GameObject*) { Destroy(zone); }, false,
       true, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, Kind::Static, true);
    auto zoneLog = zone->AddComponent<ContactLog>()->heard;
    GameObject* dog = Box("dog", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    Body(dog)->set_useGravity(false);
    auto dogLog = dog->AddComponent<ContactLog>()->heard;
    for (int i = 0; i < 5; ++i) local.Frame(kStep);
    for (const Heard* log : {zoneLog.get(), dogLog.get()}) {
      EXPECT_EQ(log->Total("TriggerEnter"), 1);
      EXPECT_EQ(log->Total("TriggerStay"), 4);
      EXPECT_EQ(log->Total("Trigger"), 5);
    }
    EXPECT_EQ(zoneLog->Count("TriggerEnter", "dog"), 1);
    EXPECT_EQ(dogLog->Count("TriggerEnter", "zone"), 1);
    c.end(zone, dog);
    for (int i = 0; i < 5; ++i) local.Frame(kStep);
    EXPECT_EQ(zoneLog->Count("TriggerExit", "dog"), c.zoneHears ? 1 : 0);
    EXPECT_EQ(dogLog->Count("TriggerExit", "zone"), c.dogHears ? 1 : 0);
    EXPECT_EQ(zoneLog->Total("TriggerStay"), c.stays);  // nothing after the end
    EXPECT_EQ(dogLog->Total("TriggerStay"), c.stays);
    EXPECT_EQ(zoneLog->Total("Collision"), 0);
  }
}

TEST_F(PhysicsTest, BodyMovedByCodeWithinATriggerStaysInsideIt) {
  // A body teleported from one end of a zone to the other (a respawn, a carried dog) never
  // leaves it, so the zone hears one enter and no exit.
  GameObject* zone = Box("zone", {0, 0, 0}, {12, 3, 3}, Kind::Static, true);
  auto zoneLog = zone->AddComponent<ContactLog>()->heard;
  for (Kind kind : {Kind::Dynamic, Kind::Kinematic}) {
    const std::string name = kind == Kind::Dynamic ? "dynamic" : "kinematic";
    SCOPED_TRACE(name);
    GameObject* dog = Box(name, {-5, 0, 0}, {0.5f, 0.5f, 0.5f}, kind);
    Body(dog)->set_useGravity(false);
    Step(3);
    for (float x : {5.0f, -5.0f, 4.5f, 0.0f, -5.0f}) {
      dog->transform().set_position({x, 0.0f, 0.0f});
      Step(1);
    }
    Step(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter", name), 1);
    EXPECT_EQ(zoneLog->Count("TriggerExit", name), 0);
    EXPECT_EQ(zoneLog->Count("TriggerStay", name), 9);
  }
}

TEST_F(PhysicsTest, CollectibleThatLeavesInItsOwnCallbackEndsItsContactsCleanly) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> leave;
  };
  const std::vector<Case> cases = {
      {"deactivated", [](GameObject* go) { go->SetActive(false); }},
      {"destroyed", [](GameObject* go) { Destroy(go); }},
      {"destroyed at once", [](GameObject* go) { DestroyImmediate(go); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    GameObject* dog = Box("dog", {-1, 0, 0}, {0.5f, 0.5f, 0.5f}, Kind::Dynamic);
    Body(dog)->set_useGravity(false);
    Body(dog)->set_velocity({5, 0, 0});
    auto dogLog = dog->AddComponent<ContactLog>()->heard;
    for (int i = 0; i < 3; ++i) {
      GameObject* bone =
          Box("bone", {static_cast<float>(i), 0, 0}, {0.2f, 0.2f, 0.2f}, Kind::Static, true);
      bone->AddComponent<OnEnter>()->run = c.leave;
    }
    for (int i = 0; i < 40; ++i) local.Frame(kStep);
    EXPECT_EQ(dogLog->Count("TriggerEnter", "bone"), 3);
    EXPECT_EQ(dogLog->Count("TriggerExit", "bone"), 3);
    EXPECT_EQ(dogLog->Count("TriggerStay", "bone"), 0);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1u);
  }
}

TEST_F(PhysicsTest, ContactsNeedABodyAndSolidContactsADynamicOne) {
  struct Side {
    Kind kind;
    bool trigger;
  };
  struct Case {
    const char* name;
    Side a, b;
    const char* expected;  // the callbacks A receives about B (nothing: "")
  };
  const std::vector<Case> cases = {
      {"two static triggers", {Kind::Static, true}, {Kind::Static, true}, ""},
      {"static solid and static trigger", {Kind::Static, false}, {Kind::Static, true}, ""},
      {"kinematic solid in a static trigger",
       {Kind::Kinematic, false},
       {Kind::Static, true},
       "TriggerEnter"},
      {"kinematic trigger and kinematic solid",
       {Kind::Kinematic, true},
       {Kind::Kinematic, false},
       "TriggerEnter"},
      {"kinematic solid on static solid", {Kind::Kinematic, false}, {Kind::Static, false}, ""},
      {"two kinematic solids", {Kind::Kinematic, false}, {Kind::Kinematic, false}, ""},
      {"dynamic solid on kinematic solid",
       {Kind::Dynamic, false},
       {Kind::Kinematic, false},
       "CollisionEnter"},
      {"dynamic trigger and static trigger",
       {Kind::Dynamic, true},
       {Kind::Static, true},
       "TriggerEnter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine local;
    GameObject* a = Box("A", {0, 0.45f, 0}, {1, 1, 1}, c.a.kind, c.a.trigger);
    GameObject* b = Box("B", {0, -0.45f, 0}, {1, 1, 1}, c.b.kind, c.b.trigger);
    for (GameObject* go : {a, b}) {
      if (Rigidbody* rb = Body(go)) rb->set_useGravity(false);
    }
    auto logA = a->AddComponent<ContactLog>()->heard;
    auto logB = b->AddComponent<ContactLog>()->heard;
    for (int i = 0; i < 3; ++i) local.Frame(kStep);
    const std::string expected = c.expected;
    EXPECT_EQ(logA->Total("TriggerEnter") + logA->Total("CollisionEnter"),
              expected.empty() ? 0 : 1);
    EXPECT_EQ(logB->Total("TriggerEnter") + logB->Total("CollisionEnter"),
              expected.empty() ? 0 : 1);
    if (!expected.empty()) {
      EXPECT_EQ(logA->Count(expected, "B"), 1);
      EXPECT_EQ(logB->Count(expected, "A"), 1);
    }
  }
}

TEST_F(PhysicsTest, CollisionTellsTheOtherSideTheNormalAndTheImpactSpeed) {
  GameObject* ground = Box("ground", {0, -0.5f, 0}, {10, 1, 2});
  auto groundLog = ground->AddComponent<ContactLog>()->heard;
  GameObject* crate = Box("crate", {0, 0.5f + 0.2f, 0}, {1, 1, 1}, Kind::Dynamic);
  Body(crate)->set_velocity({0, -6, 0});
  auto crateLog = crate->AddComponent<ContactLog>()->heard;
  Step(5);
  ASSERT_EQ(crateLog->collisions.size(), 1u);
  const Collision& seenByCrate = crateLog->collisions[0];
  EXPECT_EQ(seenByCrate.gameObject, ground);
  EXPECT_EQ(seenByCrate.rigidbody, nullptr);
  EXPECT_EQ(seenByCrate.transform, &ground->transform());
  ASSERT_GT(seenByCrate.contactCount(), 0);
  for (const ContactPoint& p : seenByCrate.contacts) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the ground towards the crate
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_EQ(p.thisCollider, crate->GetComponent<Collider>());
  }
  EXPECT_GT(seenByCrate.relativeVelocity.y, 6.0f);  // the ground comes up at the crate
  ASSERT_EQ(groundLog->collisions.size(), 1u);
  const Collision& seenByGround = groundLog->collisions[0];
  EXPECT_EQ(seenByGround.gameObject, crate);
  EXPECT_EQ(seenByGround.rigidbody, Body(crate));
  EXPECT_NEAR(seenByGround.contacts.at(0).normal.y, -1.0f, 1e-3f);
  EXPECT_LT(seenByGround.relativeVelocity.y, -6.0f);
}

TEST_F(PhysicsTest, CollidersOnChildrenArePartsOfTheBodyAndReportToBothObjects) {
  Box("ground", {0, -0.5f, 0}, {20, 1, 2});
  Box("wall", {3, 2, 0}, {1, 4, 2});
  GameObject* dog = Make("dog", {0, 2, 0}, Kind::Dynamic);
  Body(dog)->set_constraints(RigidbodyConstraints::FreezeRotation |
                             RigidbodyConstraints::FreezePositionZ);
  auto dogLog = dog->AddComponent<ContactLog>()->heard;
  GameObject* feet = GameObject::Create("feet");
  feet->transform().SetParent(&dog->transform());
  feet->transform().set_localPosition({0, -0.5f, 0});
  feet->AddComponent<SphereCollider>()->set_radius(0.25f);
  auto feetLog = feet->AddComponent<ContactLog>()->heard;
  GameObject* head = GameObject::Create("head");  // a second solid part: the body is a compound
  head->transform().SetParent(&dog->transform());
  head->transform().set_localPosition({0, 0.5f, 0});
  head->AddComponent<BoxCollider>()->set_size({0.4f, 0.4f, 0.4f});
  auto headLog = head->AddComponent<ContactLog>()->heard;
  GameObject* side = GameObject::Create("side");
  side->transform().SetParent(&dog->transform());
  side->transform().set_localPosition({0.6f, 0, 0});
  auto* sideBox = side->AddComponent<BoxCollider>();
  sideBox->set_size({0.2f, 0.4f, 0.4f});
  sideBox->set_isTrigger(true);
  auto sideLog = side->AddComponent<ContactLog>()->heard;
  Step(100);
  EXPECT_EQ(feet->GetComponent<Collider>()->attachedRigidbody(), Body(dog));
  EXPECT_EQ(sideBox->attachedRigidbody(), Body(dog));
  EXPECT_NEAR(Y(dog), 0.75f, 0.02f);  // standing on its child's sphere
  EXPECT_NEAR(feet->transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(feetLog->Count("CollisionEnter", "ground"), 1);
  EXPECT_EQ(headLog->Total("Collision"), 0);  // contacts name the part that touches
  EXPECT_EQ(dogLog->Count("CollisionEnter", "ground"), 1);
  EXPECT_EQ(sideLog->Total("Trigger"),
            0);  // the side trigger meets neither its own body nor the ground
  auto* runner = dog->AddComponent<EachStep>();
  runner->run = [](EachStep& self) { self.GetComponent<Rigidbody>()->SetVelocityOnAxis(0, 3.0f); };
  Step(50);
  EXPECT_EQ(sideLog->Count("TriggerEnter", "wall"), 1);
  EXPECT_EQ(dogLog->Count("TriggerEnter", "wall"), 1);
  EXPECT_NEAR(side->transform().position().x - dog->transform().position().x, 0.6f, 1e-4f);
  EXPECT_LT(dog->transform().position().x, 2.5f - 0.25f + 0.02f);  // the sphere stops at the wall
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughAndCollideAgainWhenTheIgnoreIsLifted) {
  constexpr int kDogLayer = 9;
  constexpr int kEnemyLayer = 12;
  Box("floor", {0, -0.5f, 0}, {10, 1, 2}, Kind::Static, false, kEnemyLayer);
  Box("deep floor", {0, -10.5f, 0}, {10, 1, 2});
  GameObject* dog = Box("dog", {0, 0.5f, 0}, {1, 1, 1}, Kind::Dynamic, false, kDogLayer);
  auto log = dog->AddComponent<ContactLog>()->heard;
  Step(200);
  ASSERT_NEAR(Y(dog), 0.5f, 0.02f);
  ASSERT_TRUE(Body(dog)->IsSleeping());  // the change must wake it
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kDogLayer, kEnemyLayer));
  Physics::IgnoreLayerCollision(kDogLayer, kEnemyLayer);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kEnemyLayer, kDogLayer));
  Step(100);
  EXPECT_NEAR(Y(dog), -9.5f, 0.02f);  // fell through onto the deep floor
  EXPECT_EQ(log->Count("CollisionExit", "floor"), 1);
  Physics::IgnoreLayerCollision(kDogLayer, kEnemyLayer, false);
  dog->transform().set_position({0, 2, 0});
  Step(100);
  EXPECT_NEAR(Y(dog), 0.5f, 0.02f);
  EXPECT_EQ(log->Count("CollisionEnter", "floor"), 2);
}

TEST_F(PhysicsTest, LiftedIgnoresAndLayerChangesReachThingsThatDoNotMove) {
  Box("zone", {0, 0, 0}, {4, 4, 4}, Kind::Static, true, 12);
  GameObject* dog = Box("dog", {0, 0, 0}, {1, 1, 1}, Kind::Dynamic, false, 9);
  Body(dog)->set_useGravity(false);
  auto log = dog->AddComponent<ContactLog>()->heard;
  Physics::IgnoreLayerCollision(9, 12);
  Step(10);
  EXPECT_EQ(log->Total("Trigger"), 0);
  Physics::IgnoreLayerCollision(9, 12, false);
  Step();
  EXPECT_EQ(log->Count("TriggerEnter", "zone"), 1);
  // A body that joined while its layer was ignored, then changed layer.
  Physics::IgnoreLayerCollision(9, 12);
  Step();
  EXPECT_EQ(log->Count("TriggerExit", "zone"), 1);
  GameObject* cat = Box("cat", {0.5f, 0, 0}, {1, 1, 1}, Kind::Dynamic, false, 9);
  Body(cat)->set_useGravity(false);
  auto catLog = cat->AddComponent<ContactLog>()->heard;
  Step(5);
  EXPECT_EQ(catLog->Total("Trigger"), 0);
  cat->set_layer(3);
  Step();
  EXPECT_EQ(catLog->Count("TriggerEnter", "zone"), 1);
  // A static zone that joined on an ignored layer, then changed layer.
  GameObject* pond = Box("pond", {0, 0, 0}, {3, 3, 3}, Kind::Static, true, 12);
  Step(5);
  EXPECT_EQ(log->Total("TriggerEnter pond"), 0);
  pond->set_layer(4);
  Step();
  EXPECT_EQ(log->Count("TriggerEnter", "pond"), 1);
}

TEST_F(PhysicsTest, SameInputsGiveTheSameContactsInTheSameOrder) {
  const auto run = [this]() {
    std::vector<std::string> events;
    Engine local;
    Box("ground", {0, -0.5f, 0}, {20, 1, 2});
    for (int i = 0; i < 6; ++i) {
      GameObject* crate =
          Box("crate" + std::to_string(i),
              {-2.5f + static_cast<float>(i), 1.0f + 1.1f * static_cast<float>(i % 3), 0},
              {0.9f, 0.9f, 0.9f}, Kind::Dynamic);
      crate->AddComponent<ContactLog>()->shared = &events;
      Body(crate)->set_velocity({static_cast<float>(i % 2) - 0.5f, 0, 0});
    }
    for (int i = 0; i < 4; ++i) {
      GameObject* bone =
          Box("bone" + std::to_string(i), {-2.0f + 1.3f * static_cast<float>(i), 0.4f, 0},
              {0.3f, 0.3f, 0.3f}, Kind::Static, true);
      bone->AddComponent<ContactLog>()->shared = &events;
    }
    for (int i = 0; i < 120; ++i) local.Frame(kStep);
    return events;
  };
  const std::vector<std::string> first = run();
  const std::vector<std::string> second = run();
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(first, second);
}

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(PhysicsTest, QueriesRespectLayerMasksAndTheTriggerOption) {
  // Along +x from the origin: a trigger (layer 0), a solid box (layer 5), a solid box (layer 0).
  Box("trigger", {2, 0, 0}, {1, 1, 1}, Kind::Static, true);
  Box("layer5", {4, 0, 0}, {1, 1, 1}, Kind::Static, false, 5);
  GameObject* crate = Box("crate", {6, 0, 0}, {1, 1, 1}, Kind::Dynamic);
  Body(crate)->set_useGravity(false);
  Box("ignored", {8, 0, 0}, {1, 1, 1}, Kind::Static, false, Physics::kIgnoreRaycastLayer);
  const auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    out.reserve(found.size());
    for (Collider* c : found) out.push_back(c->gameObject().name());
    return out;
  };
  using Q = QueryTriggerInteraction;
  using Names = std::vector<std::string>;
  struct Case {
    int mask;
    Q triggers;
    const char* firstHit;
    Names allHits;
  };
  const std::vector<Case> rays = {
      {Physics::kDefaultRaycastLayers, Q::UseGlobal, "trigger", {"trigger", "layer5", "crate"}},
      {Physics::kDefaultRaycastLayers, Q::Ignore, "layer5", {"layer5", "crate"}},
      {~(1 << 5), Q::Ignore, "crate", {"crate", "ignored"}},
      {1 << 5, Q::Collide, "layer5", {"layer5"}},
      {1 << 7, Q::Collide, "", {}},
  };
  for (const auto& c : rays) {
    SCOPED_TRACE(::testing::Message()
                 << "mask " << c.mask << " triggers " << static_cast<int>(c.triggers));
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, c.mask, c.triggers);
    EXPECT_EQ(found, std::string(c.firstHit) != "");
    if (found) {
      EXPECT_EQ(hit.collider->gameObject().name(), c.firstHit);
    }
    Names all;
    for (const RaycastHit& h :
         Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, c.mask, c.triggers)) {
      all.push_back(h.collider->gameObject().name());
    }
    EXPECT_EQ(all, c.allHits);
  }
  struct Overlap {
    Vector3 center;
    float radius;
    int mask;
    Q triggers;
    Names expected;
  };
  const std::vector<Overlap> overlaps = {
      {{3, 0, 0}, 1.2f, Physics::kAllLayers, Q::UseGlobal, {"trigger", "layer5"}},
      {{3, 0, 0}, 1.2f, Physics::kAllLayers, Q::Ignore, {"layer5"}},
      {{3, 0, 0}, 1.2f, 1 << 0, Q::Collide, {"trigger"}},
      {{3, 0, 0}, 0.45f, Physics::kAllLayers, Q::Collide, {}},  // between the two: touches neither
      {{6, 0.9f, 0}, 0.5f, Physics::kAllLayers, Q::Collide, {"crate"}},
  };
  for (const auto& c : overlaps) {
    SCOPED_TRACE(::testing::Message() << "sphere at x " << c.center.x << " r " << c.radius);
    EXPECT_EQ(names(Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)), c.expected);
    EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask, c.triggers), !c.expected.empty());
    const Vector3 half(c.radius);
    const auto boxFound =
        names(Physics::OverlapBox(c.center, half, IdentityRotation(), c.mask, c.triggers));
    EXPECT_EQ(boxFound, c.expected);
  }
  // A rotated box reaches what an axis-aligned one of the same size misses.
  EXPECT_EQ(names(Physics::OverlapBox({3, 0, 0}, {1.45f, 0.1f, 0.1f}, IdentityRotation(), 1 << 5)),
            (Names{"layer5"}));
  EXPECT_EQ(
      names(Physics::OverlapBox({3, 0, 0}, {1.45f, 0.1f, 0.1f}, EulerDegrees({0, 0, 90}), 1 << 5)),
      (Names{}));
}

TEST_F(PhysicsTest, RaycastHitDescribesTheSurfaceAndTheBody) {
  GameObject* dog = Make("dog", {0, 3, 0}, Kind::Dynamic);
  Body(dog)->set_useGravity(false);
  GameObject* head = GameObject::Create("head");
  head->transform().SetParent(&dog->transform());
  head->transform().set_localPosition({0, 1, 0});
  head->AddComponent<BoxCollider>();
  GameObject* tail = GameObject::Create("tail");  // a second part: rays must name the one hit
  tail->transform().SetParent(&dog->transform());
  tail->transform().set_localPosition({-2, 0, 0});
  tail->AddComponent<SphereCollider>();
  Box("ground", {0, -0.5f, 0}, {10, 1, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -2, 0}, hit));
  EXPECT_EQ(hit.collider, head->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, Body(dog));
  EXPECT_EQ(hit.transform, &dog->transform());
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  // From inside the head the ray leaves it and finds the ground.
  ASSERT_TRUE(Physics::Raycast({0, 4, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "ground");
  EXPECT_FALSE(Physics::Raycast({0, 4, 0}, {0, -1, 0}, 3.9f));
  EXPECT_FALSE(Physics::Raycast({0, 4, 0}, {0, 0, 0}));  // no direction, no hit
  ASSERT_TRUE(Physics::Raycast({-2, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, tail->GetComponent<Collider>());
  EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, QueriesSeeCollidersWhereCodeJustPutThem) {
  GameObject* wall = Box("wall", {0, 0, 0}, {1, 1, 1});
  auto* box = wall->GetComponent<BoxCollider>();
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
  wall->transform().set_position({20, 0, 0});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u);
  box->set_size({1, 6, 1});
  EXPECT_EQ(Physics::OverlapSphere({20, 2.8f, 0}, 0.1f).size(), 1u);
  EXPECT_NEAR(box->bounds().size().y, 6.0f, 1e-5f);
  EXPECT_TRUE(box->bounds().Contains({20, 2.9f, 0}));
  wall->transform().set_localScale({2, 1, 1});
  EXPECT_NEAR(box->bounds().extents.x, 1.0f, 1e-5f);
  EXPECT_EQ(Physics::OverlapSphere({20.9f, 0, 0}, 0.05f).size(), 1u);
  box->set_enabled(false);
  EXPECT_TRUE(Physics::OverlapSphere({20, 0, 0}, 0.5f).empty());
  EXPECT_EQ(box->bounds().size(), Vector3(0.0f));
}

// ---------------------------------------------------------------------------------------------
// Content

class PhysicsContentTest : public PhysicsTest {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("zg-physics-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    previousRoot = Assets::Root();
    Assets::SetRoot(dir);
  }
  void TearDown() override {
    Assets::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
  }
  bool Load(const std::string& text) {
    std::ofstream(dir / "scenes" / "Level.json") << text;
    auto op = SceneManager::LoadSceneAsync("Level");
    Step();
    return op && !op->failed();
  }
  std::filesystem::path dir;
  std::filesystem::path previousRoot;
};

TEST_F(PhysicsContentTest, SceneFileNamesBodyAndColliderFields) {
  ASSERT_TRUE(Load(R"({"objects":[
      {"name":"Ground","layer":8,"position":{"y":-0.5},
       "components":[{"type":"BoxCollider","fields":{"size":{"x":20,"y":1,"z":2},
                      "material":{"dynamicFriction":0,"frictionCombine":2}}}]},
      {"id":1,"name":"Dog","layer":9,"position":{"y":3},
       "components":[{"type":"Rigidbody","fields":{"mass":2.5,"drag":0.5,"useGravity":true,
                                                   "isKinematic":false,"constraints":120}},
                     {"type":"CapsuleCollider","fields":{"radius":0.25,"height":1,"direction":1,
                                                         "center":{"y":0.5}}}]},
      {"name":"Side","parent":1,"position":{"x":0.4},
       "components":[{"type":"BoxCollider","fields":{"isTrigger":true,"size":{"x":0.1,"y":0.5,"z":0.5}}}]},
      {"name":"Bone","components":[{"type":"SphereCollider","fields":{"radius":0.2,"isTrigger":true}}]}
  ]})"));
  GameObject* dog = GameObject::Find("Dog");
  ASSERT_NE(dog, nullptr);
  Rigidbody* rb = Body(dog);
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
  EXPECT_EQ(rb->constraints(),
            RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
  auto* capsule = dog->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->radius(), 0.25f);
  EXPECT_EQ(capsule->center(), Vector3(0, 0.5f, 0));
  auto* ground = GameObject::Find("Ground")->GetComponent<BoxCollider>();
  EXPECT_EQ(ground->size(), Vector3(20, 1, 2));
  EXPECT_EQ(ground->material().frictionCombine, PhysicsMaterialCombine::Minimum);
  EXPECT_TRUE(GameObject::Find("Side")->GetComponent<Collider>()->isTrigger());
  EXPECT_EQ(GameObject::Find("Side")->GetComponent<Collider>()->attachedRigidbody(), rb);
  EXPECT_FLOAT_EQ(GameObject::Find("Bone")->GetComponent<SphereCollider>()->radius(), 0.2f);
  Step(150);
  EXPECT_NEAR(Y(dog), 0.0f, 0.03f);  // the capsule's bottom is at its origin
}

TEST_F(PhysicsContentTest, BadShapeValuesLogTheObjectAndFieldAndUseTheDocumentedFallback) {
  struct Case {
    const char* component;
    const char* fields;
    const char* type;
    const char* field;
    Vector3 boundsSize;  // of the collider built from the fallback
  };
  const std::vector<Case> cases = {
      {"BoxCollider", R"({"size":{"x":-2,"y":1,"z":1}})", "BoxCollider", "size", {2, 1, 1}},
      {"BoxCollider", R"({"size":{"x":0,"y":1,"z":1}})", "BoxCollider", "size", {0.001f, 1, 1}},
      {"SphereCollider", R"({"radius":-0.5})", "SphereCollider", "radius", {1, 1, 1}},
      {"CapsuleCollider",
       R"({"radius":0.5,"height":2,"direction":7})",
       "CapsuleCollider",
       "direction",
       {1, 2, 1}},
      {"CapsuleCollider", R"({"radius":0.5,"height":-4})", "CapsuleCollider", "height", {1, 4, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    LogCapture capture;
    ASSERT_TRUE(Load(
        std::string(R"({"objects":[{"name":"Crate","position":{"y":5},"components":[)") +
        R"({"type":"Rigidbody"},{"type":")" + c.component + R"(","fields":)" + c.fields + "}]}]}"));
    Step(20);
    const std::string message = std::string(c.type) + " on 'Crate': field '" + c.field + "'";
    int errors = 0;
    for (const LogLine& line : capture.Lines()) {
      if (line.level == LogLevel::Error && line.text.find(message) != std::string::npos) ++errors;
    }
    EXPECT_EQ(errors, 1) << "expected one error containing: " << message;
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    const Vector3 size = crate->GetComponent<Collider>()->bounds().size();
    EXPECT_NEAR(size.x, c.boundsSize.x, 1e-4f);
    EXPECT_NEAR(size.y, c.boundsSize.y, 1e-4f);
    EXPECT_LT(Y(crate), 5.0f);  // still simulated
  }
  LogCapture capture;
  ASSERT_TRUE(
      Load(R"({"objects":[{"name":"Crate","components":[{"type":"Rigidbody","fields":{"mass":-3}},
                                                                 {"type":"BoxCollider"}]}]})"));
  Step();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Rigidbody on 'Crate': field 'mass' is -3"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "using 3"));
}

}  // namespace
}  // namespace zg::engine
