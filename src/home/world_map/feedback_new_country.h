// The new-country notice: when the pending message (preference "message") announces this
// country, an alert tells the player once that a new country is available; a mark is shown
// while the message is an unlock message.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace zg {

class FeedbackNewCountry : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::GameObject> ImageFeedback;  // shown while the message is an unlock message
  std::string nameMessage;                        // the message text that announces this country
  std::string name;  // this country's name: a message equal to it is cleared

  void Start() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("ImageFeedback", &FeedbackNewCountry::ImageFeedback);
    f.Field("nameMessage", &FeedbackNewCountry::nameMessage);
    f.Field("name", &FeedbackNewCountry::name);
  }
};

}  // namespace zg
