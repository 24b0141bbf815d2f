// Cost of one physics step in a level-sized world: one dog running with its velocity set each
// step, 50 dynamic crates, 300 trigger collectibles, 800 static boxes and 20 moving kinematic
// platforms. The step is timed alone (sync, Bullet, write-back, contact gathering and delivery),
// between two markers the engine runs right before and after the physics world; the median and
// the 95th percentile over all timed steps are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace zg::engine {
namespace {

using Clock = std::chrono::steady_clock;

struct StepClock {
  Clock::time_point started;
  std::vector<double> samples;  // seconds
};

class StepStart final : public EngineSystem {
 public:
  explicit StepStart(StepClock& c) : clock(c) {}
  void FixedStep(float) override { clock.started = Clock::now(); }
  StepClock& clock;
};

class StepEnd final : public EngineSystem {
 public:
  explicit StepEnd(StepClock& c) : clock(c) {}
  void FixedStep(float) override {
    clock.samples.push_back(std::chrono::duration<double>(Clock::now() - clock.started).count());
  }
  StepClock& clock;
};

// The dog: runs right at a set speed, caps its fall, and starts over at the end of the level.
class Runner final : public Component {
 public:
  float speed = 6.0f;
  float endX = 790.0f;
  void FixedUpdate() override {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (transform().position().x > endX) transform().set_position({2, 1, 0});
    rb->SetVelocityOnAxis(0, speed);
    if (rb->velocity().y < -10.0f) rb->SetVelocityOnAxis(1, -10.0f);
  }
};

// A platform that slides back and forth by moving its transform.
class Slider final : public Component {
 public:
  Vector3 home{0.0f};
  float phase = 0.0f;
  void FixedUpdate() override {
    phase += Time::fixedDeltaTime();
    transform().set_position(home + Vector3(2.0f * std::sin(phase), 0, 0));
  }
};

class Pickup final : public Component {
 public:
  int taken = 0;
  void OnTriggerEnter(Collider&) override { ++taken; }
};

GameObject* StaticBox(const Vector3& position, const Vector3& size) {
  GameObject* go = GameObject::Create("block");
  go->transform().set_position(position);
  go->AddComponent<BoxCollider>()->set_size(size);
  return go;
}

void BuildLevel() {
  // 800 static boxes: a ground row of 400 two-unit blocks (a seam every 2 units) and 400 shelves.
  for (int i = 0; i < 400; ++i)
    StaticBox({2.0f * static_cast<float>(i) + 1.0f, -0.5f, 0}, {2, 1, 2});
  for (int i = 0; i < 400; ++i) {
    StaticBox({2.0f * static_cast<float>(i) + 1.0f, 3.0f + 0.5f * static_cast<float>(i % 3), 0},
              {1.6f, 0.4f, 2});
  }
  // 300 collectibles along the dog's path.
  for (int i = 0; i < 300; ++i) {
    GameObject* bone = GameObject::Create("bone");
    bone->transform().set_position({2.6f * static_cast<float>(i) + 3.0f, 0.6f, 0});
    auto* s = bone->AddComponent<SphereCollider>();
    s->set_radius(0.3f);
    s->set_isTrigger(true);
    bone->AddComponent<Pickup>();
  }
  // 20 kinematic platforms above the path, 10 of them carrying a crate.
  for (int i = 0; i < 20; ++i) {
    GameObject* p = GameObject::Create("platform");
    const Vector3 home{40.0f * static_cast<float>(i) + 20.0f, 2.0f, 0};
    p->transform().set_position(home);
    p->AddComponent<Rigidbody>()->set_isKinematic(true);
    p->AddComponent<BoxCollider>()->set_size({3, 0.3f, 2});
    auto* slider = p->AddComponent<Slider>();
    slider->home = home;
    slider->phase = 0.3f * static_cast<float>(i);
  }
  // 50 crates: 40 on shelves, 10 on the moving platforms.
  for (int i = 0; i < 50; ++i) {
    GameObject* crate = GameObject::Create("crate");
    const Vector3 at = i < 40 ? Vector3{2.0f * static_cast<float>(i * 10) + 1.0f,
                                        4.0f + 0.5f * static_cast<float>((i * 10) % 3), 0}
                              : Vector3{40.0f * static_cast<float>(i - 40) * 2 + 20.0f, 2.6f, 0};
    crate->transform().set_position(at);
    crate->AddComponent<Rigidbody>()->set_mass(5.0f);
    crate->AddComponent<BoxCollider>()->set_size({0.8f, 0.8f, 0.8f});
  }
  // The dog: a capsule with a side trigger, like the game's.
  GameObject* dog = GameObject::Create("dog");
  dog->transform().set_position({2, 1, 0});
  dog->set_layer(9);
  auto* rb = dog->AddComponent<Rigidbody>();
  rb->set_constraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ);
  auto* body = dog->AddComponent<CapsuleCollider>();
  body->set_radius(0.3f);
  body->set_height(1.0f);
  body->set_center({0, 0.5f, 0});
  PhysicsMaterial slippery;
  slippery.dynamicFriction = 0.0f;
  slippery.frictionCombine = PhysicsMaterialCombine::Minimum;
  body->set_material(slippery);
  GameObject* side = GameObject::Create("side");
  side->transform().SetParent(&dog->transform());
  side->transform().set_localPosition({0.35f, 0.5f, 0});
  auto* sideBox = side->AddComponent<BoxCollider>();
  sideBox->set_size({0.1f, 0.6f, 0.6f});
  sideBox->set_isTrigger(true);
  dog->AddComponent<Runner>();
}

void ReportSteps(benchmark::State& state, std::vector<double> samples) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters["median_step_us"] = samples[samples.size() / 2] * 1e6;
  state.counters["p95_step_us"] = samples[samples.size() * 95 / 100] * 1e6;
}

void BM_LevelPhysicsStep(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  engine.drawingEnabled = false;
  StepClock clock;
  engine.AddSystem(std::make_shared<StepStart>(clock));
  BuildLevel();  // the first collider adds the physics world after the start marker
  engine.AddSystem(std::make_shared<StepEnd>(clock));
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);  // crates settle, most fall asleep
  clock.samples.clear();
  for (auto _ : state) {
    const std::size_t before = clock.samples.size();
    engine.Frame(0.02f);
    double step = 0.0;
    for (std::size_t i = before; i < clock.samples.size(); ++i) step += clock.samples[i];
    state.SetIterationTime(step);
  }
  state.counters["contacts"] = static_cast<double>(PhysicsWorld::Get().contactCount());
  ReportSteps(state, clock.samples);
}
BENCHMARK(BM_LevelPhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same world with every crate kept awake: the worst case of the level.
void BM_LevelPhysicsStepCratesAwake(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  engine.drawingEnabled = false;
  StepClock clock;
  engine.AddSystem(std::make_shared<StepStart>(clock));
  BuildLevel();
  engine.AddSystem(std::make_shared<StepEnd>(clock));
  std::vector<Rigidbody*> crates;
  for (const auto& o : engine.activeScene()->objects()) {
    if (o->name() == "crate") crates.push_back(o->GetComponent<Rigidbody>());
  }
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);
  clock.samples.clear();
  for (auto _ : state) {
    for (Rigidbody* rb : crates) rb->WakeUp();
    const std::size_t before = clock.samples.size();
    engine.Frame(0.02f);
    double step = 0.0;
    for (std::size_t i = before; i < clock.samples.size(); ++i) step += clock.samples[i];
    state.SetIterationTime(step);
  }
  ReportSteps(state, clock.samples);
}
BENCHMARK(BM_LevelPhysicsStepCratesAwake)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One ground test of the dog (a sphere overlap with a layer mask) in the same world.
void BM_LevelGroundCheck(benchmark::State& state) {
  Log::SetConsole(false);
  Engine engine;
  engine.drawingEnabled = false;
  BuildLevel();
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);
  GameObject* dog = GameObject::Find("dog");
  for (auto _ : state) {
    const Vector3 feet = dog->transform().position();
    benchmark::DoNotOptimize(
        Physics::CheckSphere(feet, 0.3f, ~(1 << 9), QueryTriggerInteraction::Ignore));
  }
}
BENCHMARK(BM_LevelGroundCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zg::engine
