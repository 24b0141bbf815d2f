#include "environment/level_editor/level_editor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "environment/collectibles/spawn_helpers.h"
#include "environment/level_editor/level_layout.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/nrbf.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/interface/dev_gui.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/rendering/camera.h"

namespace zg::_10_Modules::LevelEditor {

using engine::DevGui;
using engine::GameObject;
using engine::Log;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr std::string_view kDynamicObjects = "Dynamic Objects";
constexpr std::string_view kPlayerTag = "Player";
constexpr std::size_t kMaxLevelFileBytes = std::size_t{4} * 1024 * 1024;
constexpr float kMargin = 10.0f;
constexpr float kWindowPadding = 8.0f;

bool Alive(const GameObject* object) {
  return object != nullptr && !object->destroyPending();
}

// The object tagged "Player" that `object` is part of (it, or one above it: the dog's side check
// and bark area belong to the dog), or null.
const GameObject* PlayerOf(const GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (t->gameObject().CompareTag(kPlayerTag)) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace

void LevelEditor::Awake() {
  DevGui::Of(engine::Engine::Current());
}

void LevelEditor::Start() {
  GameObject* parent = GameObject::Find(kDynamicObjects);
  if (parent == nullptr) {
    Log::Warning("Objeto Dynamic Objects no encontrado!");
  } else {
    dynamicParent_ = engine::Ref<GameObject>(parent);
  }
  chosen_ = 0;
}

const std::vector<engine::TemplateRef>& LevelEditor::tiles() const {
  return type_ == kNewLayout ? tiles_DE : tiles_basic;
}

void LevelEditor::SetType(std::string_view type) {
  if (type != kOldLayout && type != kNewLayout) {
    Log::Warningf("Invalid type {}", type);
    return;
  }
  type_ = std::string(type);
  chosen_ = 0;
}

void LevelEditor::ChooseTile(int index) {
  if (index >= 0 && index < static_cast<int>(tiles().size())) chosen_ = index;
}

void LevelEditor::Status(std::string text) {
  status_ = std::move(text);
}

// ------------------------------------------------------------------------------------------
// Placing and deleting

void LevelEditor::CreateBlock(int value, float xPos, float yPos, float zPos) {
  if (!showList && !showSave) return;
  xmin_ = std::min(xmin_, xPos);
  xmax_ = std::max(xmax_, xPos);
  ymin_ = std::min(ymin_, yPos);
  ymax_ = std::max(ymax_, yPos);
  const auto& list = tiles();
  if (value < 1 || value > static_cast<int>(list.size())) {
    Log::Warningf("Level editor: there is no tile {} in the {} tiles (1 to {})", value, type_,
                  list.size());
    return;
  }
  const engine::TemplateRef& tile = list[static_cast<std::size_t>(value - 1)];
  const engine::ObjectTemplate* source = tile.get();
  if (source == nullptr) return;  // the missing template was logged by the assets
  engine::Transform* parent = dynamicParent_ ? &dynamicParent_->transform() : nullptr;
  // Made in place (its components wake where it stands), with the template's rotation.
  GameObject* made =
      engine::Instantiate(*source, {xPos, yPos, zPos},
                          _02_Scripts::Collectibles::Spawn::TemplateRotation(*source), parent);
  if (made == nullptr) return;
  made->set_name(tile.name);
  components_.emplace_back(made);
  templateOf_.push_back(tile.name);
}

Vector3 LevelEditor::WorldPoint(Vector2 screen) const {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return {0.0f, 0.0f, 0.0f};
  // At the camera's distance from the plane of play.
  const float distance = -camera->transform().position().z;
  return camera->ScreenToWorldPoint({screen.x, screen.y, distance});
}

bool LevelEditor::PlaceAt(Vector2 screen) {
  const auto& list = tiles();
  if (list.empty() || chosen_ < 0 || chosen_ >= static_cast<int>(list.size())) return false;
  if (engine::Camera::main() == nullptr) return false;  // no picture, no point under the mouse
  const Vector3 point = SnapToHundredths(WorldPoint(screen));
  const std::string& tileName = list[static_cast<std::size_t>(chosen_)].name;
  for (engine::Collider* c : engine::Physics::OverlapSphere(point, kPlayerClearance)) {
    if (!Alive(&c->gameObject())) continue;
    const GameObject* player = PlayerOf(c->gameObject());
    if (player != nullptr && player->name() != tileName) {
      Status("Too near '" + player->name() + "': nothing placed");
      Log::Infof("Level editor: too near '{}': nothing placed", player->name());
      return false;
    }
  }
  const std::size_t before = components_.size();
  CreateBlock(chosen_ + 1, point.x, point.y, point.z);
  if (components_.size() == before) return false;
  Status("Placed " + tileName + " at " + FloatText(point.x) + ", " + FloatText(point.y));
  Log::Infof("Level editor: placed {} at {} {} {}", tileName, FloatText(point.x),
             FloatText(point.y), FloatText(point.z));
  return true;
}

GameObject* LevelEditor::PlacedRootOf(GameObject* object) const {
  for (engine::Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr;
       t = t->parent()) {
    for (const auto& placed : components_) {
      if (placed.get() == &t->gameObject()) return placed.get();
    }
  }
  return nullptr;
}

void LevelEditor::Forget(const GameObject* object) {
  for (std::size_t i = 0; i < components_.size();) {
    if (components_[i].get() == object) {
      components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(i));
      templateOf_.erase(templateOf_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

bool LevelEditor::DeleteAt(Vector2 screen) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  Vector3 origin = WorldPoint(screen);
  origin.z = camera->transform().position().z;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, {0.0f, 0.0f, 1.0f}, hit, kDeleteReach)) return false;
  GameObject* object = &hit.collider->gameObject();
  if (PlayerOf(*object) != nullptr) return false;
  // A placed tile goes whole, whichever of its parts was hit.
  if (GameObject* placed = PlacedRootOf(object)) object = placed;
  Status("Deleted " + object->name());
  Log::Infof("Level editor: deleted {}", object->name());
  Forget(object);
  engine::Destroy(object);
  return true;
}

void LevelEditor::ClearPlaced() {
  if (dynamicParent_) {
    for (engine::Transform* child : dynamicParent_->transform().children()) {
      if (Alive(&child->gameObject())) engine::Destroy(&child->gameObject());
    }
  }
  for (const auto& placed : components_) {
    if (Alive(placed.get())) engine::Destroy(placed.get());
  }
  components_.clear();
  templateOf_.clear();
}

// ------------------------------------------------------------------------------------------
// Layout texts

std::string LevelEditor::OldLayoutText() const {
  const int x0 = static_cast<int>(std::floor(xmin_));
  const int x1 = static_cast<int>(std::ceil(xmax_));
  const int y0 = static_cast<int>(std::floor(ymin_));
  const int y1 = static_cast<int>(std::ceil(ymax_));
  std::vector<std::vector<int>> rowsBottomUp;
  for (int y = y0; y <= y1; ++y) {
    std::vector<int>& row = rowsBottomUp.emplace_back();
    for (int x = x0; x <= x1; ++x) {
      const Vector3 point{static_cast<float>(x), static_cast<float>(y), 0.0f};
      GameObject* first = nullptr;
      for (engine::Collider* c : engine::Physics::OverlapSphere(point, kGridReach)) {
        if (Alive(&c->gameObject())) {
          first = &c->gameObject();
          break;
        }
      }
      int cell = 0;
      if (first != nullptr && PlayerOf(*first) == nullptr) {
        const GameObject* placed = PlacedRootOf(first);
        const std::string& name = placed != nullptr ? placed->name() : first->name();
        for (std::size_t i = 0; i < tiles_basic.size(); ++i) {
          if (tiles_basic[i].name == name) {
            cell = static_cast<int>(i) + 1;
            break;
          }
        }
      }
      row.push_back(cell);
    }
  }
  std::reverse(rowsBottomUp.begin(), rowsBottomUp.end());
  return WriteOldLayout(rowsBottomUp);
}

std::string LevelEditor::NewLayoutText() const {
  std::vector<NewEntry> entries;
  for (const auto& placed : components_) {
    if (!Alive(placed.get())) {
      Log::Warning("Objeto nulo");
      continue;
    }
    int index = -1;
    for (std::size_t i = 0; i < tiles_DE.size(); ++i) {
      if (tiles_DE[i].name == placed->name()) index = static_cast<int>(i);
    }
    if (index < 0) {
      Log::Warningf("Level editor: '{}' is not one of the new tiles; left out of the layout",
                    placed->name());
      continue;
    }
    entries.push_back({index, placed->transform().position()});
  }
  return WriteNewLayout(entries);
}

std::string LevelEditor::LayoutText() const {
  return type_ == kNewLayout ? NewLayoutText() : OldLayoutText();
}

std::string LevelEditor::SceneFragmentText() const {
  std::vector<PlacedObject> objects;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const GameObject* placed = components_[i].get();
    if (!Alive(placed)) continue;
    objects.push_back({placed->name(), templateOf_[i], placed->transform().position()});
  }
  return WriteSceneFragment(objects);
}

void LevelEditor::LoadLevelFromString(std::string_view levelContent) {
  std::vector<std::string> problems;
  const std::vector<OldCell> cells = ReadOldLayout(levelContent, problems);
  for (const auto& p : problems) Log::Warningf("Level editor, old layout: {}", p);
  for (const OldCell& cell : cells) {
    CreateBlock(cell.value, static_cast<float>(cell.column), static_cast<float>(cell.row), 0.0f);
  }
}

void LevelEditor::LoadNewLayout(std::string_view levelContent) {
  ClearPlaced();
  std::vector<std::string> problems;
  const std::vector<NewEntry> entries = ReadNewLayout(levelContent, problems);
  for (const auto& p : problems) Log::Warningf("Level editor, new layout: {}", p);
  for (const NewEntry& e : entries) {
    CreateBlock(e.index + 1, e.position.x, e.position.y, e.position.z);
  }
}

// ------------------------------------------------------------------------------------------
// Files

bool LevelEditor::SaveLevel() {
  if (type_ != kOldLayout && type_ != kNewLayout) {
    Log::Warningf("Invalid type {}", type_);
    return false;
  }
  const std::string text = LayoutText();
  if (text.empty()) {
    Log::Warning("No data to save!");
    Status("No data to save!");
    return false;
  }
  const std::filesystem::path& data = engine::DataFolder::Get();
  const SaveName chosen = ChooseSaveName(levelName_, [&](std::string_view name) {
    std::error_code ec;
    return !LevelNameProblem(name) && std::filesystem::exists(LevelFile(data, type_, name), ec);
  });
  if (const auto problem = LevelNameProblem(chosen.name)) {
    Log::Warningf("Level editor: cannot save the level '{}': {}", chosen.name, *problem);
    Status("Not saved: " + *problem);
    return false;
  }
  for (const auto& w : chosen.warnings) Log::Warning(w);
  std::string error;
  const auto bytes = engine::nrbf::WriteString(text, error);
  if (!bytes) {
    Log::Errorf("Level editor: cannot save the level '{}': {}", chosen.name, error);
    return false;
  }
  const std::filesystem::path file = LevelFile(data, type_, chosen.name);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    Log::Errorf("Level editor: cannot make the folder '{}': {}", file.parent_path().string(),
                ec.message());
    return false;
  }
  if (!engine::WriteFileAtomic(file, *bytes)) return false;  // logged with the reason
  std::filesystem::path fragment = file;
  fragment.replace_extension(kFragmentExtension);
  engine::WriteFileAtomic(fragment, SceneFragmentText());
  levelName_ = chosen.name;
  Log::Infof("Level editor: saved '{}' and its scene fragment '{}'", file.string(),
             fragment.filename().string());
  Status("Saved " + type_ + "/" + chosen.name + std::string(kLevelExtension));
  return true;
}

bool LevelEditor::LoadLevel() {
  if (type_ != kOldLayout && type_ != kNewLayout) {
    Log::Warningf("Invalid type {}", type_);
    return false;
  }
  if (const auto problem = LevelNameProblem(levelName_)) {
    Log::Warningf("Level editor: cannot load the level '{}': {}", levelName_, *problem);
    Status("Not loaded: " + *problem);
    return false;
  }
  const std::filesystem::path file = LevelFile(engine::DataFolder::Get(), type_, levelName_);
  std::string problem;
  const auto bytes = engine::ReadRegularFile(file, kMaxLevelFileBytes, problem);
  if (!bytes && problem.empty()) {
    Log::Warningf("Level editor: there is no level file '{}'", file.string());
    levelName_ = "Error!";
    Status("No such level");
    return false;
  }
  if (!bytes) {
    Log::Errorf("Level editor: cannot read the level file '{}': {}", file.string(), problem);
    Status("Not loaded: " + problem);
    return false;
  }
  std::string error;
  const auto text = engine::nrbf::ReadString(*bytes, error);
  if (!text) {
    Log::Errorf("Level editor: the level file '{}' is not a saved layout: {}", file.string(),
                error);
    Status("Not loaded: not a layout file");
    return false;
  }
  ClearPlaced();
  if (type_ == kNewLayout) {
    LoadNewLayout(*text);
  } else {
    LoadLevelFromString(*text);
  }
  Log::Infof("Level editor: loaded '{}' ({} objects)", file.string(), components_.size());
  Status("Loaded " + type_ + "/" + levelName_ + std::string(kLevelExtension));
  return true;
}

// ------------------------------------------------------------------------------------------
// The panels and the mouse

void LevelEditor::DrawPanels() {
  const Vector2 listAt{kMargin, kMargin};
  if (!showList) {
    if (DevGui::BeginWindow("##Level editor closed", listAt, {0.0f, 0.0f}, false)) {
      if (DevGui::Button("Editor")) showList = true;
    }
    DevGui::EndWindow();
  } else {
    if (DevGui::BeginWindow("Tiles", listAt, {0.0f, 0.0f})) {
      DevGui::BeginScroll("tile list", {width, height});
      if (DevGui::Button("Quit")) showList = false;
      const auto& list = tiles();
      for (std::size_t i = 0; i < list.size(); ++i) {
        // "##" and the place keep two entries of one template apart.
        if (DevGui::Button(list[i].name + "##tile" + std::to_string(i),
                           static_cast<int>(i) == chosen_)) {
          chosen_ = static_cast<int>(i);
        }
      }
      DevGui::EndScroll();
      if (DevGui::Button(showSave ? "Close file" : "File")) showSave = !showSave;
    }
    DevGui::EndWindow();
  }
  if (!showSave) return;
  const Vector2 fileAt{kMargin + width + 2.0f * kWindowPadding + 2.0f * kMargin, kMargin};
  if (DevGui::BeginWindow("Level file", fileAt, {0.0f, 0.0f})) {
    DevGui::Text("Layout");
    DevGui::SameLine();
    if (DevGui::Button("old", type_ == kOldLayout)) SetType(kOldLayout);
    DevGui::SameLine();
    if (DevGui::Button("new", type_ == kNewLayout)) SetType(kNewLayout);
    DevGui::InputText("Name", levelName_);
    if (DevGui::Button("Save")) SaveLevel();
    DevGui::SameLine();
    if (DevGui::Button("Load")) LoadLevel();
    DevGui::Text(status_.empty() ? std::string(" ") : status_);
  }
  DevGui::EndWindow();
}

void LevelEditor::Update() {
  DrawPanels();
  if (DevGui::PointerOverPanel()) return;
  const Vector2 mouse = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(engine::MouseButton::Left)) PlaceAt(mouse);
  if (engine::Input::GetMouseButtonDown(engine::MouseButton::Right)) DeleteAt(mouse);
}

ZG_REGISTER_COMPONENT(LevelEditor);

}  // namespace zg::_10_Modules::LevelEditor
