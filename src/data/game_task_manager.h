// Game tasks: missions with a prize, kept for later features. Nothing in the game adds,
// completes or redeems one yet, so "tasks.json" keeps its initial empty list; these operations
// are the stores' whole contract.
//
//   GameTaskModel       the file "tasks.json" (loaded when the model is made, on that thread)
//   GameTaskController  the catalogue of predefined tasks and prize names
//   GameTaskManager     what the game manager hands out: a model and a catalogue behind
//                       IGameTasksData
//
// Reads run on a newly started worker thread and call back there; the task window moves the
// lists to the main thread itself. Changes run and call back on the caller's thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/game_task_data.h"
#include "data/persistance_local.h"

namespace zg {

class IGameTasksData {
 public:
  using TaskList = std::vector<Modules::GameTask::Data::Entity::GameTaskData>;
  virtual ~IGameTasksData() = default;
  // Tasks not completed or not redeemed.
  virtual void GetPending(const std::function<void(TaskList)>& callback) = 0;
  // Tasks completed and redeemed.
  virtual void GetCompleted(const std::function<void(TaskList)>& callback) = 0;
  // Adds the catalogue's history task with that id.
  virtual void AddTask(int id, const std::function<void()>& callback) = 0;
  virtual void RedeemTask(int id, const std::function<void()>& callback) = 0;
};

}  // namespace zg

namespace zg::Modules::GameTask::Data {

class GameTaskModel final
    : public _02_Scripts::GameManager::lib::PersistanceLocal<GameTaskStorage> {
 public:
  using GameTaskData = Entity::GameTaskData;
  using TaskList = std::vector<GameTaskData>;

  static constexpr const char* FileName = "tasks.json";

  GameTaskModel();  // loads the file on this thread
  // Waits for reads still running on worker threads, which use this model.
  ~GameTaskModel() override;

  // Worker thread: loads the file, then calls back there with the tasks not completed or not
  // redeemed, in file order.
  void GetPending(std::function<void(TaskList)> callback);
  // Worker thread: loads the file, then calls back with the tasks completed and redeemed.
  void GetCompleted(std::function<void(TaskList)> callback);
  // Adds task as a new, not completed, not redeemed task and saves, then runs callback. When a
  // task with the same TaskId is stored already nothing changes and callback does not run.
  void AddTask(GameTaskData task, const std::function<void()>& callback);
  // The first task with that TaskId that is not completed becomes completed, now; saves, then
  // runs callback.
  void CompleteTask(int id, const std::function<void()>& callback);
  // The first completed task with that TaskId becomes redeemed; saves, then runs callback.
  void RedeemTask(int id, const std::function<void()>& callback);

 private:
  void Read(std::function<bool(const GameTaskData&)> keep, std::function<void(TaskList)> callback);

  std::mutex readsMutex_;
  std::condition_variable readsDone_;
  int readsRunning_ = 0;
};

}  // namespace zg::Modules::GameTask::Data

namespace zg::Modules::GameTask::GameTasks {

// Texts of the catalogue by task: title, then description.
class TaskTranslate {
 public:
  explicit TaskTranslate(std::map<int, std::vector<std::string>> texts)
      : texts_(std::move(texts)) {}
  // The pair for key; two empty texts for a key the catalogue lacks.
  std::vector<std::string> i18n(int key) const;

 private:
  std::map<int, std::vector<std::string>> texts_;
};

// The English texts of the catalogue.
const TaskTranslate& En_us_i18n();

class GameTaskController {
 public:
  using GameTaskData = Data::Entity::GameTaskData;

  GameTaskController();

  // The history task with that TaskId, if any.
  std::optional<GameTaskData> getHistoryTask(int id) const;
  // The entry of tasks with that TaskId, if any.
  std::optional<GameTaskData> getPizeTask(int id) const;
  // The prize name of the entry at that position of tasks; empty for a position it lacks.
  std::string getPrize(int position) const;
  // Does nothing: no task has a rule yet.
  void evaluate(int id, const std::function<void(bool)>& callback) const;

  std::map<int, std::string> prize;  // prize id -> name
  std::vector<GameTaskData> history;
  std::vector<GameTaskData> tasks;
};

}  // namespace zg::Modules::GameTask::GameTasks

namespace zg::Modules::GameTask::Manager {

class GameTaskManager final : public IGameTasksData {
 public:
  void GetPending(const std::function<void(TaskList)>& callback) override;
  void GetCompleted(const std::function<void(TaskList)>& callback) override;
  // An id the history lacks is logged as a warning; nothing is added and callback does not run.
  void AddTask(int id, const std::function<void()>& callback) override;
  void RedeemTask(int id, const std::function<void()>& callback) override;
  // Completes the task; the callback passed is not run.
  void CompleteTask(int gameTaskId, const std::function<void()>& callback);

  Data::GameTaskModel& model() { return _gameModel; }
  const GameTasks::GameTaskController& controller() const { return _controller; }

 private:
  Data::GameTaskModel _gameModel;
  GameTasks::GameTaskController _controller;
};

}  // namespace zg::Modules::GameTask::Manager
