// LevelEditor: a development tool that sits in a scene (DevLevelEditor) for blocking out levels
// with the mouse.
//
// A panel lists tile templates; a left click places the chosen tile at the point under the
// mouse, each coordinate snapped to hundredths of a unit (half to even), and a right click
// deletes the object under the mouse. Placed objects go under the scene object "Dynamic
// Objects". The file panel saves the placed layout to a level file and loads it back, in one of
// two texts (level_layout.h): "old", a grid of tile numbers from `tiles_basic`, or "new", a list
// of `tiles_DE` indices with positions. A level file is DATA/TYPE/NAME.lvl and holds the text as
// the only record of an MS-NRBF stream (platform/base/nrbf.h). Beside it, each save writes
// DATA/TYPE/NAME.json: the placed objects as a scene file of template instances, to be copied
// into a level's scene file and finished there.
//
// Rules (the panel's buttons call the same operations the tests do):
//   - placing refuses a point within 0.45 of a collider of an object tagged "Player" whose name
//     differs from the chosen tile's (the dog); the right click never deletes a "Player" object;
//     a click on a panel is the panel's;
//   - CreateBlock places only while the list panel or the file panel is open;
//   - saving: an empty text is not saved ("No data to save!"); "NAME*" replaces NAME; a taken
//     NAME becomes NAME_0 (then NAME_0_1, ...) with a warning; a name with a path separator, ".."
//     or a control character is refused;
//   - loading: a missing file sets the name to "Error!"; a file that is not a one-string stream
//     is refused with an error naming it, and the layout on screen stays.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::engine {
class GameObject;
class Transform;
}  // namespace zg::engine

namespace zg::_10_Modules::LevelEditor {

class LevelEditor final : public engine::Component {
 public:
  std::vector<engine::TemplateRef> tiles_DE;     // the tiles of the "new" layout
  std::vector<engine::TemplateRef> tiles_basic;  // the tiles of the "old" layout
  bool showSave = false;                         // the file panel is open
  bool showList = false;                         // the tile panel is open
  float width = 100.0f;                          // the tile list's size in pixels
  float height = 300.0f;

  static constexpr float kPlayerClearance = 0.45f;  // no tile this near the dog
  static constexpr float kGridReach = 0.1f;         // an "old" cell sees colliders this near
  static constexpr float kDeleteReach = 100.0f;     // the right click's ray

  void Awake() override;
  void Start() override;
  void Update() override;

  // Places tile `value` (1-based) of the list in use at a point, under "Dynamic Objects". Only
  // while a panel is open; a number outside the list places nothing (with a warning).
  void CreateBlock(int value, float xPos, float yPos, float zPos);
  // Rebuilds an "old" text (placing relative to the origin, as the text has no offset).
  void LoadLevelFromString(std::string_view levelContent);
  // Clears "Dynamic Objects", then rebuilds a "new" text.
  void LoadNewLayout(std::string_view levelContent);

  // The mouse's clicks, by screen point (picture pixels, top-left origin). True when something
  // was placed or deleted.
  bool PlaceAt(engine::Vector2 screen);
  bool DeleteAt(engine::Vector2 screen);
  // The world point a screen point stands for on the plane z = 0, before snapping (the main
  // camera's view; the origin without a camera, when nothing is placed or deleted).
  engine::Vector3 WorldPoint(engine::Vector2 screen) const;

  // The layout texts of what is placed now.
  std::string OldLayoutText() const;
  std::string NewLayoutText() const;
  std::string LayoutText() const;  // in the current type
  std::string SceneFragmentText() const;

  // The file steps of the panel. True when the file was written or read.
  bool SaveLevel();
  bool LoadLevel();

  const std::string& type() const { return type_; }
  // "old" or "new"; the tile list follows, and the chosen tile becomes its first.
  void SetType(std::string_view type);
  const std::string& levelName() const { return levelName_; }
  void set_levelName(std::string name) { levelName_ = std::move(name); }
  int chosenTile() const { return chosen_; }  // 0-based in the list in use
  void ChooseTile(int index);
  const std::vector<engine::TemplateRef>& tiles() const;
  // The placed objects (those destroyed since are empty handles).
  const std::vector<engine::Ref<engine::GameObject>>& components() const { return components_; }
  const std::string& status() const { return status_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("tiles_DE", &LevelEditor::tiles_DE);
    f.Field("tiles_basic", &LevelEditor::tiles_basic);
    f.Field("showSave", &LevelEditor::showSave);
    f.Field("showList", &LevelEditor::showList);
    f.Field("width", &LevelEditor::width);
    f.Field("height", &LevelEditor::height);
  }

 private:
  void DrawPanels();
  void Forget(const engine::GameObject* object);
  void ClearPlaced();
  // The placed object `object` belongs to (it, or the placed one above it), or null.
  engine::GameObject* PlacedRootOf(engine::GameObject* object) const;
  void Status(std::string text);

  std::string type_{"old"};
  int chosen_ = 0;
  float xmin_ = 0.0f;
  float xmax_ = 0.0f;
  float ymin_ = 0.0f;
  float ymax_ = 0.0f;
  engine::Ref<engine::GameObject> dynamicParent_;
  std::vector<engine::Ref<engine::GameObject>> components_;
  std::vector<std::string> templateOf_;  // the template each of components_ was made from
  std::string levelName_;
  std::string status_;
};

}  // namespace zg::_10_Modules::LevelEditor
