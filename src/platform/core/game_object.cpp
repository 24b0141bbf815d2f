#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/base/assert.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace zg::engine {

GameObject* GameObject::Create(std::string name) {
  return Create(std::move(name), *Engine::Current().activeScene());
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* raw = object.get();
  scene.objects_.push_back(std::move(object));
  return raw;
}

GameObject::GameObject(std::string name, Scene& scene) : scene_(&scene) {
  set_name(std::move(name));
  constructing_ = scene.building_;
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  Attach(std::move(transform));
  Engine::Current().ObjectCreated(*this);
}

GameObject::~GameObject() {
  // Components go in reverse order; the transform, made first, goes last.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31");
    return;
  }
  layer_ = layer;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  ZG_ASSERT(raw != nullptr, "a null component added");
  ZG_ASSERT(raw->gameObject_ == nullptr, "a component added to a second object");
  // Every object has exactly the transform it was made with.
  ZG_ASSERT(raw == transform_ || dynamic_cast<Transform*>(raw) == nullptr,
            "a second Transform added to an object");
  raw->gameObject_ = this;
  raw->set_name(name());
  components_.push_back(std::move(component));
  Engine::Current().ComponentAttached(*raw, constructing_);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActivation();
}

void GameObject::RefreshActivation() {
  const Transform* parent = transform_->parent();
  const bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Collect the subtree objects whose state flips, parents first.
  std::vector<GameObject*> flipped;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    const Transform* p = go->transform_->parent();
    const bool value = go->activeSelf_ && (p == nullptr || p->gameObject().activeInHierarchy_);
    if (value == go->activeInHierarchy_) continue;
    go->activeInHierarchy_ = value;
    flipped.push_back(go);
    const auto& kids = go->transform_->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  Engine& engine = Engine::Current();
  if (constructing_) return;
  engine.ObjectsActivationChanged(flipped, now);
}

void GameObject::MoveToScene(Scene& target) {
  if (scene_ == &target) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    subtree.push_back(go);
    for (Transform* child : go->transform_->children()) stack.push_back(&child->gameObject());
  }
  for (GameObject* go : subtree) {
    Scene* from = go->scene_;
    if (from == nullptr || from == &target) continue;
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                           [go](const auto& o) { return o.get() == go; });
    if (it == from->objects_.end()) continue;
    target.objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    go->scene_ = &target;
  }
}

namespace {
template <class F>
void ForEachLoadedObject(F&& f) {
  Engine& e = Engine::Current();
  for (const auto& scene : e.scenes()) {
    for (const auto& o : scene->objects()) {
      if (f(*o)) return;
    }
  }
  for (const auto& o : e.persistentScene().objects()) {
    if (f(*o)) return;
  }
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.alive() && o.activeInHierarchy() && o.name() == name) {
      found = &o;
      return true;
    }
    return false;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.alive() && o.activeInHierarchy() && o.tag() == tag) {
      found = &o;
      return true;
    }
    return false;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  ForEachLoadedObject([&](GameObject& o) {
    if (o.alive() && o.activeInHierarchy() && o.tag() == tag) found.push_back(&o);
    return false;
  });
  return found;
}

// ---------------------------------------------------------------------------------------------

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::tag() const {
  return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

void Component::set_enabled(bool value) {
  if (enabled_ == value || !IsBehaviour()) return;
  enabled_ = value;
  Engine::Current().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && alive();
}

Coroutine Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(Coroutine handle) {
  if (handle) Engine::Current().StopRoutine(handle.id);
}
void Component::StopAllCoroutines() {
  Engine::Current().StopRoutines(this);
}

}  // namespace zg::engine
