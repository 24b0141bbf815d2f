#include "data/game_task_manager.h"

#include <algorithm>

#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/threads.h"

namespace zg::Modules::GameTask::Data {

GameTaskModel::GameTaskModel() : PersistanceLocal(FileName, GameTaskStorage{}) {
  Load();
}

GameTaskModel::~GameTaskModel() {
  std::unique_lock guard(readsMutex_);
  engine::WorkerThreads::WaitUntil(readsDone_, guard, [this] { return readsRunning_ == 0; });
}

void GameTaskModel::Read(std::function<bool(const GameTaskData&)> keep,
                         std::function<void(TaskList)> callback) {
  {
    std::lock_guard guard(readsMutex_);
    ++readsRunning_;
  }
  Run([this, keep = std::move(keep), callback = std::move(callback)] {
    TaskList found;
    {
      std::lock_guard guard(lock);
      LoadLocked();
      for (const GameTaskData& task : entity->tasks) {
        if (keep(task)) found.push_back(task);
      }
    }
    {
      // The last use of this model: once counted down, its destructor may go on.
      std::lock_guard guard(readsMutex_);
      --readsRunning_;
      readsDone_.notify_all();
    }
    if (callback) callback(std::move(found));
  });
}

void GameTaskModel::GetPending(std::function<void(TaskList)> callback) {
  Read([](const GameTaskData& t) { return !t.Completed || !t.Redeemed; }, std::move(callback));
}

void GameTaskModel::GetCompleted(std::function<void(TaskList)> callback) {
  Read([](const GameTaskData& t) { return t.Completed && t.Redeemed; }, std::move(callback));
}

void GameTaskModel::AddTask(GameTaskData task, const std::function<void()>& callback) {
  task.Completed = false;
  task.Redeemed = false;
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    const bool known =
        std::any_of(entity->tasks.begin(), entity->tasks.end(),
                    [&task](const GameTaskData& t) { return t.TaskId == task.TaskId; });
    if (known) return;
    entity->tasks.push_back(std::move(task));
    SaveLocked();
  }
  if (callback) callback();
}

void GameTaskModel::CompleteTask(int id, const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    auto it = std::find_if(entity->tasks.begin(), entity->tasks.end(),
                           [id](const GameTaskData& t) { return t.TaskId == id && !t.Completed; });
    if (it != entity->tasks.end()) {
      it->Completed = true;
      it->Completed_at = engine::Clock::Now();
    }
    SaveLocked();
  }
  if (callback) callback();
}

void GameTaskModel::RedeemTask(int id, const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    auto it = std::find_if(entity->tasks.begin(), entity->tasks.end(),
                           [id](const GameTaskData& t) { return t.TaskId == id && t.Completed; });
    if (it != entity->tasks.end()) it->Redeemed = true;
    SaveLocked();
  }
  if (callback) callback();
}

}  // namespace zg::Modules::GameTask::Data

namespace zg::Modules::GameTask::GameTasks {

std::vector<std::string> TaskTranslate::i18n(int key) const {
  auto it = texts_.find(key);
  return it != texts_.end() ? it->second : std::vector<std::string>{"", ""};
}

const TaskTranslate& En_us_i18n() {
  static const TaskTranslate texts({
      {1, {"title 1", "Task One"}},
      {2, {"title 2", "Task Two"}},
      {3, {"title 3", "Task Three"}},
      {4, {"title 4", "Task Three"}},
      {5, {"title 5", "Task Three"}},
      {6, {"title 1", "Task One"}},
      {7, {"title 2", "Task Two"}},
      {8, {"title 3", "Task Three"}},
      {9, {"title 4", "Task Three"}},
      {10, {"title 5", "Task Three"}},
      {11, {"title 5", "Task Three"}},
      {12, {"title 5", "Task Three"}},
      {13, {"title 5", "Task Three"}},
      {14, {"title 5", "Task Three"}},
  });
  return texts;
}

namespace {

Data::Entity::GameTaskData CatalogueTask(int id, int prizeId) {
  Data::Entity::GameTaskData task;
  task.country = 1;
  task.type = 1;
  task.TaskId = id;
  task.Description = En_us_i18n().i18n(id)[1];
  task.PrizeId = prizeId;
  return task;
}

}  // namespace

GameTaskController::GameTaskController()
    : prize{{1, "nextTaskHistory"},
            {2, "random"},
            {3, "money100"},
            {4, "openNextSection"},
            {5, "nextCountry"}},
      history{CatalogueTask(1, 1), CatalogueTask(2, 1), CatalogueTask(3, 1), CatalogueTask(4, 1),
              CatalogueTask(6, 5)},
      tasks{CatalogueTask(7, 1), CatalogueTask(8, 1), CatalogueTask(9, 1)} {}

std::optional<GameTaskController::GameTaskData> GameTaskController::getHistoryTask(int id) const {
  for (const GameTaskData& task : history) {
    if (task.TaskId == id) return task;
  }
  return std::nullopt;
}

std::optional<GameTaskController::GameTaskData> GameTaskController::getPizeTask(int id) const {
  for (const GameTaskData& task : tasks) {
    if (task.TaskId == id) return task;
  }
  return std::nullopt;
}

std::string GameTaskController::getPrize(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= tasks.size()) return {};
  auto it = prize.find(tasks[static_cast<std::size_t>(position)].PrizeId);
  return it != prize.end() ? it->second : std::string();
}

void GameTaskController::evaluate(int /*id*/, const std::function<void(bool)>& /*callback*/) const {
}

}  // namespace zg::Modules::GameTask::GameTasks

namespace zg::Modules::GameTask::Manager {

void GameTaskManager::GetPending(const std::function<void(TaskList)>& callback) {
  _gameModel.GetPending(callback);
}

void GameTaskManager::GetCompleted(const std::function<void(TaskList)>& callback) {
  _gameModel.GetCompleted(callback);
}

void GameTaskManager::AddTask(int id, const std::function<void()>& callback) {
  std::optional<Data::Entity::GameTaskData> task = _controller.getHistoryTask(id);
  if (!task) {
    engine::Log::Warningf("[GameTaskManager] No history task with id {}; nothing added", id);
    return;
  }
  _gameModel.AddTask(std::move(*task), callback);
}

void GameTaskManager::RedeemTask(int id, const std::function<void()>& callback) {
  _gameModel.RedeemTask(id, callback);
}

void GameTaskManager::CompleteTask(int gameTaskId, const std::function<void()>& /*callback*/) {
  _gameModel.CompleteTask(gameTaskId, [] {});
}

}  // namespace zg::Modules::GameTask::Manager
