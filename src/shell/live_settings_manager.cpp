#include "shell/live_settings_manager.h"

#include "common/global_settings.h"

namespace zg::_10_Modules::Settings {

using engine::RemoteSettings;

LiveSettingsManager::LiveSettingsManager()
    : hasInterstitial(true),
      enemyDanger(34.0f),
      dogHealth(100.0f),
      secondsByLevel(300),
      bonesByLevel(100),
      tab_sales{"50c_1000b_10m_c", "150c_20000b_15m_c"},
      tab_bones{"10000b_c", "23000b_c", "50000b_c", "120000b_c"},
      tab_coins{"100c_c", "220c_c", "500c_c", "1500c_c", "3200c_c"},
      tab_free{"200b_vrw", "2c_vrw", "2m_vrw", "200b_vrw", "3c_vtw", "3c_vfb", "3c_vinst"},
      tab_powerUPS{"1m_vrw", "3m_1000soft", "5m_80hard"},
      config_images_bones{"50", "100", "500", "1000"},
      config_images_coins{"50", "100", "500", "1000"},
      androidSale("150_vuskacoins"),
      IOSSale("500_zoblecoins") {
  setVariables();
  completed_ = RemoteSettings::OnCompleted([this](bool fromServer, bool changed, int response) {
    RemoteUpdate(fromServer, changed, response);
  });
  updated_ = RemoteSettings::OnUpdated([this] { setVariables(); });
}

LiveSettingsManager::~LiveSettingsManager() {
  RemoteSettings::Unsubscribe(completed_);
  RemoteSettings::Unsubscribe(updated_);
}

std::vector<std::string> LiveSettingsManager::SplitAtCommas(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    pieces.emplace_back(
        text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return pieces;
    start = comma + 1;
  }
}

void LiveSettingsManager::setVariables() {
  hasInterstitial = RemoteSettings::GetBool("hasInterstitial");
  hasHomeBanner = RemoteSettings::GetBool("hasHomeBanner");
  enemyDanger = RemoteSettings::GetFloat("enemyDanger");
  dogHealth = RemoteSettings::GetFloat("dogHealth");

  secondsByLevel = RemoteSettings::GetInt("secondsRequired");
  if (secondsByLevel == 0) secondsByLevel = 300;
  bonesByLevel = RemoteSettings::GetInt("bonesRequired");
  if (bonesByLevel == 0) bonesByLevel = 50;

  using _02_Scripts::GameManager::GlobalSettings;
  GlobalSettings::RUNNER_INIT_LEVEL =
      RemoteSettings::GetInt("runnerInitLevel", GlobalSettings::RUNNER_INIT_LEVEL);

  const struct {
    const char* key;
    std::vector<std::string>* list;
  } lists[] = {
      {"tab_sales_ANDROID", &tab_sales},
      {"tab_bones_ANDROID", &tab_bones},
      {"tab_coins_ANDROID", &tab_coins},
      {"tab_free_ANDROID", &tab_free},
      {"tab_powerUP_ANDROID", &tab_powerUPS},
      {"config_images_bones", &config_images_bones},
      {"config_images_coins", &config_images_coins},
  };
  for (const auto& entry : lists) {
    const std::string text = RemoteSettings::GetString(entry.key);
    if (!text.empty()) *entry.list = SplitAtCommas(text);
  }
}

void LiveSettingsManager::RemoteUpdate(bool /*wasUpdatedFromServer*/, bool settingsChanged,
                                       int serverResponse) {
  if (serverResponse == 200 && settingsChanged) setVariables();
}

}  // namespace zg::_10_Modules::Settings
