// IColorTarget: the hook through which animation clips colour things. Renderers, images and
// texts implement it; a clip's colour and alpha curves reach every component of the animated
// object (or child) that does.
#pragma once

#include "platform/core/math.h"

namespace zg::engine {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  // The colour the animation gives this frame.
  virtual void SetAnimatedColor(Color color) = 0;
  // The colour the animation starts from: channels a clip does not animate (say, rgb under an
  // alpha fade) keep this value. White unless the implementer says otherwise.
  virtual Color GetAnimatedColor() const { return Color{1.0f, 1.0f, 1.0f, 1.0f}; }
};

}  // namespace zg::engine
