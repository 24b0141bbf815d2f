// Cost of the player-data saves on the thread that makes them (the main thread in the game), and
// of the start-up initialisation on a fresh data folder. The disk itself is measured apart: a
// save hands its text to the writer thread, which waits for the disk in the background. Also the
// reading of files with a great many keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/collectables_model.h"
#include "data/data_manager.h"
#include "data/section_model.h"
#include "platform/base/files.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/base/threads.h"

namespace zg {
namespace {

using _02_Scripts::GameManager::DataManager;
using _02_Scripts::GameManager::Model::CollectablesModel;
using _02_Scripts::GameManager::Model::SectionModel;

// A data folder of the benchmark's own, removed afterwards.
class Folder {
 public:
  Folder() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("zg-data-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    engine::DataFolder::Set(dir_);
  }
  ~Folder() {
    engine::WorkerThreads::JoinAll();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

 private:
  std::filesystem::path dir_;
};

// One collectables change and its save, as a coin picked up in a level costs the frame.
void BM_CollectablesChangeWithSave(benchmark::State& state) {
  engine::Log::SetConsole(false);
  Folder folder;
  CollectablesModel model;
  model.WaitForLoad();
  for (auto _ : state) model.AddCoins(1);
}
BENCHMARK(BM_CollectablesChangeWithSave);

// The same change until its file is on the disk (written, flushed, renamed): background time.
void BM_CollectablesChangeOnDisk(benchmark::State& state) {
  engine::Log::SetConsole(false);
  Folder folder;
  CollectablesModel model;
  model.WaitForLoad();
  for (auto _ : state) {
    model.AddCoins(1);
    engine::WorkerThreads::JoinAll();
  }
}
BENCHMARK(BM_CollectablesChangeOnDisk)->Unit(benchmark::kMillisecond);

// One level result stored: the section file is read, changed and saved.
void BM_UpdateScore(benchmark::State& state) {
  engine::Log::SetConsole(false);
  Folder folder;
  SectionModel model;
  model.SetContext(1, 0);
  for (int l = 1; l < 10; ++l) model.UnlockLevel(1, 0, 0, l);  // a well-played country
  int i = 0;
  for (auto _ : state) {
    model.updateScore(1, 0, 0, i % 10, std::vector<int>{1, 0, 1}, i % 101, 100 - i % 50, nullptr);
    ++i;
  }
}
BENCHMARK(BM_UpdateScore);

// Start-up initialisation on an empty folder, from creating the facade to the report of 100;
// every file is written with its initial record on the way.
void BM_InitModelsDataFreshFolder(benchmark::State& state) {
  engine::Log::SetConsole(false);
  for (auto _ : state) {
    state.PauseTiming();
    {
      Folder folder;
      DataManager::ResetInstance();
      state.ResumeTiming();
      std::promise<void> done;
      DataManager::Instance().InitModelsData([&done](int percent) {
        if (percent == 100) done.set_value();
      });
      done.get_future().wait();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  DataManager::ResetInstance();
}
BENCHMARK(BM_InitModelsDataFreshFolder)->Unit(benchmark::kMicrosecond);

// {"k0":0,"k1":1,...}
std::string ManyKeys(std::int64_t count) {
  std::string text = "{";
  for (std::int64_t i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += "\"k" + std::to_string(i) + "\":" + std::to_string(i);
  }
  return text + "}";
}

// Parsing an object of N keys into the ordered document the readers use, in linear time.
void BM_ParseJsonManyKeys(benchmark::State& state) {
  const std::string text = ManyKeys(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseJsonManyKeys)
    ->RangeMultiplier(5)
    ->Range(1600, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The library's own ordered parser, which the readers used before: quadratic in the keys, so
// only up to 40,000 of them (about a second).
void BM_LibraryOrderedParseManyKeys(benchmark::State& state) {
  const std::string text = ManyKeys(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LibraryOrderedParseManyKeys)
    ->RangeMultiplier(5)
    ->Range(1600, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A save file of 200,000 keys (3 MB) at start-up: refused as too large and kept aside.
void BM_LoadSaveOfTwoHundredThousandKeys(benchmark::State& state) {
  engine::Log::SetConsole(false);
  Folder folder;
  const std::string text = ManyKeys(200000);
  const auto file = engine::DataFolder::File("v6_collectables.json");
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(file, std::ios::binary) << text;
    state.ResumeTiming();
    CollectablesModel model;
    model.WaitForLoad();
    state.PauseTiming();
    engine::WorkerThreads::JoinAll();
    std::error_code ec;
    std::filesystem::remove(engine::DataFolder::File("v6_collectables.json.corrupt"), ec);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSaveOfTwoHundredThousandKeys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zg
