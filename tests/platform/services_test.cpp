// Tests for the engine services: log, files, preferences, worker threads, application, analytics.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/application.h"
#include "platform/base/culture.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/random.h"
#include "platform/base/threads.h"
#include "platform/services/analytics.h"

namespace zg::engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A fresh folder for one test, removed with everything in it afterwards.
class Scratch {
 public:
  Scratch() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("zg-services-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() {
    WorkerThreads::JoinAll();  // the background writer may still be writing here
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

  // Names in the folder, to spot temporary files left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file as the background writer left it (preferences are written off the caller's thread).
std::string OnDisk(const fs::path& file) {
  WorkerThreads::JoinAll();
  return Slurp(file);
}
bool ExistsOnDisk(const fs::path& file) {
  WorkerThreads::JoinAll();
  return fs::exists(file);
}

void Spill(const fs::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary) << content;
}

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// ---------------------------------------------------------------------------------------------
// Log

TEST(Log, CaptureSeesEveryLevelFromOtherThreads) {
  LogCapture capture;
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([i] {
      Log::Info("info from " + std::to_string(i));
      Log::Warningf("warning from {}", i);
      Log::Error("error from " + std::to_string(i) + " {} %s");  // not a format string
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(capture.Count(LogLevel::Info), 4);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
  EXPECT_EQ(capture.Count(LogLevel::Error), 4);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "warning from 3"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "error from 2 {} %s"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "warning from"));
  capture.Clear();
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(Log, FileGetsLevelTaggedLinesAsTheyAreLogged) {
  Scratch scratch;
  const fs::path file = scratch / "game.log";
  Log::SetFile(file);
  Log::Info("one");
  Log::Warningf("two {}", 2);
  Log::Error("three {}");
  // Read before the file is closed: every line must already be flushed.
  EXPECT_EQ(Slurp(file), "[info] one\n[warning] two 2\n[error] three {}\n");
  Log::SetFile({});
  Log::Info("after closing");
  EXPECT_EQ(Slurp(file).find("after closing"), std::string::npos);

  LogCapture capture;
  Log::SetFile(scratch.path());  // a folder: cannot be opened as a file
  EXPECT_TRUE(capture.Contains(LogLevel::Error, scratch.path().string()));
  Log::Info("still logging");
  EXPECT_TRUE(capture.Contains("still logging"));
}

TEST(Log, ErrorCountCountsOnlyErrors) {
  Log::ResetErrorCount();
  Log::Error("first");
  Log::Warning("not an error");
  Log::Errorf("second {}", 2);
  EXPECT_EQ(Log::ErrorCount(), 2);
  Log::ResetErrorCount();
  EXPECT_EQ(Log::ErrorCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// DataFolder

TEST(DataFolder, GetCreatesTheFolderWithParents) {
  Scratch scratch;
  // Restored at the end. If no folder was chosen yet, Get() picks the default, which the
  // environment points into the scratch folder so the test never creates a real data folder.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const bool hadXdg = xdg != nullptr;
  const std::string savedXdg = hadXdg ? xdg : "";
  ::setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
  const fs::path previous = DataFolder::Get();
  if (hadXdg) {
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  const fs::path folder = scratch / "deep" / "data";
  DataFolder::Set(folder);
  EXPECT_EQ(DataFolder::Get(), folder);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(DataFolder::File("prefs.json"), folder / "prefs.json");
  PlayerPrefs::LoadDefault();
  EXPECT_EQ(PlayerPrefs::FilePath(), folder / "prefs.json");
  DataFolder::Set(previous);
}

// ---------------------------------------------------------------------------------------------
// AtomicWrite

TEST(AtomicWrite, ReplacesContentAndLeavesNoTemporaryFile) {
  Scratch scratch;
  const fs::path file = scratch / "save.json";
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  ASSERT_TRUE(WriteFileAtomic(file, "second, longer content"));
  ASSERT_TRUE(WriteFileAtomic(file, ""));
  ASSERT_TRUE(WriteFileAtomic(file, std::string("with\0nul", 8)));
  EXPECT_EQ(Slurp(file), std::string("with\0nul", 8));
  EXPECT_EQ(ReadFileText(file), std::string("with\0nul", 8));
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"save.json"});
}

TEST(AtomicWrite, FailureReturnsFalseAndKeepsTheOldFile) {
  Scratch scratch;
  Spill(scratch / "old.txt", "old content");
  fs::create_directories(scratch / "folder");
  Spill(scratch / "folder" / "inside.txt", "kept");
  const std::vector<std::string> before = scratch.Names();

  struct Case {
    const char* what;
    fs::path target;
  };
  const Case cases[] = {
      {"target is a directory", scratch / "folder"},
      {"folder is missing", scratch / "missing" / "file.txt"},
      {"parent is a file", scratch / "old.txt" / "file.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture capture;
    EXPECT_FALSE(WriteFileAtomic(c.target, "new content"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.target.string()));
    EXPECT_EQ(scratch.Names(), before);  // nothing new, no temporary file left
    EXPECT_EQ(Slurp(scratch / "old.txt"), "old content");
    EXPECT_EQ(Slurp(scratch / "folder" / "inside.txt"), "kept");
  }

  if (::geteuid() != 0) {  // root may write anywhere
    const fs::path locked = scratch / "locked";
    fs::create_directories(locked);
    Spill(locked / "prefs.json", "old");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteFileAtomic(locked / "prefs.json", "new"));
    EXPECT_EQ(Slurp(locked / "prefs.json"), "old");
    fs::permissions(locked, fs::perms::owner_all);
  }
}

// A write killed between creating its temporary file and the rename leaves the file behind; the
// next start removes those of writers that are gone, and nothing else.
TEST(AtomicWrite, TemporariesOfWritersThatAreGoneAreRemovedAndNothingElse) {
  Scratch scratch;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string gone = std::to_string(child);  // a process that no longer runs
  const std::string alive = std::to_string(::getpid());
  const std::vector<std::string> stale = {"v6_user.json.tmp." + gone + ".3",
                                          "prefs.json.tmp." + gone + ".12"};
  const std::vector<std::string> kept = {
      "v6_user.json",
      "v6_user.json.tmp." + alive + ".1",  // a writer that may still rename it
      "v6_user.json.tmp." + gone + ".1.old",
      "v6_user.json.tmp." + gone + ".x",
      "v6_user.json.tmp." + gone,
      "v6_user.json.tmp.0.1",
      ".tmp." + gone + ".1",
      "notes.tmp." + gone + ".txt",
      "v6_user.json.corrupt",
  };
  for (const auto& name : stale) Spill(scratch / name, "{");
  for (const auto& name : kept) Spill(scratch / name, "{");
  fs::create_directories(scratch / ("folder.tmp." + gone + ".2"));
  fs::create_directories(scratch / "inner");
  Spill(scratch / "inner" / ("a.json.tmp." + gone + ".1"), "{");
  fs::create_symlink(scratch / "v6_user.json", scratch / ("link.json.tmp." + gone + ".4"));

  LogCapture capture;
  EXPECT_EQ(RemoveStaleWriteTemporaries(scratch.path()), 2);
  for (const auto& name : stale) {
    EXPECT_FALSE(fs::exists(scratch / name)) << name;
    EXPECT_TRUE(capture.Contains(LogLevel::Info, (scratch / name).string()));
  }
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(scratch / name)) << name;
  EXPECT_TRUE(fs::is_directory(scratch / ("folder.tmp." + gone + ".2")));
  EXPECT_TRUE(fs::exists(scratch / "inner" / ("a.json.tmp." + gone + ".1")));
  EXPECT_TRUE(fs::is_symlink(scratch / ("link.json.tmp." + gone + ".4")));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST(AtomicWrite, ConcurrentWritersAlwaysLeaveOneWholeContent) {
  Scratch scratch;
  const fs::path file = scratch / "shared.bin";
  constexpr int kWriters = 6;
  constexpr std::size_t kSize = std::size_t{64} * 1024;
  const auto content = [](int writer) {
    return std::string(kSize, static_cast<char>('a' + writer));
  };
  const auto whole = [](const std::string& text) {
    return text.size() == kSize && text.find_first_not_of(text.front()) == std::string::npos;
  };
  ASSERT_TRUE(WriteFileAtomic(file, content(0)));

  std::atomic<bool> writing{true};
  std::atomic<int> failures{0};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (writing) {
      if (!whole(Slurp(file))) ++torn;
    }
  });
  std::vector<std::thread> writers;
  writers.reserve(kWriters);
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < 20; ++i) {
        if (!WriteFileAtomic(file, content(w))) ++failures;
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  writing = false;
  reader.join();

  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(whole(Slurp(file)));
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"shared.bin"});
}

// ---------------------------------------------------------------------------------------------
// Prefs

TEST(Prefs, AbsentKeysGiveTheDefaultsAndReadingWritesNothing) {
  Scratch scratch;
  PlayerPrefs::Load(scratch / "prefs.json");
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "woof"), "woof");
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  PlayerPrefs::DeleteKey("missing");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(ExistsOnDisk(scratch / "prefs.json"));
}

TEST(Prefs, ValuesSurviveAReload) {
  Scratch scratch;
  const fs::path file = scratch / "prefs.json";
  PlayerPrefs::Load(file);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  PlayerPrefs::SetFloat("tenth", 0.1f);
  PlayerPrefs::SetFloat("big", 3.0e38f);
  PlayerPrefs::SetFloat("whole", 2.0f);
  PlayerPrefs::SetString("name", "Perro \"Zoble\" \xF0\x9F\x90\x95\n{}");
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());  // refused

  PlayerPrefs::Load(file);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("big"), 3.0e38f);
  EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Perro \"Zoble\" \xF0\x9F\x90\x95\n{}");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_FALSE(PlayerPrefs::HasKey("nan"));
}

TEST(Prefs, ReadingAnotherTypeGivesTheDefault) {
  Scratch scratch;
  PlayerPrefs::Load(scratch / "prefs.json");
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 1.5f);
  PlayerPrefs::SetString("string", "12");

  EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), 5.0f);  // an int reads fine as a float

  PlayerPrefs::SetString("int", "now a string");  // a key may change type
  EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("int"), "now a string");
}

TEST(Prefs, OnlyChangesAreWritten) {
  Scratch scratch;
  const fs::path file = scratch / "prefs.json";
  PlayerPrefs::Load(file);
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("dog", "Zoble");
  ASSERT_TRUE(ExistsOnDisk(file));

  // With the file gone, any write would bring it back.
  fs::remove(file);
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("dog", "Zoble");
  PlayerPrefs::DeleteKey("never-set");
  EXPECT_FALSE(ExistsOnDisk(file));

  PlayerPrefs::SetInt("coins", 11);
  ASSERT_TRUE(ExistsOnDisk(file));
  fs::remove(file);
  PlayerPrefs::DeleteKey("coins");
  EXPECT_TRUE(ExistsOnDisk(file));
  fs::remove(file);
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(Json::parse(OnDisk(file)), Json::object());
}

TEST(Prefs, FileIsOneObjectInFirstWriteOrder) {
  Scratch scratch;
  const fs::path file = scratch / "prefs.json";
  PlayerPrefs::Load(file);
  PlayerPrefs::SetInt("zeta", 1);
  PlayerPrefs::SetString("alpha", "a");
  PlayerPrefs::SetFloat("mid", 2.0f);
  PlayerPrefs::SetInt("zeta", 3);  // an update keeps its place
  PlayerPrefs::DeleteKey("alpha");
  PlayerPrefs::SetString("alpha", "b");  // written again: now last

  const std::string text = OnDisk(file);
  const Json object = Json::parse(text);  // throws unless the whole file is one JSON value
  ASSERT_TRUE(object.is_object());
  EXPECT_EQ(Keys(object), (std::vector<std::string>{"zeta", "mid", "alpha"}));
  EXPECT_TRUE(object["zeta"].is_number_integer());
  EXPECT_TRUE(object["mid"].is_number_float());
  EXPECT_NE(text.find("2.0"), std::string::npos) << text;  // floats keep a fraction
  EXPECT_EQ(object["alpha"], "b");

  PlayerPrefs::Load(file);
  PlayerPrefs::SetInt("new", 0);
  EXPECT_EQ(Keys(Json::parse(OnDisk(file))),
            (std::vector<std::string>{"zeta", "mid", "alpha", "new"}));
}

TEST(Prefs, MalformedFileIsMovedAsideAndTheStoreStartsEmpty) {
  const std::string cases[] = {"{\"coins\": 5", "[1, 2]", "", "\"coins\"", "{\"coins\": 5} 7"};
  for (const std::string& bad : cases) {
    SCOPED_TRACE(bad);
    Scratch scratch;
    const fs::path file = scratch / "prefs.json";
    Spill(file, bad);
    LogCapture capture;
    PlayerPrefs::Load(file);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(OnDisk(scratch / "prefs.json.corrupt"), bad);

    PlayerPrefs::SetInt("coins", 1);
    EXPECT_EQ(Json::parse(OnDisk(file)), Json::parse(R"({"coins": 1})"));
    EXPECT_EQ(OnDisk(scratch / "prefs.json.corrupt"), bad);
  }
}

TEST(Prefs, AnEarlierCorruptCopyIsNotOverwritten) {
  Scratch scratch;
  const fs::path file = scratch / "prefs.json";
  Spill(scratch / "prefs.json.corrupt", "first bad");
  Spill(file, "second bad");
  PlayerPrefs::Load(file);
  EXPECT_EQ(OnDisk(scratch / "prefs.json.corrupt"), "first bad");
  EXPECT_EQ(OnDisk(scratch / "prefs.json.corrupt.1"), "second bad");
}

TEST(Prefs, UnsupportedValuesAreSkippedAndTheFileIsKeptBeforeItIsRewritten) {
  Scratch scratch;
  const fs::path file = scratch / "prefs.json";
  const std::string original =
      R"({"int": 1, "list": [1], "flag": true, "nothing": null, "obj": {"x": 1},
          "huge": 9999999999, "str": "s", "float": 1.5})";
  Spill(file, original);
  LogCapture capture;
  PlayerPrefs::Load(file);
  for (const char* skipped : {"list", "flag", "nothing", "obj", "huge"}) {
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, std::string("'") + skipped + "'")) << skipped;
    EXPECT_FALSE(PlayerPrefs::HasKey(skipped)) << skipped;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("int"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("str"), "s");
  EXPECT_EQ(PlayerPrefs::GetFloat("float"), 1.5f);
  // The file's bytes are kept, and what could be read is written in its place.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "prefs.json.corrupt"));
  EXPECT_EQ(OnDisk(scratch / "prefs.json.corrupt"), original);
  EXPECT_EQ(Json::parse(OnDisk(file)), Json::parse(R"({"int": 1, "str": "s", "float": 1.5})"));
}

// A value of the type the game does not keep under its key (a hand-edited file, another
// version): the game reads its default and later sets the key with its own type. The file's
// copy is kept before that first rewrite, once, and a key the game itself changes is no damage.
TEST(Prefs, AValueOfTheWrongTypeKeepsTheFileBeforeItIsWrittenOver) {
  struct Case {
    const char* what;
    std::string original;
    std::function<void()> set;
    bool keptAside;
  };
  const Case cases[] = {
      {"a string where an int is kept", R"({"tutorialComplete": "1", "lang": "es"})",
       [] { PlayerPrefs::SetInt("tutorialComplete", 1); }, true},
      {"a float where a string is kept", R"({"lang": 2.5, "tutorialComplete": 1})",
       [] { PlayerPrefs::SetString("lang", "en"); }, true},
      {"an int written as an int again", R"({"tutorialComplete": 0, "lang": "es"})",
       [] { PlayerPrefs::SetInt("tutorialComplete", 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch scratch;
    const fs::path file = scratch / "prefs.json";
    Spill(file, c.original);
    LogCapture capture;
    PlayerPrefs::Load(file);
    c.set();
    PlayerPrefs::SetString("another", "x");  // a second rewrite keeps no second copy
    EXPECT_EQ(ExistsOnDisk(scratch / "prefs.json.corrupt"), c.keptAside);
    EXPECT_FALSE(ExistsOnDisk(scratch / "prefs.json.corrupt.1"));
    if (c.keptAside) {
      EXPECT_EQ(OnDisk(scratch / "prefs.json.corrupt"), c.original);
      EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    } else {
      EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    }
    PlayerPrefs::Load(file);
    EXPECT_EQ(PlayerPrefs::GetString("another"), "x");
  }
}

// Preferences share the save files' writer thread: the caller never waits for the disk, the disk
// never sees an older text after a newer one, a reload sees what is not written yet, and joining
// the workers (as the game does when it ends) leaves the newest text on the disk.
TEST(Prefs, WritesGoThroughTheWriterThreadNewestLast) {
  Scratch scratch;
  const fs::path file = scratch / "prefs.json";
  const fs::path save = scratch / "v6_user.json";
  PlayerPrefs::Load(file);

  std::atomic<bool> writing{true};
  std::atomic<int> backwards{0};
  std::thread reader([&] {
    int last = 0;
    while (writing) {
      const std::string text = Slurp(file);
      const Json object = Json::parse(text, nullptr, false);
      if (object.is_discarded()) {  // only a missing file may read as nothing
        if (!text.empty()) ++backwards;
        continue;
      }
      const int seen = object.value("n", 0);
      if (seen < last) ++backwards;
      last = seen;
    }
  });
  constexpr int kSets = 300;
  for (int n = 1; n <= kSets; ++n) {
    PlayerPrefs::SetInt("n", n);
    if (n % 50 == 0) WriteFileInBackground(save, std::to_string(n));
  }
  PlayerPrefs::Load(file);  // before the writer is done
  EXPECT_EQ(PlayerPrefs::GetInt("n"), kSets);
  WorkerThreads::JoinAll();
  writing = false;
  reader.join();
  EXPECT_EQ(backwards, 0);
  EXPECT_EQ(Json::parse(Slurp(file))["n"], kSets);
  EXPECT_EQ(Slurp(save), std::to_string(kSets));
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"prefs.json", "v6_user.json"}));

  // The writer is another thread: a failing write reports from there.
  std::atomic<bool> reportedElsewhere{false};
  const auto caller = std::this_thread::get_id();
  SetWriteFailureListener([&](const fs::path& failed) {
    if (failed == file && std::this_thread::get_id() != caller) reportedElsewhere = true;
  });
  SetWriteFailureForTests(true);
  {
    LogCapture quiet;
    PlayerPrefs::SetInt("n", 0);
    WorkerThreads::JoinAll();
  }
  SetWriteFailureForTests(false);
  SetWriteFailureListener({});
  ForgetWriteFailuresForTests();
  EXPECT_TRUE(reportedElsewhere);
}

TEST(Prefs, ConcurrentSetsAreAllKept) {
  Scratch scratch;
  const fs::path file = scratch / "prefs.json";
  PlayerPrefs::Load(file);
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 20; ++i) {
        PlayerPrefs::SetInt("key" + std::to_string(t * 100 + i), i);
        PlayerPrefs::GetInt("key0");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  PlayerPrefs::Load(file);
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(PlayerPrefs::GetInt("key" + std::to_string(t * 100 + i), -1), i);
  }
}

// ---------------------------------------------------------------------------------------------
// WorkerThreads

TEST(WorkerThreads, JoinAllWaitsForThreadsStartedByWorkers) {
  std::atomic<int> finished{0};
  // Each worker sleeps, then starts two more, three levels deep: 1 + 2 + 4 + 8 workers.
  std::function<void(int)> spawn = [&](int depth) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (depth > 0) {
      WorkerThreads::Start([&, depth] { spawn(depth - 1); });
      WorkerThreads::Start([&, depth] { spawn(depth - 1); });
    }
    ++finished;
  };
  WorkerThreads::Start([&] { spawn(3); });
  WorkerThreads::JoinAll();
  EXPECT_EQ(finished, 15);
  EXPECT_EQ(WorkerThreads::Running(), 0u);
}

TEST(WorkerThreads, WaitingModeFinishesTheWorkWhereItIsAskedFor) {
  // Headless runs: the work, and the work it starts, has finished when Start returns, and it
  // still runs off the caller's thread.
  struct Waiting {
    Waiting() { WorkerThreads::SetWaiting(true); }
    ~Waiting() { WorkerThreads::SetWaiting(false); }
  } waiting;
  std::vector<int> steps;
  std::thread::id worker;
  WorkerThreads::Start([&] {
    worker = std::this_thread::get_id();
    steps.push_back(1);
    WorkerThreads::Start([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      steps.push_back(2);
    });
    steps.push_back(3);
  });
  steps.push_back(4);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_EQ(WorkerThreads::Running(), 0u);

  LogCapture capture;
  WorkerThreads::Start([] { throw std::runtime_error("save folder gone"); });
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "save folder gone"));
}

TEST(WorkerThreads, FailuresAreLoggedAndDoNotStopTheGame) {
  LogCapture capture;
  WorkerThreads::Start([] { throw std::runtime_error("level file vanished"); });
  WorkerThreads::Start([] { throw 42; });
  WorkerThreads::Start([] { WorkerThreads::JoinAll(); });  // a worker cannot wait for itself
  WorkerThreads::JoinAll();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "level file vanished"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "unknown exception"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "JoinAll called from a worker"));
  EXPECT_EQ(WorkerThreads::Running(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Random

TEST(Random, ASeedGivesTheSameDrawsEveryTime) {
  const auto draws = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 2)));
      out.push_back(Random::Range(-1.5f, 4.0f));
    }
    return out;
  };
  Random::Seed(20260101);
  const std::vector<float> first = draws();
  Random::Seed(20260101);
  EXPECT_EQ(draws(), first);
  for (std::size_t i = 0; i < first.size(); i += 2) {
    EXPECT_TRUE(first[i] == 0.0f || first[i] == 1.0f || first[i] == 2.0f) << first[i];
    EXPECT_TRUE(first[i + 1] >= -1.5f && first[i + 1] < 4.0f) << first[i + 1];
  }
  // An empty or reversed range gives its lower end.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(5, 1), 5);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  Random::SeedFromDevice();
}

// ---------------------------------------------------------------------------------------------
// Application

TEST(Application, OpenURLAcceptsOnlyWebAddresses) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/path?q=1#top", true},
      {"HTTPS://Example.com:8080/", true},
      {"https://user@shop.example/item", true},
      {"http://[::1]:8000/", true},
      // The address reaches xdg-open as one argument and no shell ever sees it; still, quotes,
      // $( ), backticks and | are no part of an address and are refused.
      {"https://a.com/x;rm%20-rf;a=1&b=2", true},
      {"https://a.com/x;rm%20-rf;$(reboot)`id`'\"|&", false},
      {"https://a.com;rm -rf /", false},  // the space alone refuses it
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://x y", false},
      {"http://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://a.com:80x/", false},
      {"ftp://example.com", false},
      {"https://a.com\nrm -rf /", false},
      {"https://a.com/\t", false},
      {" https://a.com", false},
      {"-https://a.com", false},
      {"https://evil.com\\@good.com", false},
      {"https://a.com/" + std::string(9000, 'a'), false},
      {"", false},
  };
  const bool wasHeadless = Application::IsHeadless();
  Application::SetHeadless(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    LogCapture capture;
    EXPECT_EQ(Application::IsWebAddress(c.url), c.accepted);
    EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(capture.Contains(LogLevel::Info, c.url));
    } else {
      EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    }
  }
  Application::SetHeadless(wasHeadless);
}

TEST(Application, DeviceLanguageIsNormalised) {
  struct Case {
    const char* input;
    const char* code;
    SystemLanguage language;
  };
  const Case cases[] = {
      {"es_ES.UTF-8", "es-ES", SystemLanguage::Spanish},
      {"es", "es", SystemLanguage::Spanish},
      {"ES-mx", "es-MX", SystemLanguage::Spanish},
      {"es-419", "es-419", SystemLanguage::Spanish},
      {"en_US", "en-US", SystemLanguage::English},
      {"fr_FR", "fr-FR", SystemLanguage::Other},
      {"de_DE@euro", "de-DE", SystemLanguage::Other},
      {"zh_hant_tw", "zh-Hant-TW", SystemLanguage::Other},
      {"C", "en", SystemLanguage::English},
      {"C.UTF-8", "en", SystemLanguage::English},
      {"POSIX", "en", SystemLanguage::English},
      {"", "en", SystemLanguage::English},
      {"../../etc", "en", SystemLanguage::English},
      {"e", "en", SystemLanguage::English},
  };
  const std::string previous = Application::DeviceLanguageCode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Application::SetDeviceLanguage(c.input);
    EXPECT_EQ(Application::DeviceLanguageCode(), c.code);
    EXPECT_EQ(Application::systemLanguage(), c.language);
  }
  Application::SetDeviceLanguage(previous);
}

// ---------------------------------------------------------------------------------------------
// Analytics

std::vector<Json> ReadEvents(const fs::path& file) {
  std::vector<Json> events;
  std::istringstream lines(Slurp(file));
  for (std::string line; std::getline(lines, line);) events.push_back(Json::parse(line));
  return events;
}

TEST(Analytics, EachLineIsOneEventWithItsDataInOrder) {
  Scratch scratch;
  const fs::path file = scratch / "analytics.jsonl";
  LogCapture capture;
  Analytics::Initialize(file);
  ASSERT_TRUE(Analytics::IsInitialized());
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "Analytics initialised"));

  Analytics::CustomEvent("bone_found", Json::parse(R"({"zebra": 1, "apple": "x\ny"})"));
  Analytics::CustomEvent("plain");
  Analytics::ProgressionEvent(Analytics::ProgressionStatus::Complete, "park", "level3", "", 1200);
  Analytics::ProgressionEvent(Analytics::ProgressionStatus::Fail, "park", "level4", "boss");
  Analytics::LevelComplete("Park", 2, Json::parse(R"({"coins": 5, "level_index": 99})"));
  Analytics::LevelFail("Beach", 3, Json::object());
  Analytics::StoreOpened(1, Json::parse(R"({"from": "home"})"));
  Analytics::StoreItemClick(1, "hat_red", "Red Hat");
  Analytics::IapTransaction("store", 0.99f, "coins_100", "100 Coins", "T-1");
  Analytics::Ad(Analytics::AdEvent::Skip, true, "revive");
  Analytics::Shutdown();

  const std::pair<const char*, const char*> expected[] = {
      {"bone_found", R"({"zebra":1,"apple":"x\ny"})"},
      {"plain", R"({})"},
      {"progression",
       R"({"status":"complete","progression01":"park","progression02":"level3","progression03":"","score":1200})"},
      {"progression",
       R"({"status":"fail","progression01":"park","progression02":"level4","progression03":"boss"})"},
      {"level_complete", R"({"level_name":"Park","level_index":2,"coins":5})"},
      {"level_fail", R"({"level_name":"Beach","level_index":3})"},
      {"store_opened", R"({"store_type":1,"from":"home"})"},
      {"store_item_click", R"({"store_type":1,"item_id":"hat_red","item_name":"Red Hat"})"},
      {"iap_transaction",
       R"({"context":"store","price":0.99,"item_id":"coins_100","item_name":"100 Coins","transaction_id":"T-1"})"},
      {"ad_skip", R"({"rewarded":true,"placement_id":"revive"})"},
  };
  const std::vector<Json> events = ReadEvents(file);
  ASSERT_EQ(events.size(), std::size(expected));
  const double now =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(Keys(events[i]), (std::vector<std::string>{"event", "time", "data"}));
    EXPECT_EQ(events[i]["event"], expected[i].first);
    ASSERT_TRUE(events[i]["time"].is_number());
    EXPECT_NEAR(events[i]["time"].get<double>(), now, 60.0);
    EXPECT_EQ(events[i]["data"].dump(), expected[i].second);  // dump compares the key order too
  }
}

TEST(Analytics, EventsCarryTheGameClocksTime) {
  // Headless runs simulate the clock; their events must carry that time, not the wall clock's.
  Scratch scratch;
  const fs::path file = scratch / "analytics.jsonl";
  Analytics::Initialize(file);
  const std::chrono::sys_seconds start{std::chrono::seconds{1767258000}};
  Clock::Simulate(start + std::chrono::milliseconds{1500});
  Analytics::CustomEvent("tick");
  Clock::Simulate(std::nullopt);
  Analytics::Shutdown();
  const std::vector<Json> events = ReadEvents(file);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["time"].get<double>(), 1767258001.5);
}

TEST(Analytics, EventsWhileNotInitialisedAreDroppedWithOneWarning) {
  Scratch scratch;
  Analytics::Shutdown();
  LogCapture capture;
  Analytics::CustomEvent("lost");
  Analytics::Ad(Analytics::AdEvent::Offer, false, "x");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  EXPECT_FALSE(Analytics::IsInitialized());

  Analytics::Initialize(scratch / "missing" / "analytics.jsonl");  // folder does not exist
  EXPECT_FALSE(Analytics::IsInitialized());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "analytics.jsonl"));
  Analytics::CustomEvent("also lost");
}

TEST(Analytics, LinesFromManyThreadsStayWhole) {
  Scratch scratch;
  const fs::path file = scratch / "analytics.jsonl";
  Analytics::Initialize(file);
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) {
        Json data = Json::object();
        data["thread"] = t;
        data["padding"] = std::string(500, 'p');
        Analytics::CustomEvent("tick", data);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  Analytics::Shutdown();
  const std::vector<Json> events = ReadEvents(file);  // throws on a torn line
  EXPECT_EQ(events.size(), 200u);
}

}  // namespace
}  // namespace zg::engine
