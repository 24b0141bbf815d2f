// The binary serialization format MS-NRBF, for the one kind of stream the level editor keeps:
// a single string as the only record. Such a stream is three records, every integer
// little-endian:
//
//   SerializationHeaderRecord  0x00, RootId (int32), HeaderId (int32), MajorVersion (int32, 1),
//                              MinorVersion (int32, 0)                                  17 bytes
//   BinaryObjectString         0x06, ObjectId (int32), Value: a LengthPrefixedString   5 + n bytes
//   MessageEnd                 0x0B                                                      1 byte
//
// A LengthPrefixedString is its byte count in 1 to 5 bytes, 7 bits at a time with the lowest
// bits first and the top bit of a byte set when another byte follows, then that many bytes of
// UTF-8. The count is at most 2^31 - 1, so a fifth byte holds at most 0x07.
//
// The writer gives the stream the usual ids: the string is object 1, the root is 1 and the
// header id is -1 (no method-call headers). The reader takes exactly the three records, and
// refuses anything else with a message naming the byte offset and what was wrong: another
// record (a class, an array, a library, a method call...), a root that is not the string, a
// format version other than 1.0, a string that is not UTF-8, a stream cut short, or bytes after
// the message end. The header id only matters to method calls, so any value is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zg::engine::nrbf {

inline constexpr std::uint8_t kSerializedStreamHeader = 0x00;
inline constexpr std::uint8_t kBinaryObjectString = 0x06;
inline constexpr std::uint8_t kMessageEnd = 0x0B;

// The stream holding `value` as its only record. nullopt, with `error` set, when the value is
// not UTF-8 (the format's strings are) or longer than the format can say.
std::optional<std::string> WriteString(std::string_view value, std::string& error);

// The string of a stream whose only record is one string. nullopt, with `error` set to what is
// wrong and where ("byte 17: record type 0x0C (BinaryLibrary) is not a string record"), for any
// other stream.
std::optional<std::string> ReadString(std::string_view bytes, std::string& error);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF). When not, `badAt` is the offset of the first byte of the bad sequence.
bool IsUtf8(std::string_view bytes, std::size_t* badAt = nullptr);

}  // namespace zg::engine::nrbf
