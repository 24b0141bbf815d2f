#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"

namespace zg::engine {

namespace {

constexpr int kMaxPassesPerFrame = 64;  // loops of a tiny clip in one long frame

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  return AnimatorHash(stateName) == nameHash && !name.empty();
}

// ------------------------------------------------------------------------------------------
// Binding and parameters

bool Animator::Bound() const {
  if (bound_ != controller) Bind();
  return bound_ && !bound_->empty() && state_ >= 0;
}

void Animator::Bind() const {
  bound_ = controller;
  values_.clear();
  warned_.clear();
  state_ = -1;
  time_ = 0.0;
  fresh_ = true;
  ++generation_;
  if (!bound_) return;
  for (const auto& p : bound_->parameters()) {
    values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool, p.defaultBool, false});
  }
  state_ = bound_->defaultState();
}

void Animator::Warn(const std::string& key, const std::string& text) const {
  if (!warned_.insert(key).second) return;
  Log::Warning("Animator on '" + gameObject().name() + "': " + text);
}

Animator::Value* Animator::Param(int id, std::string_view name, AnimatorParameterType type) const {
  if (bound_ != controller) Bind();
  const std::string shown =
      name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
  if (!bound_) {
    Warn("param:" + std::to_string(id), "no controller, so no parameter " + shown);
    return nullptr;
  }
  const int index = bound_->FindParameter(id);
  if (index < 0) {
    Warn("param:" + std::to_string(id),
         "the controller '" + bound_->name() + "' has no parameter " + shown);
    return nullptr;
  }
  const auto& p = bound_->parameters()[static_cast<std::size_t>(index)];
  const bool readsTrigger =
      type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger;
  if (p.type != type && !readsTrigger) {
    Warn("type:" + std::to_string(id),
         "the parameter '" + p.name + "' is a " + TypeName(p.type) + ", not a " + TypeName(type));
    return nullptr;
  }
  return &values_[static_cast<std::size_t>(index)];
}

namespace {
template <class V>
void Assign(V* v, bool value) {
  if (v == nullptr || v->b == value) return;
  v->b = value;
  v->changed = true;
}
}  // namespace

void Animator::SetBool(std::string_view name, bool value) {
  Assign(Param(StringToHash(name), name, AnimatorParameterType::Bool), value);
}
void Animator::SetBool(int id, bool value) {
  Assign(Param(id, {}, AnimatorParameterType::Bool), value);
}
bool Animator::GetBool(std::string_view name) const {
  const auto* v = Param(StringToHash(name), name, AnimatorParameterType::Bool);
  return v != nullptr && v->b;
}
bool Animator::GetBool(int id) const {
  const auto* v = Param(id, {}, AnimatorParameterType::Bool);
  return v != nullptr && v->b;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* v = Param(StringToHash(name), name, AnimatorParameterType::Float)) v->f = value;
}
void Animator::SetFloat(int id, float value) {
  if (auto* v = Param(id, {}, AnimatorParameterType::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const auto* v = Param(StringToHash(name), name, AnimatorParameterType::Float);
  return v != nullptr ? v->f : 0.0f;
}
float Animator::GetFloat(int id) const {
  const auto* v = Param(id, {}, AnimatorParameterType::Float);
  return v != nullptr ? v->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* v = Param(StringToHash(name), name, AnimatorParameterType::Int)) v->i = value;
}
void Animator::SetInteger(int id, int value) {
  if (auto* v = Param(id, {}, AnimatorParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const auto* v = Param(StringToHash(name), name, AnimatorParameterType::Int);
  return v != nullptr ? v->i : 0;
}
int Animator::GetInteger(int id) const {
  const auto* v = Param(id, {}, AnimatorParameterType::Int);
  return v != nullptr ? v->i : 0;
}
void Animator::SetTrigger(std::string_view name) {
  if (auto* v = Param(StringToHash(name), name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::SetTrigger(int id) {
  if (auto* v = Param(id, {}, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* v = Param(StringToHash(name), name, AnimatorParameterType::Trigger)) v->b = false;
}
void Animator::ResetTrigger(int id) {
  if (auto* v = Param(id, {}, AnimatorParameterType::Trigger)) v->b = false;
}

bool Animator::HasParameter(std::string_view name) const {
  if (bound_ != controller) Bind();
  return bound_ && bound_->FindParameter(StringToHash(name)) >= 0;
}

// ------------------------------------------------------------------------------------------
// States

bool Animator::HasState(std::string_view stateName) const {
  if (bound_ != controller) Bind();
  return bound_ && bound_->FindState(StringToHash(stateName)) >= 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (bound_ != controller) Bind();
  const int index = bound_ ? bound_->FindState(StringToHash(stateName)) : -1;
  if (index < 0) {
    Warn("state:" + std::string(stateName),
         "no state named '" + std::string(stateName) + "' to play");
    return;
  }
  Enter(index, normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) {
  if (bound_ != controller) Bind();
  const int index = bound_ ? bound_->FindState(stateHash) : -1;
  if (index < 0) {
    Warn("state:" + std::to_string(stateHash),
         "no state with id " + std::to_string(stateHash) + " to play");
    return;
  }
  Enter(index, normalizedTime);
}

void Animator::Rebind() {
  Bind();
}

float Animator::StateLength() const {
  const auto& clip = bound_->states()[static_cast<std::size_t>(state_)].clip;
  return clip ? clip->length : 1.0f;
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  time_ = std::max(0.0f, normalizedTime) * StateLength();
  fresh_ = true;
  ++generation_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  if (!Bound()) return info;
  const AnimatorState& s = bound_->states()[static_cast<std::size_t>(state_)];
  info.name = s.name;
  info.nameHash = s.hash;
  info.length = StateLength();
  info.loop = s.clip && s.clip->loop;
  if (info.length > 0.0f) {
    info.normalizedTime = static_cast<float>(time_ / info.length);
  } else {
    info.normalizedTime = fresh_ ? 0.0f : 1.0f;
  }
  return info;
}

// ------------------------------------------------------------------------------------------
// Evaluation

bool Animator::Conditions(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[c.parameter];
    const auto type = bound_->parameters()[c.parameter].type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::True:
        holds = v.b || (v.changed && !v.before);  // is, or went, true
        break;
      case AnimatorConditionMode::False:
        holds = !v.b || (v.changed && v.before);  // is, or went, false
        break;
      case AnimatorConditionMode::Greater:
        holds = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = std::abs(number - c.threshold) <= 1e-6f;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = std::abs(number - c.threshold) > 1e-6f;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

const AnimatorTransition* Animator::FindTransition() const {
  const auto& all = bound_->transitions();
  const float normalized = GetCurrentAnimatorStateInfo().normalizedTime;
  auto ready = [&](const AnimatorTransition& t) {
    if (t.hasExitTime && normalized + 1e-6f < t.exitTime) return false;
    return Conditions(t);
  };
  for (std::size_t index : bound_->anyStateTransitions()) {
    const AnimatorTransition& t = all[index];
    if (t.to == state_ && !t.canTransitionToSelf) continue;
    if (ready(t)) return &t;
  }
  for (std::size_t index : bound_->states()[static_cast<std::size_t>(state_)].transitions) {
    if (ready(all[index])) return &all[index];
  }
  return nullptr;
}

bool Animator::ApplyAndFire(double from, double to, bool includeStart) {
  const AnimationClipPtr clip = bound_->states()[static_cast<std::size_t>(state_)].clip;
  if (!clip) return true;
  const Ref<Animator> self(this);
  const std::uint64_t generation = generation_;
  const double length = clip->length;
  const bool looping = clip->loop && length > 0.0;
  const double at = looping ? std::fmod(to, length) : std::min(to, length);
  std::vector<std::string> missing;
  clip->Sample(gameObject(), static_cast<float>(at), &missing);
  for (const auto& path : missing) {
    Warn("path:" + clip->name + ":" + path,
         "the clip '" + clip->name + "' animates '" + path + "', which is not there");
  }
  if (!self || !isActiveAndEnabled()) return false;

  auto fire = [&](const AnimationEvent& e) {
    bool received = false;
    for (std::size_t i = 0; i < gameObject().components().size(); ++i) {
      Component* c = gameObject().components()[i].get();
      if (!c->alive() || c->destroyPending()) continue;
      received = ComponentRegistry::Call(*c, e.function, e.argument) || received;
      if (!self) return false;
    }
    if (!received) {
      Warn("event:" + e.function, "the event '" + e.function + "' of clip '" + clip->name +
                                      "' has no receiver on this object");
    }
    return generation_ == generation && isActiveAndEnabled();
  };
  auto passes = [&](double t) { return (includeStart ? t >= from : t > from) && t <= to; };
  if (!looping) {
    const double a = std::min(from, length);
    const double b = std::min(to, length);
    for (const AnimationEvent& e : clip->events) {
      if ((includeStart ? e.time >= a : e.time > a) && e.time <= b) {
        if (!fire(e)) return false;
      }
    }
    return true;
  }
  const auto firstPass = static_cast<std::int64_t>(std::floor(from / length));
  const auto lastPass =
      std::min(static_cast<std::int64_t>(std::floor(to / length)), firstPass + kMaxPassesPerFrame);
  for (std::int64_t k = firstPass; k <= lastPass; ++k) {
    for (const AnimationEvent& e : clip->events) {
      if (passes(e.time + static_cast<double>(k) * length)) {
        if (!fire(e)) return false;
      }
    }
  }
  return true;
}

void Animator::Evaluate(float deltaTime) {
  if (!Bound()) return;
  const AnimatorState& state = bound_->states()[static_cast<std::size_t>(state_)];
  const double step =
      std::max(0.0, static_cast<double>(deltaTime) * std::max(0.0f, speed) * state.speed);
  const double from = time_;
  const bool include = fresh_;
  fresh_ = false;
  time_ += step;
  if (!ApplyAndFire(from, time_, include)) return;

  const AnimatorTransition* t = FindTransition();
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (bound_->parameters()[i].type != AnimatorParameterType::Bool) continue;
    values_[i].before = values_[i].b;
    values_[i].changed = false;
  }
  if (t == nullptr) return;
  for (const AnimatorCondition& c : t->conditions) {
    if (bound_->parameters()[c.parameter].type == AnimatorParameterType::Trigger) {
      values_[c.parameter].b = false;
    }
  }
  const float start =
      t->mirrorOffset ? 1.0f - std::clamp(GetCurrentAnimatorStateInfo().normalizedTime, 0.0f, 1.0f)
                      : t->offset;
  Enter(t->to, start);
  fresh_ = false;
  ApplyAndFire(time_, time_, true);
}

bool Animator::runsOnRealTime() const {
  if (updateMode == AnimatorUpdateMode::UnscaledTime) return true;
  if (bound_ != controller) Bind();
  return bound_ && bound_->unscaledTime();
}

// ------------------------------------------------------------------------------------------
// Lifecycle

void Animator::Awake() {
  Bound();
}

void Animator::OnEnable() {
  if (!registered_) {
    if (Engine* engine = Engine::TryCurrent()) {
      AnimationSystem::Of(*engine).Register(*this);
      registered_ = true;
    }
  }
  if (wasDisabled_ && !keepStateOnDisable && Bound()) Enter(bound_->defaultState(), 0.0f);
  wasDisabled_ = false;
}

void Animator::OnDisable() {
  wasDisabled_ = true;
}

AnimationSystem& AnimationSystem::Of(Engine& engine) {
  if (auto* existing = engine.GetSystem<AnimationSystem>()) return *existing;
  auto made = std::make_shared<AnimationSystem>();
  engine.AddSystem(made);
  return *made;
}

void AnimationSystem::Register(Animator& animator) {
  animators_.emplace_back(&animator);
}

void AnimationSystem::LateStep() {
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  // By index: events may make new animators, which join the list (and run next frame).
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].get();
    if (a == nullptr || !a->isActiveAndEnabled()) continue;
    a->Evaluate(a->runsOnRealTime() ? real : scaled);
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

ZG_REGISTER_COMPONENT(Animator);

}  // namespace zg::engine
