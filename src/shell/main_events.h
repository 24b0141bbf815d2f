// Store and ad reports to the engine's standard analytics events. The market reports its
// opening (UIManager::ShowMarket) and every item chosen; the rest wait for their callers.
#pragma once

#include <string>

namespace zg {

class MainEvents {
 public:
  // The store kind reported with store events: the premium-currency store.
  int type = 1;

  void StoreOpened();
  void StoreItemClick(const std::string& itemId, const std::string& itemName);
  void IapTransaction(const std::string& context, float price, const std::string& itemId,
                      const std::string& itemName, const std::string& transactionId);
  void adOffer(bool rewarded, const std::string& placementId);
  void adStart(bool rewarded, const std::string& placementId);
  void adComplete(bool rewarded, const std::string& placementId);
  void adSkip(bool rewarded, const std::string& placementId);
};

}  // namespace zg
