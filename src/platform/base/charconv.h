// Floating-point numbers to and from text, as std::to_chars and std::from_chars do them: the
// shortest text that reads back to the same value, and a strict reading that takes no leading
// spaces or plus sign and reports where it stopped. The desktop build hands them to the standard
// library; the browser build's standard library has no floating-point overloads, so its own
// version (detail/charconv_web.cpp) goes through the C library.
#pragma once

#include <charconv>

namespace zg::engine {

std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);

}  // namespace zg::engine
