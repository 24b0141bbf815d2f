// Development: stands in for the level controller in the DevWorld course. It receives the
// level events the pieces raise and writes each one to the log, and it notes when the dog gets
// on or off something that carries it and when it is sent back a long way (a pit, brambles), so
// that a person watching the log and the scripted run (tests/e2e/dev_world.sh) can see every
// piece do its job.
#pragma once

#include <string>

#include "common/enums.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace zg {

class DevCourseLog : public engine::Component {
 public:
  float sentBackDistance = 4.0f;  // a backward jump of the dog longer than this in one frame

  void Start() override;
  void Update() override;

  static std::string_view EventName(_02_Scripts::General::EventLevel event);

  template <class F>
  static void Reflect(F& f) {
    f.Field("sentBackDistance", &DevCourseLog::sentBackDistance);
  }

 private:
  std::string carrier_;  // name of the object the dog is parented to, empty when none
  engine::Vector3 lastPosition_{0.0f};
  bool seenDog_ = false;
};

}  // namespace zg
