// Cost of the player-data saves on the thread that makes them (the main thread in the game), and
// of the start-up initialisation on a fresh data folder. The disk itself is measured apart: a
// save hands its text to the writer thread, which waits for the disk in the background.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "data/collectables_model.h"
#include "data/data_manager.h"
#include "data/section_model.h"
#include "platform/base/files.h"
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

}  // namespace
}  // namespace zg
