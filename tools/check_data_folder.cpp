// Checks that every file the game keeps in a data folder is whole, without changing anything in
// it. Two checks:
//  - each file on its own: each save file reads as its record, the preference and
//    remote-settings files are JSON objects, any other .json is JSON, and every line of a .jsonl
//    file (the analytics) is one JSON object, the last one ended by a newline;
//  - a start of the game's data on a copy of the folder: the preference store and the data
//    facade's models read it as the game does at start-up, and must log no error or warning and
//    move nothing aside as damaged.
// A file the game moved aside as damaged (".corrupt") fails the check too, as it means a start
// found damage. Temporary files of an interrupted atomic write are listed but allowed: they never
// replaced anything.
//
//   check_data_folder DIR
//
// Prints one line per problem and a summary; exit code 1 when any file is not whole.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "data/collectables_data.h"
#include "data/data_manager.h"
#include "data/game_task_data.h"
#include "data/messages_model.h"
#include "data/world_records.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"
#include "platform/core/reflect.h"

namespace {

namespace fs = std::filesystem;
namespace tables = zg::_02_Scripts::GameManager::Model::entities::Tables;
using zg::engine::Json;
using zg::engine::JsonRecord;

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

template <class T>
std::string ReadAs(const std::string& text) {
  T record{};
  std::string error;
  if (JsonRecord::FromJson(text, record, &error)) return {};
  return error;
}

// Why the text of a save or settings file is not whole; empty when it is.
std::string JsonProblem(const std::string& name, const std::string& text) {
  if (name == "v6_user.json") return ReadAs<tables::Data::UserData>(text);
  if (name == "v6_countries.json") return ReadAs<tables::CountryStorage>(text);
  if (name == "v6_homes.json") return ReadAs<tables::HomeStorage>(text);
  if (EndsWith(name, "_v6_sections.json")) return ReadAs<tables::SectionStorage>(text);
  if (name == "v6_collectables.json") {
    return ReadAs<zg::_02_Scripts::GameManager::Model::entities::CollectablesData>(text);
  }
  if (name == "messages.json")
    return ReadAs<zg::_10_Modules::Messages::Data::MessagesStorage>(text);
  if (name == "tasks.json") return ReadAs<zg::Modules::GameTask::Data::GameTaskStorage>(text);
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return "not valid JSON";
  if ((name == "prefs.json" || name == "remote_settings.json") && !json.is_object()) {
    return "not a JSON object";
  }
  return {};
}

std::string LinesProblem(const std::string& text) {
  if (!text.empty() && text.back() != '\n') return "the last line is not ended";
  std::size_t start = 0;
  for (int line = 1; start < text.size(); ++line) {
    const std::size_t end = text.find('\n', start);
    const Json json = Json::parse(text.substr(start, end - start), nullptr, false);
    if (!json.is_object()) return "line " + std::to_string(line) + " is not a JSON object";
    start = end + 1;
  }
  return {};
}

// The files of the folder one by one; the number of files not whole.
int CheckFiles(const fs::path& folder, int& files, int& leftovers) {
  int bad = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp.") != std::string::npos) {
      std::printf("leftover %s\n", name.c_str());
      ++leftovers;
      continue;
    }
    std::string problem;
    if (name.find(".corrupt") != std::string::npos) {
      problem = "a damaged copy kept aside";
    } else if (EndsWith(name, ".json") || EndsWith(name, ".jsonl")) {
      if (!entry.is_regular_file(ec)) {
        problem = "not a regular file";
      } else {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        problem = EndsWith(name, ".jsonl") ? LinesProblem(text) : JsonProblem(name, text);
      }
    } else {
      continue;
    }
    ++files;
    if (!problem.empty()) {
      std::printf("bad %s: %s\n", name.c_str(), problem.c_str());
      ++bad;
    }
  }
  return bad;
}

// The game's start-up readers on a copy of the folder; the number of problems they met.
int CheckStart(const fs::path& folder) {
  using zg::_02_Scripts::GameManager::DataManager;
  using zg::engine::LogLevel;
  const fs::path copy = fs::temp_directory_path() / ("zg-check-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(copy, ec);
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec)) fs::copy_file(entry.path(), copy / entry.path().filename(), ec);
  }
  int problems = 0;
  {
    zg::engine::LogCapture log;
    zg::engine::DataFolder::Set(copy);
    zg::engine::PlayerPrefs::LoadDefault();
    DataManager::Instance().InitModelsData(nullptr);
    zg::engine::WorkerThreads::JoinAll();
    for (const zg::engine::LogLine& line : log.Lines()) {
      if (line.level == LogLevel::Info) continue;
      std::printf("start: [%s] %s\n", zg::engine::Log::LevelName(line.level).c_str(),
                  line.text.c_str());
      ++problems;
    }
  }
  for (const auto& entry : fs::directory_iterator(copy, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt") != std::string::npos &&
        !fs::exists(folder / entry.path().filename(), ec)) {
      std::printf("start: kept %s aside as damaged\n", name.c_str());
      ++problems;
    }
  }
  fs::remove_all(copy, ec);
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_data_folder DIR\n");
    return 2;
  }
  const fs::path folder = argv[1];
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::printf("no folder %s\n", folder.c_str());
    return 1;
  }
  zg::engine::Log::SetConsole(false);
  int files = 0;
  int leftovers = 0;
  const int bad = CheckFiles(folder, files, leftovers);
  const int start = CheckStart(folder);
  std::printf(
      "%d files checked, %d not whole, %d problems at a start, %d leftover temporary files\n",
      files, bad, start, leftovers);
  return bad == 0 && start == 0 ? 0 : 1;
}
