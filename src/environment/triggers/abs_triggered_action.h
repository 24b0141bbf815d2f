// The base of every action a trigger can arm. Arming sets `execute`; from the next physics
// step on, the action counts its delay and then acts once:
//
//   trigger fires -> execute = true -> FixedUpdate adds 0.02 s per step ->
//   counter >= timeToWait -> execute = false, counter = 0, ExecuteAction()
//
// Arming an action that is already armed changes nothing: it acts once, at the time of its
// first arming. With timeToWait 0 it acts on the first physics step after arming.
#pragma once

#include "platform/core/component.h"

namespace zg::_02_Scripts::Environment::TriggeredAction {

class AbsTriggeredAction : public engine::Component {
 public:
  float timeToWait = 0.0f;   // seconds between arming and acting
  bool enabledValue = true;  // start / enable (true) or stop / disable (false)
  bool execute = false;      // armed

  void SetEnabledValue(bool value) { enabledValue = value; }

  void FixedUpdate() override;

  // Seconds counted since arming (for tests and tools).
  float timeCounter() const { return _timeCounter; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("timeToWait", &AbsTriggeredAction::timeToWait);
    f.Field("enabledValue", &AbsTriggeredAction::enabledValue);
    f.Field("execute", &AbsTriggeredAction::execute);
  }

 protected:
  virtual void ExecuteAction() = 0;

 private:
  float _timeCounter = 0.0f;
};

}  // namespace zg::_02_Scripts::Environment::TriggeredAction
