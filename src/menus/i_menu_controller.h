// What the menu panels offer to MenuActions: their animation (the slide protocol: the bool
// parameter "FadeIn", true to slide in, false to slide out) and the slot for the action run once
// the panel has slid out.
#pragma once

#include <functional>

#include "platform/animation/animator.h"

namespace zg::_10_Modules::Menu {

class IMenuController {
 public:
  virtual ~IMenuController() = default;
  virtual engine::Animator* GetAnimator() = 0;
  virtual void setFadeoutEvent(std::function<void()> callback) = 0;
};

}  // namespace zg::_10_Modules::Menu
