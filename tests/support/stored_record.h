// What a save file holds on the disk once the background writer is done, read as its record.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/collectables_data.h"
#include "platform/base/threads.h"
#include "platform/core/reflect.h"

namespace zg::testing {

// The record in file after every pending write; the record's zero values when it is missing or
// does not read.
template <class Record>
Record StoredRecord(const std::filesystem::path& file) {
  engine::WorkerThreads::JoinAll();
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Record record{};
  engine::JsonRecord::FromJson(text.str(), record);
  return record;
}

// The player's collectables as saved in the data folder.
inline _02_Scripts::GameManager::Model::entities::CollectablesData StoredCollectables(
    const std::filesystem::path& dataFolder) {
  return StoredRecord<_02_Scripts::GameManager::Model::entities::CollectablesData>(
      dataFolder / "v6_collectables.json");
}

}  // namespace zg::testing
