// Camera: the orthographic side view the world is drawn with.
//
// World x runs to the right and y up; the camera looks along +z, so a larger z is further away.
// orthographicSize is half the visible height in world units; the visible width follows from
// the picture's aspect (the display's, or 1280×720 when there is none). minVisibleWidth keeps a
// narrow picture (a phone held upright) from cutting the sides: it shows more height instead. The
// camera's rotation is not used: the view is always upright.
//
// Screen points are picture pixels with the origin at the top-left and y down, as the input
// layer reports pointers; their z is the distance in front of the camera along the view.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace zg::engine {

class Camera final : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5.0f;  // half the visible height, world units
  float minVisibleWidth = 0.0f;   // > 0: a narrower picture shows more height to keep this width
  Color backgroundColor{0.47f, 0.75f, 0.93f, 1.0f};  // what shows where nothing is drawn
  float depth = 0.0f;  // among several cameras tagged "MainCamera", the lowest depth wins

  // The enabled camera on an active object tagged "MainCamera" (the lowest depth, then the
  // oldest), or null.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  // Width over height of the picture.
  // Makes sure the world is drawn (the WorldRenderer exists) while there is a camera.
  void Awake() override;

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Picture pixels per world unit at the current size.
  float pixelsPerUnit() const;
  // orthographicSize, or 5 when it is not a positive number (logged once); with
  // minVisibleWidth, at least what shows that width at the picture's aspect.
  float effectiveOrthographicSize() const;
  // Half the visible width and height in world units.
  Vector2 halfExtents() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // Viewport points: (0, 0) bottom-left of the picture, (1, 1) top-right.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("orthographicSize", &Camera::orthographicSize);
    f.Field("minVisibleWidth", &Camera::minVisibleWidth);
    f.Field("backgroundColor", &Camera::backgroundColor);
    f.Field("depth", &Camera::depth);
  }

 private:
  mutable bool reportedSize_ = false;
};

}  // namespace zg::engine
