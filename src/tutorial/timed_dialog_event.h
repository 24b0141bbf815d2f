// The timed dialogs of the tutorial: StaminaStartEvent (the stamina bar) and AirBalloonEvent
// (hot-air balloons). The first time (preference storageKey not 1) the positive side opens the
// dialog languageKey for feedbackDuration seconds; when the time is up the dialog closes and
// the lesson is remembered, so later plays never show it. The negative side does nothing.
#pragma once

#include <string>

#include "tutorial/tutorial_step_zone.h"

namespace zg {

class TimedDialogEvent : public TutorialStepZone {
 public:
  std::string languageKey;                // scene: text key of the dialog
  std::string storageKey;                 // scene: preference that remembers the lesson
  float feedbackDuration = 4.0f;          // scene: seconds the dialog stays
  bool _visible = false;                  // the dialog is open and counting down
  float _feedbackDurationCurrent = 0.0f;  // seconds left

  void Start() override;
  void Update() override;
  void Execute() override;

  template <class F>
  static void Reflect(F& f) {
    TutorialStepZone::Reflect(f);
    f.Field("languageKey", &TimedDialogEvent::languageKey);
    f.Field("storageKey", &TimedDialogEvent::storageKey);
    f.Field("feedbackDuration", &TimedDialogEvent::feedbackDuration);
  }

 protected:
  virtual const char* TypeName() const = 0;
};

class StaminaStartEvent final : public TimedDialogEvent {
 protected:
  const char* TypeName() const override { return "StaminaStartEvent"; }
};

class AirBalloonEvent final : public TimedDialogEvent {
 protected:
  const char* TypeName() const override { return "AirBalloonEvent"; }
};

}  // namespace zg
