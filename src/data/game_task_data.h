// Game tasks (missions with a prize) as stored in "tasks.json": one task record and the file's
// record, the list of tasks.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zg::Modules::GameTask::Data::Entity {

class GameTaskData {
 public:
  int country = 0;  // country index the task belongs to
  int type = 0;     // 1 = cannot be skipped; any other value shows a skip button
  int TaskId = 0;
  std::string Description;  // the text shown
  int PrizeId = 0;          // key into the catalogue's prize names
  bool Completed = false;
  bool Redeemed = false;  // its prize was taken
  bool Read = false;      // not used
  // When it was completed; a date value, so it is not written to the file and a task read back
  // from the file has none.
  std::chrono::system_clock::time_point Completed_at{};

  template <class F>
  static void Reflect(F& f) {
    f.Field("country", &GameTaskData::country);
    f.Field("type", &GameTaskData::type);
    f.Field("TaskId", &GameTaskData::TaskId);
    f.Field("Description", &GameTaskData::Description);
    f.Field("PrizeId", &GameTaskData::PrizeId);
    f.Field("Completed", &GameTaskData::Completed);
    f.Field("Redeemed", &GameTaskData::Redeemed);
    f.Field("Read", &GameTaskData::Read);
  }
};

}  // namespace zg::Modules::GameTask::Data::Entity

namespace zg::Modules::GameTask::Data {

// The whole of "tasks.json". Initially no tasks.
class GameTaskStorage {
 public:
  std::vector<Entity::GameTaskData> tasks;

  template <class F>
  static void Reflect(F& f) {
    f.Field("tasks", &GameTaskStorage::tasks);
  }
};

}  // namespace zg::Modules::GameTask::Data
