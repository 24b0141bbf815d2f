#include "platform/rendering/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/core/transform.h"
#include "platform/rendering/detail/fonts.h"
#include "platform/rendering/detail/render_context.h"
#include "platform/rendering/render_system.h"

namespace zg::engine {

ZG_REGISTER_COMPONENT(TextMesh);

namespace {

constexpr int kLargestRendered = 160;  // points; larger text is this picture scaled up

}  // namespace

int TextMesh::PointSizeFor(float linePixels) {
  // DejaVu Sans's line is about 1.164 em; sizes go in steps of about 6 %.
  const float points = std::max(1.0f, linePixels / 1.164f);
  if (points <= 16.0f) return static_cast<int>(std::lround(points));
  const float step = std::round(std::log(points) / std::log(1.06f));
  return std::min(kLargestRendered, static_cast<int>(std::lround(std::pow(1.06f, step))));
}

void TextMesh::Render(RenderContext& context) {
  if (text.empty()) return;
  if (!std::isfinite(size) || size <= 0.0f) {
    ReportOnce("size", "not a positive number; the text is not drawn");
    return;
  }
  int align = static_cast<int>(alignment);
  if (align < 0 || align > 2) {
    ReportOnce("alignment", "expected 0 (left), 1 (centre) or 2 (right); centred");
    align = 1;
  }
  const ScreenMap map = context.MapFor(transform().localToWorldMatrix());
  // Pixels per local unit along the text's up direction.
  const float upPixels = std::sqrt(map.ax.y * map.ax.y + map.ay.y * map.ay.y);
  const float linePixels = size * std::max(upPixels, 1e-3f);
  const TextPicture picture = context.Text(text, PointSizeFor(linePixels), bold, align);
  if (picture.texture == nullptr || picture.lineHeight <= 0) return;

  // The picture in local units: one of its lines is `size` high.
  const float unit = size / static_cast<float>(picture.lineHeight);
  const float w = static_cast<float>(picture.width) * unit;
  const float h = static_cast<float>(picture.height) * unit;
  const float x0 = align == 0 ? 0.0f : align == 2 ? -w : -w * 0.5f;
  const float y1 = h * 0.5f;
  const float y0 = -h * 0.5f;
  const Vector2 corners[4] = {map({x0, y1, 0}), map({x0 + w, y1, 0}), map({x0 + w, y0, 0}),
                              map({x0, y0, 0})};
  Vector2 lo = corners[0];
  Vector2 hi = corners[0];
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  if (context.OffScreen(lo, hi)) return;
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  context.TexturedQuad(corners, uvs, picture.texture, Multiply(color, sharedMaterial()->color));
}

}  // namespace zg::engine
