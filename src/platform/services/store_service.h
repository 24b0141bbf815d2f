// The store service: purchases of real-money goods (the market's packs).
//
// There is no store behind it: like the rewarded-video service it runs in test mode, where a
// purchase is a full-screen confirmation (the template "StoreOverlay") naming the product and
// its price, with an approve and a decline button. SetFixedResult (the command line's
// --purchases) answers every purchase with one result and no confirmation, for headless runs.
//
// Every purchase reaches its completion once, on the main thread, never inside Purchase: the
// confirmation reports when one of its buttons is used; a fixed result or a failure arrives on
// the next frame. Only Approved delivers goods. A purchase fails (a warning naming the product
// and the reason) for an empty product identifier, while another purchase is on screen, or
// when the confirmation template cannot be used.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg::engine {

enum class PurchaseResult { Failed, Declined, Approved };

// "failed", "declined", "approved".
std::string_view PurchaseResultName(PurchaseResult result);
// The inverse, for the command line; nullopt for anything else.
std::optional<PurchaseResult> ParsePurchaseResult(std::string_view text);

// Static facade; main thread only.
class StoreService {
 public:
  // Buys one unit of productId, shown to the player as title (the identifier when empty) at
  // priceLabel; completed receives the result (see the file comment).
  static void Purchase(std::string_view productId, std::string_view title,
                       std::string_view priceLabel, std::function<void(PurchaseResult)> completed);

  // nullopt (the default): the confirmation decides.
  static void SetFixedResult(std::optional<PurchaseResult> result);
  static std::optional<PurchaseResult> fixedResult();

  // A purchase is on screen (its confirmation exists).
  static bool isShowing();
  // The back key over a purchase on screen: it is declined. False when none is shown.
  static bool DeclineShown();

  // Back to a fresh service (tests).
  static void Reset();
};

// The test-mode confirmation, on the root of the template "StoreOverlay".
class StoreOverlay final : public Component {
 public:
  Ref<Text> productText;      // the product's title
  Ref<Text> priceText;        // its price label
  Ref<Button> approveButton;  // required
  Ref<Button> declineButton;  // required

  void Awake() override;
  void OnDestroy() override;

  void Begin(std::string productId, std::string title, std::string priceLabel,
             std::function<void(PurchaseResult)> completed);
  const std::string& productId() const { return productId_; }

  void Approve();
  void Decline();

  template <class F>
  static void Reflect(F& f) {
    f.Field("productText", &StoreOverlay::productText);
    f.Field("priceText", &StoreOverlay::priceText);
    f.Field("approveButton", &StoreOverlay::approveButton);
    f.Field("declineButton", &StoreOverlay::declineButton);
    f.Method("Approve", &StoreOverlay::Approve);
    f.Method("Decline", &StoreOverlay::Decline);
  }

 private:
  void Report(PurchaseResult result);

  std::string productId_;
  std::function<void(PurchaseResult)> completed_;
  bool running_ = false;
  int approveListener_ = 0;
  int declineListener_ = 0;
};

}  // namespace zg::engine
