// MovableSpawnedObject: the pieces of a reusable object (a crate's broken planks) go back to
// where they were. The first time it is enabled it records the local position and rotation of
// every piece; ResetPieces() puts each back there and stops its body, so a pooled object looks
// the same every time it is used again.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::Enemies {

class MovableSpawnedObject : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> pieces;

  void OnEnable() override;

  // Puts every piece back at its recorded place; nothing before the first enabling.
  void ResetPieces();

  bool recorded() const { return !_initialPositions.empty(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("pieces", &MovableSpawnedObject::pieces);
    f.Method("ResetPieces", &MovableSpawnedObject::ResetPieces);
  }

 private:
  std::vector<engine::Vector3> _initialPositions;
  std::vector<engine::Quaternion> _initialRotations;
};

}  // namespace zg::_02_Scripts::Enemies
