// PoseSprite: shows the dog's drawn poses. The dog is one sprite renderer (its skin, which the
// knock-out's blink also swaps materials on); each animation clip of the dog calls ShowPose with
// the name of the picture to show at that moment ("DogRunA", "DogJump", ...), so the poses follow
// the animation states without a renderer per pose.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/rendering/renderer.h"

namespace zg::_02_Scripts::Player {

class PoseSprite : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> skin;  // scene: the renderer whose picture changes

  // Animation event: shows the sprite of that name on the skin (nothing without a skin).
  void ShowPose(const std::string& spriteName);

  template <class F>
  static void Reflect(F& f) {
    f.Field("skin", &PoseSprite::skin);
    f.Method("ShowPose", &PoseSprite::ShowPose);
  }
};

}  // namespace zg::_02_Scripts::Player
