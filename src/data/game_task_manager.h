// Game tasks as the game manager hands them out. The task model and its catalogue arrive with
// the data work; the game adds no tasks, so until then both lists are empty and the changing
// operations store nothing and do not call back.
#pragma once

#include <functional>
#include <vector>

#include "data/game_task_data.h"

namespace zg {

class IGameTasksData {
 public:
  using TaskList = std::vector<Modules::GameTask::Data::Entity::GameTaskData>;
  virtual ~IGameTasksData() = default;
  // Tasks not completed or not redeemed.
  virtual void GetPending(const std::function<void(TaskList)>& callback) = 0;
  // Tasks completed and redeemed.
  virtual void GetCompleted(const std::function<void(TaskList)>& callback) = 0;
  virtual void AddTask(int id, const std::function<void()>& callback) = 0;
  virtual void RedeemTask(int id, const std::function<void()>& callback) = 0;
};

}  // namespace zg

namespace zg::Modules::GameTask::Manager {

class GameTaskManager final : public IGameTasksData {
 public:
  void GetPending(const std::function<void(TaskList)>& callback) override;
  void GetCompleted(const std::function<void(TaskList)>& callback) override;
  void AddTask(int id, const std::function<void()>& callback) override;
  void RedeemTask(int id, const std::function<void()>& callback) override;
  void CompleteTask(int gameTaskId, const std::function<void()>& callback);
};

}  // namespace zg::Modules::GameTask::Manager
