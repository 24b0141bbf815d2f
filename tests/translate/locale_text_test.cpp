// Tests for the text tables and language switching.
#include "translate/locale_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"

namespace zg::_10_Modules::Translate {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> KeysOf(std::span<const TextEntry> table) {
  std::vector<std::string> keys;
  for (const TextEntry& e : table) keys.emplace_back(e.key);
  return keys;
}

// The placeholder indexes a text uses: "{0} of {1:0}" gives {0, 1}.
std::set<int> Placeholders(std::string_view text) {
  static const std::regex item(R"(\{(\d+)[,:}])");
  std::set<int> found;
  const std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), item); it != std::sregex_iterator();
       ++it) {
    found.insert(std::stoi((*it)[1]));
  }
  return found;
}

class LocaleTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs_ = fs::temp_directory_path() / ("zg-texts-" + std::to_string(::getpid()) + ".json");
    engine::PlayerPrefs::Load(prefs_);
    engine::PlayerPrefs::DeleteAll();
  }
  void TearDown() override {
    LocaleText::setLang("en");
    engine::Culture::SetCulture("");
    engine::PlayerPrefs::DeleteAll();
    engine::WorkerThreads::JoinAll();  // the background writer may still be writing the file
    std::error_code ignored;
    fs::remove(prefs_, ignored);
  }

 private:
  fs::path prefs_;
};

TEST_F(LocaleTextTest, TheTablesHoldTheirKeysOnceEachWithMatchingPlaceholders) {
  const std::vector<std::string> en = KeysOf(LocaleText::Table("en"));
  const std::vector<std::string> es = KeysOf(LocaleText::Table("es"));
  EXPECT_EQ(en.size(), 223u);
  EXPECT_EQ(es.size(), 224u);
  const std::set<std::string> enSet(en.begin(), en.end());
  const std::set<std::string> esSet(es.begin(), es.end());
  EXPECT_EQ(enSet.size(), en.size()) << "a key is twice in the English table";
  EXPECT_EQ(esSet.size(), es.size()) << "a key is twice in the Spanish table";
  std::set<std::string> onlyEn, onlyEs, all = enSet;
  all.insert(esSet.begin(), esSet.end());
  EXPECT_EQ(all.size(), 225u);
  for (const auto& k : enSet) {
    if (!esSet.contains(k)) onlyEn.insert(k);
  }
  for (const auto& k : esSet) {
    if (!enSet.contains(k)) onlyEs.insert(k);
  }
  EXPECT_EQ(onlyEn, (std::set<std::string>{"powerUpSelector"}));
  EXPECT_EQ(onlyEs, (std::set<std::string>{"moreEnergy", "PowerUpSelector"}));
  // The shared keys come in the same order in both tables.
  std::vector<std::string> enShared, esShared;
  for (const auto& k : en) {
    if (esSet.contains(k)) enShared.push_back(k);
  }
  for (const auto& k : es) {
    if (enSet.contains(k)) esShared.push_back(k);
  }
  EXPECT_EQ(enShared, esShared);

  for (const char* lang : {"en", "es"}) {
    for (const TextEntry& e : LocaleText::Table(lang)) {
      EXPECT_FALSE(e.text.empty()) << lang << " " << e.key;
      // Every text is a pattern the formatter reads without complaint.
      engine::LogCapture log;
      engine::Culture::Format(e.text, {std::string("x")});
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << lang << " " << e.key;
    }
  }
  // Both languages fill the same placeholders.
  for (const TextEntry& e : LocaleText::Table("en")) {
    if (!esSet.contains(std::string(e.key))) continue;
    for (const TextEntry& s : LocaleText::Table("es")) {
      if (s.key == e.key) {
        EXPECT_EQ(Placeholders(e.text), Placeholders(s.text)) << e.key;
      }
    }
  }
}

TEST_F(LocaleTextTest, LooksUpTheCurrentLanguagesTable) {
  struct Case {
    const char* lang;
    const char* key;
    const char* defaultValue;
    bool upper;
    const char* text;
  };
  const Case cases[] = {
      {"en", "confirmAction", "-", false, "Are you sure?"},
      {"es", "confirmAction", "-", false, "¿Estás seguro/a?"},
      {"es", "confirmAction", "-", true, "¿ESTÁS SEGURO/A?"},
      {"es", "OK", "-", false, "ENTENDIDO"},
      {"es", "MEXICO", "-", false, "MÉXICO"},
      {"en", "BRASIL", "-", false, "BRAZIL"},
      {"es", "name_coins", "-", false, "{0} Gemas"},
      {"en", "waitfor", "-", true, "WAIT FOR {0:0}"},
      {"es", "waitfor", "-", true, "ESPERAR POR {0:0.##}"},
      // "jp" (offered by the menus) and any other code without a table use the English one.
      {"jp", "confirmAction", "-", false, "Are you sure?"},
      {"jp", "moreEnergy", "Add hearts for ", false, "Add hearts for "},
      {"ES", "confirmAction", "-", false, "Are you sure?"},
      {"", "cancel", "-", true, "CANCEL"},
      // A key missing from the current table gives the caller's default, even if the other
      // table has it; upper-cased when asked.
      {"en", "moreEnergy", "More energy for ", false, "More energy for "},
      {"en", "PowerUpSelector", "selector", true, "SELECTOR"},
      {"es", "powerUpSelector", "Selector", false, "Selector"},
      {"es", "PowerUpSelector", "-", false, "Selector de Potenciadores"},
      {"es", "noSuchKey", "añadir más", true, "AÑADIR MÁS"},
      {"es", "noSuchKey", "", true, ""},
  };
  for (const Case& c : cases) {
    LocaleText::setLang(c.lang);
    EXPECT_EQ(LocaleText::get(c.key, c.defaultValue, c.upper), c.text)
        << "'" << c.lang << "' " << c.key;
  }
}

TEST_F(LocaleTextTest, UpperCasesWithTheTablesLanguageWhateverTheDevice) {
  engine::Culture::SetCulture("tr-TR");  // whose capital of i is İ
  LocaleText::setLang("en");
  EXPECT_EQ(LocaleText::get("tutorial_dig", "-", true), "DIG WHERE THE GROUND IS SOFT");
  EXPECT_EQ(LocaleText::get("missing", "big win", true), "BIG WIN");
  LocaleText::setLang("jp");
  EXPECT_EQ(LocaleText::get("missing", "big win", true), "BIG WIN");
}

TEST_F(LocaleTextTest, FilledPlaceholdersFollowTheCulture) {
  struct Case {
    const char* lang;
    const char* culture;
    const char* key;
    engine::Culture::Arg arg;
    const char* text;
  };
  const Case cases[] = {
      {"en", "en-US", "waitfor", 12.5f, "WAIT FOR 13"},
      {"es", "es-ES", "waitfor", 12.345f, "ESPERAR POR 12,35"},
      {"es", "es-ES", "coinsPrice", 1500, "1500 GEMAS"},
      {"en", "en-US", "AdsTimes", 3, "3 REMAINING"},
  };
  for (const Case& c : cases) {
    LocaleText::setLang(c.lang);
    engine::Culture::SetCulture(c.culture);
    EXPECT_EQ(engine::Culture::Format(LocaleText::get(c.key, "-", true), {c.arg}), c.text) << c.key;
  }
}

TEST_F(LocaleTextTest, LanguageComesFromThePreferenceOnReload) {
  engine::PlayerPrefs::SetString("lang", "es");
  LocaleText::setLang("en");
  EXPECT_EQ(LocaleText::getLang(), "en");
  LocaleText::ReloadLang();
  EXPECT_EQ(LocaleText::getLang(), "es");
  EXPECT_EQ(LocaleText::get("cancel", "-", false), "Cancelar");
  // setLang does not write the preference.
  LocaleText::setLang("jp");
  EXPECT_EQ(engine::PlayerPrefs::GetString("lang"), "es");
  // Without the preference the language is "en".
  engine::PlayerPrefs::DeleteKey("lang");
  LocaleText::ReloadLang();
  EXPECT_EQ(LocaleText::getLang(), "en");
}

TEST_F(LocaleTextTest, LookupsFromManyThreadsWhileTheLanguageChanges) {
  std::atomic<bool> wrong{false};
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int n = 0; n < 300; ++n) {
        const std::string text = LocaleText::get("cancel", "-", n % 2 == 0);
        if (text != "Cancel" && text != "Cancelar" && text != "CANCEL" && text != "CANCELAR") {
          wrong = true;
        }
      }
    });
  }
  for (int n = 0; n < 200; ++n) LocaleText::setLang(n % 2 == 0 ? "es" : "en");
  for (auto& t : threads) t.join();
  EXPECT_FALSE(wrong);
}

}  // namespace
}  // namespace zg::_10_Modules::Translate
