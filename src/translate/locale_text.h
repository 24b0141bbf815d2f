// Every text the game shows, looked up by key in the table of the current language. The text
// tables arrive with the localization work; until then every lookup gives the caller's default.
#pragma once

#include <string>

namespace zg::_10_Modules::Translate {

class LocaleText {
 public:
  // The text for key in the current language, or defaultValue when the table lacks it.
  static std::string get(const std::string& key, const std::string& defaultValue, bool isUpperCase);
  // Sets the current language (the preference is not written).
  static void setLang(const std::string& code);
  // Sets the current language from the preference "lang" (default "en").
  static void ReloadLang();
  // The current language; on first use it is read from the preference "lang".
  static std::string getLang();
};

}  // namespace zg::_10_Modules::Translate
