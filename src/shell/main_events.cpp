#include "shell/main_events.h"

#include "platform/base/application.h"
#include "platform/services/analytics.h"

namespace zg {

using engine::Analytics;

void MainEvents::StoreOpened() {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  data["SO"] = engine::Application::operatingSystem();
  data["model"] = engine::Application::deviceModel();
  Analytics::StoreOpened(type, data);
}

void MainEvents::StoreItemClick(const std::string& itemId, const std::string& itemName) {
  Analytics::StoreItemClick(type, itemId, itemName);
}

void MainEvents::IapTransaction(const std::string& context, float price, const std::string& itemId,
                                const std::string& itemName, const std::string& transactionId) {
  Analytics::IapTransaction(context, price, itemId, itemName, transactionId);
}

void MainEvents::adOffer(bool rewarded, const std::string& placementId) {
  Analytics::Ad(Analytics::AdEvent::Offer, rewarded, placementId);
}

void MainEvents::adStart(bool rewarded, const std::string& placementId) {
  Analytics::Ad(Analytics::AdEvent::Start, rewarded, placementId);
}

void MainEvents::adComplete(bool rewarded, const std::string& placementId) {
  Analytics::Ad(Analytics::AdEvent::Complete, rewarded, placementId);
}

void MainEvents::adSkip(bool rewarded, const std::string& placementId) {
  Analytics::Ad(Analytics::AdEvent::Skip, rewarded, placementId);
}

}  // namespace zg
