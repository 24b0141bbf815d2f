#include "environment/decor/decor.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/rendering/camera.h"
#include "player/player_behaviour.h"

namespace zg::_02_Scripts {

namespace {

constexpr const char* kBadActionEvent =
    "Invalid ActionEventName. Correct format is: actionName.eventName";

bool IsDog(const engine::Collider& other) {
  return other.gameObject().CompareTag("Player");
}

}  // namespace

// Characters

namespace Characters {

void MaterialOffset::ChangeOffset(const std::string& keyName) {
  engine::Renderer* face = materialToChange.get();
  if (face == nullptr || offsetData.empty()) return;
  auto last = std::find_if(offsetData.rbegin(), offsetData.rend(),
                           [&](const MaterialOffsetData& d) { return d.keyName == keyName; });
  if (last == offsetData.rend()) throw std::invalid_argument("keyName not found.");
  face->material().textureOffset = last->offset;
  engine::Log::Debugf("[MaterialOffset] '{}' shows '{}'", gameObject().name(), keyName);
}

void MaterialOffset::ChangeOffsetFromClip(const std::string& keyName) {
  try {
    ChangeOffset(keyName);
  } catch (const std::invalid_argument& e) {
    engine::Log::Errorf("{} (MaterialOffset \"{}\" on '{}')", e.what(), keyName,
                        gameObject().name());
  }
}

void MaterialOffset::HideMeshRenderer() {
  if (engine::Renderer* r = characterRenderer.get()) r->set_enabled(false);
  if (engine::Renderer* r = characterSubRenderer.get()) r->set_enabled(false);
}

ZG_REGISTER_COMPONENT(MaterialOffset);

void CharacterAttitude::TriggerAnimationOffset(const std::string& actionEventName) {
  if (actionEventName.empty()) throw std::invalid_argument(kBadActionEvent);
  const std::size_t dot = actionEventName.find('.');
  if (dot == std::string::npos) throw std::invalid_argument(kBadActionEvent);
  const std::string action = actionEventName.substr(0, dot);
  std::string event = actionEventName.substr(dot + 1);
  // Only the second piece counts: "a.b.c" names event "b".
  if (const std::size_t next = event.find('.'); next != std::string::npos) event.resize(next);
  if (action.empty() || event.empty()) throw std::invalid_argument(kBadActionEvent);

  auto data = std::find_if(attitudeData.rbegin(), attitudeData.rend(),
                           [&](const CharacterAttitudeData& d) { return d.actionName == action; });
  if (data == attitudeData.rend()) throw std::invalid_argument("ActionName not found.");
  auto offset =
      std::find_if(data->eventOffset.rbegin(), data->eventOffset.rend(),
                   [&](const General::AnimationEventOffset& e) { return e.eventName == event; });
  if (offset == data->eventOffset.rend() || offset->offsetKey.empty()) {
    throw std::invalid_argument("EventName not found.");
  }
  if (Characters::MaterialOffset* face = MaterialOffset.get())
    face->ChangeOffset(offset->offsetKey);
}

void CharacterAttitude::TriggerFromClip(const std::string& actionEventName) {
  try {
    TriggerAnimationOffset(actionEventName);
  } catch (const std::invalid_argument& e) {
    engine::Log::Errorf("{} (CharacterAttitude \"{}\" on '{}')", e.what(), actionEventName,
                        gameObject().name());
  }
}

ZG_REGISTER_COMPONENT(CharacterAttitude);

}  // namespace Characters

// General

namespace General {

void FoamBrasil::Start() {
  rend = gameObject().GetComponent<engine::Renderer>();
}

void FoamBrasil::Update() {
  if (engine::Renderer* r = rend.get()) {
    r->material().textureOffset = {engine::Time::time() * scrollSpeed, 0.0f};
  }
}

ZG_REGISTER_COMPONENT(FoamBrasil);

void RotateWorld::Update() {
  // The frame's pointer events, gathered once: a frame may hold several physics steps, and the
  // next step turns the model by what the fingers did.
  for (const engine::PointerEvent& e : engine::Engine::Current().input().pointerEvents()) {
    if (!touched_) first_ = e.position;
    touched_ = true;
    switch (e.kind) {
      case engine::PointerEvent::Kind::Down:
        fingersDown_.push_back(e.pointerId);
        began_ = true;
        last_ = e.position;
        break;
      case engine::PointerEvent::Kind::Move:
        delta_ += e.position - last_;
        last_ = e.position;
        moved_ = true;
        break;
      case engine::PointerEvent::Kind::Up:
        std::erase(fingersDown_, e.pointerId);
        break;
    }
  }
}

void RotateWorld::FixedUpdate() {
  if (!touched_) return;
  const bool began = began_;
  const bool moved = moved_;
  const engine::Vector2 delta = delta_;
  touched_ = began_ = moved_ = false;
  delta_ = {0.0f, 0.0f};
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Vector3 origin = camera->ScreenToWorldPoint({first_.x, first_.y, 0.0f});
  if (!engine::Physics::Raycast(origin, {0.0f, 0.0f, 1.0f}, distance, layer)) return;
  if (fingersDown_.size() != 1) return;
  if (began) {
    wasRotating_ = false;
  } else if (moved) {
    if (engine::GameObject* object = targetObject.get()) {
      engine::Transform& t = object->transform();
      const engine::Quaternion turn =
          engine::EulerDegrees({delta.y * rotationRate, -delta.x * rotationRate, 0.0f});
      t.set_rotation(turn * t.rotation());
    }
    wasRotating_ = true;
  }
}

ZG_REGISTER_COMPONENT(RotateWorld);

}  // namespace General

// Backgrounds

namespace Backgrounds {

void BackgroundSmooth::Update() {
  if (ranges.empty() || index_ >= static_cast<int>(ranges.size())) return;
  auto* dog = Player::PlayerBehaviour::Instance();
  if (dog == nullptr) return;
  const float height = dog->transform().position().y;
  if (height > ranges[index_].maxBound) {
    ++index_;
    if (index_ >= static_cast<int>(ranges.size())) return;  // past the last: stay
  }
  engine::Vector3 p = transform().position();
  p.y = ranges[index_].value;
  transform().set_position(p);
}

ZG_REGISTER_COMPONENT(BackgroundSmooth);

}  // namespace Backgrounds

// Environment

namespace Environment {

void WaterSplashSpawner::OnTriggerEnter(engine::Collider& other) {
  if (!IsDog(other) || !splash) return;
  engine::GameObject* made = engine::Instantiate(splash);
  if (made == nullptr) return;
  const float x = other.gameObject().transform().position().x;
  made->transform().set_position({x, posY, 0.0f});
  engine::Log::Debugf("[WaterSplashSpawner] '{}' splashes at x {:.1f}", gameObject().name(), x);
  engine::Destroy(*made, 3.0f);
}

ZG_REGISTER_COMPONENT(WaterSplashSpawner);

void SplashEffect::Start() {
  auto* rb = gameObject().GetComponent<engine::Rigidbody>();
  if (rb == nullptr) {
    engine::Log::Warningf("Unable to get RigidBody (no Rigidbody on '{}')", gameObject().name());
    return;
  }
  rb->AddForce({engine::Random::Range(-range, range), engine::Random::Range(-range, range),
                engine::Random::Range(-range, range)},
               engine::ForceMode::Impulse);
}

ZG_REGISTER_COMPONENT(SplashEffect);

}  // namespace Environment

// Tools

namespace Tools {

void Rescale::Update() {
  if (active) Rescaling();
}

void Rescale::Rescaling() {
  engine::Transform& t = transform();
  engine::Vector3 scale = t.localScale();
  const std::string& name = gameObject().name();
  if (scale.x == 100.0f || scale.y == 100.0f || scale.z == 100.0f) {
    engine::Log::Infof("{}: scale is ({}, {}, {}) forcing 100...", name, scale.x, scale.y, scale.z);
    scale = {100.0f, 100.0f, 100.0f};
  } else {
    engine::Log::Infof("{}:  initial scale: ({}, {}, {}) {}", name, scale.x, scale.y, scale.z,
                       active);
    scale *= 100.0f;
  }
  t.set_localScale(scale);
  active = false;
  engine::Log::Infof("{}:  final scale: ({}, {}, {}) {}", name, scale.x, scale.y, scale.z, active);
  engine::Destroy(this);
}

ZG_REGISTER_COMPONENT(Rescale);

}  // namespace Tools

}  // namespace zg::_02_Scripts

namespace zg {

// Floater

void Floater::Start() {
  _rigidbody = gameObject().GetComponent<engine::Rigidbody>();
}

void Floater::FixedUpdate() {
  engine::Rigidbody* body = _rigidbody.get();
  if (body == nullptr || floatHeight == 0.0f) return;
  const engine::Vector3 arm = transform().rotation() * buoyancyCentreOffset;
  const engine::Vector3 point = transform().position() + arm;
  const float k = 1.0f - (point.y - waterLevel) / floatHeight;
  if (k <= 0.0f) return;
  const engine::Vector3 up = -engine::Physics::gravity() * (k - body->velocity().y * bounceDamp);
  body->AddForce(up);
  // Pushing off the centre turns the body too.
  body->AddTorque(glm::cross(arm, up));
}

ZG_REGISTER_COMPONENT(Floater);

// FloatingPlatform

void FloatingPlatform::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
}

void FloatingPlatform::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) isPlayerOn = true;
}

void FloatingPlatform::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) isPlayerOn = false;
}

void FloatingPlatform::FixedUpdate() {
  if (engine::Rigidbody* body = rb.get()) {
    body->AddForce({0.0f, isPlayerOn ? weight : force, 0.0f});
  }
}

ZG_REGISTER_COMPONENT(FloatingPlatform);

}  // namespace zg
