#include "platform/base/nrbf.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zg::engine::nrbf {

namespace {

constexpr std::int32_t kObjectId = 1;
constexpr std::int32_t kNoHeaders = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::uint32_t kMaxLength = std::numeric_limits<std::int32_t>::max();

// The names of the record types (RecordTypeEnumeration), for messages.
std::string_view RecordName(std::uint8_t type) {
  static constexpr std::array<std::string_view, 23> kNames = {
      "SerializedStreamHeader",
      "ClassWithId",
      "SystemClassWithMembers",
      "ClassWithMembers",
      "SystemClassWithMembersAndTypes",
      "ClassWithMembersAndTypes",
      "BinaryObjectString",
      "BinaryArray",
      "MemberPrimitiveTyped",
      "MemberReference",
      "ObjectNull",
      "MessageEnd",
      "BinaryLibrary",
      "ObjectNullMultiple256",
      "ObjectNullMultiple",
      "ArraySinglePrimitive",
      "ArraySingleObject",
      "ArraySingleString",
      "",
      "",
      "",
      "MethodCall",
      "MethodReturn",
  };
  if (type < kNames.size() && !kNames[type].empty()) return kNames[type];
  return "not a record type of the format";
}

std::string RecordText(std::uint8_t type) {
  return fmt::format("record type 0x{:02X} ({})", type, RecordName(type));
}

void PutInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<char>((bits >> shift) & 0xFFu));
  }
}

// Reads the stream front to back; every read says whether the bytes were there.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  std::size_t offset() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }

  bool Byte(std::uint8_t& value) {
    if (left() < 1) return false;
    value = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  bool Int32(std::int32_t& value) {
    if (left() < 4) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
    }
    value = static_cast<std::int32_t>(bits);
    return true;
  }
  std::string_view Take(std::size_t count) {
    const std::string_view part = bytes_.substr(at_, count);
    at_ += count;
    return part;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::string CutShort(std::size_t offset, std::string_view what) {
  return fmt::format("byte {}: the stream ends inside {}", offset, what);
}

}  // namespace

bool IsUtf8(std::string_view bytes, std::size_t* badAt) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    std::size_t extra = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1Fu;
      least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0Fu;
      least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07u;
      least = 0x10000;
    } else {
      if (badAt != nullptr) *badAt = i;
      return false;
    }
    bool good = i + extra < bytes.size();
    for (std::size_t k = 1; good && k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(bytes[i + k]);
      good = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    good = good && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!good) {
      if (badAt != nullptr) *badAt = i;
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::optional<std::string> WriteString(std::string_view value, std::string& error) {
  std::size_t badAt = 0;
  if (!IsUtf8(value, &badAt)) {
    error = fmt::format("the text is not UTF-8 (byte {} of the text)", badAt);
    return std::nullopt;
  }
  if (value.size() > kMaxLength) {
    error = fmt::format("the text is {} bytes long; a string of the format holds at most {}",
                        value.size(), kMaxLength);
    return std::nullopt;
  }
  std::string out;
  out.reserve(17 + 5 + 5 + value.size() + 1);
  out.push_back(static_cast<char>(kSerializedStreamHeader));
  PutInt32(out, kObjectId);  // the root is the string
  PutInt32(out, kNoHeaders);
  PutInt32(out, kMajorVersion);
  PutInt32(out, kMinorVersion);
  out.push_back(static_cast<char>(kBinaryObjectString));
  PutInt32(out, kObjectId);
  auto length = static_cast<std::uint32_t>(value.size());
  do {
    auto part = static_cast<std::uint8_t>(length & 0x7Fu);
    length >>= 7;
    if (length != 0) part |= 0x80u;
    out.push_back(static_cast<char>(part));
  } while (length != 0);
  out.append(value);
  out.push_back(static_cast<char>(kMessageEnd));
  return out;
}

std::optional<std::string> ReadString(std::string_view bytes, std::string& error) {
  Cursor in(bytes);
  std::uint8_t type = 0;

  // The header.
  if (!in.Byte(type)) {
    error = "the stream is empty";
    return std::nullopt;
  }
  if (type != kSerializedStreamHeader) {
    error = fmt::format("byte 0: {} where the stream header must come first", RecordText(type));
    return std::nullopt;
  }
  std::int32_t rootId = 0;
  std::int32_t headerId = 0;
  std::int32_t major = 0;
  std::int32_t minor = 0;
  if (!in.Int32(rootId) || !in.Int32(headerId) || !in.Int32(major) || !in.Int32(minor)) {
    error = CutShort(in.offset(), "the stream header (17 bytes)");
    return std::nullopt;
  }
  if (major != kMajorVersion || minor != kMinorVersion) {
    error = fmt::format("byte 9: format version {}.{}; only 1.0 is known", major, minor);
    return std::nullopt;
  }
  if (rootId <= 0) {
    error = fmt::format("byte 1: root id {}: the stream's root is not an object", rootId);
    return std::nullopt;
  }

  // The string record.
  const std::size_t recordAt = in.offset();
  if (!in.Byte(type)) {
    error = CutShort(recordAt, "the records (no record after the header)");
    return std::nullopt;
  }
  if (type != kBinaryObjectString) {
    error = fmt::format("byte {}: {} is not a string record", recordAt, RecordText(type));
    return std::nullopt;
  }
  std::int32_t objectId = 0;
  if (!in.Int32(objectId)) {
    error = CutShort(in.offset(), "the string record's object id");
    return std::nullopt;
  }
  if (objectId != rootId) {
    error = fmt::format("byte {}: the string is object {}, but the root is object {}", recordAt + 1,
                        objectId, rootId);
    return std::nullopt;
  }
  const std::size_t lengthAt = in.offset();
  std::uint32_t length = 0;
  for (int index = 0;; ++index) {
    std::uint8_t part = 0;
    if (!in.Byte(part)) {
      error = CutShort(in.offset(), "the string's length");
      return std::nullopt;
    }
    if (index == 4 && part > 0x07) {
      error = fmt::format("byte {}: the string's length does not fit in 31 bits", lengthAt);
      return std::nullopt;
    }
    length |= static_cast<std::uint32_t>(part & 0x7Fu) << (7 * index);
    if ((part & 0x80u) == 0) break;
  }
  if (length > in.left()) {
    error = fmt::format("byte {}: the string's {} bytes go past the end of the stream ({} left)",
                        in.offset(), length, in.left());
    return std::nullopt;
  }
  const std::size_t textAt = in.offset();
  const std::string_view text = in.Take(length);
  std::size_t badAt = 0;
  if (!IsUtf8(text, &badAt)) {
    error = fmt::format("byte {}: the string is not UTF-8", textAt + badAt);
    return std::nullopt;
  }

  // The end.
  const std::size_t endAt = in.offset();
  if (!in.Byte(type)) {
    error = CutShort(endAt, "the records (no message end after the string)");
    return std::nullopt;
  }
  if (type != kMessageEnd) {
    error = fmt::format("byte {}: {} after the string; the string must be the only record", endAt,
                        RecordText(type));
    return std::nullopt;
  }
  if (in.left() != 0) {
    error = fmt::format("byte {}: {} bytes after the message end", in.offset(), in.left());
    return std::nullopt;
  }
  return std::string(text);
}

}  // namespace zg::engine::nrbf
