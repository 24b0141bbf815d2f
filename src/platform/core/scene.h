// Scenes and their loading. A scene owns its game objects. Scene files live in
// assets/scenes/<name>.json; code can also register a scene by name (tests, development).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zg::engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  const std::filesystem::path& path() const { return path_; }
  // Objects without a parent, in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;
  // Every object of the scene, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // While set, objects made in this scene wait for their whole batch before Awake.
  bool building() const { return building_; }
  void set_building(bool value) { building_ = value; }

 private:
  friend class Engine;
  friend class GameObject;
  std::string name_;
  int handle_;
  bool loaded_ = true;
  bool unloading_ = false;
  bool building_ = false;  // objects made now wait for the whole scene before Awake
  std::filesystem::path path_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

enum class LoadSceneMode { Single, Additive };

// A scene load or unload in progress. Completion callbacks run on the main thread at the end
// of the frame in which the operation finishes; a failed load runs them too, with failed() set.
class AsyncOperation {
 public:
  explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  const std::string& sceneName() const { return sceneName_; }
  int priority = 0;
  // Adds a completion callback; if the operation is already done it runs at once.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

 private:
  friend class Engine;
  void Finish(bool failed);
  std::string sceneName_;
  bool done_ = false;
  bool failed_ = false;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using SceneBuilder = std::function<void(Scene&)>;

// Static facade over the current engine's scenes.
class SceneManager {
 public:
  // Starts an asynchronous load; returns null (and loads nothing) when no scene of this name
  // exists. Single mode replaces every loaded scene; objects marked to survive stay.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Starts an asynchronous unload; null when no loaded scene has this name.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  static Scene* GetActiveScene();
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();  // loaded scenes, not counting the survivors' scene
  static bool Exists(std::string_view name);
  // Registers a scene made by code; takes precedence over a file of the same name.
  static void RegisterScene(std::string name, SceneBuilder builder);
  static void UnregisterScene(std::string_view name);
  // Names of every scene file and registered scene.
  static std::vector<std::string> AvailableScenes();
};

}  // namespace zg::engine
