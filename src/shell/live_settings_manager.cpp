#include "shell/live_settings_manager.h"

namespace zg::_10_Modules::Settings {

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
      androidSale("150_gixocoins"),
      IOSSale("500_zoblecoins") {}

}  // namespace zg::_10_Modules::Settings
