// The long-lived owner of the screens shared by every scene. For now it carries the curtain
// handshake only: the curtain's fade animations arrive with the interface layer, so a request
// completes on the next frame, as a short fade would, and never inside the call.
#pragma once

#include <functional>

#include "platform/routine.h"
#include "shell/singleton.h"

namespace zg::_02_Scripts::GameManager {

class UIManager : public lib::Singleton<UIManager> {
 public:
  // Shows the curtain and runs callback once the screen is covered.
  void CloseCurtain(std::function<void()> callback);
  // Hides the curtain and runs callback once it is gone.
  void OpenCurtain(std::function<void()> callback);

  bool IsCurtainClosed() const { return curtainClosed_; }

  void Start() override;
  void OnDisable() override;

 private:
  // Like the curtain's animation, only the last stored action runs: a second request made
  // before the first completed replaces its action.
  void StoreCurtainCallback(std::function<void()> callback);
  engine::Routine CurtainFade();

  std::function<void()> _curtainCallback;
  engine::Coroutine curtainFade_;
  bool curtainClosed_ = false;
};

}  // namespace zg::_02_Scripts::GameManager
