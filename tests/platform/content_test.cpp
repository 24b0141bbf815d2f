// Records as JSON, scene and template files, and Instantiate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace zg::engine {
namespace {

enum class Mood { Calm = 0, Angry = 7 };

struct Inner {
  int count = 3;
  std::string label = "x";
  template <class F>
  static void Reflect(F& f) {
    f.Field("count", &Inner::count);
    f.Field("label", &Inner::label);
  }
};

struct Record {
  std::string zeta = "first";
  int alpha = 5;
  float ratio = 0.1f;
  bool flag = true;
  Mood mood = Mood::Angry;
  Vector3 where{1, 2, 3};
  std::vector<Inner> items;
  std::vector<int> numbers;
  template <class F>
  static void Reflect(F& f) {
    f.Field("zeta", &Record::zeta);
    f.Field("alpha", &Record::alpha);
    f.Field("ratio", &Record::ratio);
    f.Field("flag", &Record::flag);
    f.Field("mood", &Record::mood);
    f.Field("where", &Record::where);
    f.Field("items", &Record::items);
    f.Field("numbers", &Record::numbers);
  }
};

TEST(JsonRecord, WritesCompactWithKeysInDeclarationOrder) {
  Record r;
  r.items = {Inner{}, Inner{9, "y"}};
  r.numbers = {1, 2};
  EXPECT_EQ(JsonRecord::ToJson(r),
            R"({"zeta":"first","alpha":5,"ratio":0.1,"flag":true,"mood":7,)"
            R"("where":{"x":1.0,"y":2.0,"z":3.0},"items":[{"count":3,"label":"x"},)"
            R"({"count":9,"label":"y"}],"numbers":[1,2]})");
}

TEST(JsonRecord, MissingKeysGiveZeroValuesAndUnknownKeysAreIgnored) {
  Record r;
  ASSERT_TRUE(JsonRecord::FromJson(R"({"alpha":12,"surprise":[1,2],"items":[{"label":"z"}]})", r));
  EXPECT_EQ(r.alpha, 12);
  EXPECT_EQ(r.zeta, "");
  EXPECT_EQ(r.ratio, 0.0f);
  EXPECT_FALSE(r.flag);
  EXPECT_EQ(r.mood, Mood::Calm);
  EXPECT_EQ(r.where, Vector3(0.0f));
  ASSERT_EQ(r.items.size(), 1u);
  EXPECT_EQ(r.items[0].count, 0);
  EXPECT_EQ(r.items[0].label, "z");
}

TEST(JsonRecord, BadInputLeavesTheRecordAsItWas) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{not json", "not valid JSON"},
      {R"({"alpha":"five"})", "field 'alpha': expected a whole number"},
      {R"({"items":[{"count":1},{"count":true}]})", "item 1"},
      {R"([1,2])", "expected an object"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    Record r;
    r.alpha = 42;
    std::string error;
    EXPECT_FALSE(JsonRecord::FromJson(text, r, &error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
    EXPECT_EQ(r.alpha, 42);
  }
}

// ---------------------------------------------------------------------------------------------

class Follower : public Component {
 public:
  float speed = 1.5f;
  Ref<GameObject> target;
  Ref<Follower> buddy;
  TemplateRef spawn;
  std::vector<int> path;
  int pings = 0;
  void Ping() { ++pings; }
  void Add(int n) { pings += n; }
  template <class F>
  static void Reflect(F& f) {
    f.Field("speed", &Follower::speed);
    f.Field("target", &Follower::target);
    f.Field("buddy", &Follower::buddy);
    f.Field("spawn", &Follower::spawn);
    f.Field("path", &Follower::path);
    f.Method("Ping", &Follower::Ping);
    f.Method("Add", &Follower::Add);
  }
};
ZG_REGISTER_COMPONENT(Follower);

// A field whose reader takes its value without looking at its kind, as one that missed a check
// would: the library throws a type error on a text.
struct CarelessCount {
  int value = 0;
};
}  // namespace
template <>
struct JsonCodec<CarelessCount> {
  static void Write(const CarelessCount& v, Json& out, const ReadOptions&) { out = v.value; }
  static bool Read(const Json& in, CarelessCount& v, const ReadOptions&, std::string&) {
    v.value = in.get<int>();
    return true;
  }
};
namespace {
class Careless : public Component {
 public:
  CarelessCount count;
  template <class F>
  static void Reflect(F& f) {
    f.Field("count", &Careless::count);
  }
};
ZG_REGISTER_COMPONENT(Careless);

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("zg-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    previousRoot = Assets::Root();
    Assets::SetRoot(dir);
  }
  void TearDown() override {
    Assets::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(dir / relative) << text;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 30.0f);
  }

  std::filesystem::path dir;
  std::filesystem::path previousRoot;
  Engine engine;
};

TEST_F(ContentTest, SceneFileBuildsObjectsWithReferencesAndHierarchy) {
  Write("templates/Crate.json", R"({"objects":[{"name":"Crate","components":[
      {"type":"Follower","fields":{"speed":9}}]}]})");
  Write("scenes/Course.json", R"({"objects":[
      {"id":1,"name":"Leader","tag":"Player","layer":9,"position":{"x":2,"y":3},
       "components":[{"type":"Follower","id":2,"fields":{"target":3,"buddy":4,"spawn":"Crate","path":[1,2]}}]},
      {"id":3,"name":"Child","parent":1,"position":{"x":1},"rotation":{"z":90},"active":false},
      {"id":4,"name":"Other","components":[{"type":"Follower","fields":{"buddy":1}}]},
      {"name":"Box","template":"Crate","comment":"a note for the reader","position":{"x":-4},
       "components":[{"type":"Follower","fields":{"speed":2}}]}
  ]})");
  auto op = SceneManager::LoadSceneAsync("Course");
  ASSERT_TRUE(op);
  Step();
  ASSERT_FALSE(op->failed());
  GameObject* leader = GameObject::Find("Leader");
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->tag(), "Player");
  EXPECT_EQ(leader->layer(), 9);
  auto* f = leader->GetComponent<Follower>();
  EXPECT_FLOAT_EQ(f->speed, 1.5f);  // not set in the file: keeps its default
  ASSERT_TRUE(f->target);
  EXPECT_EQ(f->target->name(), "Child");
  EXPECT_FALSE(f->target->activeSelf());
  EXPECT_NEAR(f->target->transform().position().x, 3.0f, 1e-5);
  ASSERT_TRUE(f->buddy);
  EXPECT_EQ(f->buddy->gameObject().name(), "Other");
  EXPECT_EQ(f->buddy->buddy.get(), f);  // an object id resolves to its component
  EXPECT_EQ(f->path, (std::vector<int>{1, 2}));
  GameObject* box = GameObject::Find("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->GetComponent<Follower>()->speed, 2.0f);  // overrides the template's 9
  EXPECT_EQ(box->GetComponents<Follower>().size(), 1u);
  EXPECT_FLOAT_EQ(box->transform().position().x, -4.0f);
}

TEST_F(ContentTest, ReferencesReachInsideTemplateInstancesOfTheSameFile) {
  Write("templates/Pair.json", R"({"objects":[
      {"id":1,"name":"Pair"},
      {"id":2,"name":"Part","parent":1,"components":[{"type":"Follower","id":3}]}]})");
  Write("templates/Kit.json", R"({"objects":[
      {"id":1,"name":"Kit"},
      {"id":5,"name":"Inner Pair","parent":1,"template":"Pair"}]})");
  Write("scenes/Course.json", R"({"objects":[
      {"id":1,"name":"Left","template":"Pair"},
      {"id":2,"name":"Right","template":"Pair"},
      {"id":3,"name":"Kit","template":"Kit"},
      {"id":4,"name":"Leader","components":[{"type":"Follower","fields":{
        "target":{"in":2,"id":2},"buddy":{"in":[3,5],"id":3}}}]},
      {"name":"Hat","parent":{"in":1,"id":2}}
  ]})");
  auto op = SceneManager::LoadSceneAsync("Course");
  ASSERT_TRUE(op);
  Step();
  ASSERT_FALSE(op->failed());
  auto* leader = GameObject::Find("Leader")->GetComponent<Follower>();
  ASSERT_TRUE(leader->target);
  EXPECT_EQ(leader->target->name(), "Part");
  EXPECT_EQ(leader->target->transform().parent(), &GameObject::Find("Right")->transform());
  ASSERT_TRUE(leader->buddy);
  EXPECT_EQ(leader->buddy->transform().parent()->gameObject().name(), "Inner Pair");
  EXPECT_EQ(GameObject::Find("Hat")->transform().parent()->parent(),
            &GameObject::Find("Left")->transform());

  const std::vector<std::pair<const char*, const char*>> bad = {
      {R"({"in":9,"id":2})", "no template instance with id 9 in this file"},
      {R"({"in":[1,7],"id":3})", "no template instance with id 7 inside instance 1"},
      {R"({"in":1,"id":8})", "no object or component with id 8 inside template instance 1"},
      {R"({"in":"one","id":2})", "expected {\"in\""},
  };
  for (const auto& [ref, message] : bad) {
    SCOPED_TRACE(ref);
    Write("scenes/Broken.json", std::string(R"({"objects":[{"id":1,"template":"Pair"},
        {"name":"Dog","components":[{"type":"Follower","fields":{"target":)") +
                                    ref + "}}]}]}");
    LogCapture capture;
    auto broken = SceneManager::LoadSceneAsync("Broken");
    ASSERT_TRUE(broken);
    Step();
    EXPECT_TRUE(broken->failed());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, message)) << "missing: " << message;
  }
}

TEST_F(ContentTest, MalformedSceneFilesNameFileObjectAndFieldAndLoadNothing) {
  struct Case {
    const char* text;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {R"({"objects":[{"name":"A",}]})", {"Broken.json", "line 1", "not valid JSON"}},
      // A number no double holds is damage of the file like any other, never an abort.
      {"{\"objects\":[{\"name\":\"A\",\n\"position\":{\"x\":1e400}}]}",
       {"Broken.json", "line 2, column 22", "a number too large"}},
      // So is a value a reader takes without checking its kind: the library's type error.
      {R"({"objects":[{"name":"Dog","components":[{"type":"Careless","fields":{"count":"many"}}]}]})",
       {"Broken.json", "a value the reader could not take", "type must be number"}},
      {R"({"things":[]})", {"expected an object with a list \"objects\""}},
      {R"({"objects":[{"name":"Dog","components":[{"type":"Follower","fields":{"speed":"fast"}}]}]})",
       {"Broken.json", "object 'Dog'", "component 'Follower'", "field 'speed'",
        "expected a number"}},
      {R"({"objects":[{"name":"Dog","components":[{"type":"Follower","fields":{"sped":1}}]}]})",
       {"object 'Dog'", "field 'sped': no such field"}},
      {R"({"objects":[{"name":"Dog","components":[{"type":"Flyer"}]}]})",
       {"object 'Dog'", "component 'Flyer': unknown component type"}},
      {R"({"objects":[{"id":1,"name":"Dog","components":[{"type":"Follower","fields":{"target":77}}]}]})",
       {"object 'Dog' (id 1)", "field 'target'", "no object or component with id 77"}},
      {R"({"objects":[{"id":1,"name":"A"},{"id":1,"name":"B"}]})", {"object 'B'", "used twice"}},
      {R"({"objects":[{"id":0,"name":"A"}]})",
       {"object 'A' (id 0): field 'id': expected a whole number other than 0"}},
      {R"({"objects":[{"id":1,"name":"A","components":[{"type":"Follower","id":1}]}]})",
       {"object 'A' (id 1): component 'Follower': field 'id': id 1 is used twice"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Follower","id":"x"}]}]})",
       {"object 'A': component 'Follower': field 'id': expected a whole number other than 0"}},
      {R"({"objects":[{"name":"A","layer":40}]})", {"object 'A'", "field 'layer'"}},
      {R"({"objects":[{"name":"A","template":"Missing"}]})",
       {"no object template named 'Missing'"}},
      {R"({"objects":[{"name":"A","components":[{"type":"Follower","fields":{"spawn":"Nope"}}]}]})",
       {"field 'spawn'", "no object template named 'Nope'"}},
      // A template in its own chain of instances was built again in every copy (three copies of
      // itself: 3^16 objects before the depth limit stopped it).
      {R"({"objects":[{"name":"A","template":"Ping"}]})",
       {"Pong.json: object 'Back'", "object template 'Ping' contains itself (Ping > Pong > Ping)"}},
      {R"({"objects":[{"name":"A","template":"Itself"}]})",
       {"Itself.json: object 'Right'", "'Itself' contains itself (Itself > Itself)"}},
  };
  Write("templates/Ping.json", R"({"objects":[{"id":1,"name":"Ping"},
      {"id":2,"name":"Over","parent":1,"template":"Pong"}]})");
  Write("templates/Pong.json", R"({"objects":[{"id":1,"name":"Pong"},
      {"id":2,"name":"Back","parent":1,"template":"Ping"}]})");
  Write("templates/Itself.json", R"({"objects":[{"id":1,"name":"Root"},
      {"id":2,"name":"Left","parent":1,"template":"Itself"},
      {"id":3,"name":"Right","parent":1,"template":"Itself"}]})");
  engine.RegisterScene("Safe", [](Scene& s) { GameObject::Create("safe", s); });
  SceneManager::LoadSceneAsync("Safe");
  Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Write("scenes/Broken.json", c.text);
    LogCapture capture;
    auto op = SceneManager::LoadSceneAsync("Broken");
    ASSERT_TRUE(op);
    Step();
    EXPECT_TRUE(op->failed());
    for (const auto& m : c.messages) {
      EXPECT_TRUE(capture.Contains(LogLevel::Error, m)) << "missing: " << m;
    }
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Safe");  // the old scene stays
    EXPECT_NE(GameObject::Find("safe"), nullptr);
    EXPECT_EQ(GameObject::Find("Dog"), nullptr);
  }
}

TEST_F(ContentTest, InstantiatedTemplateKeepsItsInnerReferences) {
  Write("templates/Pair.json", R"({"objects":[
      {"id":1,"name":"Pair","components":[{"type":"Follower","fields":{"target":2}}]},
      {"id":2,"name":"Part","parent":1,"position":{"y":1}}]})");
  GameObject* a = Instantiate(TemplateRef{"Pair"}, Vector3{5, 0, 0}, IdentityRotation());
  GameObject* b = Instantiate(TemplateRef{"Pair"}, Vector3{-5, 0, 0}, IdentityRotation());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  auto* fa = a->GetComponent<Follower>();
  auto* fb = b->GetComponent<Follower>();
  ASSERT_TRUE(fa->target);
  EXPECT_EQ(fa->target->transform().parent(), &a->transform());
  EXPECT_NE(fa->target.get(), fb->target.get());
  EXPECT_NEAR(glm::distance(fb->target->transform().position(), Vector3(-5, 1, 0)), 0.0f, 1e-5);
  EXPECT_TRUE(fa->awoken());
}

TEST_F(ContentTest, CopyOfALiveObjectMapsInnerReferencesAndKeepsOuterOnes) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* root = GameObject::Create("root");
  GameObject* part = GameObject::Create("part");
  part->transform().SetParent(&root->transform());
  auto* f = root->AddComponent<Follower>();
  f->target = part;
  f->buddy = outside->AddComponent<Follower>();
  f->speed = 4.0f;
  GameObject* copy = Instantiate(*root, Vector3{0, 10, 0}, IdentityRotation());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "root(Clone)");
  auto* cf = copy->GetComponent<Follower>();
  EXPECT_FLOAT_EQ(cf->speed, 4.0f);
  ASSERT_TRUE(cf->target);
  EXPECT_NE(cf->target.get(), part);
  EXPECT_EQ(cf->target->transform().parent(), &copy->transform());
  EXPECT_EQ(cf->buddy.get(), f->buddy.get());
}

TEST_F(ContentTest, OperationsAreCalledByName) {
  auto* f = GameObject::Create("x")->AddComponent<Follower>();
  EXPECT_TRUE(ComponentRegistry::Call(*f, "Ping"));
  EXPECT_TRUE(ComponentRegistry::Call(*f, "Add", Json(5)));
  EXPECT_FALSE(ComponentRegistry::Call(*f, "Nothing"));
  EXPECT_EQ(f->pings, 6);
}

// ---------------------------------------------------------------------------------------------
// Interface handles: a component held through an interface it implements.

class IPinger {
 public:
  virtual ~IPinger() = default;
  virtual void Ping() = 0;
};

class Pinger : public Component, public IPinger {
 public:
  int pings = 0;
  void Ping() override { ++pings; }
  template <class F>
  static void Reflect(F& /*f*/) {}
};
ZG_REGISTER_COMPONENT(Pinger);

class Caller : public Component {
 public:
  InterfaceRef<IPinger> pinger;
  template <class F>
  static void Reflect(F& f) {
    f.Field("pinger", &Caller::pinger);
  }
};
ZG_REGISTER_COMPONENT(Caller);

TEST_F(ContentTest, InterfaceHandlesTakeOnlyComponentsThatImplementTheInterface) {
  // A component id, or an object id (its first component with the interface, after others).
  Write("scenes/Calls.json", R"({"objects":[
      {"id":1,"name":"ByComponent","components":[{"type":"Caller","fields":{"pinger":3}}]},
      {"id":2,"name":"Bell","components":[{"type":"Follower"},{"type":"Pinger","id":3}]},
      {"id":4,"name":"ByObject","components":[{"type":"Caller","fields":{"pinger":2}}]}
  ]})");
  auto op = SceneManager::LoadSceneAsync("Calls");
  Step();
  ASSERT_FALSE(op->failed());
  auto* bell = GameObject::Find("Bell")->GetComponent<Pinger>();
  for (const char* name : {"ByComponent", "ByObject"}) {
    SCOPED_TRACE(name);
    auto& handle = GameObject::Find(name)->GetComponent<Caller>()->pinger;
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle.component(), bell);
    handle->Ping();
  }
  EXPECT_EQ(bell->pings, 2);

  // A component of another kind is a load error naming the field.
  Write("scenes/Wrong.json", R"({"objects":[
      {"id":1,"name":"Caller","components":[{"type":"Caller","fields":{"pinger":2}}]},
      {"id":2,"name":"Mute","components":[{"type":"Follower"}]}]})");
  LogCapture capture;
  auto wrong = SceneManager::LoadSceneAsync("Wrong");
  Step();
  EXPECT_TRUE(wrong->failed());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "field 'pinger'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "not of the expected kind"));

  // The handle turns false once its component is destroyed.
  auto& handle = GameObject::Find("ByComponent")->GetComponent<Caller>()->pinger;
  Destroy(bell);
  Step();
  EXPECT_FALSE(handle);
  EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
}  // namespace zg::engine
