// Reading an object's bytes as another type of the same size (what std::bit_cast does, for
// standard libraries that lack it, such as the browser build's).
#pragma once

#include <type_traits>

namespace zg::engine {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace zg::engine
