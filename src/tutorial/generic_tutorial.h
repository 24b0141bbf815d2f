// GenericTutorial: the text of the tutorial's dialog panel. SetLabel shows the text of a key
// (default "...", upper case) and remembers the key, so that a language change sets the text
// again in the new language.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/ui_graphics.h"

namespace zg {

class GenericTutorial : public engine::Component {
 public:
  engine::Ref<engine::Text> label;  // scene: the dialog's text label

  void Start() override;

  void SetLabel(std::string key);
  const std::string& GetKey() const { return key; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("label", &GenericTutorial::label);
    f.Method("SetLabel", &GenericTutorial::SetLabel);
  }

 private:
  void Refresh();

  std::string key;  // the current text key
};

}  // namespace zg
