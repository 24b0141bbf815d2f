// Animation: controllers (parameters, transitions), clips (curves by path, events), time modes,
// and the panels' shared fade.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animation_color.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace zg::engine {
namespace {

// Receives animation events and animated colour, and notes the frame of each call.
class AnimationProbe : public Component, public IColorTarget {
 public:
  struct Call {
    std::string what;
    std::int64_t frame;
    int argument;
  };
  std::vector<Call> calls;
  Color color{1, 1, 1, 1};

  void Note(const char* what, int argument = 0) {
    calls.push_back({what, Time::frameCount(), argument});
  }
  void Hit(int value) { Note("Hit", value); }
  void End() { Note("End"); }
  void FadeInComplete() { Note("FadeInComplete"); }
  void FadeOutComplete() { Note("FadeOutComplete"); }
  void FadeInCompleted() { Note("FadeInCompleted"); }
  void FadeOutCompleted() { Note("FadeOutCompleted"); }
  void FadeInCompleteEvent() { Note("FadeInCompleteEvent"); }
  void FadeOutCompleteEvent() { Note("FadeOutCompleteEvent"); }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& c : calls) n += c.what == what ? 1 : 0;
    return n;
  }
  void SetAnimatedColor(Color c) override { color = c; }
  Color GetAnimatedColor() const override { return color; }

  template <class F>
  static void Reflect(F& f) {
    f.Method("Hit", &AnimationProbe::Hit);
    f.Method("End", &AnimationProbe::End);
    f.Method("FadeInComplete", &AnimationProbe::FadeInComplete);
    f.Method("FadeOutComplete", &AnimationProbe::FadeOutComplete);
    f.Method("FadeInCompleted", &AnimationProbe::FadeInCompleted);
    f.Method("FadeOutCompleted", &AnimationProbe::FadeOutCompleted);
    f.Method("FadeInCompleteEvent", &AnimationProbe::FadeInCompleteEvent);
    f.Method("FadeOutCompleteEvent", &AnimationProbe::FadeOutCompleteEvent);
  }
};
ZG_REGISTER_COMPONENT_AS(AnimationProbe, "TestAnimationProbe");

class AnimationTest : public ::testing::Test {
 public:
  void Step(int frames = 1, float dt = 1.0f / 30.0f) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
  Animator* Make(const std::string& controllerJson, AnimationProbe** probe = nullptr) {
    return Make(AnimatorController::FromJson("Test", Json::parse(controllerJson), "<test>"), probe);
  }
  Animator* Make(AnimatorControllerPtr controller, AnimationProbe** probe = nullptr) {
    GameObject* go = GameObject::Create("Panel");
    auto* p = go->AddComponent<AnimationProbe>();
    if (probe != nullptr) *probe = p;
    auto* a = go->AddComponent<Animator>();
    a->controller = std::move(controller);
    return a;
  }
  std::string State(const Animator& a) const { return a.GetCurrentAnimatorStateInfo().name; }

  Engine engine;
};

// Two states and one transition A -> B under the given condition.
std::string TwoStates(const std::string& parameters, const std::string& condition) {
  return R"({"parameters": [)" + parameters + R"(],
    "states": [{"name": "A"}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [)" +
         condition + "]}]}";
}

TEST_F(AnimationTest, TransitionsFollowEachKindOfCondition) {
  struct Case {
    const char* name;
    std::string parameters;
    std::string condition;
    std::function<void(Animator&)> act;
    bool moves;
  };
  const std::string flag = R"({"name": "Flag", "type": "bool"})";
  const std::string on = R"({"name": "Flag", "type": "bool", "default": true})";
  const std::string speed = R"({"name": "Speed", "type": "float"})";
  const std::string count = R"({"name": "Count", "type": "int", "default": 2})";
  const std::string go = R"({"name": "Go", "type": "trigger"})";
  auto cond = [](const char* p, const char* mode, const char* threshold = nullptr) {
    return std::string(R"({"parameter": ")") + p + R"(", "mode": ")" + mode + "\"" +
           (threshold ? std::string(R"(, "threshold": )") + threshold : "") + "}";
  };
  const std::vector<Case> cases = {
      {"bool true", flag, cond("Flag", "true"), [](Animator& a) { a.SetBool("Flag", true); }, true},
      {"bool true, not set", flag, cond("Flag", "true"), [](Animator&) {}, false},
      {"bool false", on, cond("Flag", "false"), [](Animator& a) { a.SetBool("Flag", false); },
       true},
      {"bool by id", flag, cond("Flag", "true"),
       [](Animator& a) { a.SetBool(Animator::StringToHash("Flag"), true); }, true},
      {"float greater", speed, cond("Speed", "greater", "0.5"),
       [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
      {"float greater, equal is not", speed, cond("Speed", "greater", "0.5"),
       [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
      {"float less", speed, cond("Speed", "less", "-1"),
       [](Animator& a) { a.SetFloat("Speed", -2.0f); }, true},
      {"float equals", speed, cond("Speed", "equals", "0.25"),
       [](Animator& a) { a.SetFloat("Speed", 0.25f); }, true},
      {"int greater", count, cond("Count", "greater", "2"),
       [](Animator& a) { a.SetInteger("Count", 3); }, true},
      {"int less", count, cond("Count", "less", "2"), [](Animator& a) { a.SetInteger("Count", 1); },
       true},
      {"int equals", count, cond("Count", "equals", "5"),
       [](Animator& a) { a.SetInteger("Count", 5); }, true},
      {"int not equal", count, cond("Count", "notEqual", "2"),
       [](Animator& a) { a.SetInteger("Count", 4); }, true},
      {"int not equal, same value", count, cond("Count", "notEqual", "2"),
       [](Animator& a) { a.SetInteger(Animator::StringToHash("Count"), 2); }, false},
      {"trigger", go, cond("Go", "trigger"), [](Animator& a) { a.SetTrigger("Go"); }, true},
      {"trigger reset before it is seen", go, cond("Go", "trigger"),
       [](Animator& a) {
         a.SetTrigger("Go");
         a.ResetTrigger("Go");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    Animator* a = Make(TwoStates(c.parameters, c.condition));
    Step();
    ASSERT_EQ(State(*a), "A");
    c.act(*a);
    Step();
    EXPECT_EQ(State(*a), c.moves ? "B" : "A");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    DestroyImmediate(&a->gameObject());
  }
}

TEST_F(AnimationTest, TriggersAreUsedUpAndExitTimesAndAnyStateApply) {
  Animator* a = Make(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Hurt", "type": "bool"}],
    "clips": {"Short": {"length": 0.5}},
    "states": [{"name": "Idle"}, {"name": "Run", "clip": "Short"}, {"name": "Rest"},
               {"name": "Hit"}],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "trigger"}]},
      {"from": "Run", "to": "Rest", "exitTime": 1},
      {"from": "Rest", "to": "Idle", "conditions": [{"parameter": "Go", "mode": "trigger"}]},
      {"from": "AnyState", "to": "Hit", "conditions": [{"parameter": "Hurt", "mode": "true"}]}
    ]})");
  a->SetTrigger("Go");
  Step();
  EXPECT_EQ(State(*a), "Run");
  EXPECT_FALSE(a->GetBool("Go"));  // used up by the transition
  Step(14, 1.0f / 30.0f);          // 0.47 s of the 0.5 s clip
  EXPECT_EQ(State(*a), "Run");
  Step();
  EXPECT_EQ(State(*a), "Rest");
  Step(5);
  EXPECT_EQ(State(*a), "Rest");  // no trigger left over
  a->SetBool(Animator::StringToHash("Hurt"), true);
  Step();
  EXPECT_EQ(State(*a), "Hit");
  Step(3);
  EXPECT_EQ(State(*a), "Hit");  // any-state does not restart its own target
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 3.0f / 30.0f, 1e-4f);
  a->Play("Idle");
  EXPECT_EQ(State(*a), "Idle");
}

TEST_F(AnimationTest, EventsFireOnTheirFrameExactlyOnce) {
  // At 1/8 s a frame, the event at 0.5 s falls on frame 4 and the one at the end on frame 8.
  const std::string clip = R"({"states": [{"name": "S", "clip": {"length": 1, "loop": LOOP,
      "events": [{"time": 0.5, "function": "Hit", "argument": 7},
                 {"time": 1, "function": "End"}]}}]})";
  struct Case {
    const char* name;
    bool loop;
    AnimatorUpdateMode mode;
    float timeScale;
    std::vector<std::int64_t> hits;
    std::vector<std::int64_t> ends;
  };
  const std::vector<Case> cases = {
      {"once through", false, AnimatorUpdateMode::Normal, 1, {4}, {8}},
      {"looping: once per pass", true, AnimatorUpdateMode::Normal, 1, {4, 12, 20}, {8, 16, 24}},
      {"scaled time at time scale 0 stands still", false, AnimatorUpdateMode::Normal, 0, {}, {}},
      {"real time at time scale 0 goes on", false, AnimatorUpdateMode::UnscaledTime, 0, {4}, {8}},
      {"half time", false, AnimatorUpdateMode::Normal, 0.5f, {8}, {16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string json = clip;
    json.replace(json.find("LOOP"), 4, c.loop ? "true" : "false");
    AnimationProbe* probe = nullptr;
    Animator* a = Make(json, &probe);
    a->updateMode = c.mode;
    Time::set_timeScale(c.timeScale);
    const std::int64_t start = Time::frameCount();
    Step(26, 0.125f);
    std::vector<std::int64_t> hits, ends;
    for (const auto& call : probe->calls) {
      (call.what == "Hit" ? hits : ends).push_back(call.frame - start);
      if (call.what == "Hit") {
        EXPECT_EQ(call.argument, 7);
      }
    }
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(ends, c.ends);
    if (c.timeScale == 0 && c.mode == AnimatorUpdateMode::Normal) {
      EXPECT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    }
    Time::set_timeScale(1);
    DestroyImmediate(&a->gameObject());
  }
}

TEST_F(AnimationTest, CurvesMoveChildrenByPath) {
  GameObject* root = GameObject::Create("Dog");
  GameObject* body = GameObject::Create("Body");
  GameObject* tail = GameObject::Create("Tail");
  body->transform().SetParent(&root->transform(), false);
  tail->transform().SetParent(&body->transform(), false);
  tail->transform().set_localPosition({0, 1, 5});
  auto* tint = tail->AddComponent<AnimationProbe>();
  tint->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
  auto* a = root->AddComponent<Animator>();
  LogCapture log;
  a->controller = AnimatorController::FromJson("Wag", Json::parse(R"({"states": [{"name": "Wag",
      "clip": {"length": 1, "curves": [
        {"path": "Body/Tail", "property": "position.x", "keys": [[0, 0], [1, 2]]},
        {"path": "Body/Tail", "property": "scale.y", "keys": [[0, 1], [0.5, 3], [1, 1]]},
        {"path": "Body/Tail", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Body", "property": "active", "keys": [[0, 1], [0.7, 1], [0.75, 0]]},
        {"path": "Body/Nose", "property": "position.y", "keys": [[0, 0]]}]}}]})"),
                                               "<test>");
  Step(2, 0.25f);  // t = 0.5
  EXPECT_FLOAT_EQ(tail->transform().localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(tail->transform().localPosition().y, 1.0f);  // not animated: kept
  EXPECT_FLOAT_EQ(tail->transform().localPosition().z, 5.0f);
  EXPECT_FLOAT_EQ(tail->transform().localScale().y, 3.0f);
  EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
  EXPECT_FLOAT_EQ(tint->color.g, 0.4f);  // rgb untouched by an alpha curve
  EXPECT_TRUE(body->activeSelf());
  Step(1, 0.25f);  // t = 0.75
  EXPECT_FALSE(body->activeSelf());
  Step(2, 0.25f);  // past the end: the last keys hold
  EXPECT_FLOAT_EQ(tail->transform().localPosition().x, 2.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // the missing nose, once
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Body/Nose"));
}

TEST_F(AnimationTest, FadeCallsTheCompletionOperationOnceEachWayWhilePaused) {
  struct Case {
    const char* controller;
    const char* fadedIn;
    const char* fadedOut;
  };
  const std::vector<Case> cases = {
      {"Fade", "FadeInComplete", "FadeOutComplete"},
      {"FadeCompleted", "FadeInCompleted", "FadeOutCompleted"},
      {"FadeCompleteEvent", "FadeInCompleteEvent", "FadeOutCompleteEvent"},
      {"FadeOutOnly", "", "FadeOutComplete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controller);
    LogCapture log;
    AnimationProbe* probe = nullptr;
    Animator* a = Make(AnimatorController::Load(c.controller), &probe);
    Time::set_timeScale(0);  // dialogs open over a paused game
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hidden"));
    EXPECT_EQ(probe->color.a, 0.0f);
    a->SetBool("FadeIn", true);
    Step(30);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Shown"));
    EXPECT_EQ(probe->color.a, 1.0f);
    EXPECT_EQ(probe->calls.size(), *c.fadedIn ? 1u : 0u);
    if (*c.fadedIn) {
      EXPECT_EQ(probe->Count(c.fadedIn), 1);
    }
    a->SetBool("FadeIn", false);
    Step(30);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hidden"));
    EXPECT_EQ(probe->color.a, 0.0f);
    EXPECT_EQ(probe->Count(c.fadedOut), 1);
    EXPECT_EQ(probe->calls.size(), *c.fadedIn ? 2u : 1u);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    Time::set_timeScale(1);
    DestroyImmediate(&a->gameObject());
  }
}

TEST_F(AnimationTest, FadeShownAndHiddenInOneFrameStillCompletesTheHide) {
  AnimationProbe* probe = nullptr;
  Animator* a = Make(AnimatorController::Load("Fade"), &probe);
  Step();
  a->SetBool("FadeIn", true);  // close the curtain, and at once open it again
  a->SetBool("FadeIn", false);
  Step(30);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Hidden"));
  EXPECT_EQ(probe->Count("FadeOutComplete"), 1);
  EXPECT_EQ(probe->Count("FadeInComplete"), 0);
  EXPECT_EQ(probe->color.a, 0.0f);

  // A fade reversed halfway turns back from where it was.
  a->SetBool("FadeIn", true);
  Step(6);  // 0.2 s of 0.35 s
  const float reached = probe->color.a;
  a->SetBool("FadeIn", false);
  Step();
  EXPECT_NEAR(probe->color.a, reached, 0.15f);  // no jump back to fully shown
  const float turned = probe->color.a;
  Step();
  EXPECT_LT(probe->color.a, turned);
}

TEST_F(AnimationTest, ReactivatedObjectsStartAgainFromTheDefaultStateUnlessKept) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keepStateOnDisable" : "reset");
    AnimationProbe* probe = nullptr;
    Animator* a = Make(AnimatorController::Load("Fade"), &probe);
    a->keepStateOnDisable = keep;
    a->SetBool("FadeIn", true);
    Step(15);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Shown"));
    a->gameObject().SetActive(false);  // hidden without fading out; FadeIn stays true
    a->gameObject().SetActive(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName(keep ? "Shown" : "Hidden"));
    Step(15);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Shown"));
    EXPECT_EQ(probe->Count("FadeInComplete"), keep ? 1 : 2);
    DestroyImmediate(&a->gameObject());
  }
}

TEST_F(AnimationTest, EveryControllerOfTheGameLoadsWithoutErrors) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Assets::Root() / "animation")) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  ASSERT_FALSE(names.empty());
  AnimatorController::ClearCache();
  LogCapture log;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    auto controller = AnimatorController::Load(name);
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->empty());
  }
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimationTest, MalformedControllersLogTheFieldAndDoNothing) {
  struct Case {
    const char* json;
    const char* field;
  };
  const std::vector<Case> cases = {
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Shwon",
          "exitTime": 1}]})",
       "transitions[0].to"},
      {R"({"parameters": [{"name": "F", "type": "bool"}], "states": [{"name": "A"}],
          "transitions": [{"from": "A", "to": "A", "conditions": [
            {"parameter": "F", "mode": "greater", "threshold": 1}]}]})",
       "transitions[0].conditions[0].mode"},
      {R"({"states": [{"name": "A", "clip": "Nope"}]})", "states[0].clip"},
      {R"({"clips": {"C": {"curves": [{"property": "alpha", "keys": [[0, 1], [-1, 0]]}]}},
          "states": [{"name": "A", "clip": "C"}]})",
       "clips.C.curves[0].keys[1]"},
      {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "colour", "keys": [[0, 1]]}]}}]})",
       "states[0].clip.curves[0].property"},
      {R"({"parameters": [{"name": "F", "type": "boolean"}], "states": [{"name": "A"}]})",
       "parameters[0].type"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "transitions[0]"},
      {R"({"stats": [{"name": "A"}]})", "stats"},
      {R"({"base": "NoSuchController"})", "base"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    auto controller =
        AnimatorController::FromJson("Broken", Json::parse(c.json), "animation/Broken.json");
    EXPECT_TRUE(controller->empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "animation/Broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + c.field + "'"));
    Animator* a = Make(controller);
    a->SetBool("FadeIn", true);  // warned about, never a crash
    Step(3);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "");
    DestroyImmediate(&a->gameObject());
  }
}

TEST_F(AnimationTest, UnknownParametersAndStatesAreWarnedAboutOnce) {
  Animator* a = Make(AnimatorController::Load("Fade"));
  LogCapture log;
  a->SetBool("Fadein", true);
  a->SetBool("Fadein", true);
  a->SetFloat("FadeIn", 1.0f);  // the wrong type
  a->Play("Gone");
  EXPECT_FALSE(a->GetBool("FadeIn"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Fadein'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Gone'"));
}

}  // namespace
}  // namespace zg::engine
