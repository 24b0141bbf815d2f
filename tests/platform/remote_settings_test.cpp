// Tests for the remote settings service: reading the file, typed reads, the two notifications.
#include "platform/services/remote_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::engine {
namespace {

namespace fs = std::filesystem;
using Reports = std::vector<std::tuple<bool, bool, int>>;

class RemoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("zg-remote-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::create_directories(dir_);
    RemoteSettings::Reset();
    RemoteSettings::SetFile(file());
  }
  void TearDown() override {
    RemoteSettings::Reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fs::path file() const { return dir_ / "remote.json"; }
  void Write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }

  // Records every completed notification as (fromServer, changed, response) and counts updates.
  void Listen() {
    RemoteSettings::OnCompleted([this](bool fromServer, bool changed, int response) {
      completed.emplace_back(fromServer, changed, response);
    });
    RemoteSettings::OnUpdated([this] { ++updated; });
  }
  Reports completed;
  int updated = 0;

 private:
  fs::path dir_;
};

TEST_F(RemoteSettingsTest, ReadsTypedValuesByKey) {
  Write(R"({"flag": true, "count": 4, "ratio": 0.25, "name": "a,,b", "whole": 34, "empty": ""})");
  EXPECT_TRUE(RemoteSettings::GetBool("flag"));
  EXPECT_EQ(RemoteSettings::GetInt("count"), 4);
  EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("ratio"), 0.25f);
  EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("whole"), 34.0f);  // ints read as floats too
  EXPECT_EQ(RemoteSettings::GetString("name"), "a,,b");
  EXPECT_EQ(RemoteSettings::GetString("empty", "x"), "");
  EXPECT_TRUE(RemoteSettings::HasKey("empty"));
  EXPECT_EQ(RemoteSettings::GetKeys(),
            (std::vector<std::string>{"count", "empty", "flag", "name", "ratio", "whole"}));
  // Absent keys give the defaults.
  EXPECT_FALSE(RemoteSettings::HasKey("missing"));
  EXPECT_FALSE(RemoteSettings::GetBool("missing"));
  EXPECT_EQ(RemoteSettings::GetInt("missing"), 0);
  EXPECT_EQ(RemoteSettings::GetInt("missing", 7), 7);
  EXPECT_EQ(RemoteSettings::GetFloat("missing"), 0.0f);
  EXPECT_EQ(RemoteSettings::GetString("missing"), "");
}

TEST_F(RemoteSettingsTest, AValueOfAnotherTypeGivesTheDefaultWithAWarningNamingFileAndKey) {
  Write(R"({"count": "4", "flag": 1, "ratio": 0.5, "huge": 99999999999})");
  LogCapture log;
  EXPECT_EQ(RemoteSettings::GetInt("count", 3), 3);
  EXPECT_TRUE(RemoteSettings::GetBool("flag", true));
  EXPECT_EQ(RemoteSettings::GetInt("ratio", 2), 2);
  EXPECT_EQ(RemoteSettings::GetString("ratio", "d"), "d");
  EXPECT_EQ(RemoteSettings::GetInt("huge", 5), 5);
  EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("huge"), 99999999999.0f);
  for (const char* key : {"'count'", "'flag'", "'ratio'", "'huge'"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Warning, key)) << key;
  }
  for (const LogLine& line : log.Lines()) {
    EXPECT_NE(line.text.find(file().string()), std::string::npos) << line.text;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A malformed file keeps the values there were and names the file (and the key).
TEST_F(RemoteSettingsTest, MalformedFilesAreLoggedAndKeepTheValues) {
  struct Case {
    std::string text;
    const char* logged;
  };
  const Case cases[] = {
      {"{\"runnerInitLevel\": 4", "not valid JSON"},
      {"{\"runnerInitLevel\": 1e400}", "not valid JSON"},  // more than a double holds
      {"[1, 2]", "does not hold a JSON object"},
      {"\"text\"", "does not hold a JSON object"},
      {"", "not valid JSON"},
      {"{\"a\":\"" + std::string(2u << 20, 'x') + "\"}", "too large"},
  };
  for (const Case& c : cases) {
    RemoteSettings::Reset();
    RemoteSettings::SetFile(file());
    Write(R"({"runnerInitLevel": 4})");
    EXPECT_EQ(RemoteSettings::GetInt("runnerInitLevel"), 4);
    completed.clear();
    updated = 0;
    Listen();
    Write(c.text);
    LogCapture log;
    RemoteSettings::Fetch();
    EXPECT_TRUE(log.Contains(LogLevel::Error, file().string())) << c.logged;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged)) << c.logged;
    EXPECT_EQ(RemoteSettings::GetInt("runnerInitLevel"), 4) << c.logged;
    EXPECT_EQ(completed, (Reports{{false, false, RemoteSettings::kResponseBadFile}})) << c.logged;
    EXPECT_EQ(updated, 0);
  }

  // Keys of kinds the service does not deliver are left out, each named; the rest are used.
  RemoteSettings::Reset();
  RemoteSettings::SetFile(file());
  Write(R"({"tabs": ["a", "b"], "nested": {"x": 1}, "nothing": null, "runnerInitLevel": 2})");
  LogCapture log;
  EXPECT_EQ(RemoteSettings::GetInt("runnerInitLevel"), 2);
  EXPECT_FALSE(RemoteSettings::HasKey("tabs"));
  for (const char* key : {"'tabs'", "'nested'", "'nothing'"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, key)) << key;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, file().string()));
}

TEST_F(RemoteSettingsTest, FetchReportsCompletionAndChanges) {
  Listen();
  // No file: completed with nothing from the server.
  RemoteSettings::Fetch();
  EXPECT_EQ(completed, (Reports{{false, false, RemoteSettings::kResponseNoFile}}));
  EXPECT_EQ(updated, 0);

  Write(R"({"a": 1})");
  RemoteSettings::Fetch();
  EXPECT_EQ(completed.back(), std::make_tuple(true, true, RemoteSettings::kResponseOk));
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(RemoteSettings::GetInt("a"), 1);

  // The same values again: completed without changes, no update.
  RemoteSettings::Fetch();
  EXPECT_EQ(completed.back(), std::make_tuple(true, false, RemoteSettings::kResponseOk));
  EXPECT_EQ(updated, 1);

  // The file goes away: the values stay.
  fs::remove(file());
  RemoteSettings::Fetch();
  EXPECT_EQ(completed.back(), std::make_tuple(false, false, RemoteSettings::kResponseNoFile));
  EXPECT_EQ(RemoteSettings::GetInt("a"), 1);

  Write(R"({"a": 2})");
  RemoteSettings::Fetch();
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(RemoteSettings::GetInt("a"), 2);
  EXPECT_EQ(completed.size(), 5u);
}

TEST_F(RemoteSettingsTest, TheFirstReadLoadsTheFileWithoutNotifying) {
  Write(R"({"a": 1})");
  Listen();
  EXPECT_EQ(RemoteSettings::GetInt("a"), 1);
  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(updated, 0);
  // A fetch after that finds nothing new.
  RemoteSettings::Fetch();
  EXPECT_EQ(completed, (Reports{{true, false, RemoteSettings::kResponseOk}}));
  EXPECT_EQ(updated, 0);
}

TEST_F(RemoteSettingsTest, TheFileIsAPlainPath) {
  // Shell and environment syntax in the name is never run or expanded.
  const fs::path odd = file().parent_path() / "$(touch pwned);$HOME~.json";
  std::ofstream(odd) << R"({"a": 3})";
  RemoteSettings::SetFile(odd);
  EXPECT_EQ(RemoteSettings::File(), odd);
  EXPECT_EQ(RemoteSettings::GetInt("a"), 3);
  EXPECT_FALSE(fs::exists(file().parent_path() / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));

  // An empty path goes back to the default in the data folder.
  RemoteSettings::SetFile("");
  EXPECT_EQ(RemoteSettings::File(), DataFolder::File("remote_settings.json"));
}

TEST_F(RemoteSettingsTest, HandlersOfDestroyedOwnersAndUnsubscribedOnesAreSkipped) {
  Engine engine;
  Scene& scene = engine.CreateScene("remote");
  GameObject* kept = GameObject::Create("kept", scene);
  GameObject* gone = GameObject::Create("gone", scene);
  std::vector<std::string> calls;
  RemoteSettings::OnCompleted([&](bool, bool, int) { calls.emplace_back("kept completed"); }, kept);
  RemoteSettings::OnUpdated([&] { calls.emplace_back("kept updated"); }, kept);
  RemoteSettings::OnCompleted([&](bool, bool, int) { calls.emplace_back("gone completed"); }, gone);
  const auto id = RemoteSettings::OnUpdated([&] { calls.emplace_back("unsubscribed"); });
  EXPECT_EQ(RemoteSettings::OnUpdated([&] { calls.emplace_back("no owner"); }, Ref<Object>{}), 0u);
  RemoteSettings::Unsubscribe(id);
  DestroyImmediate(gone);

  Write(R"({"a": 1})");
  RemoteSettings::Fetch();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept completed", "kept updated"}));
}

TEST_F(RemoteSettingsTest, HandlersMayReadSubscribeAndUnsubscribe) {
  Write(R"({"a": 5})");
  int seen = 0;
  int calls = 0;
  RemoteSettings::Subscription self = 0;
  self = RemoteSettings::OnCompleted([&](bool, bool, int) {
    ++calls;
    seen = RemoteSettings::GetInt("a");
    RemoteSettings::Unsubscribe(self);
    RemoteSettings::OnUpdated([] {});
  });
  RemoteSettings::Fetch();
  RemoteSettings::Fetch();
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(calls, 1);
}

TEST_F(RemoteSettingsTest, ReadsFromManyThreadsWhileFetching) {
  Write(R"({"a": 1, "b": "x"})");
  ASSERT_EQ(RemoteSettings::GetInt("a"), 1);  // loaded before the file starts changing
  std::atomic<bool> wrong{false};
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int n = 0; n < 300; ++n) {
        const int a = RemoteSettings::GetInt("a");
        if (a != 1 && a != 2) wrong = true;
        RemoteSettings::HasKey("b");
      }
    });
  }
  for (int n = 0; n < 20; ++n) {
    Write(n % 2 == 0 ? R"({"a": 2})" : R"({"a": 1})");
    RemoteSettings::Fetch();
  }
  for (auto& t : threads) t.join();
  EXPECT_FALSE(wrong);
}

}  // namespace
}  // namespace zg::engine
