#include "data/data_manager.h"

#include <memory>

#include "platform/threads.h"

namespace zg::_02_Scripts::GameManager {

DataManager& DataManager::Instance() {
  static DataManager instance;
  return instance;
}

void DataManager::InitModelsData(std::function<void(int)> progress) {
  if (!progress) return;
  // The four steps of the real initialisation (user, country, home, sections) report 0, 25,
  // 0, 50, 75 and 100 on a fresh install; they are kept so callers see the same sequence.
  engine::WorkerThreads::Start([progress = std::move(progress)] {
    for (int percent : {0, 25, 0, 50, 75, 100}) progress(percent);
  });
}

void DataManager::MoveToCountry(int /*index*/, std::function<void()> callback) {
  if (callback) callback();
}

std::string DataManager::GetLevelSceneName(int /*s*/, int /*l*/) const {
  return {};
}

Model::entities::Level DataManager::GetLevelDescription(int /*s*/, int /*l*/) const {
  return {};
}

Model::entities::Tables::Data::LevelData DataManager::GetLevelData(int /*s*/, int l) {
  Model::entities::Tables::Data::LevelData opened;
  opened.idLevel = l;
  opened.available = true;
  return opened;
}

void DataManager::UpdateScoreLevel(int /*s*/, int /*l*/, const std::vector<int>& /*stars*/,
                                   std::optional<int> /*score*/, std::optional<int> /*time*/) {}

}  // namespace zg::_02_Scripts::GameManager
