// Reading JSON that comes from outside the program: content files, saves, preferences, settings
// and bindings. The library's own parser builds insertion-ordered objects by searching every
// object for each new key, which takes time quadratic in the number of keys, and it reports
// some damage (a number too large for a double) with exceptions other than its parse error.
// ParseJson builds the same ordered document in linear time and never throws; callers turn its
// failure into the damage message of their file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zg::engine {

// Why a text could not be parsed.
struct JsonParseFailure {
  std::size_t byte = 0;         // how far the parser read before it stopped
  bool numberTooLarge = false;  // a number outside what a double holds, such as 1e400
  std::string what;             // the library's own message
  // "line 3, column 7: not valid JSON" (or "...: a number too large"), counted in `text`.
  std::string Where(std::string_view text) const;
};

// Parses `text` into an insertion-ordered document, in time linear in its length. A key given
// twice in one object keeps its first place and takes the last value, as the library's parser
// does. nullopt, with the reason in `failure` when given, on any damage.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text,
                                                JsonParseFailure* failure = nullptr);

}  // namespace zg::engine
