// The engine's invariants: handle conversions (upward implicit, everything else through the
// checked RefCast) and the ZG_ASSERT checks that stop the program when engine code breaks them.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/base/assert.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace zg::engine {
namespace {

class Walker : public Component {};
class Digger : public Component {};
class IBarker {
 public:
  virtual ~IBarker() = default;
  virtual void Bark() = 0;
};
class Barker : public Component, public IBarker {
 public:
  void Bark() override {}
};

// A handle converts on its own only towards a base type; a sibling or a derived type needs
// RefCast.
static_assert(std::is_convertible_v<Ref<Walker>, Ref<Component>>);
static_assert(std::is_convertible_v<Ref<Walker>, Ref<Object>>);
static_assert(!std::is_convertible_v<Ref<Component>, Ref<Walker>>);
static_assert(!std::is_convertible_v<Ref<Walker>, Ref<Digger>>);
static_assert(!std::is_constructible_v<Ref<Walker>, Ref<Digger>>);

TEST(RefConversion, UpwardKeepsTheObjectAndRefCastChecksTheType) {
  Engine engine;
  GameObject* go = GameObject::Create("dog");
  Walker* walker = go->AddComponent<Walker>();
  Ref<Component> asComponent = Ref<Walker>(walker);  // implicit, upward
  ASSERT_TRUE(asComponent);
  EXPECT_EQ(asComponent.get(), walker);

  struct Case {
    const char* name;
    Ref<Component> from;
    bool walker;  // expected to come back full from RefCast<Walker>
    bool digger;  // expected to come back full from RefCast<Digger>
  };
  const std::vector<Case> cases = {
      {"a walker", asComponent, true, false},
      {"the transform", Ref<Component>(&go->transform()), false, false},
      {"an empty handle", Ref<Component>(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ref<Walker> w = RefCast<Walker>(c.from);
    const Ref<Digger> d = RefCast<Digger>(c.from);
    EXPECT_EQ(static_cast<bool>(w), c.walker);
    EXPECT_EQ(static_cast<bool>(d), c.digger);
    if (c.walker) {
      EXPECT_EQ(w.get(), c.from.get());
    }
  }

  // Every handle to the object, converted or cast, turns false with it.
  const Ref<Walker> cast = RefCast<Walker>(asComponent);
  DestroyImmediate(walker);
  EXPECT_FALSE(asComponent);
  EXPECT_FALSE(cast);
  EXPECT_FALSE(RefCast<Walker>(asComponent)) << "a dead handle casts to an empty one";
}

// Each case breaks one invariant inside a fresh engine; the check must log its line and abort.
// The test run keeps the console quiet, so each case turns it back on for the death message.
TEST(InvariantsDeathTest, BrokenInvariantsAbortWithTheirMessage) {
  if (!ZG_ASSERTIONS) GTEST_SKIP() << "checks are compiled out in Release";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    void (*breakIt)();
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a dead handle dereferenced",
       [] {
         Engine engine;
         GameObject* go = GameObject::Create("dog");
         const Ref<Walker> ref(go->AddComponent<Walker>());
         DestroyImmediate(go);
         (void)ref->enabled();
       },
       "a dead or empty Ref dereferenced"},
      {"a dead interface handle dereferenced",
       [] {
         Engine engine;
         GameObject* go = GameObject::Create("dog");
         const InterfaceRef<IBarker> barker(go->AddComponent<Barker>());
         DestroyImmediate(go);
         barker->Bark();
       },
       "a dead or empty InterfaceRef dereferenced"},
      {"an empty handle dereferenced",
       [] {
         const Ref<GameObject> ref;
         (void)(*ref).name();
       },
       "a dead or empty Ref dereferenced"},
      {"a frame run from another thread",
       [] {
         Engine engine;
         std::thread([&engine] { engine.Frame(0.02f); }).join();
       },
       "the engine's frame runs on the engine's thread only"},
      {"an object made on another thread",
       [] {
         Engine engine;
         std::thread([] { GameObject::Create("stray"); }).join();
       },
       "objects and components are made on the engine's thread only"},
      {"a scene load started from another thread",
       [] {
         Engine engine;
         std::thread([&engine] { engine.LoadSceneAsync("Nowhere", LoadSceneMode::Single); }).join();
       },
       "scenes are loaded from the engine's thread only"},
      {"a second transform",
       [] {
         Engine engine;
         GameObject::Create("dog")->AddComponent<Transform>();
       },
       "a second Transform added to an object"},
      {"one component on two objects",
       [] {
         Engine engine;
         Walker* walker = GameObject::Create("dog")->AddComponent<Walker>();
         GameObject::Create("cat")->AddComponent(std::unique_ptr<Component>(walker));
       },
       "a component added to a second object"},
      {"a component entered twice in the behaviour list",
       [] {
         Engine engine;
         Walker* walker = GameObject::Create("dog")->AddComponent<Walker>();
         engine.ComponentAttached(*walker, false);
       },
       "a component attached to the engine twice"},
      {"engine code with no engine", [] { (void)Time::frameCount(); },
       "engine code used before the engine exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          Log::SetConsole(true);
          c.breakIt();
        },
        std::string("\\[error\\] Assertion failed: .*\\(") + c.message + "\\) at .*:[0-9]+");
  }
}

}  // namespace
}  // namespace zg::engine
