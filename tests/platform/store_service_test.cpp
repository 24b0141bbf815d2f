// The store service of the market's packs: the command line's --purchases, a fixed result on
// the next frame, the test confirmation's two buttons and the back key, and the purchases it
// refuses.
#include "platform/services/store_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::engine {
namespace {

class StoreServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreService::Reset();
    engine_ = std::make_unique<Engine>();
  }
  void TearDown() override {
    StoreService::Reset();
    engine_.reset();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 30.0f);
  }
  void Buy(const std::string& product) {
    StoreService::Purchase(product, "", "US$ 0.99",
                           [this](PurchaseResult r) { results.push_back(PurchaseResultName(r)); });
  }
  static StoreOverlay* Overlay() {
    GameObject* root = GameObject::Find("StoreOverlay");
    return root != nullptr ? root->GetComponent<StoreOverlay>() : nullptr;
  }

  std::vector<std::string_view> results;
  std::unique_ptr<Engine> engine_;
};

TEST_F(StoreServiceTest, AFixedResultArrivesOnTheNextFrameWithoutConfirmation) {
  for (PurchaseResult fixed :
       {PurchaseResult::Approved, PurchaseResult::Declined, PurchaseResult::Failed}) {
    results.clear();
    StoreService::SetFixedResult(fixed);
    Buy("100c_c");
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Overlay(), nullptr);
    Step();
    EXPECT_EQ(results, std::vector<std::string_view>{PurchaseResultName(fixed)});
  }
}

TEST_F(StoreServiceTest, TheConfirmationAnswersOnceAndRefusesASecondPurchase) {
  Buy("50c_1000b_10m_c");
  Step();
  StoreOverlay* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->productText->text, "50c_1000b_10m_c");
  EXPECT_EQ(overlay->priceText->text, "US$ 0.99");
  EXPECT_TRUE(StoreService::isShowing());
  Buy("100c_c");  // a double tap: refused, the one on screen stays
  Step();
  EXPECT_EQ(results, std::vector<std::string_view>{"failed"});
  overlay->Approve();
  overlay->Approve();
  Step();
  EXPECT_EQ(results, (std::vector<std::string_view>{"failed", "approved"}));
  EXPECT_FALSE(StoreService::isShowing());
  // The back key declines a purchase on screen, and says so; with none it does nothing.
  Buy("100c_c");
  Step();
  EXPECT_TRUE(StoreService::DeclineShown());
  Step();
  EXPECT_FALSE(StoreService::DeclineShown());
  EXPECT_EQ(results.back(), "declined");
  Buy("");
  Step();
  EXPECT_EQ(results.back(), "failed");
}

TEST(CommandLinePurchases, TheThreeResultsAreTakenAndAnythingElseStops) {
  auto parse = [](std::vector<std::string> args, app::Options& options) {
    args.insert(args.begin(), "zoble-gixo");
    std::vector<const char*> argv;
    argv.reserve(args.size());
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out;
    std::ostringstream err;
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
  };
  for (PurchaseResult r :
       {PurchaseResult::Approved, PurchaseResult::Declined, PurchaseResult::Failed}) {
    app::Options options;
    EXPECT_EQ(parse({"--purchases", std::string(PurchaseResultName(r))}, options), std::nullopt);
    EXPECT_EQ(options.purchases, r);
  }
  for (const char* bad : {"yes", "Approved", ""}) {
    app::Options options;
    EXPECT_EQ(parse({"--purchases", bad}, options), app::kExitSetUp) << bad;
    EXPECT_EQ(options.purchases, std::nullopt);
  }
}

}  // namespace
}  // namespace zg::engine
