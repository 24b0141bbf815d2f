// The built-in English and Spanish text tables, each a list of key and text in table order.
#pragma once

#include <span>
#include <string_view>

namespace zg::_10_Modules::Translate {

struct TextEntry {
  std::string_view key;
  std::string_view text;
};

std::span<const TextEntry> EnglishTable();
std::span<const TextEntry> SpanishTable();

}  // namespace zg::_10_Modules::Translate
