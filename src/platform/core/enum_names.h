// The names of an enumeration's values, read from the compiler's own description of a template
// instantiation, so that content files can say "CollectCoin" where they used to say 0 without
// every enumeration keeping a second list of its names.
//
//   EnumNames<EventLevel>::Of(EventLevel::Hit)        -> "Hit"
//   EnumNames<EventLevel>::Parse("Hit", value)        -> true, value = EventLevel::Hit
//
// Values from 0 to kEnumNameLimit - 1 are named; others (and combinations of flags) are only
// written and read as numbers.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zg::engine {

inline constexpr int kEnumNameLimit = 128;

namespace detail {

template <class E, E V>
constexpr std::string_view EnumProbe() {
  return __PRETTY_FUNCTION__;
}

// The enumerator of a probe's text ("... V = zg::Kind::Hit; ..." or "..., V = zg::Kind::Hit]"),
// empty when the value has no enumerator ("V = (zg::Kind)20").
constexpr std::string_view EnumeratorOfProbe(std::string_view probe) {
  const std::size_t at = probe.rfind(" V = ");
  if (at == std::string_view::npos) return {};
  std::string_view rest = probe.substr(at + 5);
  const std::size_t end = rest.find_first_of(";]");
  if (end != std::string_view::npos) rest = rest.substr(0, end);
  if (rest.empty() || rest.front() == '(' || (rest.front() >= '0' && rest.front() <= '9') ||
      rest.front() == '-') {
    return {};
  }
  const std::size_t colon = rest.rfind("::");
  return colon == std::string_view::npos ? rest : rest.substr(colon + 2);
}

}  // namespace detail

template <class E>
requires std::is_enum_v<E>
class EnumNames {
 public:
  using U = std::underlying_type_t<E>;

  // The value's name, empty when it has none.
  static std::string_view Of(E value) {
    for (const auto& [name, v] : Table()) {
      if (v == value) return name;
    }
    return {};
  }

  static bool Parse(std::string_view name, E& value) {
    for (const auto& [n, v] : Table()) {
      if (n == name) {
        value = v;
        return true;
      }
    }
    return false;
  }

  // "A, B or C" (for error messages).
  static std::string List() {
    std::string out;
    const auto& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (i > 0) out += i + 1 == table.size() ? " or " : ", ";
      out += table[i].first;
    }
    return out;
  }

  static const std::vector<std::pair<std::string_view, E>>& Table() {
    static const std::vector<std::pair<std::string_view, E>> table =
        Build(std::make_integer_sequence<int, kEnumNameLimit>{});
    return table;
  }

 private:
  template <int... I>
  static std::vector<std::pair<std::string_view, E>> Build(std::integer_sequence<int, I...>) {
    std::vector<std::pair<std::string_view, E>> table;
    (Add<I>(table), ...);
    return table;
  }
  template <int I>
  static void Add(std::vector<std::pair<std::string_view, E>>& table) {
    if constexpr (std::is_unsigned_v<U> || I >= 0) {
      if constexpr (static_cast<long long>(I) <=
                    static_cast<long long>(std::numeric_limits<U>::max())) {
        constexpr std::string_view name =
            detail::EnumeratorOfProbe(detail::EnumProbe<E, static_cast<E>(I)>());
        if constexpr (!name.empty()) table.emplace_back(name, static_cast<E>(I));
      }
    }
  }
};

}  // namespace zg::engine
