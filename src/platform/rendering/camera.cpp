/*
 * Converts between world units, picture pixels and viewport fractions, and picks the main camera.
 * Cameras enter a shared list when constructed and leave it when destroyed, and main() searches
 * that list. The conversions rest on pixelsPerUnit(), which follows from the picture height and
 * the effective size; the viewport ones go through the screen ones.
 */
#include "platform/rendering/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/rendering/display.h"
#include "platform/rendering/render_system.h"

namespace zg::engine {

ZG_REGISTER_COMPONENT(Camera);

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr float kDefaultSize = 5.0f;

// Built on first use, so it is ready however early a camera is constructed. The pointers are not
// owned.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

const Display* CurrentDisplay() {
  Engine* engine = Engine::TryCurrent();
  return engine == nullptr ? nullptr : engine->GetSystem<Display>();
}

}  // namespace

Camera::Camera() {
  Cameras().push_back(this);
}

Camera::~Camera() {
  std::erase(Cameras(), this);
}

void Camera::Awake() {
  WorldRenderer::Get();
}

const std::vector<Camera*>& Camera::allCameras() {
  return Cameras();
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Cameras()) {
    // The list also holds disabled cameras and ones awaiting destruction, so they are skipped
    // here.
    if (!c->alive() || c->destroyPending() || !c->isActiveAndEnabled()) continue;
    if (!c->CompareTag("MainCamera")) continue;
    // The strict comparison lets the camera constructed first win a tie in depth.
    if (best == nullptr || c->depth < best->depth) best = c;
  }
  return best;
}

int Camera::pixelWidth() const {
  const Display* d = CurrentDisplay();
  const int w = d != nullptr ? d->width() : kDefaultWidth;
  // A display reporting 0 gets the default too; for the height, this keeps aspect() from dividing
  // by zero.
  return w > 0 ? w : kDefaultWidth;
}

int Camera::pixelHeight() const {
  const Display* d = CurrentDisplay();
  const int h = d != nullptr ? d->height() : kDefaultHeight;
  return h > 0 ? h : kDefaultHeight;
}

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

float Camera::effectiveOrthographicSize() const {
  float size = orthographicSize;
  if (!(std::isfinite(size) && size > 0.0f)) {
    if (!reportedSize_) {
      Log::Errorf("Camera on '{}': field 'orthographicSize' is {}, not a positive number; using {}",
                  gameObject().name(), orthographicSize, kDefaultSize);
      // Not reset here, so a per-frame caller does not flood the log.
      reportedSize_ = true;
    }
    size = kDefaultSize;
  }
  // A narrow picture shows more height rather than less width.
  if (std::isfinite(minVisibleWidth) && minVisibleWidth > 0.0f) {
    // A 720×1280 picture has aspect 0.5625, so a minimum width of 10 needs a size of about 8.89,
    // which replaces 5.
    size = std::max(size, minVisibleWidth / (2.0f * aspect()));
  }
  return size;
}

float Camera::pixelsPerUnit() const {
  // A height of 720 at size 5 gives 72 pixels per unit.
  return static_cast<float>(pixelHeight()) / (2.0f * effectiveOrthographicSize());
}

Vector2 Camera::halfExtents() const {
  const float h = effectiveOrthographicSize();
  return {h * aspect(), h};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 eye = transform().position();
  const float ppu = pixelsPerUnit();
  // With the eye at the origin, 1280×720 and size 5, world (1, 1) lands on pixel (712, 288). y is
  // subtracted because screen y runs down.
  return {(world.x - eye.x) * ppu + static_cast<float>(pixelWidth()) * 0.5f,
          static_cast<float>(pixelHeight()) * 0.5f - (world.y - eye.y) * ppu, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Vector3 eye = transform().position();
  const float ppu = pixelsPerUnit();
  // Undoes WorldToScreenPoint: pixel (712, 288) gives (1, 1) again in that setup.
  return {eye.x + (screen.x - static_cast<float>(pixelWidth()) * 0.5f) / ppu,
          eye.y + (static_cast<float>(pixelHeight()) * 0.5f - screen.y) / ppu, eye.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 s = WorldToScreenPoint(world);
  // Flips y to run upward: pixel row 288 of 720 becomes 0.6.
  return {s.x / static_cast<float>(pixelWidth()), 1.0f - s.y / static_cast<float>(pixelHeight()),
          s.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  return ScreenToWorldPoint({viewport.x * static_cast<float>(pixelWidth()),
                             (1.0f - viewport.y) * static_cast<float>(pixelHeight()), viewport.z});
}

}  // namespace zg::engine
