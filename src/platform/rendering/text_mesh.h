// TextMesh: text in the world, drawn with DejaVu Sans (fonts.h) like any other renderer.
//
// `size` is the height of one line in world units; the text is rendered at the font size that
// matches the camera's zoom (in steps, so a smooth zoom does not render it anew every frame) and
// scaled to fit. The object's position is the text's anchor: its left end, middle or right end
// (alignment), halfway up. Lines are separated by "\n". Text is UTF-8 ("¡Año!").
//
// The colour drawn is `color` times the material's colour; animation clips colour `color`.
#pragma once

#include <string>

#include "platform/rendering/renderer.h"

namespace zg::engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh final : public Renderer {
 public:
  std::string text;
  float size = 1.0f;  // line height, world units
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;

  void SetAnimatedColor(Color c) override { color = c; }
  Color GetAnimatedColor() const override { return color; }

  void Render(RenderContext& context) override;
  // The font size in points used at this many pixels per line (for tests and tools).
  static int PointSizeFor(float linePixels);

  template <class F>
  static void Reflect(F& f) {
    Renderer::Reflect(f);
    f.Field("text", &TextMesh::text);
    f.Field("size", &TextMesh::size);
    f.Field("color", &TextMesh::color);
    f.Field("alignment", &TextMesh::alignment);
    f.Field("bold", &TextMesh::bold);
  }

 protected:
  const char* KindName() const override { return "TextMesh"; }
};

}  // namespace zg::engine
