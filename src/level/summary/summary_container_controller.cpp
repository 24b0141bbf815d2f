#include "level/summary/summary_container_controller.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/component_registry.h"

namespace zg {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string Value(int value, bool isSecond) {
  return isSecond ? SummaryContainerController::MinutesSeconds(value) : std::to_string(value);
}
}  // namespace

std::string SummaryContainerController::MinutesSeconds(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void SummaryContainerController::Init(bool completed, int gotValue, int requiredValue,
                                      bool isSecond) {
  SetShown(complete, false);
  SetShown(notComplete, false);
  SetLabel("/" + Value(requiredValue, isSecond));
  isCompleted = completed;
  got = gotValue;
  required = requiredValue;
  LoadContent(isSecond);
}

void SummaryContainerController::LoadContent(bool isSecond) {
  SetShown(complete, isCompleted);
  SetShown(notComplete, !isCompleted);
  SetLabel(Value(got, isSecond) + "/" + Value(required, isSecond));
}

void SummaryContainerController::Change(int value, int i) {
  SetLabel(std::to_string(value) + "/" + std::to_string(i));
}

void SummaryContainerController::SetLabel(const std::string& text) {
  if (label) label->text = text;
}

ZG_REGISTER_COMPONENT(SummaryContainerController);

}  // namespace zg
