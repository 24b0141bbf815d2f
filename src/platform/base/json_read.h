// Reading JSON that comes from outside the program: content files, saves, preferences, settings
// and bindings. The library's own parser builds insertion-ordered objects by searching every
// object for each new key, which takes time quadratic in the number of keys, and it reports
// some damage (a number too large for a double) with exceptions other than its parse error.
// ParseJson builds the same ordered document in linear time and never throws; callers turn its
// failure into the damage message of their file.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace zg::engine {

// Lists and objects nest at most this deep in a document read by ParseJson.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Why a text could not be parsed.
struct JsonParseFailure {
  std::size_t byte = 0;         // how far the parser read before it stopped
  bool numberTooLarge = false;  // a number outside what a double holds, such as 1e400
  bool tooDeep = false;         // lists and objects nested deeper than kMaxJsonDepth
  std::string what;             // the library's own message, or what was too deep
  // "line 3, column 7: not valid JSON" (or "...: a number too large"), counted in `text`;
  // "nested more than 512 deep" for a document too deep.
  std::string Where(std::string_view text) const;
};

// Parses `text` into an insertion-ordered document, in time linear in its length. A key given
// twice in one object keeps its first place and takes the last value, as the library's parser
// does. nullopt, with the reason in `failure` when given, on any damage, and on lists and objects
// nested deeper than kMaxJsonDepth.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text,
                                                JsonParseFailure* failure = nullptr);

// Runs `read`, a reader's walk over a parsed document, and returns what stopped it (empty when
// nothing did). Readers check the kind and range of each value before they take it; a value a
// check missed makes the library throw (a type error, a missing key), and that is damage of the
// file like any other: it comes back as the file's problem instead of ending the game.
template <class Read>
std::string CatchReadFailure(Read&& read) {
  try {
    std::forward<Read>(read)();
  } catch (const std::exception& e) {
    return std::string("a value the reader could not take (") + e.what() + ")";
  }
  return {};
}

}  // namespace zg::engine
