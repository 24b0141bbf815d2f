// One game task (a mission with a prize), as stored in "tasks.json".
#pragma once

#include <chrono>
#include <string>

namespace zg::Modules::GameTask::Data::Entity {

class GameTaskData {
 public:
  int country = 0;
  int type = 0;  // 1 = cannot be skipped
  int TaskId = 0;
  std::string Description;
  int PrizeId = 0;
  bool Completed = false;
  bool Redeemed = false;
  bool Read = false;
  // When it was completed; a date value, so it is not written to the file.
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
