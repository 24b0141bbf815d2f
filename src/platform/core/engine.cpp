#include "platform/core/engine.h"

#include <algorithm>
#include <exception>

#include "platform/base/assert.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/scene_loader.h"

namespace zg::engine {

namespace {
Engine* g_current = nullptr;
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);  // Component::behaviourIndex_ unset
}  // namespace

struct Engine::RoutineSlot {
  std::int64_t id = 0;
  Ref<Component> owner;
  bool hasOwner = false;
  Routine::Handle root;
  Routine::Handle current;
  Routine::Handle pendingChild;
  bool dead = false;
  bool running = false;
};

struct Engine::PendingLoad {
  std::shared_ptr<AsyncOperation> op;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  bool unload = false;
};

// ---------------------------------------------------------------------------------------------
// Construction

Engine::Engine() : previous_(g_current) {
  g_current = this;
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", 0);
}

Engine::~Engine() {
  // Quit: every object gets OnDisable and OnDestroy, the survivors last.
  for (auto& scene : scenes_) UnloadSceneNow(*scene);
  scenes_.clear();
  UnloadSceneNow(*persistent_);
  for (auto& slot : routines_) {
    if (slot->root) slot->root.destroy();
  }
  routines_.clear();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (g_current == nullptr) {
    ZG_ASSERT(g_current != nullptr, "engine code used before the engine exists");
    std::terminate();
  }
  return *g_current;
}

Engine* Engine::TryCurrent() {
  return g_current;
}

void Engine::AddSystem(std::shared_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::Frame(float unscaledDelta) {
  ZG_ASSERT(OnEngineThread(), "the engine's frame runs on the engine's thread only");
  unscaledDelta = std::max(0.0f, unscaledDelta);
  time_.frameCount++;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += unscaledDelta;
  time_.deltaTime = std::min(unscaledDelta, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  input_.BeginFrame();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
  RunPendingStarts();
  RunFixedSteps();
  RunPendingStarts();
  CallUpdates(1);
  TickRoutines(false);
  CallUpdates(2);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateStep();
  if (drawingEnabled) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw();
  }
  EndOfFrame();
}

void Engine::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (c == nullptr || c->started_) continue;
      c->startQueued_ = false;
      if (!c->onEnableCalled_) continue;  // queued again when it is next enabled
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  if (step <= 0.0) return;
  time_.fixedAccumulator += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  while (time_.fixedAccumulator + 1e-9 >= step) {
    time_.fixedAccumulator -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    CallUpdates(0);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
    TickRoutines(true);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
}

void Engine::CallUpdates(int phase) {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    ZG_ASSERT(c == nullptr || c->behaviourIndex_ == i, "a behaviour's slot index is out of step");
    if (c == nullptr || !c->started_ || !c->onEnableCalled_) continue;
    switch (phase) {
      case 0:
        c->FixedUpdate();
        break;
      case 1:
        c->Update();
        break;
      default:
        c->LateUpdate();
        break;
    }
  }
}

void Engine::EndOfFrame() {
  if (!delayed_.empty()) {
    std::vector<DelayedDestroy> due;
    auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                       [&](const auto& d) { return d.at > time_.time; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(delayed_.end()));
    delayed_.erase(split, delayed_.end());
    for (auto& d : due) {
      if (d.target && d.target->object != nullptr) Destroy(d.target->object);
    }
  }
  FlushDestroyQueue();
  ProcessSceneOperations();
  FlushDestroyQueue();
  if (behavioursDirty_) {
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourIndex_ = i;
    behavioursDirty_ = false;
  }
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
  CompactRoutines();
}

// ---------------------------------------------------------------------------------------------
// Lifecycle of components and objects

void Engine::ObjectCreated(GameObject& /*object*/) {}

void Engine::ComponentAttached(Component& c, bool batch) {
  ZG_ASSERT(OnEngineThread(), "objects and components are made on the engine's thread only");
  ZG_ASSERT(c.behaviourIndex_ == kNoSlot, "a component attached to the engine twice");
  if (c.IsBehaviour()) {
    c.behaviourIndex_ = behaviours_.size();
    behaviours_.push_back(&c);
  } else {
    c.awoken_ = true;
  }
  if (batch || !c.gameObject().activeInHierarchy()) return;
  if (c.IsBehaviour() && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.alive() && c.enabled_ && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
  if (c.onEnableCalled_ || !c.IsBehaviour()) return;
  c.onEnableCalled_ = true;
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
  c.OnEnable();
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->ComponentActivationChanged(c, true);
}

void Engine::DisableComponent(Component& c, bool objectDeactivated) {
  if (objectDeactivated) StopRoutines(&c);
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  c.OnDisable();
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    systems_[i]->ComponentActivationChanged(c, false);
  }
}

void Engine::ComponentEnabledChanged(Component& c) {
  if (!c.gameObject().activeInHierarchy() || c.gameObject().constructing_) return;
  if (c.enabled_) {
    EnableComponent(c);
  } else {
    DisableComponent(c, false);
  }
}

void Engine::ObjectsActivationChanged(const std::vector<GameObject*>& objects, bool nowActive) {
  if (nowActive) {
    RunAwakeEnable(objects);
    return;
  }
  std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
  for (auto& ref : refs) {
    GameObject* go = ref.get();
    if (go == nullptr || go->constructing_) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      DisableComponent(*go->components_[i], true);
    }
  }
}

void Engine::RunAwakeEnable(const std::vector<GameObject*>& objects) {
  std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
  for (auto& ref : refs) {
    GameObject* go = ref.get();
    if (go == nullptr || !go->activeInHierarchy_ || go->constructing_) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.awoken_ || !c.alive()) continue;
      c.awoken_ = true;
      c.Awake();
      if (!go->activeInHierarchy_) break;  // Awake turned its own object off
    }
  }
  for (auto& ref : refs) {
    GameObject* go = ref.get();
    if (go == nullptr || !go->activeInHierarchy_ || go->constructing_) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.alive() && c.enabled_ && c.awoken_ && go->activeInHierarchy_) EnableComponent(c);
    }
  }
}

void Engine::ActivateBatch(const std::vector<GameObject*>& objects) {
  for (GameObject* go : objects) go->constructing_ = false;
  // Parents come before their children in every batch the loaders make, but compute from the
  // root anyway so that any order is right.
  for (GameObject* go : objects) {
    bool active = go->activeSelf_;
    for (Transform* p = go->transform_->parent(); p != nullptr && active; p = p->parent()) {
      active = p->gameObject().activeSelf_;
    }
    go->activeInHierarchy_ = active;
  }
  RunAwakeEnable(objects);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Destroy(Object* object, float delay) {
  if (Engine* e = Engine::TryCurrent()) e->Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
  if (Engine* e = Engine::TryCurrent()) e->DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
  if (Engine* e = Engine::TryCurrent()) e->DontDestroyOnLoad(object);
}

void Engine::Destroy(Object* object, float delay) {
  ZG_ASSERT(OnEngineThread(), "objects are destroyed on the engine's thread only");
  if (object == nullptr || !object->alive()) return;
  if (dynamic_cast<Transform*>(object) != nullptr) {
    Log::Error("Destroying the transform of '" + object->name() +
               "' is not allowed; destroy the object instead");
    return;
  }
  if (delay > 0.0f) {
    delayed_.push_back({time_.time + delay, object->control()});
    return;
  }
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.push_back(object);
}

void Engine::DestroyImmediate(Object* object) {
  ZG_ASSERT(OnEngineThread(), "objects are destroyed on the engine's thread only");
  if (object == nullptr || !object->alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    Scene* scene = go->scene_;
    DestroyGameObjectNow(*go);
    if (scene != nullptr) {
      std::erase_if(scene->objects_, [](const auto& o) { return !o->alive(); });
    }
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c) != nullptr) return;
    DestroyComponentNow(*c);
    GameObject& owner = c->gameObject();
    std::erase_if(owner.components_, [](const auto& o) { return !o->alive(); });
  }
}

void Engine::FlushDestroyQueue() {
  while (!destroyQueue_.empty()) {
    std::vector<std::shared_ptr<ObjectControl>> batch;
    for (Object* o : destroyQueue_) batch.push_back(o->control());
    destroyQueue_.clear();
    std::vector<Scene*> touchedScenes;
    std::vector<GameObject*> touchedOwners;
    for (auto& control : batch) {
      Object* o = control->object;
      if (o == nullptr) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        touchedScenes.push_back(go->scene_);
        DestroyGameObjectNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        touchedOwners.push_back(&c->gameObject());
        DestroyComponentNow(*c);
      }
    }
    // Free the memory: components first (their owners may be freed right after).
    for (GameObject* owner : touchedOwners) {
      bool ownerAlive = false;
      for (auto& control : batch) ownerAlive = ownerAlive || control->object == owner;
      if (owner->alive()) {
        std::erase_if(owner->components_, [](const auto& c) { return !c->alive(); });
      }
      (void)ownerAlive;
    }
    for (Scene* scene : touchedScenes) {
      if (scene != nullptr) {
        std::erase_if(scene->objects_, [](const auto& o) { return !o->alive(); });
      }
    }
  }
}

void Engine::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform_->children()) CollectSubtree(child->gameObject(), out);
}

void Engine::DestroyGameObjectNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* go : subtree) go->destroyPending_ = true;
  for (GameObject* go : subtree) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      DisableComponent(*go->components_[i], true);
    }
  }
  for (GameObject* go : subtree) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      StopRoutines(&c);
      if (c.awoken_ && c.alive() && c.IsBehaviour()) c.OnDestroy();
    }
  }
  object.transform_->SetParent(nullptr, true);
  for (GameObject* go : subtree) {
    for (auto& c : go->components_) {
      if (!c->alive()) continue;
      for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ComponentDestroyed(*c);
      ReleaseBehaviourSlot(*c);
      c->MarkDead();
    }
    go->MarkDead();
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (!c.alive()) return;
  DisableComponent(c, true);
  if (c.awoken_) c.OnDestroy();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->ComponentDestroyed(c);
  ReleaseBehaviourSlot(c);
  c.MarkDead();
}

void Engine::ReleaseBehaviourSlot(Component& c) {
  const bool inSlot =
      c.behaviourIndex_ < behaviours_.size() && behaviours_[c.behaviourIndex_] == &c;
  ZG_ASSERT(inSlot == c.IsBehaviour(), "a live behaviour is missing from its slot in the list");
  if (!inSlot) return;
  behaviours_[c.behaviourIndex_] = nullptr;
  behavioursDirty_ = true;
}

void Engine::DiscardUnactivated(const std::vector<GameObject*>& objects) {
  std::vector<Scene*> touched;
  for (GameObject* o : objects) {
    if (!o->alive()) continue;
    for (auto& c : o->components_) {
      if (c->alive()) ReleaseBehaviourSlot(*c);
      c->MarkDead();
    }
    o->MarkDead();
    touched.push_back(o->scene_);
  }
  for (GameObject* o : objects) {
    // Unhook dead children from parents that stay (a batch built under a live parent).
    Transform* parent = o->transform_->parent();
    if (parent != nullptr && parent->gameObject().alive()) o->transform_->DetachFromParent();
  }
  for (Scene* scene : touched) {
    if (scene != nullptr) std::erase_if(scene->objects_, [](const auto& x) { return !x->alive(); });
  }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || !object->alive()) return;
  if (object->transform_->parent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name() + "'");
    return;
  }
  object->MoveToScene(*persistent_);
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene& Engine::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), nextSceneHandle_++));
  Scene& scene = *scenes_.back();
  if (active_ == nullptr) active_ = &scene;
  return scene;
}

Scene* Engine::activeScene() {
  if (active_ == nullptr) {
    // Objects made before any scene was loaded go to an untitled scene.
    CreateScene("Untitled");
  }
  return active_;
}

void Engine::SetActiveScene(Scene& scene) {
  active_ = &scene;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  registeredScenes_[std::move(name)] = std::move(builder);
}
void Engine::UnregisterScene(std::string_view name) {
  auto it = registeredScenes_.find(name);
  if (it != registeredScenes_.end()) registeredScenes_.erase(it);
}

bool Engine::SceneExists(std::string_view name) const {
  if (name.empty()) return false;
  if (registeredScenes_.find(name) != registeredScenes_.end()) return true;
  // Names are plain file stems: a name that could step out of the scenes folder is refused.
  if (!Assets::IsSafeName(name)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(Assets::SceneFile(name), ec);
}

std::vector<std::string> Engine::AvailableScenes() const {
  std::vector<std::string> names = Assets::SceneFileNames();
  for (const auto& [name, builder] : registeredScenes_) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  ZG_ASSERT(OnEngineThread(), "scenes are loaded from the engine's thread only");
  if (!SceneExists(name)) {
    Log::Warning("Scene '" + std::string(name) + "' cannot be loaded: there is no such scene");
    return nullptr;
  }
  Log::Info("Loading scene '" + std::string(name) + "'");
  auto load = std::make_unique<PendingLoad>();
  load->op = std::make_shared<AsyncOperation>(std::string(name));
  load->name = std::string(name);
  load->mode = mode;
  auto op = load->op;
  pendingLoads_.push_back(std::move(load));
  return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(std::string_view name) {
  ZG_ASSERT(OnEngineThread(), "scenes are unloaded from the engine's thread only");
  bool loaded = false;
  for (auto& s : scenes_) loaded = loaded || (s->name() == name && !s->unloading_);
  if (!loaded) {
    Log::Warning("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded");
    return nullptr;
  }
  for (auto& s : scenes_) {
    if (s->name() == name) {
      s->unloading_ = true;
      break;
    }
  }
  Log::Info("Unloading scene '" + std::string(name) + "'");
  auto load = std::make_unique<PendingLoad>();
  load->op = std::make_shared<AsyncOperation>(std::string(name));
  load->name = std::string(name);
  load->unload = true;
  auto op = load->op;
  pendingLoads_.push_back(std::move(load));
  return op;
}

bool Engine::BuildScene(const std::string& name, Scene& scene) {
  std::vector<GameObject*> created;
  scene.building_ = true;
  auto it = registeredScenes_.find(name);
  bool ok = true;
  if (it != registeredScenes_.end()) {
    it->second(scene);
  } else {
    scene.path_ = Assets::SceneFile(name);
    std::vector<std::string> errors;
    ok = LoadSceneFile(scene.path_, scene, errors);
    for (const auto& e : errors) Log::Error(e);
  }
  scene.building_ = false;
  if (!ok) {
    std::vector<GameObject*> all;
    for (auto& o : scene.objects_) all.push_back(o.get());
    DiscardUnactivated(all);
  }
  return ok;
}

void Engine::ProcessSceneOperations() {
  if (pendingLoads_.empty()) return;
  std::vector<std::unique_ptr<PendingLoad>> batch;
  batch.swap(pendingLoads_);
  for (auto& load : batch) {
    if (load->unload) {
      for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i]->name() != load->name) continue;
        UnloadSceneNow(*scenes_[i]);
        if (active_ == scenes_[i].get()) active_ = nullptr;
        scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(i));
        if (active_ == nullptr && !scenes_.empty()) active_ = scenes_.front().get();
        break;
      }
      Log::Info("Scene '" + load->name + "' unloaded");
      load->op->Finish(false);
      continue;
    }
    auto scene = std::make_unique<Scene>(load->name, nextSceneHandle_++);
    if (!BuildScene(load->name, *scene)) {
      Log::Error("Scene '" + load->name + "' failed to load");
      load->op->Finish(true);
      continue;
    }
    if (load->mode == LoadSceneMode::Single) {
      for (auto& old : scenes_) UnloadSceneNow(*old);
      scenes_.clear();
      active_ = nullptr;
    }
    Scene* added = scene.get();
    scenes_.push_back(std::move(scene));
    if (load->mode == LoadSceneMode::Single || active_ == nullptr) active_ = added;
    std::vector<GameObject*> objects;
    objects.reserve(added->objects_.size());
    for (auto& o : added->objects_) objects.push_back(o.get());
    ActivateBatch(objects);
    Log::Info("Scene '" + load->name + "' loaded");
    load->op->Finish(false);
  }
}

void Engine::UnloadSceneNow(Scene& scene) {
  scene.loaded_ = false;
  for (GameObject* root : scene.GetRootGameObjects()) {
    if (root->alive()) DestroyGameObjectNow(*root);
  }
  std::erase_if(scene.objects_, [](const auto& o) { return !o->alive(); });
}

void Engine::FinishSceneOperations() {
  for (int guard = 0; guard < 100 && !pendingLoads_.empty(); ++guard) Frame(0.0f);
}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (o->alive() && o->transform().parent() == nullptr) roots.push_back(o.get());
  }
  return roots;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (done_) {
    callback(*this);
    return;
  }
  completed_.push_back(std::move(callback));
}

void AsyncOperation::Finish(bool failed) {
  done_ = true;
  failed_ = failed;
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& cb : callbacks) cb(*this);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  return Engine::Current().LoadSceneAsync(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  return Engine::Current().UnloadSceneAsync(name);
}
Scene* SceneManager::GetActiveScene() {
  return Engine::Current().activeScene();
}
Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (const auto& s : Engine::Current().scenes()) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}
int SceneManager::sceneCount() {
  return static_cast<int>(Engine::Current().scenes().size());
}
bool SceneManager::Exists(std::string_view name) {
  return Engine::Current().SceneExists(name);
}
void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  Engine::Current().RegisterScene(std::move(name), std::move(builder));
}
void SceneManager::UnregisterScene(std::string_view name) {
  Engine::Current().UnregisterScene(name);
}
std::vector<std::string> SceneManager::AvailableScenes() {
  return Engine::Current().AvailableScenes();
}

// ---------------------------------------------------------------------------------------------
// Routines

namespace detail {
void SetWait(Routine::Handle h, WaitState state) {
  Engine& e = Engine::Current();
  state.frame = e.time_.frameCount;
  h.promise().wait = std::move(state);
}
}  // namespace detail

void Routine::await_suspend(Handle awaiting) noexcept {
  Engine& e = Engine::Current();
  awaiting.promise().wait = WaitState{WaitKind::Child, 0.0, e.time_.frameCount, {}};
  handle_.promise().parent = awaiting;
  if (e.runningSlot_ != nullptr) e.runningSlot_->pendingChild = handle_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  detail::SetWait(h, {WaitKind::Seconds, Engine::Current().time().time + seconds, 0, {}});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  detail::SetWait(h, {WaitKind::Realtime, Engine::Current().time().unscaledTime + seconds, 0, {}});
}
void NextFrame::await_suspend(Routine::Handle h) const {
  detail::SetWait(h, {WaitKind::NextFrame, 0.0, 0, {}});
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  detail::SetWait(h, {WaitKind::FixedStep, 0.0, 0, {}});
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  detail::SetWait(h, {WaitKind::Until, 0.0, 0, predicate});
}
void WaitWhile::await_suspend(Routine::Handle h) const {
  auto p = predicate;
  detail::SetWait(h, {WaitKind::Until, 0.0, 0, [p] { return !p(); }});
}

Coroutine Engine::StartRoutine(Component* owner, Routine routine) {
  ZG_ASSERT(OnEngineThread(), "routines are started on the engine's thread only");
  if (!routine.valid()) return {};
  if (owner != nullptr && (!owner->alive() || !owner->gameObject().activeInHierarchy())) {
    Log::Warning("Routine not started because the object '" +
                 (owner->alive() ? owner->gameObject().name() : std::string("?")) +
                 "' is inactive");
    return {};
  }
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = nextRoutineId_++;
  slot->owner = Ref<Component>(owner);
  slot->hasOwner = owner != nullptr;
  slot->root = routine.release();
  slot->current = slot->root;
  RoutineSlot* raw = slot.get();
  routines_.push_back(std::move(slot));
  StepRoutine(*raw);
  return Coroutine{raw->id};
}

void Engine::StepRoutine(RoutineSlot& slot) {
  RoutineSlot* previous = runningSlot_;
  runningSlot_ = &slot;
  slot.running = true;
  while (!slot.dead) {
    Routine::Handle h = slot.current;
    slot.pendingChild = {};
    h.promise().wait = WaitState{};
    h.resume();
    if (h.promise().error) {
      std::string what = "unknown error";
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& ex) {
        what = ex.what();
      } catch (...) {
      }
      Log::Error("Routine stopped by an error: " + what);
      slot.dead = true;
      break;
    }
    if (slot.pendingChild) {
      slot.current = slot.pendingChild;
      continue;
    }
    if (!h.done()) break;
    if (h == slot.root) {
      slot.dead = true;
      break;
    }
    slot.current = h.promise().parent;
  }
  slot.running = false;
  runningSlot_ = previous;
}

void Engine::TickRoutines(bool fixedPhase) {
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineSlot& slot = *routines_[i];
    if (slot.dead || slot.running) continue;
    if (slot.hasOwner && !slot.owner) {
      slot.dead = true;
      continue;
    }
    const WaitState& w = slot.current.promise().wait;
    bool ready = false;
    const bool later = time_.frameCount > w.frame;
    switch (w.kind) {
      case WaitKind::None:
        ready = !fixedPhase;
        break;
      case WaitKind::NextFrame:
        ready = !fixedPhase && later;
        break;
      case WaitKind::Seconds:
        ready = !fixedPhase && later && time_.time + 1e-9 >= w.until;
        break;
      case WaitKind::Realtime:
        ready = !fixedPhase && later && time_.unscaledTime + 1e-9 >= w.until;
        break;
      case WaitKind::FixedStep:
        ready = fixedPhase;
        break;
      case WaitKind::Until:
        ready = !fixedPhase && (!w.predicate || w.predicate());
        break;
      case WaitKind::Child:
        break;
    }
    if (ready) StepRoutine(slot);
  }
  CompactRoutines();
}

void Engine::CompactRoutines() {
  if (runningSlot_ != nullptr) return;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& s) {
    if (!s->dead || s->running) return false;
    if (s->root) s->root.destroy();
    return true;
  });
}

void Engine::StopRoutine(std::int64_t id) {
  for (auto& slot : routines_) {
    if (slot->id == id) slot->dead = true;
  }
  CompactRoutines();
}

void Engine::StopRoutines(const Component* owner) {
  bool any = false;
  for (auto& slot : routines_) {
    if (slot->hasOwner && slot->owner.get() == owner) {
      slot->dead = true;
      any = true;
    }
  }
  if (any) CompactRoutines();
}

std::size_t Engine::runningRoutines() const {
  std::size_t n = 0;
  for (const auto& s : routines_) n += s->dead ? 0 : 1;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Time facade

float Time::deltaTime() {
  return Engine::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
  return Engine::Current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
  return Engine::Current().time().fixedDeltaTime;
}
void Time::set_fixedDeltaTime(float value) {
  if (value > 0.0f) Engine::Current().time().fixedDeltaTime = value;
}
float Time::timeScale() {
  return Engine::Current().time().timeScale;
}
void Time::set_timeScale(float value) {
  Engine::Current().time().timeScale = std::max(0.0f, value);
}
float Time::time() {
  return static_cast<float>(Engine::Current().time().time);
}
float Time::unscaledTime() {
  return static_cast<float>(Engine::Current().time().unscaledTime);
}
float Time::fixedTime() {
  return static_cast<float>(Engine::Current().time().fixedTime);
}
std::int64_t Time::frameCount() {
  return Engine::Current().time().frameCount;
}

}  // namespace zg::engine
