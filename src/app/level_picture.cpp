// The level picture (--level-picture SCENE OUT.png): a whole level drawn into one PNG, for
// reviewing a level without playing it: the ground and every box the scene draws, the pick-ups
// (bones, gems, letters, balloons), the hazards (pits and spikes, water, enemies), the respawn
// points with a line from each hazard to its point, the platforms, the dig and sniff spots, the
// rage birds on their perches with their swoop, the cranes' drop points, the chasers (also those
// that start hidden, with the zone that wakes them), the boulders, the rolling logs, the dog's
// start and the finish, with a scale in units along the bottom and the left and a legend with
// the counts. The scene is built as the game builds it (templates, short forms) but never
// started, so everything is where the file puts it. scripts/level-pictures draws every level
// of the world table into docs/levels/.
#include "app/level_picture.h"

#include "app/app.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "enemies/rage_bird_behaviour.h"
#include "environment/helpers/enable_disable_groups.h"
#include "environment/movable/movable_waypoints.h"
#include "environment/spawners/spawner.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/rendering/render_image.h"
#include "player/activate_action.h"
#include "player/respawn.h"

namespace zg::app {

using namespace engine;

namespace {

// A 5 x 7 font: bit 34 is the top-left dot, rows of five from the top.
const std::map<char, std::uint64_t> kFont = {
    {'(', 0x088842082ULL}, {')', 0x208210888ULL}, {',', 0x000003088ULL}, {'-', 0x0000f8000ULL},
    {'.', 0x00000018cULL}, {'/', 0x044222110ULL}, {'0', 0x3a33ae62eULL}, {'1', 0x11842108eULL},
    {'2', 0x3a211111fULL}, {'3', 0x7c441062eULL}, {'4', 0x08ca97c42ULL}, {'5', 0x7e1e0862eULL},
    {'6', 0x1910f462eULL}, {'7', 0x7c2222108ULL}, {'8', 0x3a317462eULL}, {'9', 0x3a317844cULL},
    {':', 0x018c03180ULL}, {'A', 0x3a31fc631ULL}, {'B', 0x7a31f463eULL}, {'C', 0x3a308422eULL},
    {'D', 0x7a318c63eULL}, {'E', 0x7e10f421fULL}, {'F', 0x7e10f4210ULL}, {'G', 0x3a30bc62fULL},
    {'H', 0x4631fc631ULL}, {'I', 0x38842108eULL}, {'J', 0x1c4210a4cULL}, {'K', 0x4654c5251ULL},
    {'L', 0x42108421fULL}, {'M', 0x4775ac631ULL}, {'N', 0x4639ace31ULL}, {'O', 0x3a318c62eULL},
    {'P', 0x7a31f4210ULL}, {'Q', 0x3a318d64dULL}, {'R', 0x7a31f5251ULL}, {'S', 0x3e107043eULL},
    {'T', 0x7c8421084ULL}, {'U', 0x46318c62eULL}, {'V', 0x46318c544ULL}, {'W', 0x4631ad6aaULL},
    {'X', 0x462a22a31ULL}, {'Y', 0x462a21084ULL}, {'Z', 0x7c222221fULL}, {'_', 0x00000001fULL},
};

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kSky{214, 234, 248};
constexpr Rgb kGrid{190, 212, 230};
constexpr Rgb kInk{30, 30, 40};
constexpr Rgb kGrass{86, 170, 70};
constexpr Rgb kSand{226, 196, 138};
constexpr Rgb kBone{250, 246, 228};
constexpr Rgb kBoneEdge{120, 100, 70};
constexpr Rgb kGem{40, 200, 220};
constexpr Rgb kLetter{250, 200, 30};
constexpr Rgb kBalloon{230, 60, 60};
constexpr Rgb kHazard{200, 30, 30};
constexpr Rgb kRespawn{170, 40, 200};
constexpr Rgb kWater{60, 120, 230};
constexpr Rgb kEnemy{240, 120, 20};
constexpr Rgb kPlatform{110, 80, 50};
constexpr Rgb kFinish{20, 20, 20};
constexpr Rgb kStart{40, 120, 40};
constexpr Rgb kDig{150, 100, 40};
constexpr Rgb kSniff{40, 150, 120};
constexpr Rgb kBird{200, 30, 90};
constexpr Rgb kCrate{170, 110, 50};
constexpr Rgb kChaser{235, 190, 20};
constexpr Rgb kRock{120, 120, 130};
constexpr Rgb kLog{120, 70, 30};

class Canvas {
 public:
  Canvas(int w, int h) : image_(w, h), clip_{0, 0, w, h} {}
  PixelImage& image() { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  // Drawing stays inside this rectangle (the whole picture unless set).
  void Clip(int x0, int y0, int x1, int y1) {
    clip_[0] = x0;
    clip_[1] = y0;
    clip_[2] = x1;
    clip_[3] = y1;
  }
  void NoClip() { Clip(0, 0, image_.width, image_.height); }

  void Blend(int x, int y, Rgb c, float a = 1.0f) {
    if (x < clip_[0] || y < clip_[1] || x >= clip_[2] || y >= clip_[3]) return;
    std::uint8_t* p =
        image_.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                              static_cast<std::size_t>(x)) *
                                 4;
    const auto mix = [a](std::uint8_t from, std::uint8_t to) {
      const float f = static_cast<float>(from);
      return static_cast<std::uint8_t>(std::lround(f + (static_cast<float>(to) - f) * a));
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    p[3] = 255;
  }
  void Rect(int x0, int y0, int x1, int y1, Rgb c, float a = 1.0f) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = std::max(y0, 0); y < std::min(y1, image_.height); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, image_.width); ++x) Blend(x, y, c, a);
    }
  }
  void Frame(int x0, int y0, int x1, int y1, Rgb c, int t = 1) {
    Rect(x0, y0, x1, y0 + t, c);
    Rect(x0, y1 - t, x1, y1, c);
    Rect(x0, y0, x0 + t, y1, c);
    Rect(x1 - t, y0, x1, y1, c);
  }
  void Disc(float cx, float cy, float r, Rgb c, float a = 1.0f) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y) {
      for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
        const float d =
            std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
        if (cover > 0) Blend(x, y, c, a * cover);
      }
    }
  }
  void Line(float x0, float y0, float x1, float y1, Rgb c, float width = 1.5f, float dash = 0) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, static_cast<int>(len * 2));
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      if (dash > 0 && std::fmod(t * len, 2 * dash) > dash) continue;
      Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c);
    }
  }
  // Text at (x, y) (top-left), dots of `size` pixels; returns the width drawn.
  int Text(int x, int y, const std::string& text, Rgb c, int size = 2) {
    int cx = x;
    for (char ch : text) {
      const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (auto it = kFont.find(up); it != kFont.end()) {
        for (int r = 0; r < 7; ++r) {
          for (int col = 0; col < 5; ++col) {
            if ((it->second >> (34 - (r * 5 + col))) & 1u) {
              Rect(cx + col * size, y + r * size, cx + (col + 1) * size, y + (r + 1) * size, c);
            }
          }
        }
      }
      cx += 6 * size;
    }
    return cx - x;
  }
  static int TextWidth(const std::string& text, int size) {
    return static_cast<int>(text.size()) * 6 * size;
  }
  // Text on a light box, so it reads over anything.
  void Label(int x, int y, const std::string& text, Rgb c, int size = 2) {
    const int w = TextWidth(text, size);
    Rect(x - 2, y - 2, x + w + 1, y + 7 * size + 2, Rgb{255, 255, 255}, 0.8f);
    Text(x, y, text, c, size);
  }

 private:
  PixelImage image_;
  int clip_[4];
};

Json FieldsOf(const Component& c) {
  Json out;
  if (const ComponentType* type = ComponentRegistry::Of(c)) {
    ReadOptions opt;
    opt.enumNames = true;
    type->write(c, out, opt);
  }
  return out;
}

const ComponentType* TypeOf(const Component& c) {
  return ComponentRegistry::Of(c);
}

bool Has(const GameObject& go, const char* typeName) {
  for (const auto& c : go.components()) {
    const ComponentType* t = TypeOf(*c);
    if (t != nullptr && t->name == typeName) return true;
  }
  return false;
}

Rgb ColourOf(const Json& material) {
  if (material.is_object()) {
    const std::string texture = material.value("texture", std::string());
    if (texture == "Grass") return kGrass;
    if (texture == "Sand") return kSand;
    if (texture.find("Water") != std::string::npos) return kWater;
    if (auto c = material.find("color"); c != material.end() && c->is_object()) {
      return Rgb{static_cast<std::uint8_t>(std::clamp(c->value("r", 1.0), 0.0, 1.0) * 255),
                 static_cast<std::uint8_t>(std::clamp(c->value("g", 1.0), 0.0, 1.0) * 255),
                 static_cast<std::uint8_t>(std::clamp(c->value("b", 1.0), 0.0, 1.0) * 255)};
    }
  }
  return Rgb{160, 160, 160};
}

struct Box {
  float x0, y0, x1, y1;  // world units
};

// Whether the object or one of its descendants (active or not) has a component of that type.
bool HasBelow(const GameObject& go, const char* typeName) {
  if (Has(go, typeName)) return true;
  for (const Transform* child : go.transform().children()) {
    if (HasBelow(child->gameObject(), typeName)) return true;
  }
  return false;
}

// The world box of a box shape with a centre and a size on an object.
Box WorldBox(const GameObject& go, const Json& fields) {
  Vector3 size{1.0f};
  Vector3 centre{0.0f};
  std::string err;
  if (auto s = fields.find("size"); s != fields.end()) JsonCodec<Vector3>::Read(*s, size, {}, err);
  if (auto c = fields.find("center"); c != fields.end()) {
    JsonCodec<Vector3>::Read(*c, centre, {}, err);
  }
  const Vector3 scale = go.transform().lossyScale();
  const Vector3 mid = go.transform().TransformPoint(centre);
  const float hw = std::fabs(size.x * scale.x) / 2;
  const float hh = std::fabs(size.y * scale.y) / 2;
  return Box{mid.x - hw, mid.y - hh, mid.x + hw, mid.y + hh};
}

struct Item {
  enum Kind { Bone, Gem, Letter, Balloon } kind;
  float x, y;
  std::string text;
};

}  // namespace

int DrawLevelPicture(const std::string& scene, const std::filesystem::path& out, int ppu,
                     std::ostream& report) {
  Log::SetConsole(false);
  LogCapture capture;
  Engine engine;
  engine.drawingEnabled = false;
  Scene& target = engine.CreateScene(scene);
  target.set_building(true);
  std::vector<std::string> errors;
  if (!Assets::IsSafeName(scene) || !LoadSceneFile(Assets::SceneFile(scene), target, errors)) {
    report << "level picture: the scene '" << scene << "' could not be built\n";
    for (const auto& e : errors) report << e << '\n';
    return kExitRunFailed;
  }
  // What the scene holds, in world units.
  auto active = [](const GameObject& go) {
    for (const Transform* t = &go.transform(); t != nullptr; t = t->parent()) {
      if (!t->gameObject().activeSelf()) return false;
    }
    return true;
  };
  std::vector<std::pair<Box, Rgb>> solids;                   // drawn boxes, in file order
  std::vector<Box> platforms;                                // moving and falling planks
  std::vector<std::pair<Box, std::vector<Vector3>>> routes;  // a plank and the points it rides to
  std::vector<std::pair<Box, Vector3>> pits;  // hazards that send the dog back, and where to
  std::vector<std::pair<Box, bool>> harms;    // pits that cost a heart (true) or not
  std::vector<Box> water;
  std::vector<Box> enemies;
  struct Spot {
    Vector3 at;
    bool sniff;
  };
  std::vector<Spot> digSpots;
  struct Bird {
    Vector3 perch, attack;
  };
  std::vector<Bird> birds;
  std::vector<std::pair<Vector3, bool>> drops;  // where crates fall from; labelled or not
  struct Chaser {
    Vector3 at;
    bool hidden;
    const GameObject* object;
  };
  std::vector<Chaser> chasers;
  std::vector<std::pair<const GameObject*, float>> wakers;  // what a zone enables, at its x
  std::vector<Vector3> rocks, logs;
  std::vector<Item> items;
  std::vector<float> finish;
  Vector3 start{0.0f};
  bool hasStart = false;
  for (const auto& owned : target.objects()) {
    const GameObject& go = *owned;
    // A chaser usually sleeps (inactive) until a zone wakes it: drawn all the same.
    if (Has(go, "MoveTowardsPlayer") && go.layer() != 5) {
      chasers.push_back({go.transform().position(), !active(go), &go});
    }
    if (!active(go) || go.layer() == 5) continue;  // the interface layer is the HUD
    const Vector3 at = go.transform().position();
    if (go.CompareTag("Player") && go.transform().parent() == nullptr) {
      start = at;
      hasStart = true;
    }
    const bool onPlatform = go.layer() == 14;
    for (const auto& c : go.components()) {
      const ComponentType* type = TypeOf(*c);
      if (type == nullptr) continue;
      const std::string& name = type->name;
      if (name == "BoxRenderer") {
        const Json f = FieldsOf(*c);
        solids.emplace_back(WorldBox(go, f), ColourOf(f.value("material", Json::object())));
      } else if (name == "BoxCollider" && onPlatform) {
        const Json f = FieldsOf(*c);
        if (!f.value("isTrigger", false)) platforms.push_back(WorldBox(go, f));
      } else if (name == "MovableWaypoints") {
        using zg::_02_Scripts::Environment::MovableObjects::MovableWaypoints;
        const auto& mover = static_cast<const MovableWaypoints&>(*c);
        std::vector<Vector3> points;
        for (const auto& point : mover.points) {
          if (point) points.push_back(point->position());
        }
        if (points.empty() && mover.pointsParent) {
          for (const Transform* child : mover.pointsParent->children()) {
            points.push_back(child->position());
          }
        }
        for (const auto& other : go.components()) {
          const ComponentType* ot = TypeOf(*other);
          if (ot == nullptr || ot->name != "BoxCollider" || points.size() < 2) continue;
          Box b = WorldBox(go, FieldsOf(*other));
          // The points are where the plank's object goes: the box as seen from the first.
          b.x0 -= at.x - points[0].x;
          b.x1 -= at.x - points[0].x;
          b.y0 -= at.y - points[0].y;
          b.y1 -= at.y - points[0].y;
          routes.emplace_back(b, points);
          break;
        }
      } else if (name == "Respawn") {
        const auto& respawn = static_cast<const zg::_02_Scripts::Player::Respawn&>(*c);
        for (const auto& other : go.components()) {
          const ComponentType* ot = TypeOf(*other);
          if (ot == nullptr || ot->name != "BoxCollider") continue;
          const Box b = WorldBox(go, FieldsOf(*other));
          const Transform* point = respawn.respawnPosition.get();
          pits.emplace_back(b, point != nullptr ? point->position() : Vector3{b.x0, b.y1, 0});
          harms.emplace_back(b, respawn.mustDamage);
          break;
        }
      } else if (name == "DamageOverTime") {
        for (const auto& other : go.components()) {
          const ComponentType* ot = TypeOf(*other);
          if (ot != nullptr && ot->name == "BoxCollider") {
            water.push_back(WorldBox(go, FieldsOf(*other)));
            break;
          }
        }
      } else if (name == "KnockableEnemy" || name == "WalkAwayBarkableBehaviour") {
        for (const auto& other : go.components()) {
          const ComponentType* ot = TypeOf(*other);
          if (ot != nullptr && ot->name == "BoxCollider") {
            enemies.push_back(WorldBox(go, FieldsOf(*other)));
            break;
          }
        }
      } else if (name == "ChangeScene") {
        finish.push_back(at.x);
      } else if (name == "MovableTriggeredAction" && Has(go, "ActivateAction")) {
        const auto* action = go.GetComponent<zg::_02_Scripts::Player::ActivateAction>();
        digSpots.push_back(
            {at, action != nullptr &&
                     action->actionType == zg::_02_Scripts::General::PlayerActionType::Sniff});
      } else if (name == "RageBirdBehaviour") {
        using zg::_02_Scripts::Enemies::RageBirdBehaviour;
        const auto& bird = static_cast<const RageBirdBehaviour&>(*c);
        const Vector3 perch = bird.Bird ? bird.Bird->transform().position() : at + Vector3{0, 5, 0};
        const Vector3 attack =
            bird.BirdAttackPoint ? bird.BirdAttackPoint->position() : at + Vector3{5, 0.8f, 0};
        birds.push_back({perch, attack});
      } else if (name == "Spawner" && HasBelow(go, "FallingObstacleBehaviour")) {
        using zg::_02_Scripts::Environment::Spawner;
        const auto& spawner = static_cast<const Spawner&>(*c);
        if (spawner.randomSpawnPoint && spawner.spawnPointsParent) {
          for (const Transform* point : spawner.spawnPointsParent->children()) {
            drops.emplace_back(point->position(), false);
          }
          if (!drops.empty()) drops.back().second = true;  // one label for the spawner
        } else {
          drops.emplace_back(at, true);
        }
      } else if (name == "EnableDisableGroups") {
        const auto& groups =
            static_cast<const zg::_02_Scripts::EventDriven::EnableDisableGroups&>(*c);
        for (const auto& woken : groups.toEnable) {
          if (woken) wakers.emplace_back(woken.get(), at.x);
        }
      } else if (name == "FallingAttack" && go.transform().parent() != nullptr &&
                 Has(go.transform().parent()->gameObject(), "KinematicTriggeredAction")) {
        rocks.push_back(at);
      } else if (name == "MovableOnAxis" && Has(go, "SphereCollider")) {
        logs.push_back(at);
      } else if (name == "CollectibleBehaviour") {
        const Json f = FieldsOf(*c);
        const std::string event = f.value("eventName", Json(0)).is_string()
                                      ? f["eventName"].get<std::string>()
                                      : std::string();
        if (event == "CollectBone") {
          items.push_back({Item::Bone, at.x, at.y, ""});
        } else if (event == "CollectCoin") {
          items.push_back({Item::Gem, at.x, at.y, ""});
        } else if (event == "HotAirBalloonCollected") {
          items.push_back({Item::Balloon, at.x, at.y, f.value("idElement", std::string())});
        } else if (event.size() == 16 && event.rfind("Letter", 0) == 0) {
          items.push_back({Item::Letter, at.x, at.y, event.substr(6, 1)});
        }
      }
    }
  }

  // The picture's extent: the drawn boxes, with a margin, the sky up to the highest thing.
  float minX = 1e9f, maxX = -1e9f, maxY = 4.0f;
  for (const auto& [b, c] : solids) {
    minX = std::min(minX, b.x0);
    maxX = std::max(maxX, b.x1);
    maxY = std::max(maxY, b.y1);
  }
  for (const Item& i : items) maxY = std::max(maxY, i.y + 1.0f);
  if (minX > maxX) {
    minX = -5;
    maxX = 50;
  }
  minX = std::floor(minX) - 2;
  maxX = std::ceil(maxX) + 2;
  maxY = std::min(std::ceil(maxY) + 2, 30.0f);
  float minY = -2.0f;
  for (const auto& [b, c] : solids) minY = std::min(minY, b.y0);
  minY = std::max(std::floor(minY), -12.0f);
  const int left = 70, top = 96, bottom = 64;
  const int w = left + static_cast<int>((maxX - minX) * static_cast<float>(ppu)) + 20;
  const int h = top + static_cast<int>((maxY - minY) * static_cast<float>(ppu)) + bottom;
  if (w > 16384) {
    report << "level picture: '" << scene << "' is too wide for one picture at this scale\n";
    return kExitRunFailed;
  }
  Canvas canvas(w, h);
  const auto f = static_cast<float>(ppu);
  auto px = [&](float x) { return static_cast<float>(left) + (x - minX) * f; };
  auto py = [&](float y) { return static_cast<float>(top) + (maxY - y) * f; };
  auto ipx = [&](float x) { return static_cast<int>(std::lround(px(x))); };
  auto ipy = [&](float y) { return static_cast<int>(std::lround(py(y))); };

  canvas.Rect(0, 0, w, h, Rgb{255, 255, 255});
  canvas.Clip(ipx(minX), ipy(maxY), ipx(maxX), ipy(minY));
  canvas.Rect(ipx(minX), ipy(maxY), ipx(maxX), ipy(minY), kSky);
  for (int x = static_cast<int>(std::ceil(minX / 5) * 5); x <= static_cast<int>(maxX); x += 5) {
    canvas.Rect(ipx(static_cast<float>(x)), ipy(maxY), ipx(static_cast<float>(x)) + 1, ipy(minY),
                kGrid);
  }
  for (int y = static_cast<int>(std::ceil(minY)); y <= static_cast<int>(maxY); ++y) {
    canvas.Rect(ipx(minX), ipy(static_cast<float>(y)), ipx(maxX), ipy(static_cast<float>(y)) + 1,
                y == 0 ? Rgb{150, 175, 200} : kGrid);
  }
  for (const Box& b : water) {
    canvas.Rect(ipx(b.x0), ipy(b.y1), ipx(b.x1), ipy(b.y0), kWater, 0.45f);
  }
  for (const auto& [b, c] : solids) {
    canvas.Rect(ipx(b.x0), ipy(b.y1), ipx(b.x1), ipy(b.y0), c);
    if (c.r == kGrass.r && c.g == kGrass.g && c.b == kGrass.b) {
      canvas.Rect(ipx(b.x0), ipy(b.y1), ipx(b.x1), ipy(b.y1) + 3, Rgb{50, 120, 40});
    }
  }
  for (const Box& b : platforms) {
    canvas.Rect(ipx(b.x0), ipy(b.y1), ipx(b.x1), ipy(b.y0), kPlatform);
    canvas.Frame(ipx(b.x0), ipy(b.y1), ipx(b.x1), ipy(b.y0), kInk);
    canvas.Label(ipx(b.x0), ipy(b.y0) + 5, "PLATFORM", kPlatform, 2);
  }
  for (const auto& [b, points] : routes) {  // where each plank rides: dashed, an outline at each
    for (std::size_t i = 0; i < points.size(); ++i) {
      const float dx = points[i].x - points[0].x, dy = points[i].y - points[0].y;
      canvas.Frame(ipx(b.x0 + dx), ipy(b.y1 + dy), ipx(b.x1 + dx), ipy(b.y0 + dy), kPlatform, 2);
      if (i > 0) {
        const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
        canvas.Line(px(cx + points[i - 1].x - points[0].x), py(cy + points[i - 1].y - points[0].y),
                    px(cx + dx), py(cy + dy), kPlatform, 2.0f, 6.0f);
      }
    }
  }
  for (std::size_t i = 0; i < pits.size(); ++i) {
    const Box& b = pits[i].first;
    const bool harm = harms[i].second;
    const Rgb c = harm ? kHazard : Rgb{220, 110, 60};
    canvas.Rect(ipx(b.x0), ipy(b.y1), ipx(b.x1), ipy(b.y0), c, 0.35f);
    for (float x = b.x0; x < b.x1; x += 0.5f) {  // spikes or brambles along the top
      canvas.Line(px(x), py(b.y0), px(x + 0.25f), py(b.y1), c, 2.0f);
      canvas.Line(px(x + 0.25f), py(b.y1), px(std::min(x + 0.5f, b.x1)), py(b.y0), c, 2.0f);
    }
    const Vector3 p = pits[i].second;
    canvas.Line(px((b.x0 + b.x1) / 2), py(b.y1), px(p.x), py(p.y), kRespawn, 1.5f, 5.0f);
    canvas.Label(ipx(b.x0) + 2, ipy(b.y0) + 5, harm ? "SPIKES" : "PIT", c, 2);
  }
  for (const auto& [b, p] : pits) {  // respawn points: a post with a flag
    canvas.Rect(ipx(p.x) - 1, ipy(p.y) - 2, ipx(p.x) + 2, ipy(p.y - 1.0f), kRespawn);
    canvas.Rect(ipx(p.x) + 2, ipy(p.y) - 2, ipx(p.x) + 2 + ppu / 2, ipy(p.y) + ppu / 3, kRespawn);
    canvas.Label(ipx(p.x) - 10, ipy(p.y) - 20, "RESPAWN", kRespawn, 2);
  }
  for (const Box& b : enemies) {
    canvas.Frame(ipx(b.x0), ipy(b.y1), ipx(b.x1), ipy(b.y0), kEnemy, 3);
    canvas.Label(ipx(b.x0) + 4, ipy(b.y1) + 5, "ENEMY", kEnemy, 2);
  }
  for (const Spot& d : digSpots) {
    const Rgb c = d.sniff ? kSniff : kDig;
    canvas.Disc(px(d.at.x), py(d.at.y), f * 0.6f, c);
    // Below the ground: a respawn post often stands on a sniff spot, its label above.
    canvas.Label(ipx(d.at.x) - 12, ipy(d.at.y) + ppu * 3 / 4, d.sniff ? "SNIFF" : "DIG", c, 2);
  }
  for (const Bird& b : birds) {  // the bird on its perch, the swoop to where it attacks
    canvas.Line(px(b.perch.x), py(b.perch.y), px(b.attack.x), py(b.attack.y), kBird, 2.0f, 6.0f);
    canvas.Line(px(b.attack.x) - 6, py(b.attack.y) - 6, px(b.attack.x) + 6, py(b.attack.y) + 6,
                kBird, 2.5f);
    canvas.Line(px(b.attack.x) - 6, py(b.attack.y) + 6, px(b.attack.x) + 6, py(b.attack.y) - 6,
                kBird, 2.5f);
    canvas.Disc(px(b.perch.x), py(b.perch.y), f * 0.4f, kBird);
    canvas.Disc(px(b.perch.x) + f * 0.4f, py(b.perch.y) - f * 0.05f, f * 0.15f, kLetter);
    canvas.Label(ipx(b.perch.x) - 12, ipy(b.perch.y) - ppu - 8, "BIRD", kBird, 2);
  }
  for (const auto& [d, labelled] : drops) {  // a crate at the hook, a dashed line down
    canvas.Line(px(d.x), py(d.y), px(d.x), py(0.0f), kCrate, 2.0f, 5.0f);
    const int r = ppu * 2 / 5;
    canvas.Rect(ipx(d.x) - r, ipy(d.y) - r, ipx(d.x) + r, ipy(d.y) + r, kCrate);
    canvas.Frame(ipx(d.x) - r, ipy(d.y) - r, ipx(d.x) + r, ipy(d.y) + r, kInk, 2);
    if (labelled) canvas.Label(ipx(d.x) + r + 4, ipy(d.y) - 7, "CRATES", kCrate, 2);
  }
  for (const Vector3& r : rocks) {  // a boulder where it hangs, the way it falls
    canvas.Line(px(r.x), py(r.y), px(r.x), py(0.0f), kRock, 2.0f, 5.0f);
    canvas.Disc(px(r.x), py(r.y), f * 0.5f, kRock);
    canvas.Label(ipx(r.x) + ppu / 2 + 4, ipy(r.y) - 7, "ROCK", kRock, 2);
  }
  for (const Vector3& l : logs) {  // a log, and an arrow the way it rolls (left, at the dog)
    canvas.Line(px(l.x - 0.6f), py(l.y), px(l.x - 2.5f), py(l.y), kLog, 2.0f, 5.0f);
    canvas.Line(px(l.x - 2.5f), py(l.y), px(l.x - 2.1f), py(l.y + 0.3f), kLog, 2.0f);
    canvas.Line(px(l.x - 2.5f), py(l.y), px(l.x - 2.1f), py(l.y - 0.3f), kLog, 2.0f);
    canvas.Disc(px(l.x), py(l.y), f * 0.5f, kLog);
    canvas.Disc(px(l.x), py(l.y), f * 0.2f, Rgb{200, 160, 110});
    canvas.Label(ipx(l.x) - 12, ipy(l.y) - ppu - 10, "LOG", kLog, 2);
  }
  for (const Chaser& c : chasers) {  // a wasp; a hidden one with a line from the zone that wakes it
    for (const auto& [woken, zoneX] : wakers) {
      if (woken != c.object) continue;
      canvas.Line(px(zoneX), py(0.0f), px(zoneX), py(3.0f), kChaser, 2.5f);
      canvas.Line(px(zoneX), py(3.0f), px(c.at.x), py(c.at.y), kChaser, 2.0f, 6.0f);
      canvas.Label(ipx(zoneX) + 4, ipy(1.2f), "WAKES", kChaser, 2);
    }
    canvas.Disc(px(c.at.x), py(c.at.y), f * 0.5f, kChaser, c.hidden ? 0.7f : 1.0f);
    canvas.Rect(ipx(c.at.x) - ppu / 8, ipy(c.at.y + 0.4f), ipx(c.at.x) + ppu / 8,
                ipy(c.at.y - 0.4f), kInk);
    canvas.Label(ipx(c.at.x) - 20, ipy(c.at.y) - ppu - 8, c.hidden ? "CHASER (ASLEEP)" : "CHASER",
                 kChaser, 2);
  }
  for (float x : finish) {
    for (int i = 0; i < 8; ++i) {
      canvas.Rect(ipx(x) - 4, ipy(static_cast<float>(i) * 0.5f + 0.5f), ipx(x) + 4,
                  ipy(static_cast<float>(i) * 0.5f), (i % 2) != 0 ? kFinish : Rgb{255, 255, 255});
    }
    canvas.Label(ipx(x) - 20, ipy(4.5f), "FINISH", kFinish, 2);
  }
  if (hasStart) {
    canvas.Rect(ipx(start.x) - ppu / 2, ipy(start.y + 1.0f), ipx(start.x) + ppu / 2, ipy(start.y),
                kStart);
    canvas.Label(ipx(start.x) - 14, ipy(start.y + 1.0f) - 20, "DOG", kStart, 2);
  }
  int bones = 0, gems = 0, letters = 0, balloons = 0;
  for (const Item& i : items) {
    const float x = px(i.x), y = py(i.y);
    switch (i.kind) {
      case Item::Bone:
        ++bones;
        canvas.Disc(x, y, f * 0.22f + 1, kBoneEdge);
        canvas.Disc(x, y, f * 0.22f, kBone);
        break;
      case Item::Gem:
        ++gems;
        for (int k = 0; k <= ppu * 2 / 5; ++k) {  // a diamond
          const int gx = static_cast<int>(x), gy = static_cast<int>(y), r = ppu * 2 / 5;
          canvas.Rect(gx - k, gy - r + k, gx + k + 1, gy - r + k + 1, kGem);
          canvas.Rect(gx - k, gy + r - k, gx + k + 1, gy + r - k + 1, kGem);
        }
        break;
      case Item::Letter:
        ++letters;
        canvas.Disc(x, y, f * 0.5f, kLetter);
        canvas.Text(static_cast<int>(x) - 7, static_cast<int>(y) - 10, i.text, kInk, 3);
        break;
      case Item::Balloon:
        ++balloons;
        canvas.Line(x, y + f * 0.6f, x, y + f * 1.2f, kInk, 1.5f);
        canvas.Disc(x, y, f * 0.65f, kBalloon);
        canvas.Text(static_cast<int>(x) - 5, static_cast<int>(y) - 7,
                    i.text.substr(i.text.size() - 1), Rgb{255, 255, 255}, 2);
        break;
    }
  }

  canvas.NoClip();
  // Scales: every 5 units along the bottom (labels every 10), every unit up the left side.
  const int base = ipy(minY);
  canvas.Rect(ipx(minX), base, ipx(maxX), base + 2, kInk);
  for (int x = static_cast<int>(std::ceil(minX)); x <= static_cast<int>(maxX); ++x) {
    const int tick = x % 10 == 0 ? 12 : (x % 5 == 0 ? 8 : 4);
    canvas.Rect(ipx(static_cast<float>(x)), base, ipx(static_cast<float>(x)) + 1, base + tick,
                kInk);
    if (x % 10 == 0) {
      const std::string label = std::to_string(x);
      canvas.Text(ipx(static_cast<float>(x)) - Canvas::TextWidth(label, 2) / 2, base + 16, label,
                  kInk, 2);
    }
  }
  canvas.Rect(ipx(minX) - 2, ipy(maxY), ipx(minX), base, kInk);
  for (int y = static_cast<int>(std::ceil(minY)); y <= static_cast<int>(maxY); ++y) {
    canvas.Rect(ipx(minX) - 8, ipy(static_cast<float>(y)), ipx(minX),
                ipy(static_cast<float>(y)) + 1, kInk);
    if (y % 2 == 0) {
      const std::string label = std::to_string(y);
      canvas.Text(ipx(minX) - 12 - Canvas::TextWidth(label, 2), ipy(static_cast<float>(y)) - 7,
                  label, kInk, 2);
    }
  }
  canvas.Text(ipx(minX), base + 40, "X AND Y IN UNITS (THE DOG IS 1.5 LONG)", kInk, 2);

  // Title and legend.
  int x = 12;
  x += canvas.Text(x, 12, scene, kInk, 3) + 24;
  const std::string counts = std::to_string(bones) + " BONES, " + std::to_string(gems) + " GEMS, " +
                             std::to_string(letters) + " LETTERS, " + std::to_string(balloons) +
                             " BALLOONS";
  canvas.Text(x, 16, counts, kInk, 2);
  int lx = 12;
  const int ly = 52;
  auto legend = [&](const std::string& text, Rgb c) {
    canvas.Rect(lx, ly, lx + 16, ly + 16, c);
    lx += 22;
    lx += canvas.Text(lx, ly + 2, text, kInk, 2) + 22;
  };
  legend("BONE", kBone);
  legend("GEM", kGem);
  legend("LETTER", kLetter);
  legend("BALLOON", kBalloon);
  legend("PIT (NO HARM)", Rgb{220, 110, 60});
  legend("SPIKES (-1 HEART)", kHazard);
  legend("RESPAWN", kRespawn);
  legend("WATER", kWater);
  legend("ENEMY", kEnemy);
  legend("PLATFORM", kPlatform);
  legend("DIG SPOT", kDig);
  legend("SNIFF SPOT", kSniff);
  legend("BIRD", kBird);
  legend("CRATES", kCrate);
  legend("CHASER", kChaser);
  legend("ROCK", kRock);
  legend("LOG", kLog);
  canvas.Text(lx, ly + 2, "GRID: 5 UNITS ACROSS, 1 UP", kInk, 2);

  for (const auto& line : capture.Lines()) {
    if (line.level == LogLevel::Error) report << line.text << '\n';
  }
  if (!SavePng(canvas.image(), out)) {
    report << "level picture: could not write " << out.string() << '\n';
    return kExitRunFailed;
  }
  const auto sniffs =
      std::count_if(digSpots.begin(), digSpots.end(), [](const Spot& spot) { return spot.sniff; });
  const auto asleep = std::count_if(chasers.begin(), chasers.end(),
                                    [](const Chaser& chaser) { return chaser.hidden; });
  report << out.string() << ": " << w << " x " << h << " pixels, " << bones << " bones, " << gems
         << " gems, " << letters << " letters, " << balloons << " balloons; "
         << digSpots.size() - static_cast<std::size_t>(sniffs) << " dig spots, " << sniffs
         << " sniff spots, " << birds.size() << " birds, " << drops.size() << " crate drops, "
         << chasers.size() << " chasers (" << asleep << " asleep), " << rocks.size() << " rocks, "
         << logs.size() << " logs\n";
  return kExitOk;
}

}  // namespace zg::app
