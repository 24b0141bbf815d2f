/*
 * Corrects the fields of images and texts when they wake, and computes where a sprite is drawn in
 * its rectangle. Each Awake logs a bad value with the object's path and replaces it, going on to
 * the next field, so one pass reports several mistakes. Some limits depend on fields corrected
 * earlier in the same pass, so the order of the checks matters.
 */
#include "platform/interface/ui_graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/interface/rect_transform.h"

namespace zg::engine {

Rect SpriteRectIn(const Rect& box, Vector2 spriteSize, ImageScaleMode mode) {
  // The negated test also catches NaN sizes, which fail both comparisons, and keeps zero out of
  // the divisions below.
  if (mode == ImageScaleMode::Stretch || !(spriteSize.x > 0.0f && spriteSize.y > 0.0f)) {
    return box;
  }
  const float wide = box.width / spriteSize.x;
  const float high = box.height / spriteSize.y;
  // A 100 x 100 sprite in a 400 x 200 box has ratios 4 and 2: Fit draws it 200 x 200, Cover 400 x
  // 400 with 100 overflowing above and below.
  const float s = mode == ImageScaleMode::Fit ? std::min(wide, high) : std::max(wide, high);
  const Vector2 size = spriteSize * s;
  const Vector2 min = box.center() - size * 0.5f;
  return Rect{min.x, min.y, size.x, size.y};
}

float Image::effectiveFillAmount() const {
  // The finite test comes first because clamp would let NaN through.
  return std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
}

void Image::Awake() {
  const std::string name = HierarchyPath(gameObject());
  // The enum's base type is unsigned, so only the upper end needs a check.
  if (static_cast<int>(type) > static_cast<int>(ImageType::Filled)) {
    Log::Errorf(
        "Image '{}': field 'type': {} is not an image type (0 simple, 1 filled); "
        "drawn simple",
        name, static_cast<int>(type));
    type = ImageType::Simple;
  }
  if (static_cast<int>(fillMethod) > static_cast<int>(FillMethod::Radial360)) {
    Log::Errorf(
        "Image '{}': field 'fillMethod': {} is not a fill method (0 horizontal, "
        "1 vertical, 2 radial); filled horizontally",
        name, static_cast<int>(fillMethod));
    fillMethod = FillMethod::Horizontal;
  }
  if (static_cast<int>(scaleMode) > static_cast<int>(ImageScaleMode::Cover)) {
    Log::Errorf(
        "Image '{}': field 'scaleMode': {} is not a scale mode (0 stretch, 1 fit, 2 cover); "
        "stretched",
        name, static_cast<int>(scaleMode));
    scaleMode = ImageScaleMode::Stretch;
  }
  // Must follow the fillMethod correction: origin 3 is valid for a radial fill but not for the
  // horizontal one that replaces a bad method.
  const int origins = fillMethod == FillMethod::Radial360 ? 4 : 2;
  if (fillOrigin < 0 || fillOrigin >= origins) {
    Log::Errorf("Image '{}': field 'fillOrigin': {} is not an origin of this fill (0..{}); using 0",
                name, fillOrigin, origins - 1);
    fillOrigin = 0;
  }
  if (!std::isfinite(fillAmount) || fillAmount < 0.0f || fillAmount > 1.0f) {
    Log::Errorf("Image '{}': field 'fillAmount': {} is outside 0..1; clamped", name, fillAmount);
    fillAmount = effectiveFillAmount();
  }
  if (!std::isfinite(cornerRadius) || cornerRadius < 0.0f) {
    Log::Errorf("Image '{}': field 'cornerRadius': {} is not a length; corners left square", name,
                cornerRadius);
    cornerRadius = 0.0f;
  }
}

void Text::Awake() {
  const std::string name = HierarchyPath(gameObject());
  if (fontSize < 1 || fontSize > 512) {
    Log::Errorf("Text '{}': field 'fontSize': {} is outside 1..512; using 24", name, fontSize);
    fontSize = 24;
  }
  if (static_cast<int>(alignment) > static_cast<int>(TextAnchor::LowerRight)) {
    Log::Errorf("Text '{}': field 'alignment': {} is not an anchor (0..8); using 0 (upper left)",
                name, static_cast<int>(alignment));
    alignment = TextAnchor::UpperLeft;
  }
  if (!std::isfinite(lineSpacing) || lineSpacing <= 0.0f) {
    Log::Errorf("Text '{}': field 'lineSpacing': {} is not above 0; using 1", name, lineSpacing);
    lineSpacing = 1.0f;
  }
  // Checked after fontSize is settled, as that is the upper limit: fontSize 8 with the default
  // minimum of 10 is reported and lowered to 8.
  if (minFontSize < 1 || minFontSize > fontSize) {
    Log::Errorf("Text '{}': field 'minFontSize': {} is outside 1..fontSize ({}); using {}", name,
                minFontSize, fontSize, std::min(10, fontSize));
    minFontSize = std::min(10, fontSize);
  }
}

ZG_REGISTER_COMPONENT(Image);
ZG_REGISTER_COMPONENT(Text);

}  // namespace zg::engine
