#include "data/game_task_manager.h"

namespace zg::Modules::GameTask::Manager {

void GameTaskManager::GetPending(const std::function<void(TaskList)>& callback) {
  if (callback) callback({});
}

void GameTaskManager::GetCompleted(const std::function<void(TaskList)>& callback) {
  if (callback) callback({});
}

void GameTaskManager::AddTask(int /*id*/, const std::function<void()>& /*callback*/) {}

void GameTaskManager::RedeemTask(int /*id*/, const std::function<void()>& /*callback*/) {}

void GameTaskManager::CompleteTask(int /*gameTaskId*/, const std::function<void()>& /*callback*/) {}

}  // namespace zg::Modules::GameTask::Manager
