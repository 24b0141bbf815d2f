#include "translate/locale_text.h"

#include <mutex>
#include <optional>

#include "platform/prefs.h"
#include "shell/pref_keys.h"

namespace zg::_10_Modules::Translate {

namespace {

std::mutex gMutex;
std::optional<std::string> gLang;  // unset until first use or ReloadLang

std::string ReadLangPreference() {
  return engine::PlayerPrefs::GetString(PrefKeys::LANG, "en");
}

}  // namespace

std::string LocaleText::get(const std::string& /*key*/, const std::string& defaultValue,
                            bool /*isUpperCase*/) {
  // No tables yet, so every key is missing. Upper-casing follows the device culture's rules,
  // which need the engine's text support; it comes with the tables.
  return defaultValue;
}

void LocaleText::setLang(const std::string& code) {
  std::lock_guard lock(gMutex);
  gLang = code;
}

void LocaleText::ReloadLang() {
  std::string code = ReadLangPreference();
  std::lock_guard lock(gMutex);
  gLang = std::move(code);
}

std::string LocaleText::getLang() {
  std::lock_guard lock(gMutex);
  if (!gLang) gLang = ReadLangPreference();
  return *gLang;
}

}  // namespace zg::_10_Modules::Translate
