#include "home/world_map/feedback_new_country.h"

#include "common/pref_keys.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "shell/ui_manager.h"
#include "translate/locale_text.h"

namespace zg {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return engine::Culture::ToUpper(a, "en") == engine::Culture::ToUpper(b, "en");
}

}  // namespace

void FeedbackNewCountry::Start() {
  using engine::PlayerPrefs;
  const std::string message = PlayerPrefs::GetString(PrefKeys::MESSAGE, "");

  // An empty message announces nothing, even to a notice whose nameMessage was left empty.
  const std::string shownKey = PrefKeys::ShowedNewCountryKey(nameMessage);
  if (!message.empty() && message == nameMessage &&
      PlayerPrefs::GetString(shownKey, "false") == "false") {
    if (auto* ui = _02_Scripts::GameManager::UIManager::Instance()) {
      ui->ShowModalAlert(
          _10_Modules::Translate::LocaleText::get("newCountryMessage",
                                                  "You have a new Country available", true),
          [] {}, [] {}, "OK");
      PlayerPrefs::SetString(shownKey, "true");
    } else {
      // Not marked as shown: the next opening tries again.
      engine::Log::Warningf("[FeedbackNewCountry] No interface manager: the notice '{}' waits",
                            nameMessage);
    }
  }
  if (EqualIgnoringCase(message, name)) PlayerPrefs::SetString(PrefKeys::MESSAGE, "");
  if (ImageFeedback) ImageFeedback->SetActive(message.find("unlock") != std::string::npos);
}

ZG_REGISTER_COMPONENT(FeedbackNewCountry);

}  // namespace zg
