// Floating-point text for the browser build, whose standard library lacks the floating-point
// std::to_chars and std::from_chars: the shortest round-trip text is found by trying precisions
// in turn, and reading checks the std::from_chars grammar before the C library converts.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "platform/base/charconv.h"

namespace zg::engine {

namespace {

template <class T>
T ReadBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float)) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, const char* conversion) {
  char buf[64];
  int length = 0;
  if (value != value || value == std::numeric_limits<T>::infinity() ||
      value == -std::numeric_limits<T>::infinity()) {
    length = std::snprintf(buf, sizeof buf, value != value ? "nan" : (value < 0 ? "-inf" : "inf"));
  } else {
    const int most = std::numeric_limits<T>::max_digits10;
    char format[8];
    std::snprintf(format, sizeof format, "%%.*%s", conversion);
    for (int precision = 0; precision <= most; ++precision) {
      length = std::snprintf(buf, sizeof buf, format, precision, static_cast<double>(value));
      if (ReadBack<T>(buf) == value) break;
    }
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, static_cast<std::size_t>(length));
  return {first + length, std::errc{}};
}

const char* Conversion(std::chars_format format) {
  switch (format) {
    case std::chars_format::scientific:
      return "e";
    case std::chars_format::fixed:
      return "f";
    default:
      return "g";
  }
}

// The end of the longest prefix of [first, last) that std::from_chars would read, or first.
const char* Scan(const char* first, const char* last, std::chars_format format) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const auto word = [&](const char* name) {
    const std::size_t n = std::strlen(name);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(p[i])) != name[i]) return false;
    }
    return true;
  };
  if (word("infinity")) return p + 8;
  if (word("inf") || word("nan")) return p + 3;
  const auto digits = [&](const char* from) {
    while (from != last && *from >= '0' && *from <= '9') ++from;
    return from;
  };
  const char* afterWhole = digits(p);
  bool any = afterWhole != p;
  const char* end = afterWhole;
  if (end != last && *end == '.') {
    const char* afterFraction = digits(end + 1);
    any = any || afterFraction != end + 1;
    end = afterFraction;
  }
  if (!any) return first;
  if (format != std::chars_format::fixed && end != last && (*end == 'e' || *end == 'E')) {
    const char* q = end + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    const char* afterExponent = digits(q);
    if (afterExponent != q) end = afterExponent;
  }
  return end;
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value,
                            std::chars_format format) {
  const char* end = Scan(first, last, format);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  errno = 0;
  char* stop = nullptr;
  T parsed{};
  if constexpr (sizeof(T) == sizeof(float)) {
    parsed = std::strtof(text.c_str(), &stop);
  } else {
    parsed = std::strtod(text.c_str(), &stop);
  }
  if (errno == ERANGE) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc{}};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value) {
  return Shortest(first, last, value, "g");
}
std::to_chars_result ToChars(char* first, char* last, double value) {
  return Shortest(first, last, value, "g");
}
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format) {
  return Shortest(first, last, value, Conversion(format));
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
  return Shortest(first, last, value, Conversion(format));
}
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
  return Read(first, last, value, format);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
  return Read(first, last, value, format);
}

}  // namespace zg::engine
