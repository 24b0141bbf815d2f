// Pieces that give a level and its characters life without touching the rules of play:
//
//   CharacterAttitude   an animation event "actionName.eventName" picks a face offset key
//   MaterialOffset      shifts the face picture of a character: the texture offset of the
//                       face renderer's own material (the face sheet is one picture with every
//                       expression side by side; the offset chooses one)
//   Floater             keeps a body bobbing on a water line
//   FloatingPlatform    a floating body that sinks while the dog stands on it
//   BackgroundSmooth    a backdrop that steps up as the dog climbs past heights
//   WaterSplashSpawner  a splash where the dog lands in the water
//   SplashEffect        one drop of a splash, thrown at random when it appears
//   FoamBrasil          foam whose picture scrolls sideways
//   RotateWorld         a drag on a model turns it
//   Rescale             a one-shot tool that enlarges an imported model a hundred times
//
// The engine has sprites and materials rather than meshes: a "skinned mesh renderer" or a "mesh
// renderer" is any Renderer (sprite, box, polygon), and a material's main texture offset is the
// Material's textureOffset.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/renderer.h"

namespace zg::_02_Scripts::General {

struct AnimationEventOffset {
  std::string eventName;
  std::string offsetKey;
  template <class F>
  static void Reflect(F& f) {
    f.Field("eventName", &AnimationEventOffset::eventName);
    f.Field("offsetKey", &AnimationEventOffset::offsetKey);
  }
};

// Scrolls the picture of its renderer sideways: offset (time × scrollSpeed, 0).
class FoamBrasil : public engine::Component {
 public:
  float scrollSpeed = 0.5f;

  void Start() override;
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("scrollSpeed", &FoamBrasil::scrollSpeed);
  }

 private:
  engine::Ref<engine::Renderer> rend;
};

// Turns `targetObject` while one finger drags over something on `layer` within `distance` of
// the main camera.
class RotateWorld : public engine::Component {
 public:
  float distance = 100.0f;
  int layer = ~0;  // layer mask
  engine::Ref<engine::GameObject> targetObject;
  float rotationRate = 0.5f;  // degrees per pixel of drag

  bool wasRotating() const { return wasRotating_; }

  void Update() override;
  void FixedUpdate() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("distance", &RotateWorld::distance);
    f.Field("layer", &RotateWorld::layer);
    f.Field("targetObject", &RotateWorld::targetObject);
    f.Field("rotationRate", &RotateWorld::rotationRate);
  }

 private:
  bool wasRotating_ = false;
  std::vector<int> fingersDown_;
  engine::Vector2 last_{0.0f};
  // Gathered in Update for the next physics step.
  bool touched_ = false;
  bool began_ = false;
  bool moved_ = false;
  engine::Vector2 first_{0.0f};
  engine::Vector2 delta_{0.0f};
};

}  // namespace zg::_02_Scripts::General

namespace zg::_02_Scripts::Characters {

struct MaterialOffsetData {
  std::string keyName;
  engine::Vector2 offset{0.0f};
  template <class F>
  static void Reflect(F& f) {
    f.Field("keyName", &MaterialOffsetData::keyName);
    f.Field("offset", &MaterialOffsetData::offset);
  }
};

struct CharacterAttitudeData {
  std::string actionName;
  std::vector<General::AnimationEventOffset> eventOffset;
  template <class F>
  static void Reflect(F& f) {
    f.Field("actionName", &CharacterAttitudeData::actionName);
    f.Field("eventOffset", &CharacterAttitudeData::eventOffset);
  }
};

class MaterialOffset : public engine::Component {
 public:
  engine::Ref<engine::Renderer> materialToChange;  // the face: its own material is shifted
  std::vector<MaterialOffsetData> offsetData;
  engine::Ref<engine::Renderer> characterRenderer;
  engine::Ref<engine::Renderer> characterSubRenderer;

  // Sets the face offset of the last entry named keyName. Nothing without a face or entries;
  // throws std::invalid_argument("keyName not found.") when no entry has that name.
  void ChangeOffset(const std::string& keyName);
  void HideMeshRenderer();

  template <class F>
  static void Reflect(F& f) {
    f.Field("materialToChange", &MaterialOffset::materialToChange);
    f.Field("offsetData", &MaterialOffset::offsetData);
    f.Field("characterRenderer", &MaterialOffset::characterRenderer);
    f.Field("characterSubRenderer", &MaterialOffset::characterSubRenderer);
    f.Method("ChangeOffset", &MaterialOffset::ChangeOffsetFromClip);
    f.Method("HideMeshRenderer", &MaterialOffset::HideMeshRenderer);
  }

 private:
  void ChangeOffsetFromClip(const std::string& keyName);
};

class CharacterAttitude : public engine::Component {
 public:
  std::vector<CharacterAttitudeData> attitudeData;
  engine::Ref<Characters::MaterialOffset> MaterialOffset;

  // "actionName.eventName": the face of that event of that action. A malformed text, an
  // unknown action or event throws std::invalid_argument with a fixed message.
  void TriggerAnimationOffset(const std::string& actionEventName);

  template <class F>
  static void Reflect(F& f) {
    f.Field("attitudeData", &CharacterAttitude::attitudeData);
    f.Field("MaterialOffset", &CharacterAttitude::MaterialOffset);
    // Animation event: a bad text from a clip is logged and the clip goes on.
    f.Method("TriggerAnimationOffset", &CharacterAttitude::TriggerFromClip);
  }

 private:
  void TriggerFromClip(const std::string& actionEventName);
};

}  // namespace zg::_02_Scripts::Characters

namespace zg::_02_Scripts::Backgrounds {

struct MovementRange {
  float minBound = 0.0f;  // not used
  float maxBound = 0.0f;
  float value = 0.0f;
  template <class F>
  static void Reflect(F& f) {
    f.Field("minBound", &MovementRange::minBound);
    f.Field("maxBound", &MovementRange::maxBound);
    f.Field("value", &MovementRange::value);
  }
};

class BackgroundSmooth : public engine::Component {
 public:
  std::vector<MovementRange> ranges;

  int index() const { return index_; }
  void Update() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("ranges", &BackgroundSmooth::ranges);
  }

 private:
  int index_ = 0;
};

}  // namespace zg::_02_Scripts::Backgrounds

namespace zg::_02_Scripts::Environment {

class WaterSplashSpawner : public engine::Component {
 public:
  engine::TemplateRef splash;
  float posY = -1.45f;

  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("splash", &WaterSplashSpawner::splash);
    f.Field("posY", &WaterSplashSpawner::posY);
  }
};

class SplashEffect : public engine::Component {
 public:
  float range = 15.0f;

  void Start() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("range", &SplashEffect::range);
  }
};

}  // namespace zg::_02_Scripts::Environment

namespace zg::_02_Scripts::Tools {

class Rescale : public engine::Component {
 public:
  bool active = true;

  void Update() override;
  void Rescaling();

  template <class F>
  static void Reflect(F& f) {
    f.Field("active", &Rescale::active);
    f.Method("Rescaling", &Rescale::Rescaling);
  }
};

}  // namespace zg::_02_Scripts::Tools

// Floater and FloatingPlatform have no namespace of their own in the game's design; they live
// in the game's root namespace.
namespace zg {

class Floater : public engine::Component {
 public:
  float waterLevel = 0.0f;
  float floatHeight = 1.0f;
  engine::Vector3 buoyancyCentreOffset{0.0f};
  float bounceDamp = 0.05f;

  void Start() override;
  void FixedUpdate() override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("waterLevel", &Floater::waterLevel);
    f.Field("floatHeight", &Floater::floatHeight);
    f.Field("buoyancyCentreOffset", &Floater::buoyancyCentreOffset);
    f.Field("bounceDamp", &Floater::bounceDamp);
  }

 private:
  engine::Ref<engine::Rigidbody> _rigidbody;
};

class FloatingPlatform : public engine::Component {
 public:
  bool isPlayerOn = false;
  engine::Ref<engine::Rigidbody> rb;  // taken at start
  float force = 10.0f;                // upward push with nobody on
  float weight = 2.0f;                // upward push while the dog stands on it

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class F>
  static void Reflect(F& f) {
    f.Field("isPlayerOn", &FloatingPlatform::isPlayerOn);
    f.Field("force", &FloatingPlatform::force);
    f.Field("weight", &FloatingPlatform::weight);
  }
};

}  // namespace zg
