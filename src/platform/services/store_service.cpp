#include "platform/services/store_service.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"

namespace zg::engine {

namespace {

constexpr const char* kOverlayTemplate = "StoreOverlay";

struct StoreState {
  std::optional<PurchaseResult> fixed;
  Ref<StoreOverlay> overlay;  // the purchase on screen
};

StoreState& State() {
  static StoreState state;
  return state;
}

// Carries one result to the next frame, on an object that survives scene loads.
class PurchaseResultDelivery final : public Component {
 public:
  std::function<void(PurchaseResult)> completed;
  PurchaseResult result = PurchaseResult::Failed;

  void Update() override {
    auto pending = std::exchange(completed, nullptr);
    Destroy(&gameObject());
    if (pending) pending(result);
  }
};

void CompleteNextFrame(std::function<void(PurchaseResult)> completed, PurchaseResult result) {
  if (!completed) return;
  if (Engine::TryCurrent() == nullptr) {
    completed(result);  // no frames will run: answer now rather than never
    return;
  }
  GameObject* carrier = GameObject::Create("PurchaseResult");
  DontDestroyOnLoad(carrier);
  auto* delivery = carrier->AddComponent<PurchaseResultDelivery>();
  delivery->completed = std::move(completed);
  delivery->result = result;
}

void FailPurchase(std::string_view productId, std::string_view why,
                  std::function<void(PurchaseResult)> completed) {
  Log::Warningf("Store service: cannot buy '{}': {}", productId, why);
  CompleteNextFrame(std::move(completed), PurchaseResult::Failed);
}

}  // namespace

std::string_view PurchaseResultName(PurchaseResult result) {
  switch (result) {
    case PurchaseResult::Failed:
      return "failed";
    case PurchaseResult::Declined:
      return "declined";
    case PurchaseResult::Approved:
      return "approved";
  }
  return "failed";
}

std::optional<PurchaseResult> ParsePurchaseResult(std::string_view text) {
  for (PurchaseResult r :
       {PurchaseResult::Failed, PurchaseResult::Declined, PurchaseResult::Approved}) {
    if (text == PurchaseResultName(r)) return r;
  }
  return std::nullopt;
}

// ----- StoreService -----

void StoreService::Purchase(std::string_view productId, std::string_view title,
                            std::string_view priceLabel,
                            std::function<void(PurchaseResult)> completed) {
  StoreState& s = State();
  if (productId.empty()) return FailPurchase(productId, "no product identifier", completed);
  if (isShowing()) return FailPurchase(productId, "another purchase is on screen", completed);
  if (s.fixed) {
    Log::Infof("Store service: '{}' {} (result fixed by --purchases)", productId,
               PurchaseResultName(*s.fixed));
    CompleteNextFrame(std::move(completed), *s.fixed);
    return;
  }
  if (Engine::TryCurrent() == nullptr) {
    return FailPurchase(productId, "there is no engine to draw the confirmation", completed);
  }
  const ObjectTemplate* overlayTemplate = Assets::Template(kOverlayTemplate);
  GameObject* root = overlayTemplate != nullptr ? Instantiate(*overlayTemplate) : nullptr;
  StoreOverlay* overlay = root != nullptr ? root->GetComponent<StoreOverlay>() : nullptr;
  if (overlay == nullptr || !overlay->approveButton || !overlay->declineButton) {
    Log::Error(
        "Store service: the template 'StoreOverlay' needs a StoreOverlay component on its root "
        "with approveButton and declineButton set");
    if (root != nullptr) Destroy(root);
    return FailPurchase(productId, "the confirmation template 'StoreOverlay' cannot be used",
                        completed);
  }
  DontDestroyOnLoad(root);
  s.overlay = overlay;
  Log::Infof("Store service: asking to buy '{}' at '{}' (test purchase)", productId, priceLabel);
  overlay->Begin(std::string(productId), std::string(title.empty() ? productId : title),
                 std::string(priceLabel), std::move(completed));
}

void StoreService::SetFixedResult(std::optional<PurchaseResult> result) {
  State().fixed = result;
}

std::optional<PurchaseResult> StoreService::fixedResult() {
  return State().fixed;
}

bool StoreService::isShowing() {
  const StoreState& s = State();
  return s.overlay && !s.overlay->productId().empty();
}

bool StoreService::DeclineShown() {
  if (!isShowing()) return false;
  State().overlay->Decline();
  return true;
}

void StoreService::Reset() {
  StoreState& s = State();
  if (s.overlay) Destroy(&s.overlay->gameObject());
  s = StoreState{};
}

// ----- StoreOverlay -----

void StoreOverlay::Awake() {
  if (!approveButton) Log::Errorf("{}: StoreOverlay.approveButton is not set", gameObject().name());
  if (!declineButton) Log::Errorf("{}: StoreOverlay.declineButton is not set", gameObject().name());
}

void StoreOverlay::Begin(std::string productId, std::string title, std::string priceLabel,
                         std::function<void(PurchaseResult)> completed) {
  productId_ = std::move(productId);
  completed_ = std::move(completed);
  running_ = true;
  if (productText) productText->text = std::move(title);
  if (priceText) priceText->text = std::move(priceLabel);
  if (approveButton) approveListener_ = approveButton->onClick.AddListener([this] { Approve(); });
  if (declineButton) declineListener_ = declineButton->onClick.AddListener([this] { Decline(); });
}

void StoreOverlay::Approve() {
  if (running_) Report(PurchaseResult::Approved);
}

void StoreOverlay::Decline() {
  if (running_) Report(PurchaseResult::Declined);
}

void StoreOverlay::Report(PurchaseResult result) {
  running_ = false;
  auto pending = std::exchange(completed_, nullptr);
  const std::string product = std::exchange(productId_, std::string{});
  Log::Infof("Store service: '{}' {}", product, PurchaseResultName(result));
  Destroy(&gameObject());
  if (pending) pending(result);
}

void StoreOverlay::OnDestroy() {
  if (approveButton) approveButton->onClick.RemoveListener(approveListener_);
  if (declineButton) declineButton->onClick.RemoveListener(declineListener_);
  if (running_) {
    // Torn down with the run: nothing was bought, and there is no answer to give.
    Log::Warningf("Store service: the purchase of '{}' went away before it was answered",
                  productId_);
    running_ = false;
  }
}

ZG_REGISTER_COMPONENT(StoreOverlay);

}  // namespace zg::engine
