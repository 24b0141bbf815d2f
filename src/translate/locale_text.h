// Every text the game shows, looked up by key in the built-in table of the current language
// (text_tables.cpp; docs/texts.md lists them). The caller always gives a default, shown when the
// table lacks the key, and says whether the result is upper-cased.
//
// The current language is a code: "en" and "es" have tables; any other code ("jp", which the
// menus offer, or a typo) uses the English table. It is read from the preference "lang"
// (default "en") on first use and by ReloadLang; setLang changes it without writing the
// preference. Switching the language is the menus' work: write "lang", setLang, raise
// changeLanguage with true.
//
// Upper-casing follows the casing rules of the table's language (so an English text is never
// given another language's letters), for table texts and defaults alike.
//
// All functions are thread-safe.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "translate/text_tables.h"

namespace zg::_10_Modules::Translate {

class LocaleText {
 public:
  // The text for key in the current language's table, or defaultValue when that table lacks
  // it (even if the other table has it); upper-cased when isUpperCase is true.
  static std::string get(const std::string& key, const std::string& defaultValue, bool isUpperCase);
  // Sets the current language (the preference is not written).
  static void setLang(const std::string& code);
  // Sets the current language from the preference "lang" (default "en").
  static void ReloadLang();
  // The current language; on first use it is read from the preference "lang".
  static std::string getLang();

  // The language whose table a lookup in lang uses: "es" for "es", "en" for everything else.
  static std::string_view TableLanguage(std::string_view lang);
  // That table, in table order.
  static std::span<const TextEntry> Table(std::string_view lang);
};

}  // namespace zg::_10_Modules::Translate
