// DigStartEvent: the zone of the introduction level that teaches digging the first time. When
// the dog enters it shows the dig button and a teaching dialog, and listens to the dog's hints:
// the first dig ("HideDigAction") closes the dialog and remembers in the preference storageKey
// that the lesson has been taught. Once taught, the dig button is shown at start and the
// dialog never opens again.
//
// _tutorialController is the scene's tutorial controller; its operations ShowDig,
// ShowTutorialDialog(key) and HideTutorialDialog are called by name, so a scene without one
// (or with another component there) simply skips those steps.
#pragma once

#include <string>

#include "pieces/abs_on_off_trigger_event.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::Player {

class DigStartEvent : public EventDriven::OnOffTriggerEvent::AbsOnOffTriggerEvent {
 public:
  engine::Ref<engine::Component> _tutorialController;  // scene: the tutorial controller
  std::string languageKey;                             // scene: text key of the dialog
  std::string storageKey;                              // scene: preference "taught" key

  void Start() override;

  bool ValidateData() override { return true; }
  void SetPositiveValues() override {}
  void SetNegativeValues() override {}
  void Execute() override;

  // The hint listener set on the dog while the lesson runs.
  void FeedbackEvent(const std::string& eventName);

  template <class F>
  static void Reflect(F& f) {
    AbsOnOffTriggerEvent::Reflect(f);
    f.Field("_tutorialController", &DigStartEvent::_tutorialController);
    f.Field("languageKey", &DigStartEvent::languageKey);
    f.Field("storageKey", &DigStartEvent::storageKey);
  }
};

}  // namespace zg::_02_Scripts::Player
