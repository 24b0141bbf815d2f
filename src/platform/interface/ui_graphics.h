// The interface's visible elements: Image (a coloured rectangle or sprite, optionally filled
// part way) and Text (UTF-8 labels drawn with DejaVu Sans through SDL2_ttf).
//
// Both are Graphics: they draw inside their RectTransform (see rect_transform.h) on a canvas,
// and a Graphic with raycastTarget is what a pointer hits (the hit then goes to the controls
// on that object or above it). The colour a Graphic shows is its `color` times the tint its
// control gives it (a pressed button) times the alpha of every CanvasGroup above it.
// Animation colour curves set `color` (IColorTarget), so fades work on images and texts.
//
// Sprites, by name: "" draws the plain rectangle; "Circle" an ellipse filling the rectangle;
// "Ring" an ellipse outline; any other name is a sprite of the sprite library (sprite.h:
// registered by code, or assets/sprites/NAME.json), stretched over the rectangle — or, by
// scaleMode, kept in its own shape: fitted inside the rectangle, or covering it with what
// overflows cut off (a background that must not stretch its round sun on a tall screen). A name
// that is none of these is reported once (naming the object and the field) and draws plain.
// cornerRadius > 0 rounds a plain rectangle's corners (canvas units).
//
// Texts: fontSize is in canvas units (it scales with the canvas); lines break at spaces when
// wrap is on (a word wider than the box breaks between letters) and at every "\n"; the block
// sits in its rectangle by alignment and may overflow it. raycastTarget is off for texts by
// default, so a label never blocks the control under it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/animation/animation_color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"
#include "platform/interface/rect_transform.h"

namespace zg::engine {

class Graphic : public Component, public IColorTarget {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // the element's colour (texts: the letters')
  bool raycastTarget = true;            // pointers hit this graphic

  // The control's tint (a pressed button darkens its graphic); white when none.
  Color tint() const { return tint_; }
  void set_tint(Color value) { tint_ = value; }

  void SetAnimatedColor(Color value) override { color = value; }
  Color GetAnimatedColor() const override { return color; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("color", &Graphic::color);
    f.Field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

enum class ImageType : std::uint8_t {
  Simple = 0,  // the whole rectangle
  Filled = 1,  // only the part fillAmount says, by fillMethod
};

enum class FillMethod : std::uint8_t {
  Horizontal = 0,  // fillOrigin 0 from the left, 1 from the right
  Vertical = 1,    // fillOrigin 0 from the bottom, 1 from the top
  Radial360 = 2,   // a pie from the centre; fillOrigin 0 bottom, 1 right, 2 top, 3 left
};

// How a library sprite meets its rectangle.
enum class ImageScaleMode : std::uint8_t {
  Stretch = 0,  // over the whole rectangle, whatever its shape
  Fit = 1,      // the whole sprite, as large as fits, centred; the rest left clear
  Cover = 2,    // the rectangle filled, centred; what overflows it is cut off
};

// Where a sprite of this size (only its shape counts) is drawn for a rectangle: the rectangle
// itself when stretched, else the sprite's shape fitted inside or covering it, centred.
Rect SpriteRectIn(const Rect& box, Vector2 spriteSize, ImageScaleMode mode);

class Image final : public Graphic {
 public:
  std::string sprite;  // "", "Circle", "Ring" or a sprite library name
  ImageScaleMode scaleMode = ImageScaleMode::Stretch;  // library sprites only
  ImageType type = ImageType::Simple;                  // how much of the rectangle is drawn
  FillMethod fillMethod = FillMethod::Horizontal;      // for Filled images
  int fillOrigin = 0;                                  // where the fill starts (see FillMethod)
  float fillAmount = 1.0f;    // 0..1, part drawn when Filled (clamped on use)
  bool fillClockwise = true;  // radial fills turn clockwise
  float cornerRadius = 0.0f;  // rounds a plain rectangle, in canvas units

  // fillAmount as drawn: clamped to 0..1, and 0 for values that are not numbers.
  float effectiveFillAmount() const;

  // Reports fields out of range (naming the object and the field) and puts them right.
  void Awake() override;

  template <class F>
  static void Reflect(F& f) {
    Graphic::Reflect(f);
    f.Field("sprite", &Image::sprite);
    f.Field("scaleMode", &Image::scaleMode);
    f.Field("type", &Image::type);
    f.Field("fillMethod", &Image::fillMethod);
    f.Field("fillOrigin", &Image::fillOrigin);
    f.Field("fillAmount", &Image::fillAmount);
    f.Field("fillClockwise", &Image::fillClockwise);
    f.Field("cornerRadius", &Image::cornerRadius);
  }
};

// Where a text block sits in its rectangle: row (upper, middle, lower) then column.
enum class TextAnchor : std::uint8_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;                              // UTF-8; "\n" starts a new line
  int fontSize = 24;                             // canvas units (scaled with the canvas)
  bool bold = false;                             // DejaVu Sans Bold instead of Book
  TextAnchor alignment = TextAnchor::UpperLeft;  // the block's place in the rectangle
  bool wrap = true;                              // break lines to the rectangle's width
  float lineSpacing = 1.0f;                      // multiplies the font's line height
  // Shrinks the font, down to minFontSize, until every word fits the rectangle's width whole and
  // the lines fit its height (a label that must stay inside its button in every language).
  bool bestFit = false;
  int minFontSize = 10;

  // Reports fields out of range (naming the object and the field) and puts them right.
  void Awake() override;
  // For scene listeners: a button's onClick can name "set_text" with the new text.
  void set_text(std::string value) { text = std::move(value); }

  template <class F>
  static void Reflect(F& f) {
    Graphic::Reflect(f);
    f.Field("text", &Text::text);
    f.Field("fontSize", &Text::fontSize);
    f.Field("bold", &Text::bold);
    f.Field("alignment", &Text::alignment);
    f.Field("wrap", &Text::wrap);
    f.Field("lineSpacing", &Text::lineSpacing);
    f.Field("bestFit", &Text::bestFit);
    f.Field("minFontSize", &Text::minFontSize);
    f.Method("set_text", &Text::set_text);
  }
};

}  // namespace zg::engine
