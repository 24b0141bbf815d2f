// The engine: owns the scenes, the clock, the input state and the routines, and runs the frame.
//
// One frame (Frame()):
//   1. input published (fed by devices or a script before the frame), systems' BeginFrame
//   2. pending Start()s
//   3. fixed steps while the scaled accumulator holds one: FixedUpdate, the systems' fixed
//      step (physics and contacts), routines waiting for the fixed step
//   4. pending Start()s of components created during the fixed steps, then Update
//   5. routines (next frame, scaled and real-time seconds, conditions)
//   6. LateUpdate, then the systems' late step (camera rig)
//   7. draw (systems; skipped when nothing asks for it)
//   8. end of frame: delayed and deferred destruction (OnDisable, OnDestroy), scene loads and
//      unloads with their completion callbacks
//
// Creation (scene load, Instantiate): every object and component of the batch is made and its
// fields and references filled first; then Awake on each component of the active objects, then
// OnEnable. Start runs before the component's first Update. Activation changes (SetActive,
// enabled) take effect at once. Iteration is by index over a list that only grows during the
// frame, so anything made or destroyed inside a hook is safe; newcomers join next frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace zg::engine {

// A part of the engine with its own per-frame work (physics, camera rig, drawing, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Right after the frame's input is published, before any component runs (the interface
  // takes its pointer events here, so gameplay never sees the ones it used).
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void LateStep() {}
  virtual void Draw() {}
  virtual void EndFrame() {}
  // A component is about to be freed (after OnDestroy).
  virtual void ComponentDestroyed(Component& /*component*/) {}
  // A component's object became active or inactive, or the component was enabled/disabled.
  virtual void ComponentActivationChanged(Component& /*component*/, bool /*active*/) {}
};

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  double fixedTime = 0.0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

// Static facade over the current engine's clock. During FixedUpdate, deltaTime is the step.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float value);
  static float timeScale();
  static void set_timeScale(float value);
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedTime();
  static std::int64_t frameCount();
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run (the newest one alive). Tests create their own.
  static Engine& Current();
  static Engine* TryCurrent();
  // True on the thread that made the engine: the frame, scene loads, object creation and
  // destruction, and routines run there only (other threads hand work over through a queue).
  bool OnEngineThread() const { return std::this_thread::get_id() == thread_; }

  // Runs one frame whose real duration was unscaledDelta seconds.
  void Frame(float unscaledDelta);

  TimeState& time() { return time_; }
  InputState& input() { return input_; }

  void AddSystem(std::shared_ptr<EngineSystem> system);
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }
  // Every system, in the order they run.
  const std::vector<std::shared_ptr<EngineSystem>>& systems() const { return systems_; }
  // When false, the draw phase is skipped (headless runs without screenshots).
  bool drawingEnabled = true;

  // Scenes.
  Scene& CreateScene(std::string name);
  Scene* activeScene();
  void SetActiveScene(Scene& scene);
  Scene& persistentScene() { return *persistent_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  void RegisterScene(std::string name, SceneBuilder builder);
  void UnregisterScene(std::string_view name);
  bool SceneExists(std::string_view name) const;
  std::vector<std::string> AvailableScenes() const;
  // Runs frames (with no real time passing) until no scene operation is pending. Tests.
  void FinishSceneOperations();

  // Objects.
  void Destroy(Object* object, float delay = 0.0f);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);
  // Runs Awake, OnEnable and queues Start for a freshly built batch of objects.
  void ActivateBatch(const std::vector<GameObject*>& objects);
  // Frees a batch that was built but never activated (a load that failed): no hooks run.
  void DiscardUnactivated(const std::vector<GameObject*>& objects);

  // Routines.
  Coroutine StartRoutine(Component* owner, Routine routine);
  void StopRoutine(std::int64_t id);
  void StopRoutines(const Component* owner);
  std::size_t runningRoutines() const;

  // Internal hooks used by GameObject / Component.
  void ComponentAttached(Component& component, bool batch);
  void ComponentEnabledChanged(Component& component);
  // Objects of one subtree that all turned active or inactive, parents first.
  void ObjectsActivationChanged(const std::vector<GameObject*>& objects, bool nowActive);
  void ObjectCreated(GameObject& object);

 private:
  struct RoutineSlot;
  struct PendingLoad;
  struct DelayedDestroy {
    double at;
    std::shared_ptr<ObjectControl> target;
  };

  void RunPendingStarts();
  void RunFixedSteps();
  void CallUpdates(int phase);
  void TickRoutines(bool fixedPhase);
  void StepRoutine(RoutineSlot& slot);
  void CompactRoutines();
  void EndOfFrame();
  void FlushDestroyQueue();
  void DestroyGameObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ProcessSceneOperations();
  void UnloadSceneNow(Scene& scene);
  bool BuildScene(const std::string& name, Scene& scene);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void RunAwakeEnable(const std::vector<GameObject*>& objects);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c, bool objectDeactivated);
  // Empties the slot of a live component in behaviours_ (if it is a behaviour).
  void ReleaseBehaviourSlot(Component& c);

  TimeState time_;
  InputState input_;
  std::vector<std::shared_ptr<EngineSystem>> systems_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;
  std::map<std::string, SceneBuilder, std::less<>> registeredScenes_;

  std::vector<Component*> behaviours_;  // creation order; null where destroyed
  bool behavioursDirty_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Object*> destroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  std::vector<std::unique_ptr<PendingLoad>> pendingLoads_;

  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::int64_t nextRoutineId_ = 1;
  RoutineSlot* runningSlot_ = nullptr;

  Engine* previous_ = nullptr;
  std::thread::id thread_ = std::this_thread::get_id();

  friend class Routine;
  friend void detail::SetWait(Routine::Handle h, WaitState state);
};

// Engine-wide object operations, in the style of the commercial engines' Object statics.
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(GameObject& object, float delay = 0.0f) {
  Destroy(&object, delay);
}
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

}  // namespace zg::engine
