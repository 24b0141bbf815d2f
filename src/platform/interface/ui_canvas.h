// Canvas: the root of an interface drawn in screen space over the world.
//
// A canvas lays its children out in canvas units and scales them to the picture: with
// scaleWithScreenSize, one canvas unit is scaleFactor() pixels, where, by screenMatchMode,
//   MatchWidthOrHeight: 2 ^ lerp(log2(screenWidth / refWidth), log2(screenHeight / refHeight),
//                       match) (match 0 follows the width, 1 the height, 0.5 balances both);
//   Expand:             min(screenWidth / refWidth, screenHeight / refHeight), so the canvas is
//                       at least the reference size both ways and a layout made for it fits.
// With turnWithScreen, a picture taller than wide turns the reference (1280 x 720 becomes
// 720 x 1280): the interface keeps its size on a phone whichever way it is held, and layouts
// give their portrait placements (PortraitLayout) for the narrower canvas. The canvas itself
// covers the whole picture: screen size / scale factor canvas units.
//
// Drawing order: canvases by sortingOrder (lower first, ties in the order they were enabled);
// inside a canvas, in hierarchy order (a parent before its children, children in sibling
// order), so later elements are on top. Pointer input is offered front to back. A canvas inside
// another canvas is part of the outer one (its sortingOrder is ignored).
//
// CanvasGroup fades and blocks a whole subtree: its alpha multiplies every graphic under it
// (animation colour curves set it: a panel's fade), interactable false makes every control
// under it ignore input, blocksRaycasts false lets pointers through to what is behind.
//
// RectMask clips everything under it to its rectangle, on screen and for pointer hits (the
// viewport of a scroll view).
#pragma once

#include <cstdint>

#include "platform/animation/animation_color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/interface/rect_transform.h"

namespace zg::engine {

enum class ScreenMatchMode : std::uint8_t {
  MatchWidthOrHeight = 0,  // between the width's and the height's ratio, by matchWidthOrHeight
  Expand = 1,              // the smaller ratio: the reference size always fits
};

class Canvas final : public Component {
 public:
  Vector2 referenceResolution{1280.0f, 720.0f};  // the layout size the interface is made for
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;   // 0 follow the width, 1 the height
  bool turnWithScreen = false;       // a portrait picture turns the reference resolution
  int sortingOrder = 0;              // higher canvases are drawn over lower ones
  bool scaleWithScreenSize = true;   // false: constantScaleFactor pixels per unit
  float constantScaleFactor = 1.0f;  // used when not scaling with the screen

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Pixels per canvas unit for the current picture (always above 0).
  float scaleFactor() const;
  // The reference resolution as used for the current picture (turned in portrait when asked).
  Vector2 effectiveReferenceResolution() const;
  // The picture is taller than wide.
  bool portrait() const;
  // The picture's size in pixels (the display's, or the interface system's stand-in).
  Vector2 screenSize() const;
  // The canvas's own placement: the whole picture, in canvas units.
  Placement RootPlacement() const;
  // No enabled Canvas above this one.
  bool isRootCanvas() const;

  // Canvas units to screen pixels (origin top-left, y down) and back.
  Rect CanvasToScreen(const Rect& r) const;
  Vector2 ScreenToCanvas(Vector2 pixels) const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("referenceResolution", &Canvas::referenceResolution);
    f.Field("screenMatchMode", &Canvas::screenMatchMode);
    f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f.Field("turnWithScreen", &Canvas::turnWithScreen);
    f.Field("sortingOrder", &Canvas::sortingOrder);
    f.Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
    f.Field("constantScaleFactor", &Canvas::constantScaleFactor);
  }
};

class CanvasGroup final : public Component, public IColorTarget {
 public:
  float alpha = 1.0f;          // multiplies the opacity of everything under the group
  bool interactable = true;    // false: the controls under the group ignore input
  bool blocksRaycasts = true;  // false: pointers pass through the group's graphics

  bool IsBehaviour() const override { return false; }
  void SetAnimatedColor(Color color) override { alpha = color.a; }
  Color GetAnimatedColor() const override { return Color{1.0f, 1.0f, 1.0f, alpha}; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("alpha", &CanvasGroup::alpha);
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }
};

class RectMask final : public Component {
 public:
  bool IsBehaviour() const override { return false; }
  template <class F>
  static void Reflect(F&) {}
};

}  // namespace zg::engine
