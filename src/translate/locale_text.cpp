#include "translate/locale_text.h"

#include <mutex>
#include <optional>
#include <unordered_map>

#include "common/pref_keys.h"
#include "platform/base/culture.h"
#include "platform/base/prefs.h"

namespace zg::_10_Modules::Translate {

namespace {

using Index = std::unordered_map<std::string_view, std::string_view>;

std::mutex gMutex;
std::optional<std::string> gLang;  // unset until first use or ReloadLang

std::string ReadLangPreference() {
  return engine::PlayerPrefs::GetString(PrefKeys::LANG, "en");
}

Index BuildIndex(std::span<const TextEntry> table) {
  Index index;
  index.reserve(table.size());
  for (const TextEntry& entry : table) index.emplace(entry.key, entry.text);
  return index;
}

// The lookup maps, keyed by language code ("es" and "en").
const Index& IndexOf(std::string_view tableLanguage) {
  static const Index english = BuildIndex(EnglishTable());
  static const Index spanish = BuildIndex(SpanishTable());
  return tableLanguage == "es" ? spanish : english;
}

}  // namespace

std::string_view LocaleText::TableLanguage(std::string_view lang) {
  return lang == "es" ? "es" : "en";
}

std::span<const TextEntry> LocaleText::Table(std::string_view lang) {
  return TableLanguage(lang) == "es" ? SpanishTable() : EnglishTable();
}

std::string LocaleText::get(const std::string& key, const std::string& defaultValue,
                            bool isUpperCase) {
  const std::string_view language = TableLanguage(getLang());
  const Index& index = IndexOf(language);
  auto it = index.find(key);
  const std::string_view text = it != index.end() ? it->second : std::string_view(defaultValue);
  return isUpperCase ? engine::Culture::ToUpper(text, language) : std::string(text);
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
