// The engine core: lifecycle order, activation, destruction, routines and time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace zg::engine {
namespace {

std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
 public:
  std::string label = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override {
    ++updates;
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int updates = 0;
  int fixedUpdates = 0;
  int lateUpdates = 0;
  bool logUpdates = false;

 private:
  void Note(const char* hook) {
    if (g_events != nullptr) g_events->push_back(gameObject().name() + "." + hook);
  }
};

class EngineTest : public ::testing::Test {
 public:
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f);
  }
  Recorder* Make(const std::string& label, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(label);
    if (parent != nullptr) go->transform().SetParent(&parent->transform(), false);
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  // Any object of the active scene by name, active or not.
  GameObject* Find(const std::string& name) {
    for (const auto& o : engine.activeScene()->objects()) {
      if (o->alive() && o->name() == name) return o.get();
    }
    return nullptr;
  }

  Engine engine;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(EngineTest, LifecycleOrderAcrossCreationActivationAndDestruction) {
  struct Case {
    const char* name;
    std::function<void(EngineTest&)> act;
    Events expected;
  };
  // Each case starts from one active object "a" that has already started.
  const std::vector<Case> cases = {
      {"deactivate", [](EngineTest& t) { t.Find("a")->SetActive(false); }, {"a.OnDisable"}},
      {"disable component",
       [](EngineTest& t) { t.Find("a")->GetComponent<Recorder>()->set_enabled(false); },
       {"a.OnDisable"}},
      {"deactivate then reactivate",
       [](EngineTest& t) {
         t.Find("a")->SetActive(false);
         t.Find("a")->SetActive(true);
       },
       {"a.OnDisable", "a.OnEnable"}},
      {"destroy is deferred to the end of the frame",
       [](EngineTest& t) {
         Destroy(t.Find("a"));
         t.events.emplace_back("after Destroy call");
       },
       {"after Destroy call", "a.OnDisable", "a.OnDestroy"}},
      {"child made under an inactive parent wakes with it",
       [](EngineTest& t) {
         GameObject* a = t.Find("a");
         a->SetActive(false);
         t.Make("b", a);
         t.events.emplace_back("made b");
         a->SetActive(true);
       },
       {"a.OnDisable", "made b", "b.Awake", "a.OnEnable", "b.OnEnable"}},
      {"destroying a parent takes its children",
       [](EngineTest& t) {
         t.Make("b", t.Find("a"));
         Destroy(t.Find("a"));
       },
       {"b.Awake", "b.OnEnable", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Make("a");
    Step();
    Take();
    c.act(*this);
    Step();
    Events seen = Take();
    std::erase_if(seen, [](const std::string& e) { return e.ends_with(".Start"); });
    EXPECT_EQ(seen, c.expected);
    for (GameObject* o : engine.activeScene()->GetRootGameObjects()) DestroyImmediate(o);
    Take();
  }
}

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstUpdateAndNotWhileDisabled) {
  Recorder* r = Make("a");
  r->logUpdates = true;
  EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Events{"a.Start", "a.Update"}));
  r->set_enabled(false);
  Step();
  r->set_enabled(true);
  Step();
  EXPECT_EQ(Take(), (Events{"a.OnDisable", "a.OnEnable", "a.Update"}));

  // A component disabled before its first frame starts only once it is enabled.
  Recorder* late = Make("b");
  late->set_enabled(false);
  Step(2);
  EXPECT_FALSE(late->started());
  late->set_enabled(true);
  Step();
  EXPECT_TRUE(late->started());
  EXPECT_EQ(late->updates, 1);
}

TEST_F(EngineTest, RefTurnsFalseOnlyAfterTheObjectIsReallyDestroyed) {
  Recorder* r = Make("a");
  Ref<GameObject> object(&r->gameObject());
  Ref<Recorder> component(r);
  Destroy(&r->gameObject());
  EXPECT_TRUE(object);  // still there until the end of the frame
  EXPECT_TRUE(object->destroyPending());
  Step();
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyFollowsScaledTime) {
  Recorder* r = Make("a");
  Ref<Recorder> ref(r);
  Destroy(&r->gameObject(), 0.5f);
  Step(14);  // 0.467 s
  EXPECT_TRUE(ref);
  Time::set_timeScale(0.0f);
  Step(30);
  EXPECT_TRUE(ref);
  Time::set_timeScale(1.0f);
  Step(2);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, ObjectsMadeOrDestroyedDuringUpdateAreSafe) {
  class Spawner : public Component {
   public:
    void Update() override {
      if (Time::frameCount() == 2) {
        for (int i = 0; i < 50; ++i) GameObject::Create("spawned")->AddComponent<Recorder>();
        Destroy(&gameObject());
      }
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  for (int i = 0; i < 10; ++i) Make("r" + std::to_string(i));
  Step(4);
  int spawned = 0;
  for (auto* o : engine.activeScene()->GetRootGameObjects()) {
    if (o->name() == "spawned") {
      ++spawned;
      EXPECT_EQ(o->GetComponent<Recorder>()->updates, 2);  // joined the frame after
    }
  }
  EXPECT_EQ(spawned, 50);
  EXPECT_EQ(GameObject::Find("spawner"), nullptr);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  Recorder* r = Make("a");
  Step();  // Start
  r->fixedUpdates = 0;
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 30.0f);  // 1 s
  EXPECT_EQ(r->fixedUpdates, 50);
  Time::set_timeScale(0.0f);
  Step(30);
  EXPECT_EQ(r->fixedUpdates, 50);
  EXPECT_EQ(r->updates, 61);  // Update goes on while paused
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 30.0f, 1e-6);
}

TEST_F(EngineTest, TransformsKeepWorldPlacementAcrossParenting) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  parent->transform().set_position({10, 0, 0});
  parent->transform().set_eulerAngles({0, 0, 90});
  child->transform().set_position({10, 5, 0});
  child->transform().SetParent(&parent->transform(), true);
  EXPECT_NEAR(glm::distance(child->transform().position(), Vector3(10, 5, 0)), 0.0f, 1e-4);
  EXPECT_NEAR(child->transform().localPosition().x, 5.0f, 1e-4);  // parent's x axis points up
  parent->transform().set_position({0, 0, 0});
  EXPECT_NEAR(glm::distance(child->transform().position(), Vector3(0, 5, 0)), 0.0f, 1e-4);
  EXPECT_EQ(parent->transform().Find("child"), &child->transform());
  // No cycles: a parent cannot become its child's child.
  parent->transform().SetParent(&child->transform());
  EXPECT_EQ(parent->transform().parent(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Routines

class RoutineHost : public Component {
 public:
  std::vector<std::string> log;
  Routine Seconds(float s, std::string label) {
    co_await WaitForSeconds{s};
    log.push_back(label);
  }
  Routine Realtime(float s, std::string label) {
    co_await WaitForSecondsRealtime{s};
    log.push_back(label);
  }
  Routine Frames() {
    log.emplace_back("f0");
    co_await NextFrame{};
    log.emplace_back("f1");
    co_await NextFrame{};
    log.emplace_back("f2");
  }
  Routine Inner() {
    log.emplace_back("inner start");
    co_await NextFrame{};
    log.emplace_back("inner end");
  }
  Routine Outer() {
    log.emplace_back("outer start");
    co_await Inner();
    log.emplace_back("outer end");
  }
  Routine Forever() {
    while (true) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  int ticks = 0;
};

TEST_F(EngineTest, RoutinesWaitOnScaledOrRealTime) {
  auto* host = GameObject::Create("host")->AddComponent<RoutineHost>();
  host->StartCoroutine(host->Seconds(0.5f, "scaled"));
  host->StartCoroutine(host->Realtime(0.5f, "real"));
  Time::set_timeScale(0.0f);
  Step(20);  // 0.67 s of real time, none of scaled time
  EXPECT_EQ(host->log, (std::vector<std::string>{"real"}));
  Time::set_timeScale(1.0f);
  Step(14);
  EXPECT_EQ(host->log.size(), 1u);
  Step(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(EngineTest, RoutinesStepByFrameAndNest) {
  auto* host = GameObject::Create("host")->AddComponent<RoutineHost>();
  host->StartCoroutine(host->Frames());
  EXPECT_EQ(host->log, (std::vector<std::string>{"f0"}));  // first step runs at once
  Step();
  Step();
  EXPECT_EQ(host->log, (std::vector<std::string>{"f0", "f1", "f2"}));
  host->log.clear();
  host->StartCoroutine(host->Outer());
  EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner start"}));
  Step();
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(EngineTest, RoutinesEndWithTheirComponentOrObjectOrHandle) {
  auto* host = GameObject::Create("host")->AddComponent<RoutineHost>();
  Coroutine handle = host->StartCoroutine(host->Forever());
  Step(3);
  EXPECT_EQ(host->ticks, 4);
  host->StopCoroutine(handle);
  Step(3);
  EXPECT_EQ(host->ticks, 4);

  host->StartCoroutine(host->Forever());
  host->set_enabled(false);  // disabling the component alone keeps routines going
  Step();
  EXPECT_EQ(host->ticks, 6);
  host->gameObject().SetActive(false);
  Step(3);
  EXPECT_EQ(host->ticks, 6);
  EXPECT_EQ(engine.runningRoutines(), 0u);

  host->gameObject().SetActive(true);
  host->set_enabled(true);
  host->StartCoroutine(host->Forever());
  Destroy(&host->gameObject());
  Step(3);
  EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(EngineTest, RoutineOnAnInactiveObjectIsNotStarted) {
  LogCapture capture;
  auto* host = GameObject::Create("host")->AddComponent<RoutineHost>();
  host->gameObject().SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(host->Forever()));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(EngineTest, SurvivorsStayWhenAnotherSceneReplacesTheLoadedOnes) {
  engine.RegisterScene("One", [&](Scene& s) { GameObject::Create("in one", s); });
  engine.RegisterScene("Two", [&](Scene& s) {
    GameObject::Create("in two", s)->AddComponent<Recorder>()->label = "two";
  });
  auto op = SceneManager::LoadSceneAsync("One");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone());
  Step();
  EXPECT_TRUE(op->isDone());
  Recorder* keeper = Make("keeper");
  DontDestroyOnLoad(&keeper->gameObject());
  Step();
  bool completed = false;
  auto two = SceneManager::LoadSceneAsync("Two");
  two->OnCompleted([&](AsyncOperation& o) {
    completed = true;
    EXPECT_FALSE(o.failed());
    EXPECT_NE(GameObject::Find("in two"), nullptr);  // woken before the completion runs
  });
  Take();
  Step();
  EXPECT_TRUE(completed);
  EXPECT_EQ(Take(), (Events{"in two.Awake", "in two.OnEnable"}));
  EXPECT_EQ(GameObject::Find("in one"), nullptr);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(EngineTest, LoadingAnUnknownSceneIsRefusedAtTheStart) {
  LogCapture capture;
  EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
  EXPECT_EQ(SceneManager::LoadSceneAsync("../scenes/Start"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "NoSuchScene"));
}

TEST_F(EngineTest, SceneLoadsAreLoggedWithTheirNames) {
  LogCapture capture;
  engine.RegisterScene("Logged", [](Scene&) {});
  SceneManager::LoadSceneAsync("Logged");
  Step();
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Loading scene 'Logged'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Scene 'Logged' loaded"));
}

}  // namespace
}  // namespace zg::engine
