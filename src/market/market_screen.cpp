#include "market/market_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/event_manager.h"
#include "common/global_settings.h"
#include "common/pref_keys.h"
#include "data/score_manager.h"
#include "platform/base/application.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "platform/services/store_service.h"
#include "shell/main_events.h"
#include "shell/sound_manager.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Market {

using _02_Scripts::GameManager::GlobalSettings;
using _02_Scripts::GameManager::ScoreManager;
using _02_Scripts::GameManager::SoundManager;
using _02_Scripts::GameManager::UIManager;
using _02_Scripts::General::EventName;
using engine::Clock;
using engine::Culture;
using engine::Log;
using engine::PlayerPrefs;
using Translate::LocaleText;

namespace {

void Play(const char* effect, bool inPause = false) {
  if (auto* sound = SoundManager::Instance()) sound->PlayEffect(effect, inPause);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Shows the picture named name among pictures (the last one of that name), hiding the others.
void ShowPicture(const std::vector<CardStoreReferences>& pictures, const std::string& name) {
  engine::GameObject* shown = nullptr;
  for (const CardStoreReferences& picture : pictures) {
    if (!picture.prefab) continue;
    picture.prefab->SetActive(false);
    if (picture.key == name) shown = picture.prefab.get();
  }
  if (shown != nullptr) shown->SetActive(true);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// MarketTabButton

void MarketTabButton::Start() {
  if (bound_) return;
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    engine::Ref<MarketTabButton> self(this);
    button->onClick.AddListener([self] {
      if (self) self->ClickAction();
    });
    bound_ = true;
  }
}

void MarketTabButton::ClickAction() {
  if (isDisable || !callback_) return;
  callback_(key);
}

void MarketTabButton::UpdateState(const std::string& keyActive) {
  if (isDisable) return;
  const bool active = key == keyActive;
  if (buttonActive) buttonActive->SetActive(active);
  if (buttonNormal) buttonNormal->SetActive(!active);
  state = active ? MarketTabButtonStates::Active : MarketTabButtonStates::Inactive;
}

// ---------------------------------------------------------------------------------------------
// CardItem

void CardItem::Start() {
  if (started_) return;
  started_ = true;
  engine::Ref<CardItem> self(this);
  if (_buyButton) {
    _buyButton->onClick.AddListener([self] {
      if (self) self->buyProduct();
    });
  }
  if (_detailInfoButton) {
    _detailInfoButton->onClick.AddListener([self] {
      if (!self) return;
      Play("buttonNav");
      if (self->infoAction_) self->infoAction_(*self);
    });
  }
  EventManager::AddListener(
      EventName::changeLanguage,
      [self](bool) {
        if (self) self->SetText();
      },
      engine::Ref<engine::Object>(this));
}

void CardItem::Setup(const MarketItem& _item, std::function<void(const MarketItem&)> callback,
                     std::function<void(CardItem&)> showDetailCallback) {
  item = _item;
  _marketItemType = item.marketItemType;
  clickAction_ = std::move(callback);
  infoAction_ = std::move(showDetailCallback);
  if (_buttonBUY && templateLabel_.empty()) templateLabel_ = _buttonBUY->text;
  RefreshTimer();
  SetText();
}

void CardItem::RefreshTimer() {
  lastVideo_.reset();
  if (item.marketItemType == MarketItemType::VIDEOREVIEW) {
    lastVideo_ = PurchaseManager::LastVideo(item.key, Clock::Now());
  }
}

void CardItem::buyProduct() {
  Play("buttonNav", true);
  if (clickAction_) clickAction_(item);
}

void CardItem::SetText() {
  // 1. The name.
  std::string name;
  if (item.nameKey.empty()) {
    name = item.name.substr(0, item.name.find('('));
    // A pack of several goods has the built-in name; it is shown in the player's language.
    if (name == "Pack") name = LocaleText::get("namePack", name, true);
  } else if (item.nameKey == "name_bones" || item.nameKey == "name_coins") {
    const char* fallback = item.nameKey == "name_bones" ? "{0} Bones" : "{0} Coins";
    name = Culture::Format(LocaleText::get(item.nameKey, fallback, true), {item.nameValue});
  } else {
    name = LocaleText::get(item.nameKey, item.name, true);
  }
  SetLabel(_name, name);
  // 2. The description.
  std::string description = item.descriptionKey.empty()
                                ? item.description
                                : LocaleText::get(item.descriptionKey, item.description, true);
  if (item.descriptionKey.empty() && description == "Product Pack") {
    description = LocaleText::get("descPack", description, false);
  }
  SetLabel(_description, description);
  // 3. The price label: the store price of a pack.
  SetLabel(_price, IsPack(item.marketItemType) ? item.labelamount : std::string());
  // 4. The buy button's label.
  std::string label;
  std::string picture = item.iconKey;
  checkTime = false;
  switch (item.marketItemType) {
    case MarketItemType::SUSCRIPTION:
      label = LocaleText::get("subscription", "Subscription", true);
      break;
    case MarketItemType::VIDEOREVIEW:
      label = LocaleText::get("showAd", "ShowAd", true);
      labelButtonText_ = label;
      checkTime = true;
      break;
    case MarketItemType::LOGINFB:
      label = LocaleText::get("login", "LOGIN", true);
      break;
    case MarketItemType::VISITFB:
    case MarketItemType::VISITTW:
    case MarketItemType::VISITINS:
    case MarketItemType::VISITWEB: {
      label = LocaleText::get("visit", "VISIT", true);
      static const char* const kVisit[] = {"visit_fb", "visit_tw", "visit_inst", "visit_web"};
      picture =
          kVisit[static_cast<int>(item.marketItemType) - static_cast<int>(MarketItemType::VISITFB)];
      break;
    }
    case MarketItemType::SOFT:
      label = Culture::Format(LocaleText::get("bonesPrice", "{0} Bones", true), {item.amount});
      break;
    case MarketItemType::HARD:
      label = Culture::Format(LocaleText::get("coinsPrice", "{0} Coins", true), {item.amount});
      break;
    case MarketItemType::CONSUMIBLE:
    case MarketItemType::NOCONSUMIBLE:
      label = LocaleText::get("buy", templateLabel_.empty() ? "Buy" : templateLabel_, true);
      break;
  }
  SetLabel(_buttonBUY, label);
  // 5. The picture. A taken-once card shows its visit picture; every other its item's.
  ShowPicture(cards, picture);
  waiting = false;
  if (checkTime) ShowCountdown();
}

void CardItem::Update() {
  if (checkTime) ShowCountdown();
}

void CardItem::ShowCountdown() {
  const auto now = Clock::Now();
  const auto left =
      lastVideo_ ? PurchaseManager::kVideoWait - (now - *lastVideo_) : -PurchaseManager::kVideoWait;
  if (left >= std::chrono::system_clock::duration::zero()) {
    waiting = true;
    SetLabel(_buttonBUY, FormatWait(left));
  } else if (waiting) {
    SetLabel(_buttonBUY, labelButtonText_);
    waiting = false;
  }
}

std::string CardItem::FormatWait(std::chrono::system_clock::duration left) {
  using std::chrono::seconds;
  const auto whole = std::chrono::ceil<seconds>(std::max(left, left.zero())).count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  return text;
}

// ---------------------------------------------------------------------------------------------
// MarketDetailController

void MarketDetailController::Start() {
  Bind();
}

void MarketDetailController::Bind() {
  if (bound_) return;
  bound_ = true;
  engine::Ref<MarketDetailController> self(this);
  if (closeButton) {
    closeButton->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  }
  if (buyButton) {
    buyButton->onClick.AddListener([self] {
      if (!self || !self->buy_) return;
      auto buy = self->buy_;  // the purchase may close the panel
      buy();
    });
  }
}

void MarketDetailController::Hide() {
  Play("buttonNav");
  if (detailPanel) detailPanel->SetActive(false);
  for (const CardStoreReferences& picture : cards) {
    if (picture.prefab) picture.prefab->SetActive(false);
  }
  _cardItem.reset();
  buy_ = nullptr;
}

std::string MarketDetailController::DescribeGoods(const MarketItem& item) {
  std::string text;
  if (item.goods.size() == 1) {
    const std::string& good = item.goods.front().name;
    if (good == "coins") {
      text =
          LocaleText::get("coinsResume",
                          "Get a Pack of coins to buy PowerUps and continue the adventure", false) +
          "\n";
    } else if (good == "noAds") {
      text = LocaleText::get("noAdsResume", "Enjoy without Ads", false) + "\n";
    } else if (good == "bones") {
      text =
          LocaleText::get("bonesResume",
                          "Get a Pack of bones to buy PowerUps and continue the adventure", false) +
          "\n";
    }
  }
  text += LocaleText::get("detailPack", "In this pack your will get", false) + ":\n";
  for (const Goods& good : item.goods) {
    text += Culture::Format(LocaleText::get("good_" + good.name, good.name, false), {good.value});
    text += "\n";
  }
  return text;
}

void MarketDetailController::ShowDetail(CardItem& cardItem, std::function<void()> buy) {
  Bind();
  _cardItem = &cardItem;
  buy_ = std::move(buy);
  const MarketItem& item = cardItem.item;
  std::string picture = item.iconKey;
  if (item.marketItemType >= MarketItemType::VISITFB &&
      item.marketItemType <= MarketItemType::VISITWEB) {
    static const char* const kVisit[] = {"visit_fb", "visit_tw", "visit_inst", "visit_web"};
    picture =
        kVisit[static_cast<int>(item.marketItemType) - static_cast<int>(MarketItemType::VISITFB)];
  }
  ShowPicture(cards, picture);
  SetLabel(header, LocaleText::get("itemDescription", "Show Item Detail", true));
  SetLabel(description, DescribeGoods(item));
  SetLabel(title, cardItem._name ? cardItem._name->text : item.name);
  // The pack's store price, or for every other item what its card's button says.
  const bool priced = cardItem._price && !cardItem._price->text.empty();
  SetLabel(buttonText, priced                ? cardItem._price->text
                       : cardItem._buttonBUY ? cardItem._buttonBUY->text
                                             : std::string());
  if (detailPanel) detailPanel->SetActive(true);
}

void MarketDetailController::Update() {
  CardItem* card = _cardItem.get();
  if (card != nullptr && card->checkTime && card->_buttonBUY && buttonText) {
    buttonText->text = card->_buttonBUY->text;
  }
}

// ---------------------------------------------------------------------------------------------
// StoreActions: the screen

void StoreActions::CreatePurchaseManager(std::function<void(std::string)> status) {
  purchaseManager_ =
      std::make_unique<PurchaseManager>([status = std::move(status)](const std::string& state) {
        if (status) status(state);
      });
}

std::vector<MarketTabButton*> StoreActions::Tabs() const {
  std::vector<MarketTabButton*> tabs;
  for (const auto* tab : {&tabSales, &tabBones, &tabCoins, &tabFree, &tabPowerUps}) {
    if (*tab) tabs.push_back(tab->get());
  }
  return tabs;
}

void StoreActions::Start() {
  // 1. The labels, now and at every language change.
  setLabels(false);
  engine::Ref<StoreActions> self(this);
  EventManager::AddListener(
      EventName::changeLanguage,
      [self](bool changes) {
        if (self) self->setLabels(changes);
      },
      engine::Ref<engine::Object>(this));
  // 2.
  if (container) {
    targetPosition = {container->anchoredPosition.x, container->anchoredPosition.y, 0.0f};
  }
  // 3. The tabs glide to their page.
  for (MarketTabButton* tab : Tabs()) {
    tab->SetCallback([self](const std::string& page) {
      if (!self) return;
      self->GoTo(page);
      Play("buttonNav");
    });
  }
  // 4. The close button.
  if (closeButton) {
    closeButton->onClick.AddListener([] {
      Log::Info("[StoreActions] Market closed");
      if (auto* ui = UIManager::Instance()) ui->HideMarket();
      Play("buttonNav");
    });
  }
  // 5. and 6.
  CreateCards();
  isInit = true;
  ActivePage();
  if (!preTab.empty()) {
    GoTo(std::exchange(preTab, std::string{}));
  }
}

void StoreActions::setLabels(bool /*changes*/) {
  const std::pair<const engine::Ref<engine::Text>*, std::string> labels[] = {
      {&SalesSelected, LocaleText::get("salesTab", "Sale", true)},
      {&SalesUnSelected, LocaleText::get("salesTab", "Sale", true)},
      {&BonesSelected, LocaleText::get("bonesTab", "Bones", true)},
      {&BonesUnSelected, LocaleText::get("bonesTab", "Bones", true)},
      {&CoinsSelected, LocaleText::get("coinsTab", "Coins", true)},
      {&CoinsUnSelected, LocaleText::get("coinsTab", "Coins", true)},
      {&FreeSelected, LocaleText::get("freeTab", "Free", true)},
      {&FreeUnSelected, LocaleText::get("freeTab", "Free", true)},
      {&PUpsSelected, LocaleText::get("powerUpTab", "Power Ups", true)},
      {&PUpsUnSelected, LocaleText::get("powerUpTab", "Power Ups", true)},
      {&title, LocaleText::get("store", "Store", true)},
  };
  for (const auto& [label, text] : labels) SetLabel(*label, text);
}

void StoreActions::CreateCards() {
  // A screen made without the user-interface manager (a development scene) builds its own.
  if (purchaseManager_ == nullptr) CreatePurchaseManager(nullptr);
  const engine::ObjectTemplate* card = engine::Assets::Template(cardItem.name);
  if (card == nullptr || !container) {
    Log::Errorf("[StoreActions] The market needs its card template ('{}') and its row",
                cardItem.name);
    return;
  }
  engine::Ref<StoreActions> self(this);
  for (MarketItem& item : purchaseManager_->allMarketItems) {
    if (!item.enable) continue;
    if (PurchaseManager::IsTaken(item)) continue;
    if (item.page == kPageSales) {
      ++saleCount;
    } else if (item.page == kPageBones) {
      ++bonesCount;
    } else if (item.page == kPageCoins) {
      ++coinsCount;
    } else if (item.page == kPageFree) {
      ++freeCount;
    } else if (item.page == kPagePowerUps) {
      ++powerUpsCount;
    }
    if (IsPack(item.marketItemType)) {
      const auto price = std::find_if(prices.begin(), prices.end(),
                                      [&item](const MarketPrice& p) { return p.key == item.key; });
      item.labelamount = price != prices.end() ? price->label : std::string();
    }
    engine::GameObject* made = engine::Instantiate(*card, &container->gameObject().transform());
    if (made == nullptr) continue;
    made->set_name("Card " + item.key);
    if (content_size < 0.1f) {
      if (auto* rect = made->GetComponent<engine::RectTransform>())
        content_size = rect->sizeDelta.x;
    }
    setedCards.push_back({item.key, made});
    CardItem* cardItemComponent = made->GetComponent<CardItem>();
    if (cardItemComponent == nullptr) {
      Log::Errorf("[StoreActions] The card template '{}' has no CardItem", cardItem.name);
      continue;
    }
    if (cardItemComponent->_buyButton) {
      cardItemComponent->_buyButton->gameObject().set_name("Buy " + item.key);
    }
    if (cardItemComponent->_detailInfoButton) {
      cardItemComponent->_detailInfoButton->gameObject().set_name("Info " + item.key);
    }
    cardItemComponent->Setup(
        item,
        [self](const MarketItem& chosen) {
          if (self) self->ProcessPurchase(chosen);
        },
        [self](CardItem& shown) {
          if (self) self->ShowDetail(shown);
        });
  }
  Log::Infof(
      "[StoreActions] The market shows {} cards: {} sales, {} bones, {} coins, {} free, {} "
      "power-ups",
      setedCards.size(), saleCount, bonesCount, coinsCount, freeCount, powerUpsCount);
}

// ---------------------------------------------------------------------------------------------
// The row

std::string StoreActions::PageAt(float x, float w, int sales, int bones, int coins, int free) {
  const float s = w * static_cast<float>(sales);
  const float sb = s + w * static_cast<float>(bones);
  const float sbc = sb + w * static_cast<float>(coins);
  const float sbcf = sbc + w * static_cast<float>(free);
  if (x > -s) return "Sales";
  if (x < s && x > -sb) return "Bones";
  if (x < sb && x > -sbc) return "Coins";
  if (x < sbc && x > -sbcf) return "Free";
  return "PowerUps";
}

float StoreActions::PageOffset(const std::string& page, float w, int sales, int bones, int coins,
                               int free) {
  const int before[] = {0, sales, sales + bones, sales + bones + coins,
                        sales + bones + coins + free};
  const char* const pages[] = {"Sales", "Bones", "Coins", "Free", "PowerUps"};
  for (int i = 0; i < 5; ++i) {
    if (page == pages[i]) return w * static_cast<float>(before[i]);
  }
  return 0.0f;
}

void StoreActions::ActivePage() {
  for (MarketTabButton* tab : Tabs()) tab->UpdateState(currentPage);
}

void StoreActions::GoTo(const std::string& page) {
  if (!isInit) {
    preTab = page;
    return;
  }
  if (!container) return;
  const float w = content_size + kCardGap;
  const float a = PageOffset(page, w, saleCount, bonesCount, coinsCount, freeCount);
  targetPosition = {-a, container->anchoredPosition.y, 0.0f};
  isMoving = true;
}

// The last tab's first card can come to the row's left edge: the row ends with room for the
// rest of the view after the last tab's cards.
void StoreActions::KeepLastTabReachable() {
  if (!container || !ScrollRect) return;
  auto* layout = container->gameObject().GetComponent<engine::LayoutGroup>();
  engine::RectTransform* view =
      ScrollRect->viewport ? ScrollRect->viewport.get()
                           : ScrollRect->gameObject().GetComponent<engine::RectTransform>();
  if (layout == nullptr || view == nullptr) return;
  const auto viewRect = view->LayoutRect();
  if (!viewRect) return;
  const float w = content_size + kCardGap;
  const float lastCards = w * static_cast<float>(powerUpsCount) - kCardGap;
  layout->padding.right = std::max(0.0f, viewRect->width - std::max(lastCards, 0.0f));
}

void StoreActions::Update() {
  if (!isInit || !container) return;
  KeepLastTabReachable();
  const float x = container->anchoredPosition.x;
  const float w = content_size + kCardGap;
  const std::string page = PageAt(x, w, saleCount, bonesCount, coinsCount, freeCount);
  if (page != currentPage) {
    currentPage = page;
    Log::Infof("[StoreActions] Tab in view: {}", currentPage);
    ActivePage();
  }
  if (!isMoving) return;
  if (ScrollRect) {
    ScrollRect->StopMovement();
    ScrollRect->set_enabled(false);
  }
  const float remaining = targetPosition.x - x;
  if (std::abs(remaining) > 5.0f) {
    const float step = std::clamp(transitionSpeed * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    container->anchoredPosition.x = x + remaining * step;
  } else {
    container->anchoredPosition.x = targetPosition.x;
    isMoving = false;
    if (ScrollRect) ScrollRect->set_enabled(true);
  }
}

void StoreActions::DecreaseTab(const std::string& page) {
  int* counts[] = {&saleCount, &bonesCount, &coinsCount, &freeCount, &powerUpsCount};
  const std::string_view pages[] = {kPageSales, kPageBones, kPageCoins, kPageFree, kPagePowerUps};
  for (int i = 0; i < 5; ++i) {
    if (page == pages[i]) *counts[i] = std::max(0, *counts[i] - 1);
  }
}

void StoreActions::Back() {
  if (_detailController && _detailController->IsShown()) {
    _detailController->Hide();
    return;
  }
  Play("buttonNav");
  Log::Info("[StoreActions] Market closed");
  if (auto* ui = UIManager::Instance()) ui->HideMarket();
}

void StoreActions::ShowDetail(CardItem& card) {
  if (!_detailController) return;
  engine::Ref<CardItem> shown(&card);
  engine::Ref<MarketDetailController> detail = _detailController;
  _detailController->ShowDetail(card, [shown, detail] {
    if (shown) shown->buyProduct();
    if (detail) detail->Hide();
  });
}

void StoreActions::HideCards(const std::string& key, const std::string& page) {
  for (const CardStoreReferences& card : setedCards) {
    if (card.key != key || !card.prefab || !card.prefab->activeSelf()) continue;
    card.prefab->SetActive(false);
    DecreaseTab(page);
    Log::Infof("[StoreActions] Card '{}' taken: no longer shown", key);
  }
}

void StoreActions::RefreshTimers(const std::string& key) {
  for (const CardStoreReferences& card : setedCards) {
    if (card.key != key || !card.prefab) continue;
    if (auto* item = card.prefab->GetComponent<CardItem>()) item->RefreshTimer();
  }
}

// ---------------------------------------------------------------------------------------------
// The buying rules

void StoreActions::NotEnough(const char* currencyKey, const char* currencyDefault,
                             const char* tab) {
  Play("buttonNotBuy");
  auto* ui = UIManager::Instance();
  if (ui == nullptr) return;
  const std::string text =
      Culture::Format(LocaleText::get("notEnoughGeneric", "Not enough {0}", true),
                      {LocaleText::get(currencyKey, currencyDefault, true)});
  engine::Ref<StoreActions> self(this);
  const std::string page = tab;
  ui->ShowModalConfirm(
      text,
      [self, page] {
        if (self) self->GoTo(page);
      },
      [] {}, "buymore", "cancel");
}

void StoreActions::ProcessPurchase(const MarketItem& itemPurchased) {
  const MarketItem item = itemPurchased;  // the card may go away while the rules run
  Log::Infof("[StoreActions] Chosen: '{}'", item.key);
  MainEvents().StoreItemClick(item.key, item.name);
  engine::Ref<StoreActions> self(this);
  auto* ui = UIManager::Instance();
  switch (item.marketItemType) {
    case MarketItemType::CONSUMIBLE:
    case MarketItemType::NOCONSUMIBLE:
    case MarketItemType::SUSCRIPTION: {
      const std::string price =
          item.labelamount.empty() ? LocaleText::get("buy", "Buy", true) : item.labelamount;
      const std::string shownName =
          item.nameKey.empty() ? LocaleText::get("namePack", item.name, true)
          : item.nameValue != 0
              ? Culture::Format(LocaleText::get(item.nameKey, item.name, true), {item.nameValue})
              : LocaleText::get(item.nameKey, item.name, true);
      engine::StoreService::Purchase(
          item.idStore, shownName, price, [item](engine::PurchaseResult result) {
            if (result == engine::PurchaseResult::Approved) {
              PurchaseManager::GiveGoods(item.goods);
              Play("buttonBuyCoin", true);
              return;
            }
            Play("buttonNotBuy", true);
            if (result == engine::PurchaseResult::Failed) {
              if (auto* shown = UIManager::Instance()) {
                shown->ShowModalAlert(
                    LocaleText::get("purchaseFailed", "The purchase could not be made", true),
                    nullptr, nullptr, "confirm");
              }
            }
          });
      break;
    }
    case MarketItemType::VIDEOREVIEW: {
      const auto now = Clock::Now();
      const auto last = PurchaseManager::LastVideo(item.key, now);
      Log::Infof("{}::{}", PrefKeys::MarketItemTimeKey(item.key),
                 last ? PurchaseManager::VideoTimeText(*last) : std::string("(none)"));
      if (last && now - *last <= PurchaseManager::kVideoWait) {
        Play("buttonNotBuy");
        if (ui != nullptr) {
          ui->ShowModalAlert(
              LocaleText::get("waitAlert", "Please wait before watching an Ad again", true),
              nullptr, nullptr, "confirm");
        }
        return;
      }
      Play("buttonBuyFree");
      auto* sound = SoundManager::Instance();
      if (sound != nullptr) sound->PauseMainMusic();
      if (ui == nullptr) return;
      auto resume = [] {
        if (auto* music = SoundManager::Instance()) music->StartMainMusic();
      };
      ui->ShowAd(
          GlobalSettings::PLACEMENT_STORE,
          [self, item, resume] {
            resume();
            PurchaseManager::StoreVideoTime(item.key, Clock::Now());
            PurchaseManager::GiveGoods(item.goods);
            if (self) self->RefreshTimers(item.key);
          },
          resume, resume);
      break;
    }
    case MarketItemType::LOGINFB:
      PlayerPrefs::SetInt(item.key, 1);
      PurchaseManager::GiveGoods(item.goods);
      HideCards(item.key, item.page);
      Play("buttonBuyFree");
      break;
    case MarketItemType::VISITFB:
    case MarketItemType::VISITTW:
    case MarketItemType::VISITINS: {
      const std::string& url =
          item.marketItemType == MarketItemType::VISITFB   ? GlobalSettings::COMPANY_FACEBOOKURL
          : item.marketItemType == MarketItemType::VISITTW ? GlobalSettings::COMPANY_TWITTERURL
                                                           : GlobalSettings::COMPANY_INSTURL;
      if (!engine::Application::OpenURL(url)) {
        // The page could not be opened: the visit did not happen, so nothing is given.
        Play("buttonNotBuy");
        return;
      }
      PlayerPrefs::SetInt(item.key, 1);
      HideCards(item.key, item.page);
      Play("buttonBuyFree");
      PurchaseManager::GiveGoods(item.goods);
      break;
    }
    case MarketItemType::SOFT:
    case MarketItemType::HARD: {
      auto* score = ScoreManager::Instance();
      if (score == nullptr) {
        Log::Error("[StoreActions] No score manager: nothing can be bought");
        return;
      }
      const bool soft = item.marketItemType == MarketItemType::SOFT;
      score->GetScore([self, item, soft](const ScoreManager::CollectablesData& data) {
        if (!self) return;
        auto* manager = ScoreManager::Instance();
        const double have = soft ? data.bones : data.coins;
        if (manager == nullptr || have < item.amount) {
          if (soft) {
            self->NotEnough("bones", "Bones", "Bones");
          } else {
            self->NotEnough("coins", "Coins", "Coins");
          }
          return;
        }
        const int price = static_cast<int>(item.amount);
        auto deliver = [item](const ScoreManager::CollectablesData&) {
          PurchaseManager::GiveGoods(item.goods);
        };
        if (soft) {
          Play("buttonBuyBone");
          manager->UseBones(price, deliver);
        } else {
          Play("buttonBuyCoin");
          manager->UseCoins(price, deliver);
        }
      });
      break;
    }
    case MarketItemType::VISITWEB:
      break;
  }
}

ZG_REGISTER_COMPONENT(MarketTabButton);
ZG_REGISTER_COMPONENT(CardItem);
ZG_REGISTER_COMPONENT(MarketDetailController);
ZG_REGISTER_COMPONENT(StoreActions);

}  // namespace zg::_10_Modules::Market
