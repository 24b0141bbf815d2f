// Values tuned remotely without a new build: the market's offer lists (one item code per entry)
// and a few gameplay numbers, read from the engine's remote settings service. Each value has a
// built-in default that stays while the service has nothing for it.
//
// The game manager creates one at start-up and keeps it for the whole run. It reads the service
// at once and again whenever a fetch completes with changes (response 200) or the service says
// its values changed. Those notices arrive on the main thread, where the fields are read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/remote_settings.h"

namespace zg::_10_Modules::Settings {

class LiveSettingsManager {
 public:
  // Sets the built-in values, reads the service, then follows its two notifications.
  LiveSettingsManager();
  ~LiveSettingsManager();
  LiveSettingsManager(const LiveSettingsManager&) = delete;
  LiveSettingsManager& operator=(const LiveSettingsManager&) = delete;

  // Reads every key. The bools and floats are replaced even when the service lacks them (false,
  // 0); "secondsRequired" and "bonesRequired" of 0 or absent give 300 and 50; "runnerInitLevel"
  // goes to GlobalSettings::RUNNER_INIT_LEVEL (its current value when absent); a tab or image
  // key that is not empty is split at every comma (no trimming, empty pieces stay), an empty
  // one keeps the current list.
  void setVariables();
  // A fetch finished: with response 200 and changed settings, setVariables; otherwise nothing.
  void RemoteUpdate(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);

  // Splits at every comma, keeping empty pieces: "a,,b," gives "a", "", "b", "".
  static std::vector<std::string> SplitAtCommas(std::string_view text);

  bool hasInterstitial = false;           // "hasInterstitial"; not used by the game
  bool hasHomeBanner = false;             // "hasHomeBanner"; not used
  float enemyDanger = 0.0f;               // "enemyDanger"; not used
  float dogHealth = 0.0f;                 // "dogHealth"; not used
  int secondsByLevel = 300;               // "secondsRequired"; not used
  int bonesByLevel = 50;                  // "bonesRequired"; not used
  int runnerInitLevel = 0;                // never set; the remote value goes to GlobalSettings
  std::vector<std::string> tab_sales;     // "tab_sales_ANDROID": market sales tab
  std::vector<std::string> tab_bones;     // "tab_bones_ANDROID"
  std::vector<std::string> tab_coins;     // "tab_coins_ANDROID"
  std::vector<std::string> tab_free;      // "tab_free_ANDROID"
  std::vector<std::string> tab_powerUPS;  // "tab_powerUP_ANDROID"
  std::vector<std::string> config_images_bones;  // "config_images_bones"; not used
  std::vector<std::string> config_images_coins;  // "config_images_coins"; not used
  std::string androidSale;                       // not used
  std::string IOSSale;                           // not used

 private:
  engine::RemoteSettings::Subscription completed_ = 0;
  engine::RemoteSettings::Subscription updated_ = 0;
};

}  // namespace zg::_10_Modules::Settings
