// A named bool of an animation controller and the value to give it. Applying a list of them to
// a controller arrives with the animation layer; until then this is the record only.
#pragma once

#include <string>

namespace zg::_02_Scripts::General {

class AnimatorVarsDictionary {
 public:
  std::string name;  // an animation-parameter name
  bool value = false;

  template <class F>
  static void Reflect(F& f) {
    f.Field("name", &AnimatorVarsDictionary::name);
    f.Field("value", &AnimatorVarsDictionary::value);
  }
};

}  // namespace zg::_02_Scripts::General
