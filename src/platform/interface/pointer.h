// Pointer clicks on objects. A component that implements IPointerClickHandler is what a click on
// its object reaches: interface buttons do, and an input script's `click NAME` calls it on every
// enabled component of the named object that implements it.
#pragma once

#include "platform/core/input.h"

namespace zg::engine {

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

}  // namespace zg::engine
