// Values tuned remotely without a new build: the market's offer lists and a few gameplay
// numbers, each with a built-in value used while the service has delivered nothing.
#pragma once

#include <string>
#include <vector>

namespace zg::_10_Modules::Settings {

class LiveSettingsManager {
 public:
  // Sets the built-in values. Reading the remote settings service (and following its fetch and
  // change notices) arrives with the data work; until then the built-in values stay.
  LiveSettingsManager();

  bool hasInterstitial = false;
  bool hasHomeBanner = false;
  float enemyDanger = 0.0f;
  float dogHealth = 0.0f;
  int secondsByLevel = 300;
  int bonesByLevel = 50;
  int runnerInitLevel = 0;  // never set; the remote value goes to GlobalSettings
  std::vector<std::string> tab_sales;
  std::vector<std::string> tab_bones;
  std::vector<std::string> tab_coins;
  std::vector<std::string> tab_free;
  std::vector<std::string> tab_powerUPS;
  std::vector<std::string> config_images_bones;
  std::vector<std::string> config_images_coins;
  std::string androidSale;
  std::string IOSSale;
};

}  // namespace zg::_10_Modules::Settings
