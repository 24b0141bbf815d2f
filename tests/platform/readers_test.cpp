// Readers of outside data against damaged and hostile input: numbers no double or field holds,
// objects with a great many keys, FIFOs, devices and folders in a file's place, control
// characters on their way to the log, and web addresses that are not addresses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/reflect.h"
#include "platform/input/input_script.h"
#include "platform/rendering/sprite.h"
#include "platform/services/analytics.h"

namespace zg::engine {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
class ReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("zg-readers-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path Write(const std::string& relative, const std::string& text) {
    fs::path file = dir / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  fs::path Fifo(const std::string& name) {
    fs::path file = dir / name;
    EXPECT_EQ(::mkfifo(file.c_str(), 0644), 0);
    return file;
  }

  fs::path dir;
};

// {"k0":0,"k1":1,...}
std::string ManyKeys(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    text += "\"k" + std::to_string(i) + "\":" + std::to_string(i);
  }
  return text + "}";
}

// ---------------------------------------------------------------------------------------------
// Parsing

TEST(ParseJson, GivesTheLibrarysDocumentWithKeysInOrderAndTheLastOfRepeatedKeys) {
  std::string large = "{\"z\":0";
  for (int i = 0; i < 40; ++i) large += ",\"k" + std::to_string(i % 25) + "\":" + std::to_string(i);
  large += ",\"z\":{\"b\":[1,2.5,\"x\",null,true],\"a\":{}}}";
  const std::vector<std::string> texts = {
      R"({"b":1,"a":2,"b":3})",
      R"([{"x":{"y":[[],{}]}}, -0, 1e308, 18446744073709551615])",
      R"("text")",
      "  7 ",
      large,
      ManyKeys(100),
      std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dump(), nlohmann::ordered_json::parse(text).dump());
  }
}

TEST(ParseJson, DamageIsAFailureWithItsPlaceNeverAnException) {
  struct Case {
    std::string text;
    std::string where;
  };
  const Case cases[] = {
      {"1e400", "line 1, column 6: a number too large"},
      {"{\"a\":\n [-1e400]}", "line 2, column 9: a number too large"},
      {"{\"a\":1,}", "line 1, column 9: not valid JSON"},
      {"[1, 2", "line 1, column 6: not valid JSON"},
      {"{} {}", "line 1, column 5: not valid JSON"},
      {"", "line 1, column 1: not valid JSON"},
      {std::string("\"\0\"", 3), "line 1, column 3: not valid JSON"},
      {std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
       "nested more than 512 deep"},
      {"{\"a\":" + std::string(kMaxJsonDepth, '[') + "{}" + std::string(kMaxJsonDepth, ']') + "}",
       "nested more than 512 deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JsonParseFailure failure;
    EXPECT_FALSE(ParseJson(c.text, &failure));
    EXPECT_EQ(failure.Where(c.text), c.where);
    EXPECT_FALSE(failure.what.empty());
  }
}

// The library's ordered parser searches every earlier key for each new one; 200,000 keys took it
// more than ten minutes. Read here in linear time (bench/data_bench.cpp measures it).
TEST(ParseJson, ReadsAnObjectOfTwoHundredThousandKeys) {
  const std::string text = ManyKeys(200000);
  const auto parsed = ParseJson(text);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->size(), 200000u);
  EXPECT_EQ(parsed->begin().key(), "k0");
  EXPECT_EQ((*parsed)["k199999"], 199999);
}

// ---------------------------------------------------------------------------------------------
// Content files

TEST_F(ReadersTest, EveryContentLoaderTakesAHugeNumberAsDamageOfItsFile) {
  const fs::path previousRoot = Assets::Root();
  Assets::SetRoot(dir);
  struct Case {
    const char* file;
    std::function<void()> load;
  };
  const Case cases[] = {
      {"templates/HugeNumber.json", [] { EXPECT_EQ(Assets::Template("HugeNumber"), nullptr); }},
      {"animation/clips/HugeNumber.json", [] { AnimationClip::Load("HugeNumber"); }},
      {"animation/HugeNumber.json", [] { AnimatorController::Load("HugeNumber"); }},
      {"audio/HugeNumber.json", [] { AudioMixer::Load("HugeNumber"); }},
      {"sounds/HugeNumber.json", [] { AudioClip::Load("HugeNumber"); }},
      {"sprites/HugeNumber.json", [] { Sprites::Get("HugeNumber"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path file = Write(c.file, "{\"a\": 1e400}");
    LogCapture capture;
    c.load();
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "file '" + file.string() + "': line 1, column 12: a number too large"));
  }
  Assets::SetRoot(previousRoot);
}

// ---------------------------------------------------------------------------------------------
// Numbers in records

enum class Side : std::int8_t { Left = -1, Right = 1 };

struct Counts {
  int bones = 0;
  std::uint16_t small = 0;
  float speed = 0;
  double precise = 0;
  Side side = Side::Left;
  Vector2 at{0.0f};
  template <class F>
  static void Reflect(F& f) {
    f.Field("bones", &Counts::bones);
    f.Field("small", &Counts::small);
    f.Field("speed", &Counts::speed);
    f.Field("precise", &Counts::precise);
    f.Field("side", &Counts::side);
    f.Field("at", &Counts::at);
  }
};

TEST(JsonRecordNumbers, ANumberOutsideItsFieldIsAnErrorNamingTheField) {
  struct Case {
    const char* text;
    const char* field;  // nullptr: read as it is
  };
  const Case cases[] = {
      {R"({"bones":1e300})", "bones"},
      {R"({"bones":3e9})", "bones"},
      {R"({"bones":3000000000})", "bones"},
      {R"({"bones":-2147483649})", "bones"},
      {R"({"bones":18446744073709551615})", "bones"},
      {R"({"bones":2147483648.0})", "bones"},
      {R"({"small":-1})", "small"},
      {R"({"small":65536})", "small"},
      {R"({"small":-0.5e1})", "small"},
      {R"({"speed":1e39})", "speed"},
      {R"({"side":200})", "side"},
      {R"({"at":{"x":-1e300}})", "at"},
      {R"({"bones":2147483647,"small":65535,"side":-128,"precise":1e308})", nullptr},
      {R"({"bones":-2147483648,"small":0.0,"speed":3.4e38,"at":{"y":1e38}})", nullptr},
      {R"({"bones":-2147483648.0,"small":65535.0})", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Counts record;
    record.bones = 42;
    std::string error;
    const bool read = JsonRecord::FromJson(c.text, record, &error);
    if (c.field == nullptr) {
      EXPECT_TRUE(read) << error;
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(error.find(std::string("field '") + c.field + "'"), std::string::npos) << error;
      EXPECT_EQ(record.bones, 42) << "a record with a bad field is left as it was";
    }
  }
  Counts edge;
  ASSERT_TRUE(JsonRecord::FromJson(R"({"bones":-2147483648.0,"small":65535.0})", edge));
  EXPECT_EQ(edge.bones, std::numeric_limits<int>::min());
  EXPECT_EQ(edge.small, 65535);
}

// ---------------------------------------------------------------------------------------------
// Files that are not regular files, and files too large

TEST_F(ReadersTest, OnlyRegularFilesWithinTheLimitAreRead) {
  struct Case {
    fs::path file;
    std::string problem;
  };
  const Case cases[] = {
      {Fifo("pipe"), "not a regular file"},  // opening it for reading would wait for a writer
      {"/dev/zero", "not a regular file"},   // reading it would never end
      {dir, "it is a directory"},
      {Write("big", std::string(1001, 'x')), "larger than 1000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string problem;
    EXPECT_FALSE(ReadRegularFile(c.file, 1000, problem));
    EXPECT_EQ(problem, c.problem);
    LogCapture capture;
    EXPECT_FALSE(ReadFileText(c.file, 1000));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Could not read '" + c.file.string() + "': " + c.problem));
  }
  std::string problem;
  EXPECT_EQ(ReadRegularFile(Write("fits", std::string(1000, 'x')), 1000, problem),
            std::string(1000, 'x'));
  EXPECT_FALSE(ReadRegularFile(dir / "missing", 1000, problem));
  EXPECT_EQ(problem, "");
}

TEST_F(ReadersTest, AnalyticsRefusesAFifoADeviceOrAFolderAtOnce) {
  // A FIFO with nobody reading it used to block the start for ever; one with a reader would
  // take the events, and block the game once its buffer is full.
  const fs::path readFifo = Fifo("read.jsonl");
  const int reader = ::open(readFifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  struct Case {
    fs::path file;
    std::string problem;
  };
  const Case cases[] = {
      {Fifo("analytics.jsonl"), "not a regular file"},
      {readFifo, "not a regular file"},
      {"/dev/null", "not a regular file"},
      {dir, "it is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    LogCapture capture;
    Analytics::Initialize(c.file);
    EXPECT_FALSE(Analytics::IsInitialized());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not open the analytics file '" +
                                                      c.file.string() + "': " + c.problem));
    Analytics::CustomEvent("dropped");
    Analytics::Shutdown();
  }
  ::close(reader);
  Analytics::Initialize(dir / "events.jsonl");
  EXPECT_TRUE(Analytics::IsInitialized());
  Analytics::CustomEvent("kept");
  Analytics::Shutdown();
  std::ifstream events(dir / "events.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(events, line));
  EXPECT_NE(line.find("\"event\":\"kept\""), std::string::npos) << line;
}

TEST_F(ReadersTest, AScriptThatIsNotARegularFileIsRefusedForWhatItIs) {
  struct Case {
    fs::path file;
    std::string message;
  };
  const Case cases[] = {
      {Fifo("script.txt"), ": cannot be read (not a regular file)"},
      {dir, ": cannot be read (it is a directory)"},
      {Write("huge.txt", std::string(kMaxScriptFileBytes + 1, '#')),
       ": cannot be read (larger than " + std::to_string(kMaxScriptFileBytes) + " bytes)"},
      {dir / "missing.txt", ": no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadInputScript(c.file, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "script " + c.file.string() + c.message);
  }
}

// ---------------------------------------------------------------------------------------------
// The log

TEST(LogEscaping, ControlCharactersInALineAreWrittenOut) {
  struct Case {
    std::string text;
    std::string logged;
  };
  const Case cases[] = {
      {"plain line, with 'quotes' and \\ and UTF-8 \xc3\xa9\xc2\xa3", ""},
      {"name 'ZG\n[error] forged'", "name 'ZG\\n[error] forged'"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"a\tb\rc\x7f", "a\\tb\\rc\\x7f"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"eight-bit \xc2\x9b"
       "31m",
       "eight-bit \\u009b31m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture capture;
    Log::Warning(c.text);
    Log::Warningf("value '{}'", c.text);
    const std::string expected = c.logged.empty() ? c.text : c.logged;
    const std::vector<LogLine> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, expected);
    EXPECT_EQ(lines[1].text, "value '" + expected + "'");
  }
}

// ---------------------------------------------------------------------------------------------
// Web addresses

TEST(WebAddress, OnlyWellFormedHttpAddressesAreAccepted) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://zoble-gixo.example/privacy", true},
      {"http://a.com:1/", true},
      {"http://a.com:65535", true},
      {"http://192.168.0.1:8080/x?y=1&z=%2F#frag", true},
      {"https://sub-1.a2.example.com./path/(", false},  // parenthesis
      {"https://a.com:/", false},                       // empty port
      {"https://a.com:0/", false},
      {"https://a.com:65536/", false},
      {"https://a.com:99999/", false},
      {"https://a.com:+80/", false},
      {"https://a.com/$(reboot)", false},
      {"https://a.com/`id`", false},
      {"https://a.com/'x'", false},
      {"https://a.com/\"x\"", false},
      {"https://a.com/a|b", false},
      {"https://a.com/<script>", false},
      {"https://a.com/a b", false},
      {"https://a.com/%zz", false},
      {"https://a.com/%4", false},
      {"https://a.com/\xc3\xa9", false},  // unencoded UTF-8 belongs %-escaped
      {"https://a_b.com/", false},
      {"https://-a.com/", false},
      {"https://a-.com/", false},
      {"https://a..com/", false},
      {"https://.a.com/", false},
      {"https://$(reboot).com/", false},
      {"https://300.1.1.1/", false},
      {"https://1.2.3/", false},
      {"https://01.2.3.4/", false},
      {"https://a.com:80:80/", false},
      {"https://[]/", false},
      {"https://[zz::1]/", false},
      {"https://a.com]/", false},
  };
  const bool wasHeadless = Application::IsHeadless();
  Application::SetHeadless(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    LogCapture capture;
    EXPECT_EQ(Application::IsWebAddress(c.url), c.accepted);
    EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
    if (!c.accepted) {
      EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Refused to open"));
    }
  }
  Application::SetHeadless(wasHeadless);
}

}  // namespace
}  // namespace zg::engine
