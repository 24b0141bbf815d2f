// The curtain drawn over every scene change. FadeIn covers the screen and FadeOut uncovers it;
// each plays its sound and stores the action to run when its fade ends (only the last one
// stored runs). The animator on this object runs the shared "Fade" controller, whose events
// call FadeInComplete and FadeOutComplete here. The user-interface manager shows the object
// before a fade-in and hides it after a fade-out.
#pragma once

#include <functional>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shell/fade_in_out_controller.h"

namespace zg {

class CurtainManager : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Set in the template: the curtain's animator (default: the one on this object).
  engine::Ref<engine::Animator> _controlAnimation;

  // Plays "closeCurtain", stores the action and fades in.
  void FadeIn(Action callback);
  // Plays "openCurtain", stores the action and fades out.
  void FadeOut(Action callback);
  // The animation events: run the stored action, if one is set.
  void FadeInComplete();
  void FadeOutComplete();

  // Marks the curtain's object to survive scene loads.
  void Awake() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_controlAnimation", &CurtainManager::_controlAnimation);
    f.Method("FadeInComplete", &CurtainManager::FadeInComplete);
    f.Method("FadeOutComplete", &CurtainManager::FadeOutComplete);
  }

 private:
  void Complete();

  Action _callback;
  FadeRequest request_;
};

}  // namespace zg
