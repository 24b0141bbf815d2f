// The market screen: one long row of item cards, grouped by tab (sales, bones, coins, free,
// power-ups) under five tab buttons, over the game. Tapping a tab glides the row to that tab's
// first card; while the player drags the row, the tab of the cards in view is highlighted. Each
// card shows the item's picture, name, description and a buy button whose label says how it is
// obtained (a price in bones or gems, a video with its 24-hour countdown, VISIT, LOGIN, or the
// store price of a pack); the info button opens a detail panel listing what the item gives.
//
// The user-interface manager creates the screen once from the template "MarketScreen", keeps it
// across scenes and shows and hides it (UIManager::ShowMarket, ShowMarket(page), HideMarket); the
// screen owns the catalogue (purchase_manager.h) and applies the buying rules of each kind of
// item when a card's buy button is used (StoreActions::ProcessPurchase).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "market/market_item.h"
#include "market/purchase_manager.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "shell/ui_manager.h"

namespace zg::_10_Modules::Market {

// A name and an object: a card of the row by item key, or a picture by name ("coin_S",
// "visit_fb", ...).
struct CardStoreReferences {
  std::string key;
  engine::Ref<engine::GameObject> prefab;

  template <class F>
  static void Reflect(F& f) {
    f.Field("key", &CardStoreReferences::key);
    f.Field("prefab", &CardStoreReferences::prefab);
  }
};

// One line of the price table of the packs: the item code and the price the card shows.
struct MarketPrice {
  std::string key;
  std::string label;

  template <class F>
  static void Reflect(F& f) {
    f.Field("key", &MarketPrice::key);
    f.Field("label", &MarketPrice::label);
  }
};

enum class MarketTabButtonStates { Active = 0, Disable = 1, Inactive = 2 };

// One tab button: its two looks, and the page it glides to. The Button on its object calls
// ClickAction.
class MarketTabButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttonNormal;
  engine::Ref<engine::GameObject> buttonActive;
  std::string key = "GenericPage";  // "Sales", "Bones", "Coins", "Free" or "PowerUps"
  MarketTabButtonStates state = MarketTabButtonStates::Inactive;
  bool isDisable = false;

  void Start() override;
  // Calls the callback with key, unless the tab is disabled.
  void ClickAction();
  void SetCallback(std::function<void(const std::string&)> callback) {
    callback_ = std::move(callback);
  }
  // The active look when key is keyActive, the normal one otherwise (a disabled tab keeps its
  // look).
  void UpdateState(const std::string& keyActive);

  template <class F>
  static void Reflect(F& f) {
    f.Field("buttonNormal", &MarketTabButton::buttonNormal);
    f.Field("buttonActive", &MarketTabButton::buttonActive);
    f.Field("key", &MarketTabButton::key);
    f.Field("state", &MarketTabButton::state);
    f.Field("isDisable", &MarketTabButton::isDisable);
    f.Method("ClickAction", &MarketTabButton::ClickAction);
  }

 private:
  std::function<void(const std::string&)> callback_;
  bool bound_ = false;
};

// One card of the row (the template "MarketCard").
class CardItem : public engine::Component {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  engine::Ref<engine::Text> _name;
  engine::Ref<engine::Text> _price;
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Button> _detailInfoButton;  // optional
  MarketItemType _marketItemType = MarketItemType::VISITWEB;
  engine::Ref<engine::Text> _buttonBUY;  // the buy button's label
  MarketItem item;
  bool checkTime = false;                  // the card runs a video countdown
  bool waiting = false;                    // the countdown is showing
  std::vector<CardStoreReferences> cards;  // the card's pictures by name

  void Start() override;
  void Update() override;

  // Keeps the item and the two callbacks and sets the texts.
  void Setup(const MarketItem& _item, std::function<void(const MarketItem&)> callback,
             std::function<void(CardItem&)> showDetailCallback);
  void SetText();
  // Plays "buttonNav" and chooses the item.
  void buyProduct();
  // Reads the video time again (after a video was watched).
  void RefreshTimer();

  // A wait left as "hh:mm:ss" (whole seconds, rounded up; hours past 99 kept whole).
  static std::string FormatWait(std::chrono::system_clock::duration left);

  template <class F>
  static void Reflect(F& f) {
    f.Field("_name", &CardItem::_name);
    f.Field("_price", &CardItem::_price);
    f.Field("_description", &CardItem::_description);
    f.Field("_buyButton", &CardItem::_buyButton);
    f.Field("_detailInfoButton", &CardItem::_detailInfoButton);
    f.Field("_buttonBUY", &CardItem::_buttonBUY);
    f.Field("cards", &CardItem::cards);
  }

 private:
  void ShowCountdown();

  std::function<void(const MarketItem&)> clickAction_;
  std::function<void(CardItem&)> infoAction_;
  std::string labelButtonText_;
  std::string templateLabel_;  // the buy label the template gives (packs without a price)
  std::optional<TimePoint> lastVideo_;
  bool started_ = false;
};

// The detail panel: what an item gives, with its buy button.
class MarketDetailController : public engine::Component {
 public:
  std::vector<CardStoreReferences> cards;  // the pictures by name
  engine::Ref<engine::Text> header;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::GameObject> detailPanel;

  void Start() override;
  void Update() override;

  void ShowDetail(CardItem& cardItem, std::function<void()> buy);
  // Plays "buttonNav" and closes the panel.
  void Hide();
  bool IsShown() const { return detailPanel && detailPanel->activeSelf(); }
  CardItem* shownCard() const { return _cardItem.get(); }

  // The panel's text for an item: the resume line of a one-good item, the pack line and one
  // line per good.
  static std::string DescribeGoods(const MarketItem& item);

  template <class F>
  static void Reflect(F& f) {
    f.Field("cards", &MarketDetailController::cards);
    f.Field("header", &MarketDetailController::header);
    f.Field("title", &MarketDetailController::title);
    f.Field("description", &MarketDetailController::description);
    f.Field("buttonText", &MarketDetailController::buttonText);
    f.Field("closeButton", &MarketDetailController::closeButton);
    f.Field("buyButton", &MarketDetailController::buyButton);
    f.Field("detailPanel", &MarketDetailController::detailPanel);
    f.Method("Hide", &MarketDetailController::Hide);
  }

 private:
  void Bind();

  engine::Ref<CardItem> _cardItem;
  std::function<void()> buy_;
  bool bound_ = false;
};

// Drives the market screen (on the root of the template "MarketScreen").
class StoreActions : public engine::Component, public IMarketScreen {
 public:
  engine::TemplateRef cardItem;                  // the card template
  engine::Ref<engine::RectTransform> container;  // the row (with a LayoutGroup)
  std::vector<CardStoreReferences> setedCards;   // item key -> card, one per card made
  float transitionSpeed = 7.5f;
  engine::Vector3 targetPosition{0.0f};
  bool isMoving = false;
  engine::Ref<engine::ScrollRect> ScrollRect;
  engine::Ref<engine::Button> closeButton;
  int saleCount = 0;
  int bonesCount = 0;
  int coinsCount = 0;
  int freeCount = 0;
  int powerUpsCount = 0;
  engine::Ref<MarketTabButton> tabSales;
  engine::Ref<MarketTabButton> tabBones;
  engine::Ref<MarketTabButton> tabCoins;
  engine::Ref<MarketTabButton> tabFree;
  engine::Ref<MarketTabButton> tabPowerUps;
  std::string currentPage;
  float content_size = 0.0f;  // one card's width, measured on the first card
  engine::Ref<engine::Text> SalesSelected;
  engine::Ref<engine::Text> SalesUnSelected;
  engine::Ref<engine::Text> BonesSelected;
  engine::Ref<engine::Text> BonesUnSelected;
  engine::Ref<engine::Text> CoinsSelected;
  engine::Ref<engine::Text> CoinsUnSelected;
  engine::Ref<engine::Text> FreeSelected;
  engine::Ref<engine::Text> FreeUnSelected;
  engine::Ref<engine::Text> PUpsSelected;
  engine::Ref<engine::Text> PUpsUnSelected;
  engine::Ref<engine::Text> title;
  engine::Ref<MarketDetailController> _detailController;
  bool isInit = false;
  std::string preTab;
  std::vector<MarketPrice> prices;  // the price labels of the packs, by item code

  // Gap between two cards of the row, canvas units.
  static constexpr float kCardGap = 15.0f;

  void Start() override;
  void Update() override;

  // IMarketScreen.
  void CreatePurchaseManager(std::function<void(std::string)> status) override;
  void GoTo(const std::string& page) override;
  void Back() override;

  // The tab whose cards are in view at the row's offset x, for card width plus gap w and the
  // first four tabs' counts.
  static std::string PageAt(float x, float w, int sales, int bones, int coins, int free);
  // The row offset of a tab's first card (0 for an unknown page).
  static float PageOffset(const std::string& page, float w, int sales, int bones, int coins,
                          int free);

  const std::string& getPage() const { return currentPage; }
  void ActivePage();
  void setLabels(bool changes);
  // Chooses an item by the buying rules of its kind.
  void ProcessPurchase(const MarketItem& itemPurchased);
  // Lowers a tab's card count by one, not below 0.
  void DecreaseTab(const std::string& page);
  PurchaseManager* purchaseManager() const { return purchaseManager_.get(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("cardItem", &StoreActions::cardItem);
    f.Field("container", &StoreActions::container);
    f.Field("transitionSpeed", &StoreActions::transitionSpeed);
    f.Field("ScrollRect", &StoreActions::ScrollRect);
    f.Field("closeButton", &StoreActions::closeButton);
    f.Field("tabSales", &StoreActions::tabSales);
    f.Field("tabBones", &StoreActions::tabBones);
    f.Field("tabCoins", &StoreActions::tabCoins);
    f.Field("tabFree", &StoreActions::tabFree);
    f.Field("tabPowerUps", &StoreActions::tabPowerUps);
    f.Field("SalesSelected", &StoreActions::SalesSelected);
    f.Field("SalesUnSelected", &StoreActions::SalesUnSelected);
    f.Field("BonesSelected", &StoreActions::BonesSelected);
    f.Field("BonesUnSelected", &StoreActions::BonesUnSelected);
    f.Field("CoinsSelected", &StoreActions::CoinsSelected);
    f.Field("CoinsUnSelected", &StoreActions::CoinsUnSelected);
    f.Field("FreeSelected", &StoreActions::FreeSelected);
    f.Field("FreeUnSelected", &StoreActions::FreeUnSelected);
    f.Field("PUpsSelected", &StoreActions::PUpsSelected);
    f.Field("PUpsUnSelected", &StoreActions::PUpsUnSelected);
    f.Field("title", &StoreActions::title);
    f.Field("_detailController", &StoreActions::_detailController);
    f.Field("prices", &StoreActions::prices);
  }

 private:
  void CreateCards();
  void ShowDetail(CardItem& card);
  void HideCards(const std::string& key, const std::string& page);
  void RefreshTimers(const std::string& key);
  void NotEnough(const char* currencyKey, const char* currencyDefault, const char* tab);
  void KeepLastTabReachable();
  std::vector<MarketTabButton*> Tabs() const;

  std::unique_ptr<PurchaseManager> purchaseManager_;
};

}  // namespace zg::_10_Modules::Market
