// World drawing: draw order, shapes projected under rotation, materials and textures, sprite
// definitions, particles, world text, the camera's conversions, and a reference picture.
//
// The pictures are drawn headless by SDL's software renderer, exactly as the game draws them.
// The reference picture lives in tests/platform/reference/; to draw it anew after a deliberate
// change of the picture, run the tests with ZG_UPDATE_REFERENCE=1 and look at the new file
// before keeping it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/display.h"
#include "platform/rendering/particles.h"
#include "platform/rendering/render_image.h"
#include "platform/rendering/render_system.h"
#include "platform/rendering/renderer.h"
#include "platform/rendering/sprite.h"
#include "platform/rendering/text_mesh.h"
#include "support/headless_picture.h"

namespace zg::engine {
namespace {

constexpr Color kSky{0.2f, 0.4f, 0.8f, 1.0f};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(const Color& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ", " + std::to_string(c.a) + ")";
}

// A small headless picture: 160×90 pixels seeing 16×9 world units, 10 pixels a unit, centred
// on the origin.
class DrawingTest : public ::testing::Test {
 public:
  void SetUp() override { OpenDisplay(160, 90, 4.5f); }

  void OpenDisplay(int width, int height, float orthographicSize) {
    display = testing::OpenPictureDisplay(engine, width, height);
    ASSERT_TRUE(display);
    camera = testing::CreateMainCamera();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = kSky;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f);
  }

  // Builds a sprite of the test from its definition and registers it under `name`.
  static void RegisterSprite(const std::string& name, const char* definition) {
    std::vector<std::string> errors;
    const SpritePtr built = Sprites::Build(Json::parse(definition), name, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    Sprites::Register(name, *built);
  }

  // Draws a frame and reads it.
  PixelImage Picture() {
    Step();
    return ReadPixels(*display);
  }

  // The colour at a world point of the picture.
  static Color At(const PixelImage& picture, const Camera& cam, Vector2 world) {
    const Vector3 s = cam.WorldToScreenPoint({world.x, world.y, 0});
    return picture.At(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
  }
  Color At(const PixelImage& picture, Vector2 world) const { return At(picture, *camera, world); }

  template <class R>
  R* Make(const char* name, Vector3 position, Color color, Vector3 eulerDegrees = {0, 0, 0},
          Vector3 scale = {1, 1, 1}) {
    GameObject* go = GameObject::Create(name);
    go->transform().set_position(position);
    go->transform().set_rotation(EulerDegrees(eulerDegrees));
    go->transform().set_localScale(scale);
    R* r = go->AddComponent<R>();
    r->set_sharedMaterial(MakeMaterial(color));
    return r;
  }

  Engine engine;
  std::shared_ptr<Display> display;
  Camera* camera = nullptr;
};

TEST_F(DrawingTest, LaterLayersOrdersNearerDepthsAndNewerRenderersDrawOnTop) {
  struct Case {
    const char* name;
    const char* firstLayer;
    int firstOrder;
    float firstZ;
    const char* secondLayer;
    int secondOrder;
    float secondZ;
    bool firstOnTop;
  };
  const std::vector<Case> cases = {
      {"layer beats order", "Foreground", 0, 0, "Default", 50, 0, true},
      {"background is under default", "Background", 9, -5, "Default", 0, 5, false},
      {"UI is the top layer", "UI", 0, 0, "Foreground", 0, 0, true},
      {"order within a layer", "Default", 2, 0, "Default", 1, 0, true},
      {"depth: larger z is further away", "Default", 0, 3, "Default", 0, -1, false},
      {"depth: nearer first one", "Default", 0, -2, "Default", 0, 0, true},
      {"creation order breaks ties", "Default", 0, 0, "Default", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* first = Make<BoxRenderer>("First", {0, 0, c.firstZ}, kRed);
    auto* second = Make<BoxRenderer>("Second", {0, 0, c.secondZ}, kGreen);
    first->set_sortingLayerName(c.firstLayer);
    first->sortingOrder = c.firstOrder;
    second->set_sortingLayerName(c.secondLayer);
    second->sortingOrder = c.secondOrder;
    const Color seen = At(Picture(), {0, 0});
    EXPECT_TRUE(Near(seen, c.firstOnTop ? kRed : kGreen)) << Describe(seen);
    DestroyImmediate(&first->gameObject());
    DestroyImmediate(&second->gameObject());
  }
}

TEST_F(DrawingTest, AnUnknownSortingLayerDrawsInDefaultAndIsLoggedOnce) {
  LogCapture log;
  auto* odd = Make<BoxRenderer>("Crate", {0, 0, 0}, kRed);
  odd->set_sortingLayerName("Middleground");
  auto* back = Make<BoxRenderer>("Back", {0, 0, 0}, kGreen);
  back->set_sortingLayerName("Background");
  const Color seen = At(Picture(), {0, 0});
  Step(3);
  EXPECT_TRUE(Near(seen, kRed)) << Describe(seen);
  EXPECT_EQ(odd->sortingLayerIndex(), SortingLayers::IndexOf("Default"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BoxRenderer on 'Crate': field 'sortingLayer'"));
}

TEST_F(DrawingTest, RotatedShapesDrawAsTheirProjectionOnThePicturePlane) {
  struct Case {
    const char* name;
    std::function<Renderer*(DrawingTest&)> make;
    std::vector<Vector2> inside;
    std::vector<Vector2> outside;
  };
  const std::vector<Case> cases = {
      {"box turned a quarter about z stands up",
       [](DrawingTest& t) {
         auto* b = t.Make<BoxRenderer>("Box", {0, 0, 0}, kRed, {0, 0, 90});
         b->size = {4, 2, 1};
         return b;
       },
       {{0, 1.7f}, {0, -1.7f}, {0.8f, 0}},
       {{1.7f, 0}, {-1.4f, 0}}},
      {"box turned 45° about z is a diamond",
       [](DrawingTest& t) {
         return t.Make<BoxRenderer>("Box", {0, 0, 0}, kRed, {0, 0, 45}, {2, 2, 2});
       },
       {{1.25f, 0}, {0, -1.25f}, {0.6f, 0.6f}},
       {{0.9f, 0.9f}, {-0.9f, -0.9f}, {1.6f, 0}}},
      {"box turned edge-on about y shows its depth",
       [](DrawingTest& t) {
         auto* b = t.Make<BoxRenderer>("Box", {0, 0, 0}, kRed, {0, 90, 0});
         b->size = {4, 2, 0.6f};
         return b;
       },
       {{0, 0.8f}, {0.2f, -0.8f}},
       {{0.6f, 0}, {-1.5f, 0}, {0, 1.3f}}},
      {"box tumbled about x and y covers its corners' outline",
       [](DrawingTest& t) {
         auto* b = t.Make<BoxRenderer>("Box", {0, 0, 0}, kRed, {45, 45, 0});
         b->size = {2, 2, 2};
         return b;
       },
       // A hexagon: corners at (±1.71, 0) and (±0.71, ±1.41).
       {{1.5f, 0}, {0, 1.3f}, {0, -1.3f}, {-1.0f, 0.9f}},
       {{1.85f, 0}, {0, 1.6f}, {1.4f, 1.0f}}},
      {"a sphere stays round whatever its rotation",
       [](DrawingTest& t) {
         auto* s = t.Make<SphereRenderer>("Ball", {0, 0, 0}, kRed, {60, 30, 10});
         s->radius = 1.5f;
         return s;
       },
       {{1.3f, 0}, {0, 1.3f}, {-0.9f, -0.9f}},
       {{1.7f, 0}, {0, -1.7f}, {1.2f, 1.2f}}},
      {"a stretched sphere turned a quarter is a tall ellipse",
       [](DrawingTest& t) {
         auto* s = t.Make<SphereRenderer>("Egg", {0, 0, 0}, kRed, {0, 0, 90}, {2, 1, 1});
         s->radius = 1.0f;
         return s;
       },
       {{0, 1.8f}, {0, -1.8f}, {0.8f, 0}},
       {{1.2f, 0}, {0, 2.2f}}},
      {"a capsule turned a quarter lies down",
       [](DrawingTest& t) {
         auto* c = t.Make<CapsuleRenderer>("Capsule", {0, 0, 0}, kRed, {0, 0, 90});
         c->radius = 0.8f;
         c->height = 4.0f;
         return c;
       },
       {{1.8f, 0}, {-1.8f, 0}, {1.2f, 0.6f}},
       {{0, 1.0f}, {2.2f, 0}, {1.9f, 0.7f}}},
      {"a concave polygon keeps its notch",
       [](DrawingTest& t) {
         auto* p = t.Make<PolygonRenderer>("L", {0, 0, 0}, kRed);
         p->points = {{-2, -2}, {2, -2}, {2, -1}, {-1, -1}, {-1, 2}, {-2, 2}};
         return p;
       },
       {{1.5f, -1.5f}, {-1.5f, 1.5f}, {-1.5f, -1.5f}},
       {{0.5f, 0.5f}, {1.5f, 1.5f}}},
      {"a polygon turned about y is squeezed",
       [](DrawingTest& t) {
         auto* p = t.Make<PolygonRenderer>("Square", {0, 0, 0}, kRed, {0, 60, 0});
         p->points = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
         return p;
       },
       {{0.8f, 0}, {-0.8f, 1.5f}},
       {{1.3f, 0}, {-1.3f, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer* r = c.make(*this);
    const PixelImage picture = Picture();
    for (Vector2 p : c.inside) {
      EXPECT_TRUE(Near(At(picture, p), kRed)) << "inside at " << p.x << ", " << p.y;
    }
    for (Vector2 p : c.outside) {
      EXPECT_TRUE(Near(At(picture, p), kSky)) << "outside at " << p.x << ", " << p.y;
    }
    DestroyImmediate(&r->gameObject());
  }
}

TEST_F(DrawingTest, SharedMaterialsChangeTogetherAndOwnCopiesAndSwapsStayPut) {
  MaterialPtr shared = MakeMaterial(kRed);
  auto* a = Make<BoxRenderer>("A", {-3, 0, 0}, kWhite);
  auto* b = Make<BoxRenderer>("B", {3, 0, 0}, kWhite);
  a->set_sharedMaterial(shared);
  b->set_sharedMaterial(shared);

  shared->color = kGreen;  // both share it
  PixelImage p = Picture();
  EXPECT_TRUE(Near(At(p, {-3, 0}), kGreen));
  EXPECT_TRUE(Near(At(p, {3, 0}), kGreen));

  a->material().color = kBlue;  // a's own copy from now on
  p = Picture();
  EXPECT_TRUE(Near(At(p, {-3, 0}), kBlue));
  EXPECT_TRUE(Near(At(p, {3, 0}), kGreen));
  EXPECT_EQ(shared->color, kGreen);

  // A swap puts the other material on; a clip's colour goes to the renderer's own copy only.
  MaterialPtr blink = MakeMaterial(kWhite);
  b->set_sharedMaterial(blink);
  a->SetAnimatedColor(Color{1, 1, 0, 1});
  p = Picture();
  EXPECT_TRUE(Near(At(p, {3, 0}), kWhite));
  EXPECT_TRUE(Near(At(p, {-3, 0}), Color{1, 1, 0, 1}));
  EXPECT_EQ(blink->color, kWhite);
  b->set_sharedMaterial(shared);
  EXPECT_TRUE(Near(At(Picture(), {3, 0}), kGreen));
}

// An 8×8 texture in four blocks: red and green on the top row, blue and white below.
void RegisterQuadrants() {
  SpriteImage image;
  image.pixels = PixelImage(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      image.pixels.Set(x, y, y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
    }
  }
  image.pixelsPerUnit = 8;
  Sprites::Register("TestQuadrants", std::move(image));
}

TEST_F(DrawingTest, TexturesFollowTheShapeAndRepeatWithTheMaterialScale) {
  RegisterQuadrants();
  auto* box = Make<BoxRenderer>("Tiles", {0, 0, 0}, kWhite);
  box->size = {4, 4, 1};
  box->material().texture = "TestQuadrants";
  PixelImage p = Picture();
  EXPECT_TRUE(Near(At(p, {-1, 1}), kRed));
  EXPECT_TRUE(Near(At(p, {1, 1}), kGreen));
  EXPECT_TRUE(Near(At(p, {-1, -1}), kBlue));
  EXPECT_TRUE(Near(At(p, {1, -1}), kWhite));

  // Twice across: each quarter of the box holds the whole picture.
  box->material().textureScale = {2, 2};
  p = Picture();
  EXPECT_TRUE(Near(At(p, {-1.5f, 1.5f}), kRed));
  EXPECT_TRUE(Near(At(p, {-0.5f, 1.5f}), kGreen));
  EXPECT_TRUE(Near(At(p, {0.5f, 1.5f}), kRed));
  EXPECT_TRUE(Near(At(p, {1.5f, -1.5f}), kWhite));

  // An offset of half a picture moves it over by half.
  box->material().textureScale = {1, 1};
  box->material().textureOffset = {0.5f, 0};
  p = Picture();
  EXPECT_TRUE(Near(At(p, {-1, 1}), kGreen));
  EXPECT_TRUE(Near(At(p, {1, 1}), kRed));

  // The texture turns with the object.
  box->material().textureOffset = {0, 0};
  box->transform().set_rotation(EulerDegrees({0, 0, 90}));
  p = Picture();
  EXPECT_TRUE(Near(At(p, {-1, 1}), kGreen));
  EXPECT_TRUE(Near(At(p, {1, 1}), kWhite));
  EXPECT_TRUE(Near(At(p, {-1, -1}), kRed));
  Sprites::Unregister("TestQuadrants");
}

TEST_F(DrawingTest, ShapesReachingFarOutsideThePictureAreCutToIt) {
  // Seen from close by, a level's ground and a sprite are thousands of pixels across; the
  // software rasteriser must never be handed such triangles whole.
  RegisterQuadrants();
  auto* ground = Make<BoxRenderer>("Ground", {0, 0, 1}, kWhite, {0, 0, 30});
  ground->size = {4000, 4000, 1};
  ground->material().texture = "TestQuadrants";
  ground->material().textureScale = {4, 4};
  // 3000 units across: the middle of its lower right block is the middle of the picture.
  auto* sign = Make<SpriteRenderer>("Sign", {-750, 750, 0}, kWhite, {0, 0, 0}, {3000, 3000, 1});
  sign->sprite = "TestQuadrants";
  sign->set_sortingLayerName("Foreground");
  const PixelImage p = Picture();
  for (Vector2 at : {Vector2{0, 0}, Vector2{-7.5f, 4}, Vector2{7.5f, -4}}) {
    EXPECT_TRUE(Near(At(p, at), kWhite)) << Describe(At(p, at));
  }
  sign->flipX = true;
  EXPECT_TRUE(Near(At(Picture(), {0, 0}), kBlue));
  DestroyImmediate(&sign->gameObject());
  const PixelImage q = Picture();
  const Color middle = At(q, {0, 0});
  EXPECT_FALSE(Near(middle, kSky)) << Describe(middle);
  EXPECT_GT(WorldRenderer::Find()->lastFrame().triangles, 1);
  Sprites::Unregister("TestQuadrants");
}

TEST_F(DrawingTest, MissingPicturesDrawTheMagentaPlaceholderAndSayWhere) {
  Sprites::ClearCache();
  LogCapture log;
  auto* box = Make<BoxRenderer>("Crate", {-3, 0, 0}, kWhite);
  box->size = {2, 2, 1};
  box->material().texture = "NoSuchTexture";
  auto* sprite = Make<SpriteRenderer>("Sign", {3, 0, 0}, kWhite);
  sprite->sprite = "NoSuchSprite";
  const PixelImage p = Picture();
  Step(2);
  for (Vector2 at : {Vector2{-3.2f, 0.2f}, Vector2{3.2f, 0.2f}}) {
    const Color c = At(p, at);
    EXPECT_TRUE(Near(c, Color{1, 0, 1, 1}) || Near(c, Color{0.5f, 0, 0.5f, 1})) << Describe(c);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BoxRenderer on 'Crate': field 'material.texture'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SpriteRenderer on 'Sign': field 'sprite'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchSprite.json"));
  EXPECT_EQ(log.Count(LogLevel::Error), 4);  // each sprite, each renderer: once
}

TEST_F(DrawingTest, SpritesAreDrawnAtTheirOwnSizeAndFlip) {
  RegisterQuadrants();  // 2×2 pixels at 2 a unit: one unit across
  auto* s = Make<SpriteRenderer>("Flag", {0, 0, 0}, kWhite, {0, 0, 0}, {4, 4, 1});
  s->sprite = "TestQuadrants";
  PixelImage p = Picture();
  EXPECT_TRUE(Near(At(p, {-1, 1}), kRed));
  EXPECT_TRUE(Near(At(p, {1, -1}), kWhite));
  EXPECT_TRUE(Near(At(p, {2.3f, 0}), kSky));
  s->flipX = true;
  p = Picture();
  EXPECT_TRUE(Near(At(p, {-1, 1}), kGreen));
  EXPECT_TRUE(Near(At(p, {1, -1}), kBlue));
  s->material().color = Color{1, 0, 0, 1};  // tint
  p = Picture();
  EXPECT_TRUE(Near(At(p, {1, -1}), Color{0, 0, 0, 1}));
  EXPECT_TRUE(Near(At(p, {-1, -1}), kRed));
  Sprites::Unregister("TestQuadrants");
}

// An upright sprite is copied pixel for pixel from a picture made at its shown size once it has
// been shown at that size on two frames running; the picture must not move, flip or change
// colour when it switches, mirrored or not. A sprite whose size changes every frame keeps the
// scaled copy.
TEST_F(DrawingTest, UprightSpritesSwitchToCopiesMadeAtTheirShownSizeWithoutChangingThePicture) {
  RegisterSprite("TestPair", R"({
      "width": 24, "height": 12, "pixelsPerUnit": 8,
      "shapes": [
        {"type": "rect", "x": 0, "y": 0, "width": 12, "height": 12, "fill": "#ff0000"},
        {"type": "circle", "center": {"x": 18, "y": 6}, "radius": 5, "fill": "#0000ff"}
      ]})");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  struct Case {
    const char* name;
    Vector3 scale;
    bool flipX;
  };
  for (const Case& c :
       {Case{"upright", {1.3f, 1.3f, 1}, false}, Case{"flipped", {1.7f, 1.1f, 1}, true},
        Case{"mirrored by its scale", {-1.5f, 1.5f, 1}, false}}) {
    SCOPED_TRACE(c.name);
    auto* s = Make<SpriteRenderer>("Pair", {0.3f, -0.2f, 0}, kWhite, {0, 0, 0}, c.scale);
    s->sprite = "TestPair";
    s->flipX = c.flipX;
    const PixelImage scaled = Picture();
    EXPECT_EQ(WorldRenderer::Get().lastFrame().copies, 0);
    Step();
    const PixelImage copied = Picture();
    EXPECT_EQ(WorldRenderer::Get().lastFrame().copies, 1);
    // Edges may move by a pixel (the copy sits on whole pixels); a wrong flip, place or colour
    // changes far more, and the inside of each shape.
    const ImageDifference d = CompareImages(scaled, copied, 96);
    const float shownArea = 24.0f * 12.0f / 64.0f * 100.0f * std::abs(c.scale.x * c.scale.y);
    EXPECT_LE(static_cast<float>(d.pixelsOverTolerance), shownArea * 0.2f);
    for (float dx : {-1.0f, -0.5f, 0.5f, 1.0f}) {
      const Vector2 at{0.3f + dx * std::abs(c.scale.x), -0.2f};
      EXPECT_TRUE(Near(At(scaled, at), At(copied, at), 0.05f))
          << dx << ": " << Describe(At(scaled, at)) << " then " << Describe(At(copied, at));
    }
    s->gameObject().SetActive(false);
  }
  auto* pulse = Make<SpriteRenderer>("Pulse", {0, 0, 0}, kWhite);
  pulse->sprite = "TestPair";
  for (int i = 0; i < 5; ++i) {
    const float k = 2.0f + 0.1f * static_cast<float>(i);
    pulse->transform().set_localScale({k, k, 1});
    Step();
    EXPECT_EQ(WorldRenderer::Get().lastFrame().copies, 0);
  }
  Sprites::Unregister("TestPair");
}

// A copy at the shown size writes its opaque core without blending and blends the rim around it;
// a see-through tint blends the whole picture.
TEST_F(DrawingTest, CopiedSpritesBlendTheirRimAndASeeThroughTintEverywhere) {
  RegisterSprite("TestFramed", R"({
      "width": 40, "height": 40, "pixelsPerUnit": 10,
      "shapes": [{"type": "rect", "x": 4, "y": 4, "width": 32, "height": 32, "fill": "#ff0000"}]
      })");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  auto* s = Make<SpriteRenderer>("Framed", {0, 0, 0}, kWhite);
  s->sprite = "TestFramed";
  Step(2);
  PixelImage p = Picture();
  EXPECT_EQ(WorldRenderer::Get().lastFrame().copies, 1);
  EXPECT_TRUE(Near(At(p, {0, 0}), kRed)) << Describe(At(p, {0, 0}));
  EXPECT_TRUE(Near(At(p, {1.3f, 0.4f}), kRed));
  EXPECT_TRUE(Near(At(p, {1.85f, 0}), kSky)) << "the clear rim shows what is under it";
  EXPECT_TRUE(Near(At(p, {0, -1.85f}), kSky));
  s->material().color = Color{1, 1, 1, 0.5f};
  p = Picture();
  EXPECT_EQ(WorldRenderer::Get().lastFrame().copies, 1);
  const Color half{0.6f, 0.2f, 0.4f, 1.0f};  // red over the sky, half and half
  EXPECT_TRUE(Near(At(p, {0, 0}), half, 0.02f)) << Describe(At(p, {0, 0}));
  EXPECT_TRUE(Near(At(p, {1.85f, 0}), kSky));
  Sprites::Unregister("TestFramed");
}

// Sprites wholly behind opaque pictures in front are left out, and those partly behind them are
// copied only where they show; the picture is exactly the one with every sprite drawn. Only
// opaque cores hide: a see-through tint, a turned sprite and the clear rim hide nothing.
TEST_F(DrawingTest, SpritesHiddenBehindOpaqueOnesAreLeftOutWithoutChangingThePicture) {
  RegisterSprite("TestTile", R"({
      "width": 40, "height": 30, "pixelsPerUnit": 10,
      "shapes": [{"type": "rect", "x": 3, "y": 2, "width": 34, "height": 26, "fill": "#ff0000"},
                 {"type": "circle", "center": {"x": 20, "y": 15}, "radius": 9, "fill": "#00ff00"}]
      })");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  struct Kind {
    Color tint;
    float turn;  // degrees
    bool flipX;
  };
  const Kind kinds[] = {{kWhite, 0, false},
                        {{0.5f, 0.8f, 1, 1}, 0, true},
                        {{1, 1, 1, 0.6f}, 0, false},
                        {kWhite, 30, false},
                        {{0.9f, 0.9f, 0.3f, 1}, 0, false}};
  for (int i = 0; i < 300; ++i) {
    const Kind& k = kinds[i % 5];
    const float x = -7.5f + static_cast<float>((i * 37) % 150) * 0.1f;
    const float y = -4.0f + static_cast<float>((i * 53) % 80) * 0.1f;
    auto* s =
        Make<SpriteRenderer>("Tile", {x, y, static_cast<float>(i % 4)}, k.tint, {0, 0, k.turn});
    s->sprite = "TestTile";
    s->flipX = k.flipX;
  }
  Step(2);  // the copies made at the shown size
  const PixelImage culled = Picture();
  const WorldRenderer::FrameStats stats = WorldRenderer::Get().lastFrame();
  WorldRenderer::Get().leaveOutHidden = false;
  const PixelImage whole = Picture();
  EXPECT_GT(stats.hidden, 100);
  EXPECT_EQ(stats.renderers + stats.hidden, 300);
  EXPECT_EQ(WorldRenderer::Get().lastFrame().hidden, 0);
  EXPECT_EQ(CompareImages(culled, whole, 0).pixelsOverTolerance, 0);
  Sprites::Unregister("TestTile");
}

// The pictures made at their shown size stay within their byte budget, the least recently used
// going first to make room (one that does not fit is drawn scaled), and all of them go when the
// camera zooms.
TEST_F(DrawingTest, SpritesMadeAtTheirShownSizeStayWithinTheirBudgetAndGoWithAZoom) {
  RegisterSprite("TestSquare", R"({
      "width": 20, "height": 20, "pixelsPerUnit": 10,
      "shapes": [{"type": "rect", "x": 0, "y": 0, "width": 20, "height": 20, "fill": "#ff0000"}]
      })");
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  WorldRenderer& world = WorldRenderer::Get();
  const long one = 20L * 20L * 4L;  // bytes of one square at its shown size
  world.shownCacheBytes = 3 * one;
  std::vector<SpriteRenderer*> squares;
  for (int i = 0; i < 4; ++i) {
    // Each mirrored its own way: a picture of its own at its shown size.
    auto* s = Make<SpriteRenderer>("Square", {-6.0f + 4.0f * static_cast<float>(i), 0, 0}, kWhite);
    s->sprite = "TestSquare";
    s->flipX = i % 2 == 1;
    s->flipY = i >= 2;
    s->gameObject().SetActive(false);
    squares.push_back(s);
  }
  // One at a time, each shown on two frames: three fit, then the oldest make room. The picture
  // at its own size (for scaled draws) is kept besides.
  for (SpriteRenderer* s : squares) {
    s->gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(world.lastFrame().copies, 1) << "the newest is copied at its shown size";
    EXPECT_LE(world.lastFrame().cacheBytes, 3 * one + one);
    s->gameObject().SetActive(false);
  }
  // All four at once do not fit: three are copied, one drawn scaled, all of them red.
  for (SpriteRenderer* s : squares) s->gameObject().SetActive(true);
  Step(2);
  EXPECT_EQ(world.lastFrame().copies, 3);
  const PixelImage p = Picture();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(At(p, {-6.0f + 4.0f * static_cast<float>(i), 0}), kRed)) << i;
  }
  // A zoom: every picture is shown at another size, and those made for the old one go.
  camera->orthographicSize = 3.0f;
  Step();
  EXPECT_EQ(world.lastFrame().copies, 0);
  EXPECT_LE(world.lastFrame().cacheBytes, one);
  Sprites::Unregister("TestSquare");
}

TEST(SpriteDefinitions, ShapesFillsOutlinesAndGradientsRasterise) {
  std::vector<std::string> errors;
  const SpritePtr s = Sprites::Build(Json::parse(R"({
      "width": 40, "height": 20, "pixelsPerUnit": 20, "pivot": {"x": 0.5, "y": 0},
      "shapes": [
        {"type": "rect", "x": 0, "y": 0, "width": 20, "height": 20,
         "fill": {"gradient": ["#ff0000", "#0000ff"], "angle": 90}},
        {"type": "circle", "center": {"x": 30, "y": 10}, "radius": 8, "fill": "#00ff00",
         "outline": "#000000", "outlineWidth": 2},
        {"type": "line", "from": {"x": 0, "y": 19}, "to": {"x": 20, "y": 19}, "width": 2,
         "fill": "#ffffff", "opacity": 0.5}
      ]})"),
                                     "Test", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_FALSE(s->placeholder);
  EXPECT_EQ(s->pixels.width, 40);
  EXPECT_FLOAT_EQ(s->worldSize().x, 2.0f);
  // The gradient runs from red at the top to blue at the bottom.
  EXPECT_GT(s->pixels.At(5, 1).r, 0.85f);
  EXPECT_GT(s->pixels.At(5, 17).b, 0.8f);
  EXPECT_NEAR(s->pixels.At(5, 9).r, 0.5f, 0.1f);
  // The circle: green inside, a black ring, clear outside, smooth at the rim.
  EXPECT_TRUE(Near(s->pixels.At(30, 10), kGreen));
  EXPECT_TRUE(Near(s->pixels.At(37, 10), Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(s->pixels.At(39, 0).a, 0.0f);
  const float rim = s->pixels.At(37, 12).a;
  EXPECT_GT(rim, 0.2f);
  EXPECT_LT(rim, 0.8f);
  // The half-transparent line lightens the gradient under it.
  EXPECT_GT(s->pixels.At(10, 19).g, 0.4f);
}

TEST(SpriteDefinitions, BadDefinitionsNameTheFieldAndGiveThePlaceholder) {
  struct Case {
    const char* json;
    const char* message;
  };
  const std::vector<Case> cases = {
      {R"({"height": 4})", "field 'width': missing"},
      {R"({"width": 99999, "height": 4})", "field 'width': expected a number from 1 to 2048"},
      {R"({"width": 4, "height": 4, "shapes": {}})", "field 'shapes': expected a list"},
      {R"({"width": 4, "height": 4, "shapes": [{"type": "star"}]})", "shapes[0]: field 'type'"},
      {R"({"width": 4, "height": 4, "shapes": [{"type": "circle", "center": {"x": 1},
          "radius": "big"}]})",
       "shapes[0]: field 'radius': expected a number"},
      {R"({"width": 4, "height": 4, "shapes": [{"type": "rect", "width": 2, "height": 2},
          {"type": "rect", "width": 2, "height": 2, "fill": "red"}]})",
       "shapes[1]: field 'fill': expected a colour"},
      {R"({"width": 4, "height": 4, "shapes": [{"type": "polygon", "points": [{"x": 0}]}]})",
       "shapes[0]: field 'points': expected at least 3 points"},
      {R"({"width": 4, "height": 4, "shapes": [{"type": "rect", "width": 2, "height": 2,
          "fill": {"gradient": ["#ffffff"]}}]})",
       "field 'fill.gradient': expected a list of two colours"},
      {R"({"width": 4, "height": 4, "colour": "#ffffff"})", "field 'colour': no such field"},
      // Positions far outside the picture made the pixel loop's bounds overflow an int.
      {R"({"width": 8, "height": 8, "shapes": [{"type": "polygon",
          "points": [{"x": 0, "y": 0}, {"x": 4, "y": 1e30}, {"x": 8, "y": 0}]}]})",
       "shapes[0]: field 'points[1]': expected x and y from -1000000000 to 1000000000"},
      {R"({"width": 8, "height": 8, "shapes": [{"type": "circle", "center": {"x": -3e9, "y": 1},
          "radius": 2}]})",
       "shapes[0]: field 'center': expected x and y from"},
      {R"({"width": 8, "height": 8, "shapes": [{"type": "line", "from": {"x": 0, "y": 0},
          "to": {"x": 1, "y": 1e12}}]})",
       "shapes[0]: field 'to': expected x and y from"},
      {R"({"width": 8, "height": 8, "shapes": [{"type": "ellipse", "center": {"x": 1, "y": 1},
          "radius": {"x": 1, "y": 5e9}}]})",
       "shapes[0]: field 'radius': expected x and y from"},
      {R"([1, 2])", "expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> errors;
    const SpritePtr s = Sprites::Build(Json::parse(c.json), "Broken", errors);
    EXPECT_TRUE(s->placeholder);
    EXPECT_EQ(s->name, "Broken");
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const auto& e : errors) found = found || e.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << errors.front();
  }
}

TEST(SpriteDefinitions, EveryShippedSpriteBuildsCleanly) {
  const auto names = Sprites::FileNames();
  EXPECT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    std::string error;
    auto json = Assets::ReadJsonFile(Sprites::File(name), error);
    ASSERT_TRUE(json) << error;
    std::vector<std::string> errors;
    const SpritePtr s = Sprites::Build(*json, name, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(s->placeholder);
  }
}

// ------------------------------------------------------------------------------------------
// Particles

class ParticleTest : public ::testing::Test {
 public:
  ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup) {
    GameObject* go = GameObject::Create("Sparks");
    go->SetActive(false);  // configure before Awake plays it
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->seed = 7;
    setup(*ps);
    go->SetActive(true);
    return ps;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 30.0f);
  }
  Engine engine;
};

TEST_F(ParticleTest, TheCountFollowsRateLifetimeAndCap) {
  struct Case {
    const char* name;
    float rate;
    int burst;
    float lifetime;
    int cap;
    int frames;
    int expected;
  };
  const std::vector<Case> cases = {
      {"half a second at 10 a second", 10, 0, 1, 1000, 15, 5},
      {"the count settles at rate × lifetime", 10, 0, 1, 1000, 90, 10},
      {"a burst comes at once", 0, 12, 1, 1000, 1, 12},
      {"a burst lives its lifetime", 0, 12, 0.5f, 1000, 16, 0},
      {"the cap holds", 100, 0, 5, 40, 60, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* ps = Make([&](ParticleSystem& p) {
      p.emissionRate = c.rate;
      p.burstCount = c.burst;
      p.startLifetime = c.lifetime;
      p.maxParticles = c.cap;
    });
    Step(c.frames);
    EXPECT_NEAR(ps->particleCount(), c.expected, 1);
    DestroyImmediate(&ps->gameObject());
  }
}

TEST_F(ParticleTest, GravityModifierScalesTheEngineGravity) {
  for (float modifier : {0.0f, 1.0f, 2.5f, -0.5f}) {
    SCOPED_TRACE(modifier);
    auto* ps = Make([&](ParticleSystem& p) {
      p.emissionRate = 0;
      p.startSpeed = 0;
      p.startLifetime = 10;
      p.gravityModifier = modifier;
    });
    ps->Emit(1);
    Step(30);  // one second
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f * modifier, 1e-3f);
    EXPECT_NEAR(p.position.y, -9.81f * modifier * 0.5f, std::abs(modifier) * 0.2f + 1e-4f);
    EXPECT_FLOAT_EQ(p.velocity.x, 0.0f);
    DestroyImmediate(&ps->gameObject());
  }
}

TEST_F(ParticleTest, StopEndsEmissionAndTheLastParticlesLiveOut) {
  auto* ps = Make([](ParticleSystem& p) {
    p.emissionRate = 30;
    p.startLifetime = 0.5f;
  });
  Step(30);
  EXPECT_TRUE(ps->isPlaying());
  const int before = ps->particleCount();
  EXPECT_GT(before, 10);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  Step(1);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LE(ps->particleCount(), before);
  Step(16);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Step(3);
  EXPECT_GT(ps->particleCount(), 0);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, AOneShotSystemStopsAfterItsCycleAndItsLastParticle) {
  auto* ps = Make([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.5f;
    p.emissionRate = 20;
    p.startLifetime = 0.5f;
  });
  Step(14);
  EXPECT_TRUE(ps->isEmitting());
  Step(2);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  Step(16);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ASeedRepeatsTheSameParticlesAndScaledTimeDrivesThem) {
  auto run = [&](std::uint32_t seed) {
    auto* ps = Make([&](ParticleSystem& p) {
      p.seed = seed;
      p.emissionRate = 20;
      p.startSpeedVariation = 0.5f;
      p.shape = ParticleShape::Circle;
    });
    Step(10);
    std::vector<Vector3> at;
    for (const auto& p : ps->particles()) at.push_back(p.position);
    DestroyImmediate(&ps->gameObject());
    return at;
  };
  const auto a = run(42);
  EXPECT_EQ(a, run(42));
  EXPECT_NE(a, run(43));

  auto* ps = Make([](ParticleSystem& p) { p.emissionRate = 10; });
  Step(5);
  const auto frozen = ps->particles();
  Time::set_timeScale(0);
  Step(10);
  Time::set_timeScale(1);
  ASSERT_EQ(ps->particles().size(), frozen.size());
  EXPECT_EQ(ps->particles().front().position, frozen.front().position);
}

TEST_F(ParticleTest, BadValuesAreLoggedOnceAndReplaced) {
  LogCapture log;
  auto* ps = Make([](ParticleSystem& p) {
    p.startLifetime = -1;
    p.maxParticles = -5;
    p.duration = 0;
  });
  Step(5);
  EXPECT_FLOAT_EQ(ps->startLifetime, 1.0f);
  EXPECT_EQ(ps->maxParticles, 1000);
  EXPECT_FLOAT_EQ(ps->duration, 5.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ParticleSystem on 'Sparks': field 'startLifetime'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'maxParticles'"));
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_GT(ps->particleCount(), 0);
}

// ------------------------------------------------------------------------------------------
// World text and the camera

TEST_F(DrawingTest, WorldTextIsDrawnInItsColourAtItsAnchor) {
  auto* text = Make<TextMesh>("Label", {0, 0, 0}, kWhite);
  text->text = "¡Año de la Ñandú!";
  text->size = 1.5f;
  text->color = Color{1, 1, 0, 1};
  text->alignment = TextAlignment::Left;
  // Yellow ink on the blue sky.
  auto count = [&](const PixelImage& p, float fromX, float toX) {
    int ink = 0;
    for (float x = fromX; x < toX; x += 0.1f) {
      for (float y = -0.7f; y < 0.7f; y += 0.1f) {
        const Color c = At(p, {x, y});
        ink += c.r > 0.6f && c.g > 0.6f && c.b < 0.5f ? 1 : 0;
      }
    }
    return ink;
  };
  PixelImage p = Picture();
  EXPECT_GT(count(p, 0.1f, 6.0f), 20);
  EXPECT_EQ(count(p, -6.0f, -0.1f), 0);
  text->alignment = TextAlignment::Right;
  p = Picture();
  EXPECT_EQ(count(p, 0.1f, 6.0f), 0);
  EXPECT_GT(count(p, -6.0f, -0.1f), 20);
  text->SetAnimatedColor(Color{1, 1, 0, 0});  // faded out
  p = Picture();
  EXPECT_EQ(count(p, -6.0f, 6.0f), 0);
}

TEST_F(DrawingTest, CameraConvertsBetweenWorldAndScreen) {
  camera->transform().set_position({10, 5, -10});
  const Vector3 centre = camera->WorldToScreenPoint({10, 5, 0});
  EXPECT_FLOAT_EQ(centre.x, 80.0f);
  EXPECT_FLOAT_EQ(centre.y, 45.0f);
  EXPECT_FLOAT_EQ(centre.z, 10.0f);
  const Vector3 corner = camera->WorldToScreenPoint({2, 9.5f, 0});  // left edge, top edge
  EXPECT_FLOAT_EQ(corner.x, 0.0f);
  EXPECT_FLOAT_EQ(corner.y, 0.0f);
  const Vector3 back = camera->ScreenToWorldPoint({37, 12, 10});
  const Vector3 again = camera->WorldToScreenPoint(back);
  EXPECT_NEAR(again.x, 37.0f, 1e-4f);
  EXPECT_NEAR(again.y, 12.0f, 1e-4f);
  EXPECT_NEAR(back.z, 0.0f, 1e-5f);
  EXPECT_NEAR(camera->WorldToViewportPoint({18, 9.5f, 0}).x, 1.0f, 1e-6f);
  EXPECT_NEAR(camera->WorldToViewportPoint({18, 9.5f, 0}).y, 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(camera->aspect(), 160.0f / 90.0f);
}

// A minimum visible width: a wide picture keeps the size; a narrow one shows more height, so
// the world keeps its width and its shape (one scale both ways).
TEST(CameraView, AMinimumWidthShowsMoreHeightOnANarrowPictureOnly) {
  struct Case {
    int width;
    int height;
    float halfHeight;
  };
  for (const Case c : {Case{1280, 720, 4.6f}, Case{2048, 1536, 4.6f}, Case{1080, 1920, 8.0f}}) {
    Engine engine;
    auto display = testing::OpenPictureDisplay(engine, c.width, c.height);
    ASSERT_TRUE(display);
    Camera* camera = testing::CreateMainCamera();
    camera->orthographicSize = 4.6f;
    camera->minVisibleWidth = 9.0f;
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_NEAR(camera->halfExtents().y, c.halfHeight, 1e-3f) << at;
    EXPECT_GE(camera->halfExtents().x * 2.0f, 9.0f - 1e-3f) << at;
    const Vector3 right = camera->WorldToScreenPoint({1, 0, 0});
    const Vector3 up = camera->WorldToScreenPoint({0, 1, 0});
    const Vector3 mid = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(right.x - mid.x, mid.y - up.y, 1e-3f) << at << ": a unit is as wide as high";
  }
}

TEST_F(DrawingTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), camera);
  GameObject* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);  // not tagged
  other->set_tag("MainCamera");
  second->depth = -1;
  EXPECT_EQ(Camera::main(), second);
  second->set_enabled(false);
  EXPECT_EQ(Camera::main(), camera);
  camera->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_NO_FATAL_FAILURE(Picture());  // no camera: the display's clear only
}

TEST(WorldRendererOrder, DrawsOverTheDisplaysClearWhenMadeBeforeTheDisplay) {
  Engine engine;
  GameObject* eye = GameObject::Create("Main Camera");
  eye->set_tag("MainCamera");
  eye->AddComponent<Camera>()->backgroundColor = kSky;
  GameObject* go = GameObject::Create("Box");
  go->AddComponent<BoxRenderer>()->set_sharedMaterial(MakeMaterial(kRed));
  ASSERT_NE(WorldRenderer::Find(), nullptr);
  engine.Frame(1.0f / 30.0f);  // no display yet: nothing is drawn, nothing fails

  auto display = testing::OpenPictureDisplay(engine, 64, 36);  // after the world renderer
  ASSERT_TRUE(display);
  engine.Frame(1.0f / 30.0f);
  const PixelImage p = ReadPixels(*display);
  EXPECT_TRUE(Near(p.At(32, 18), kRed));
  EXPECT_TRUE(Near(p.At(2, 2), kSky));
  EXPECT_EQ(WorldRenderer::Find()->lastFrame().renderers, 1);
}

// ------------------------------------------------------------------------------------------
// The reference picture

std::filesystem::path ReferenceFolder() {
  return std::filesystem::path(__FILE__).parent_path() / "reference";
}

// The parts of the reference scene, each adding its own objects. A new part (the interface's
// canvas, say) is one more function in the list; the reference picture is then drawn anew.
void AddShapes() {
  struct Shape {
    Vector3 position;
    Vector3 rotation;
    Color color;
    int kind;  // 0 box, 1 sphere, 2 capsule, 3 polygon
  };
  const std::vector<Shape> shapes = {
      {{-6.5f, 2.5f, 0}, {0, 0, 0}, {0.85f, 0.3f, 0.2f, 1}, 0},
      {{-4.5f, 2.5f, 0}, {0, 0, 30}, {0.85f, 0.3f, 0.2f, 1}, 0},
      {{-2.5f, 2.5f, 0}, {35, 40, 0}, {0.85f, 0.3f, 0.2f, 1}, 0},
      {{-6.5f, 0, 0}, {0, 0, 0}, {0.25f, 0.6f, 0.3f, 1}, 1},
      {{-4.5f, 0, 0}, {0, 70, 20}, {0.25f, 0.6f, 0.3f, 1}, 1},
      {{-2.5f, 0, 0}, {0, 0, 45}, {0.95f, 0.8f, 0.2f, 1}, 2},
      {{-6.5f, -2.5f, 0}, {0, 0, 90}, {0.95f, 0.8f, 0.2f, 1}, 2},
      {{-4.5f, -2.5f, 0}, {0, 0, 15}, {0.5f, 0.3f, 0.7f, 1}, 3},
      {{-2.5f, -2.5f, 0}, {50, 0, 0}, {0.5f, 0.3f, 0.7f, 1}, 3},
  };
  for (const auto& s : shapes) {
    GameObject* go = GameObject::Create("Shape");
    go->transform().set_position(s.position);
    go->transform().set_rotation(EulerDegrees(s.rotation));
    Renderer* r = nullptr;
    switch (s.kind) {
      case 0:
        r = go->AddComponent<BoxRenderer>();
        static_cast<BoxRenderer*>(r)->size = {1.4f, 1.0f, 0.8f};
        break;
      case 1:
        go->transform().set_localScale({1.6f, 1, 1});
        r = go->AddComponent<SphereRenderer>();
        static_cast<SphereRenderer*>(r)->radius = 0.6f;
        break;
      case 2:
        r = go->AddComponent<CapsuleRenderer>();
        static_cast<CapsuleRenderer*>(r)->radius = 0.35f;
        static_cast<CapsuleRenderer*>(r)->height = 1.6f;
        break;
      default:
        r = go->AddComponent<PolygonRenderer>();
        static_cast<PolygonRenderer*>(r)->points = {
            {-0.8f, -0.6f}, {0.8f, -0.6f}, {0.8f, 0.6f}, {0, 0}, {-0.8f, 0.6f}};
        break;
    }
    r->set_sharedMaterial(MakeMaterial(s.color));
  }
  // A textured ground strip behind everything.
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().set_position({0, -4, 1});
  auto* strip = ground->AddComponent<BoxRenderer>();
  strip->size = {16, 1, 1};
  strip->set_sortingLayerName("Background");
  strip->material().texture = "Grass";
  strip->material().textureScale = {8, 1};
}

void AddParticles() {
  GameObject* go = GameObject::Create("Sparks");
  go->transform().set_position({1.5f, -1.5f, 0});
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->seed = 2024;
  ps->emissionRate = 30;
  ps->startSpeed = 2.5f;
  ps->startSpeedVariation = 0.6f;
  ps->startSize = 0.25f;
  ps->startColor = {1.0f, 0.75f, 0.2f, 1};
  ps->colorOverLifetime = true;
  ps->gravityModifier = 0.3f;
  ps->spreadAngle = 90;
  ps->startLifetime = 1.2f;
  ps->set_sortingLayerName("Foreground");
  go->SetActive(true);
}

void AddWorldText() {
  GameObject* go = GameObject::Create("Title");
  go->transform().set_position({2.6f, 2.8f, 0});
  go->transform().set_rotation(EulerDegrees({0, 0, 8}));
  auto* t = go->AddComponent<TextMesh>();
  t->text = "¡Año de la Ñandú, acción!";
  t->size = 0.7f;
  t->color = {1, 1, 1, 1};
  t->bold = true;
  GameObject* sprite = GameObject::Create("Bone");
  sprite->transform().set_position({4.5f, 0.5f, 0});
  sprite->transform().set_rotation(EulerDegrees({0, 0, -20}));
  sprite->AddComponent<SpriteRenderer>()->sprite = "Bone";
}

TEST(ReferencePicture, TheTestSceneLooksAsItShould) {
  Engine engine;
  auto display = testing::OpenPictureDisplay(engine, 320, 180);
  ASSERT_TRUE(display);
  auto* cam = testing::CreateMainCamera();
  cam->orthographicSize = 4.5f;
  cam->backgroundColor = {0.55f, 0.78f, 0.95f, 1};

  const std::vector<std::function<void()>> parts = {AddShapes, AddParticles, AddWorldText};
  for (const auto& part : parts) part();
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 30.0f);
  const PixelImage picture = ReadPixels(*display);
  ASSERT_FALSE(picture.empty());

  const auto file = ReferenceFolder() / "drawing.png";
  const char* update = std::getenv("ZG_UPDATE_REFERENCE");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(SavePng(picture, file));
    GTEST_SKIP() << "reference picture written to " << file.string();
  }
  const auto reference = LoadPng(file);
  ASSERT_TRUE(reference) << "no reference picture; run with ZG_UPDATE_REFERENCE=1 to draw it";
  // Small differences (rounding at smooth edges) are allowed; anything a person would notice
  // is not.
  const ImageDifference d = CompareImages(picture, *reference, 12);
  EXPECT_TRUE(d.sameSize);
  EXPECT_LE(d.pixelsOverTolerance, picture.width * picture.height / 1000)
      << "largest difference " << d.largestChannelDifference << "; the picture is at "
      << (std::filesystem::temp_directory_path() / "zg-drawing-actual.png").string();
  if (d.pixelsOverTolerance > picture.width * picture.height / 1000) {
    SavePng(picture, std::filesystem::temp_directory_path() / "zg-drawing-actual.png");
  }
}

}  // namespace
}  // namespace zg::engine
