// The MS-NRBF reader and writer against streams written out by hand, byte by byte, from the
// format's record layouts: the stream header (0x00, root id, header id, version 1.0), the string
// record (0x06, object id, length-prefixed UTF-8) and the message end (0x0B).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/base/nrbf.h"

namespace zg::testing {
namespace {

namespace nrbf = engine::nrbf;

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// SerializationHeaderRecord: root 1, header id -1, version 1.0.
const std::string kHeader = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
// BinaryObjectString of object 1, without its length and text.
const std::string kStringRecord = Bytes({0x06, 0x01, 0x00, 0x00, 0x00});
const std::string kEnd = Bytes({0x0B});

std::string Stream(const std::string& lengthPrefix, const std::string& text) {
  return kHeader + kStringRecord + lengthPrefix + text + kEnd;
}

TEST(Nrbf, ReadsAndWritesStreamsWrittenByHand) {
  const std::string twoHundred(200, 'a');
  const std::string oneTwentyEight(128, 'b');
  const std::string big(16384, 'c');
  struct Case {
    const char* name;
    std::string stream;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"empty string", Stream(Bytes({0x00}), ""), ""},
      {"hello", Stream(Bytes({0x05}), "hello"), "hello"},
      {"an old layout", Stream(Bytes({0x0A}), "1,0,\n2,2,\n"), "1,0,\n2,2,\n"},
      {"127 bytes: one length byte", Stream(Bytes({0x7F}), std::string(127, 'z')),
       std::string(127, 'z')},
      {"128 bytes: two length bytes", Stream(Bytes({0x80, 0x01}), oneTwentyEight), oneTwentyEight},
      {"200 bytes", Stream(Bytes({0xC8, 0x01}), twoHundred), twoHundred},
      {"16384 bytes: three length bytes", Stream(Bytes({0x80, 0x80, 0x01}), big), big},
      {"UTF-8 counts bytes", Stream(Bytes({0x03}), "a\xC3\xB1"), "a\xC3\xB1"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto read = nrbf::ReadString(c.stream, error);
    ASSERT_TRUE(read.has_value()) << c.name << ": " << error;
    EXPECT_EQ(*read, c.text) << c.name;
    const auto written = nrbf::WriteString(c.text, error);
    ASSERT_TRUE(written.has_value()) << c.name << ": " << error;
    EXPECT_EQ(*written, c.stream) << c.name;
  }
}

TEST(Nrbf, ReadsWhatOtherWritersMayChoose) {
  // Another root id (the string is object 7), any header id, and a length spelt in more bytes
  // than it needs are all streams of one string.
  const std::string otherIds =
      Bytes({0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
             0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x07, 0x00, 0x00, 0x00, 0x82, 0x00}) +
      "ok" + kEnd;
  std::string error;
  const auto read = nrbf::ReadString(otherIds, error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(*read, "ok");
}

TEST(Nrbf, RefusesStreamsThatAreNotOneString) {
  const std::string hello = Stream(Bytes({0x05}), "hello");
  struct Case {
    const char* name;
    std::string stream;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"nothing", "", "the stream is empty"},
      {"a JSON file", R"({"objects": []})", "byte 0: record type 0x7B"},
      {"a text file", "1,0,\n", "where the stream header must come first"},
      {"version 2.0",
       Bytes({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0}) +
           kStringRecord + Bytes({0x00}) + kEnd,
       "format version 2.0"},
      {"a method call's root 0",
       Bytes({0x00, 0x00, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}) +
           kStringRecord + Bytes({0x00}) + kEnd,
       "root id 0"},
      {"a library record (a class follows)",
       kHeader + Bytes({0x0C, 0x02, 0, 0, 0, 0x01, 'A'}) + kEnd,
       "record type 0x0C (BinaryLibrary) is not a string record"},
      {"an array of strings", kHeader + Bytes({0x11, 0x01, 0, 0, 0, 0x00, 0, 0, 0}) + kEnd,
       "record type 0x11 (ArraySingleString)"},
      {"a null object", kHeader + Bytes({0x0A}) + kEnd, "0x0A (ObjectNull)"},
      {"a method call", kHeader + Bytes({0x15, 0x00, 0x00, 0x00, 0x00}), "0x15 (MethodCall)"},
      {"an unknown record type", kHeader + Bytes({0x13}), "0x13 (not a record type"},
      {"the string is not the root", kHeader + Bytes({0x06, 0x02, 0, 0, 0, 0x00}) + kEnd,
       "the string is object 2, but the root is object 1"},
      {"a length past 31 bits", kHeader + kStringRecord + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
       "does not fit in 31 bits"},
      {"a length past the end", Stream(Bytes({0x09}), "hello"), "go past the end"},
      {"not UTF-8", Stream(Bytes({0x02}), "\xC3\x28"), "byte 23: the string is not UTF-8"},
      {"an overlong slash", Stream(Bytes({0x02}), "\xC0\xAF"), "not UTF-8"},
      {"a surrogate", Stream(Bytes({0x03}), "\xED\xA0\x80"), "not UTF-8"},
      {"a second record",
       kHeader + kStringRecord + Bytes({0x00}) + kStringRecord + Bytes({0x00}) + kEnd,
       "record type 0x06 (BinaryObjectString) after the string"},
      {"bytes after the end", hello + "x", "1 bytes after the message end"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(nrbf::ReadString(c.stream, error).has_value()) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  // Every cut of a good stream is refused as cut short.
  for (std::size_t size = 0; size < hello.size(); ++size) {
    std::string error;
    EXPECT_FALSE(nrbf::ReadString(hello.substr(0, size), error).has_value()) << size;
    EXPECT_TRUE(error.find("ends inside") != std::string::npos ||
                error.find("go past the end") != std::string::npos ||
                error.find("empty") != std::string::npos)
        << size << ": " << error;
  }
}

TEST(Nrbf, WriterRefusesTextThatIsNotUtf8) {
  std::string error;
  EXPECT_FALSE(nrbf::WriteString("ok\xFF", error).has_value());
  EXPECT_NE(error.find("not UTF-8 (byte 2"), std::string::npos) << error;
}

// Random bytes, and good streams with random bytes changed, never crash the reader; whatever it
// takes, it gives back a string the writer can write and the reader reads back the same.
TEST(Nrbf, RandomBytesNeverCrashTheReader) {
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string good;
  {
    std::string error;
    good = *nrbf::WriteString("0@1.5@2@0,3@-4@0.25@0", error);
  }
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string stream;
    if (round % 2 == 0) {
      const int size = byte(random) % 48;
      for (int i = 0; i < size; ++i) stream.push_back(static_cast<char>(byte(random)));
    } else {
      stream = good;
      const int changes = 1 + byte(random) % 3;
      for (int i = 0; i < changes; ++i) {
        stream[static_cast<std::size_t>(byte(random)) % stream.size()] =
            static_cast<char>(byte(random));
      }
      if (byte(random) % 4 == 0) stream.resize(static_cast<std::size_t>(byte(random)) % 40);
    }
    std::string error;
    const auto read = nrbf::ReadString(stream, error);
    if (!read) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ++accepted;
    const auto again = nrbf::WriteString(*read, error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(nrbf::ReadString(*again, error), read);
  }
  EXPECT_GT(accepted, 0);  // some changed streams still hold one string (a changed letter)
}

}  // namespace
}  // namespace zg::testing
