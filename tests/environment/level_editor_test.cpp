// The level editor: snapping, placing and deleting with the mouse through real frames and
// physics, the two layout texts and their reading back, the level files (names, renaming,
// replacing, loading) and the scene fragment a save writes beside the level file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "environment/level_editor/level_editor.h"
#include "environment/level_editor/level_layout.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/nrbf.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/rendering/camera.h"
#include "support/temp_data_folder.h"

namespace zg::testing {
namespace {

namespace editor = _10_Modules::LevelEditor;
using editor::LevelEditor;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------
// The texts and names alone

TEST(LevelLayout, SnapsToHundredthsRoundingHalfToEven) {
  struct Case {
    float in;
    float out;
  };
  // Halves that floats hold exactly, on both sides of zero, and ordinary values.
  const std::vector<Case> cases = {
      {0.125f, 0.12f},   {0.375f, 0.38f}, {1.625f, 1.62f}, {1.875f, 1.88f},   {-0.125f, -0.12f},
      {-0.625f, -0.62f}, {2.0f, 2.0f},    {1.234f, 1.23f}, {-3.216f, -3.22f}, {0.004f, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(editor::SnapToHundredths(c.in), c.out) << c.in;
  }
}

TEST(LevelLayout, OldTextIsAGridTopRowFirstAndReadingIgnoresTheLastPieces) {
  EXPECT_EQ(editor::WriteOldLayout({{0, 2}, {1, 1}}), "0,2,\n1,1,\n");
  // Text after the last "," of a line and after the last "\n" is not read; a bad cell is named.
  std::vector<std::string> problems;
  const auto cells = editor::ReadOldLayout("0,2,9\n1,x,1,\nleft out", problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "line 2, cell 2: 'x' is not a tile number");
  // Three pieces: line 0 is row 1, line 1 is row 0.
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].value, 2);
  EXPECT_EQ(cells[0].column, 1);
  EXPECT_EQ(cells[0].row, 1);
  EXPECT_EQ(cells[1].value, 1);
  EXPECT_EQ(cells[1].column, 0);
  EXPECT_EQ(cells[1].row, 0);
  EXPECT_EQ(cells[2].column, 2);
  EXPECT_EQ(cells[2].row, 0);
}

TEST(LevelLayout, NewTextListsIndicesAndPositions) {
  EXPECT_EQ(editor::WriteNewLayout({{0, {1.25f, -3.0f, 0.0f}}, {4, {0.1f, 2.0f, 0.5f}}}),
            "0@1.25@-3@0,4@0.1@2@0.5");
  std::vector<std::string> problems;
  const auto entries = editor::ReadNewLayout("2@1.5@3,,1@x@1@0,5@1@2@3@4,3@-0.25@7.5@1", problems);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].index, 2);
  EXPECT_EQ(entries[0].position, Vector3(1.5f, 3.0f, 0.0f));  // z left out: 0
  EXPECT_EQ(entries[1].index, 3);
  EXPECT_EQ(entries[1].position, Vector3(-0.25f, 7.5f, 1.0f));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "entry 3 '1@x@1@0': 'x' is not a number");
  EXPECT_EQ(problems[1], "entry 4 '5@1@2@3@4': an entry is INDEX@X@Y or INDEX@X@Y@Z");
}

TEST(LevelLayout, LevelNamesStayInsideTheirFolder) {
  struct Case {
    std::string name;
    const char* problem;  // null: fine
  };
  const std::vector<Case> cases = {
      {"meadow", nullptr},
      {"Brazil 04 draft", nullptr},
      {"", "a level needs a name"},
      {"../prefs", "path separator"},
      {"a/b", "path separator"},
      {"a\\b", "path separator"},
      {"..", "\"..\""},
      {"up..here", "\"..\""},
      {"tab\there", "control character"},
      {std::string("nul\0x", 5), "control character"},
      {"line\n", "control character"},
  };
  for (const auto& c : cases) {
    const auto problem = editor::LevelNameProblem(c.name);
    if (c.problem == nullptr) {
      EXPECT_FALSE(problem.has_value()) << c.name << ": " << *problem;
    } else {
      ASSERT_TRUE(problem.has_value()) << c.name;
      EXPECT_NE(problem->find(c.problem), std::string::npos) << c.name << ": " << *problem;
    }
  }
}

TEST(LevelLayout, ASaveUnderATakenNameAppendsCountersAndAStarReplaces) {
  const std::set<std::string> taken = {"hill", "hill_0", "hill_0_1"};
  const auto exists = [&](std::string_view name) { return taken.count(std::string(name)) != 0; };
  const auto renamed = editor::ChooseSaveName("hill", exists);
  EXPECT_EQ(renamed.name, "hill_0_1_2");
  EXPECT_FALSE(renamed.overwrite);
  const std::vector<std::string> warnings = {"hill.lvl exists! Renaming to hill_0",
                                             "hill_0.lvl exists! Renaming to hill_0_1",
                                             "hill_0_1.lvl exists! Renaming to hill_0_1_2"};
  EXPECT_EQ(renamed.warnings, warnings);

  const auto replacing = editor::ChooseSaveName("hill*", exists);
  EXPECT_EQ(replacing.name, "hill");
  EXPECT_TRUE(replacing.overwrite);
  EXPECT_TRUE(replacing.warnings.empty());

  const auto fresh = editor::ChooseSaveName("valley", exists);
  EXPECT_EQ(fresh.name, "valley");
  EXPECT_TRUE(fresh.warnings.empty());
}

// ---------------------------------------------------------------------------------------------
// The editor in a scene

// A camera at (0, 0, -10) showing 10 units of height on the 1280 x 720 picture: 72 pixels a
// unit, the origin at pixel (640, 360). Two one-unit block tiles and a dog.
class LevelEditorTest : public ::testing::Test {
 public:
  ~LevelEditorTest() override {
    engine::Assets::UnregisterTemplate("EditorTestBlock");
    engine::Assets::UnregisterTemplate("EditorTestStone");
  }

 protected:
  LevelEditorTest() {
    for (const char* name : {"EditorTestBlock", "EditorTestStone"}) {
      engine::Assets::RegisterTemplate(name, engine::Json::parse(R"({"objects": [{"id": 1,
          "name": "Root", "layer": 8, "components": [{"type": "BoxCollider",
          "fields": {"size": {"x": 1, "y": 1, "z": 2}}}]}]})"));
    }
    GameObject* camera = GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    camera->transform().set_position({0.0f, 0.0f, -10.0f});
    camera->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
    dynamicObjects = GameObject::Create("Dynamic Objects");
    dog = GameObject::Create("Dog");
    dog->set_tag("Player");
    dog->transform().set_position({-3.0f, 0.0f, 0.0f});
    dog->AddComponent<engine::BoxCollider>()->set_size({0.8f, 0.6f, 1.0f});
    GameObject* side = GameObject::Create("Side Check");
    side->transform().SetParent(&dog->transform());
    side->transform().set_position({-3.5f, 0.0f, 0.0f});
    side->AddComponent<engine::BoxCollider>()->set_size({0.2f, 0.4f, 1.0f});
    ed = GameObject::Create("Level Editor")->AddComponent<LevelEditor>();
    const std::vector<engine::TemplateRef> tiles = {{"EditorTestBlock"}, {"EditorTestStone"}};
    ed->tiles_basic = tiles;
    ed->tiles_DE = tiles;
    ed->showList = true;
    Frame();
  }
  void Frame() { engine.Frame(1.0f / 30.0f); }
  static Vector2 Screen(float x, float y) { return {640.0f + 72.0f * x, 360.0f - 72.0f * y}; }
  std::vector<GameObject*> Placed() const {
    std::vector<GameObject*> out;
    for (const auto& p : ed->components()) {
      if (p && !p->destroyPending()) out.push_back(p.get());
    }
    return out;
  }
  static Vector3 At(const GameObject* o) { return o->transform().position(); }
  std::filesystem::path FileOf(const std::string& type, const std::string& name) const {
    return data.path() / type / (name + ".lvl");
  }
  std::string SavedText(const std::string& type, const std::string& name) const {
    std::string error;
    const auto bytes = engine::ReadFileText(FileOf(type, name));
    if (!bytes) return "<missing>";
    return engine::nrbf::ReadString(*bytes, error).value_or("<bad: " + error + ">");
  }

  TempDataFolder data{"level-editor"};
  engine::Engine engine;
  GameObject* dynamicObjects = nullptr;
  GameObject* dog = nullptr;
  LevelEditor* ed = nullptr;
};

TEST_F(LevelEditorTest, ALeftClickPlacesTheChosenTileSnappedUnderDynamicObjects) {
  // 0.125 and 0.375 units from the origin are 9 and 27 pixels: they snap to 0.12 and 0.38.
  engine::Input::state().SetMousePosition(Screen(0.125f, 0.375f));
  engine::Input::state().SetMouseButton(engine::MouseButton::Left, true);
  Frame();
  engine::Input::state().SetMouseButton(engine::MouseButton::Left, false);
  Frame();  // held down for a frame, placed once
  ASSERT_EQ(Placed().size(), 1u);
  GameObject* tile = Placed()[0];
  EXPECT_EQ(tile->name(), "EditorTestBlock");
  EXPECT_EQ(tile->transform().parent(), &dynamicObjects->transform());
  EXPECT_FLOAT_EQ(At(tile).x, 0.12f);
  EXPECT_FLOAT_EQ(At(tile).y, 0.38f);
  EXPECT_FLOAT_EQ(At(tile).z, 0.0f);

  // The second tile once chosen; and nothing while both panels are closed.
  ed->ChooseTile(1);
  EXPECT_TRUE(ed->PlaceAt(Screen(3.0f, 0.0f)));
  EXPECT_EQ(Placed().back()->name(), "EditorTestStone");
  ed->showList = false;
  EXPECT_FALSE(ed->PlaceAt(Screen(5.0f, 0.0f)));
  EXPECT_EQ(Placed().size(), 2u);
}

TEST_F(LevelEditorTest, PlacingIsRefusedNextToThePlayerUnlessTheTileHasItsName) {
  // The dog's box reaches 0.4 to each side of x = -3: 0.45 from its edge is still refused.
  EXPECT_FALSE(ed->PlaceAt(Screen(-2.2f, 0.0f)));
  EXPECT_EQ(ed->status(), "Too near 'Dog': nothing placed");
  EXPECT_TRUE(ed->PlaceAt(Screen(-1.9f, 0.0f)));
  // An untagged part of the dog (its side check, reaching to x = -3.6) counts as the dog.
  EXPECT_FALSE(ed->PlaceAt(Screen(-4.0f, 0.0f)));
  // A tile named like the player object may go there.
  dog->set_name("EditorTestBlock");
  EXPECT_TRUE(ed->PlaceAt(Screen(-3.0f, 0.5f)));
  EXPECT_EQ(Placed().size(), 2u);
}

TEST_F(LevelEditorTest, ARightClickDeletesWhatIsUnderTheMouseButNeverThePlayer) {
  ed->CreateBlock(1, 2.0f, 0.0f, 0.0f);
  ed->CreateBlock(2, 4.0f, 0.0f, 0.0f);
  engine::Input::state().SetMousePosition(Screen(2.2f, 0.3f));
  engine::Input::state().SetMouseButton(engine::MouseButton::Right, true);
  engine::Input::state().SetMouseButton(engine::MouseButton::Right, false);
  Frame();
  Frame();
  ASSERT_EQ(ed->components().size(), 1u);
  EXPECT_EQ(Placed()[0]->name(), "EditorTestStone");
  EXPECT_FALSE(ed->DeleteAt(Screen(-3.0f, 0.0f)));  // the dog
  EXPECT_FALSE(ed->DeleteAt(Screen(-3.5f, 0.0f)));  // a part of it (untagged)
  EXPECT_FALSE(ed->DeleteAt(Screen(8.0f, 3.0f)));   // nothing there
  Frame();
  EXPECT_NE(GameObject::Find("Dog"), nullptr);
  EXPECT_NE(GameObject::Find("Side Check"), nullptr);
}

TEST_F(LevelEditorTest, TheOldTextOfASmallLayoutReadsBackAsTheSameGrid) {
  ed->CreateBlock(1, 0.0f, 0.0f, 0.0f);
  ed->CreateBlock(2, 1.0f, 0.0f, 0.0f);
  ed->CreateBlock(2, 1.0f, 1.0f, 0.0f);
  ed->CreateBlock(1, 3.0f, 1.0f, 0.0f);
  // Columns 0..3, rows 0..1, the top row first; an empty cell is 0.
  const std::string text = ed->OldLayoutText();
  EXPECT_EQ(text, "0,2,0,1,\n1,2,0,0,\n");

  ed->LoadNewLayout("");  // clears
  Frame();
  ASSERT_TRUE(Placed().empty());
  ed->LoadLevelFromString(text + "1,1,");  // an unfinished last line is ignored
  const std::vector<GameObject*> placed = Placed();
  ASSERT_EQ(placed.size(), 4u);
  std::set<std::string> cells;
  for (const GameObject* o : placed) {
    cells.insert(o->name() + " " + editor::FloatText(At(o).x) + "," + editor::FloatText(At(o).y));
  }
  const std::set<std::string> expected = {"EditorTestStone 1,1", "EditorTestBlock 3,1",
                                          "EditorTestBlock 0,0", "EditorTestStone 1,0"};
  EXPECT_EQ(cells, expected);
  Frame();
  EXPECT_EQ(ed->OldLayoutText(), text);
}

TEST_F(LevelEditorTest, TheNewTextSkipsAMissingObjectWithAWarning) {
  ed->SetType("new");
  ed->CreateBlock(2, 1.5f, 2.25f, 0.0f);
  ed->CreateBlock(1, -4.0f, 0.5f, 0.0f);
  engine::DestroyImmediate(Placed()[0]);
  LogCapture log;
  EXPECT_EQ(ed->NewLayoutText(), "0@-4@0.5@0");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Objeto nulo"));

  // Reading it clears what is there and places again.
  ed->LoadNewLayout("1@7@1,0@2@3@0");
  Frame();
  ASSERT_EQ(Placed().size(), 2u);
  EXPECT_EQ(Placed()[0]->name(), "EditorTestStone");
  EXPECT_EQ(At(Placed()[0]), Vector3(7.0f, 1.0f, 0.0f));
  EXPECT_EQ(At(Placed()[1]), Vector3(2.0f, 3.0f, 0.0f));
}

TEST_F(LevelEditorTest, SavingRenamesATakenNameAndAStarReplacesTheFile) {
  ed->SetType("new");
  ed->CreateBlock(1, 1.0f, 2.0f, 0.0f);
  ed->set_levelName("field");
  ASSERT_TRUE(ed->SaveLevel());
  EXPECT_EQ(SavedText("new", "field"), "0@1@2@0");

  LogCapture log;
  ed->CreateBlock(2, 3.0f, 2.0f, 0.0f);
  ASSERT_TRUE(ed->SaveLevel());
  EXPECT_EQ(ed->levelName(), "field_0");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "field.lvl exists! Renaming to field_0"));
  EXPECT_EQ(SavedText("new", "field_0"), "0@1@2@0,1@3@2@0");
  ed->set_levelName("field");
  ASSERT_TRUE(ed->SaveLevel());
  EXPECT_EQ(ed->levelName(), "field_0_1");

  ed->set_levelName("field*");
  ASSERT_TRUE(ed->SaveLevel());
  EXPECT_EQ(ed->levelName(), "field");
  EXPECT_EQ(SavedText("new", "field"), "0@1@2@0,1@3@2@0");
  EXPECT_FALSE(std::filesystem::exists(FileOf("new", "field_0_1_2")));

  // Nothing placed in the new layout: nothing saved.
  ed->LoadNewLayout("");
  ed->set_levelName("empty");
  EXPECT_FALSE(ed->SaveLevel());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No data to save!"));
  EXPECT_FALSE(std::filesystem::exists(FileOf("new", "empty")));
}

TEST_F(LevelEditorTest, NamesReachingOutOfTheFolderAreRefused) {
  ed->CreateBlock(1, 0.0f, 0.0f, 0.0f);
  LogCapture log;
  for (const char* name : {"../escape", "/tmp/escape", "..", "bad\tname", ""}) {
    ed->set_levelName(name);
    EXPECT_FALSE(ed->SaveLevel()) << name;
    EXPECT_FALSE(ed->LoadLevel()) << name;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot save the level '../escape'"));
  EXPECT_FALSE(std::filesystem::exists(data.path() / "escape.lvl"));
  EXPECT_FALSE(std::filesystem::exists(data.path() / "old"));
}

TEST_F(LevelEditorTest, LoadingAMissingOrForeignFileKeepsTheLayout) {
  ed->CreateBlock(1, 0.0f, 0.0f, 0.0f);
  ed->set_levelName("nowhere");
  EXPECT_FALSE(ed->LoadLevel());
  EXPECT_EQ(ed->levelName(), "Error!");
  EXPECT_EQ(Placed().size(), 1u);

  std::filesystem::create_directories(data.path() / "old");
  ASSERT_TRUE(engine::WriteFileAtomic(FileOf("old", "text"), "1,0,\n"));
  ed->set_levelName("text");
  LogCapture log;
  EXPECT_FALSE(ed->LoadLevel());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a saved layout: byte 0: record type 0x31"));
  Frame();
  EXPECT_EQ(Placed().size(), 1u);
}

TEST_F(LevelEditorTest, ASavedLayoutLoadsBackInBothTypes) {
  for (const char* type : {"old", "new"}) {
    SCOPED_TRACE(type);
    ed->SetType(type);
    ed->LoadNewLayout("");
    Frame();
    ed->CreateBlock(1, 0.0f, 0.0f, 0.0f);
    ed->CreateBlock(2, 2.0f, 1.0f, 0.0f);
    Frame();
    ed->set_levelName("round");
    ASSERT_TRUE(ed->SaveLevel());
    ed->LoadNewLayout("");
    Frame();
    ASSERT_TRUE(ed->LoadLevel());
    Frame();
    ASSERT_EQ(Placed().size(), 2u);
    std::set<std::string> cells;
    for (const GameObject* o : Placed()) {
      cells.insert(o->name() + " " + editor::FloatText(At(o).x) + "," + editor::FloatText(At(o).y));
    }
    EXPECT_EQ(cells, (std::set<std::string>{"EditorTestBlock 0,0", "EditorTestStone 2,1"}));
  }
}

TEST_F(LevelEditorTest, ASaveWritesASceneFragmentThatLoadsAsAScene) {
  ed->SetType("new");
  ed->CreateBlock(1, 1.23f, -0.5f, 0.0f);
  ed->CreateBlock(2, 4.0f, 2.0f, 0.0f);
  ed->set_levelName("blockout");
  ASSERT_TRUE(ed->SaveLevel());
  const auto text = engine::ReadFileText(data.path() / "new" / "blockout.json");
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find(R"({"id":9000,"name":"EditorTestBlock","template":"EditorTestBlock",)"
                       R"("position":{"x":1.23,"y":-0.5,"z":0.0}})"),
            std::string::npos)
      << *text;

  engine::Scene& scene = engine.CreateScene("Fragment");
  std::vector<GameObject*> created;
  std::vector<std::string> errors;
  ASSERT_TRUE(engine::BuildObjects(engine::Json::parse(*text), "blockout.json", scene, nullptr,
                                   created, errors))
      << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[1]->name(), "EditorTestStone");
  EXPECT_EQ(At(created[1]), Vector3(4.0f, 2.0f, 0.0f));
  engine.ActivateBatch(created);
}

}  // namespace
}  // namespace zg::testing
