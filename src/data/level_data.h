// The saved progress of one level, as stored in a section's save file (keys in this order).
#pragma once

#include <string>
#include <vector>

namespace zg::_02_Scripts::GameManager::Model::entities::Tables::Data {

class LevelData {
 public:
  int idLevel = 0;
  bool available = false;
  std::string bestResult_at;
  std::string firstPlayed_at;
  std::string lastPlayed_at;
  std::string bestTimeFinished_at;
  std::string mode;
  int countStarted = 0;
  int countFinished = 0;
  int countFailed = 0;
  int bestTime = -1;  // seconds; -1 = none yet
  std::vector<int> stars = {0, 0, 0};
  bool finished = false;
  int bestProgress = 0;
  std::vector<std::string> eventsTriggered;

  template <class F>
  static void Reflect(F& f) {
    f.Field("idLevel", &LevelData::idLevel);
    f.Field("available", &LevelData::available);
    f.Field("bestResult_at", &LevelData::bestResult_at);
    f.Field("firstPlayed_at", &LevelData::firstPlayed_at);
    f.Field("lastPlayed_at", &LevelData::lastPlayed_at);
    f.Field("bestTimeFinished_at", &LevelData::bestTimeFinished_at);
    f.Field("mode", &LevelData::mode);
    f.Field("countStarted", &LevelData::countStarted);
    f.Field("countFinished", &LevelData::countFinished);
    f.Field("countFailed", &LevelData::countFailed);
    f.Field("bestTime", &LevelData::bestTime);
    f.Field("stars", &LevelData::stars);
    f.Field("finished", &LevelData::finished);
    f.Field("bestProgress", &LevelData::bestProgress);
    f.Field("eventsTriggered", &LevelData::eventsTriggered);
  }
};

}  // namespace zg::_02_Scripts::GameManager::Model::entities::Tables::Data
