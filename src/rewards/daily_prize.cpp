#include "rewards/daily_prize.h"

#include <string>
#include <utility>

#include "common/event_manager.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "rewards/prize_controller.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "translate/locale_text.h"

namespace zg::_10_Modules::Prizes {

namespace {

using Translate::LocaleText;

void Play(const char* effect) {
  if (auto* sound = _02_Scripts::GameManager::SoundManager::Instance()) sound->PlayEffect(effect);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* l = label.get()) l->text = text;
}

IPrizeController* PrizePopUp() {
  auto* manager = _02_Scripts::GameManager::GameManager::Instance();
  return manager != nullptr ? manager->getPrizeController() : nullptr;
}

// The card's width: its rectangle's width when its anchors meet, else its size beyond them.
float CardWidth(const PrizeCardSelector& selector) {
  const auto* rect = selector.GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->sizeDelta.x : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CardPrize

void CardPrize::Awake() {
  if (listening_ || !takePrize) return;
  listening_ = true;
  const engine::Ref<CardPrize> self(this);
  takePrize->onClick.AddListener([self] {
    if (self && self->status == StatusDailyPrize::AVAILABLE && self->buttonPress) {
      self->buttonPress();
    }
  });
}

void CardPrize::SetContent() {
  // Every part is set, so that a card set up again (after its prize was taken) shows the new
  // state only.
  const bool isNew = type == DailyPrizeCardType::NEW;
  SetActive(unAvailable, status == StatusDailyPrize::UNAVAILABLE);
  SetActive(takenButton, status == StatusDailyPrize::TAKEN);
  SetActive(takePrizeButton, status == StatusDailyPrize::AVAILABLE);
  if (engine::Animator* a = animator.get()) {
    a->set_enabled(isNew && status == StatusDailyPrize::AVAILABLE);
  }
}

void CardPrize::SetTexts(const std::string& dayTitle, const std::string& prizeText,
                         const std::string& prizeIcon) {
  SetText(title, dayTitle);
  SetText(subtitle, prizeText);
  SetText(buttonLabelAvailable, LocaleText::get("dailyTake", "Take", true));
  SetText(buttonLabelUsed, LocaleText::get("dailyTaken", "Taken", true));
  SetText(buttonLabelUnavailable, LocaleText::get("dailyLocked", "Not yet", false));
  if (engine::Image* image = icon.get(); image != nullptr && !prizeIcon.empty()) {
    image->sprite = prizeIcon;
  }
}

// ---------------------------------------------------------------------------------------------
// PrizeCardSelector

void PrizeCardSelector::Awake() {
  SetActive(cardPrizeOld, false);
  SetActive(cardPrizeNew, false);
  SetActive(cardPrizeUnAvailable, false);
}

void PrizeCardSelector::Init(int id, StatusDailyPrize newStatus, DailyPrizeCardType type,
                             Action takePrizeAction) {
  status = newStatus;
  cardType = type;
  cardPrizeId = id;
  const engine::Ref<engine::GameObject>& look = type == DailyPrizeCardType::OLD ? cardPrizeOld
                                                : type == DailyPrizeCardType::NEW
                                                    ? cardPrizeNew
                                                    : cardPrizeUnAvailable;
  for (const auto* other : {&cardPrizeOld, &cardPrizeNew, &cardPrizeUnAvailable}) {
    if (other != &look) SetActive(*other, false);
  }
  cardSelected_ = look;
  cardPrizeSelected_.reset();
  engine::GameObject* object = look.get();
  if (object == nullptr) return;
  object->SetActive(true);
  cardPrizeSelected_ = object->GetComponent<CardPrize>();
  if (CardPrize* card = cardPrizeSelected_.get()) {
    card->status = newStatus;
    card->buttonPress = std::move(takePrizeAction);
    card->cardPrizeId = id;
    card->SetContent();
  }
}

// ---------------------------------------------------------------------------------------------
// DailyPrizeController

std::optional<float> RowLeftOffset(const std::map<int, float>& widths, int currentIndex) {
  if (currentIndex < 3) return std::nullopt;
  float sum = 0.0f;
  for (int i = 0; i <= currentIndex - 2; ++i) {
    if (auto it = widths.find(i); it != widths.end()) sum += it->second;
  }
  const auto last = widths.find(currentIndex - 1);
  const float width = last != widths.end() ? last->second : 0.0f;
  return -(sum - width / 2.0f);
}

void DailyPrizeController::Awake() {
  const PrizeAccessStorage::Visit visit = PrizeAccessStorage::CountVisit();
  currentPrize = visit.streak;
  visitCounted_ = visit.counted;
}

void DailyPrizeController::Start() {
  if (!wired_) {
    wired_ = true;
    const engine::Ref<DailyPrizeController> self(this);
    if (openButton) {
      openButton->onClick.AddListener([self] {
        if (self) self->Open();
      });
    }
    if (closeButton) {
      closeButton->onClick.AddListener([self] {
        if (self) self->Close();
      });
    }
    EventManager::AddListener(
        _02_Scripts::General::EventName::changeLanguage,
        [self](bool) {
          if (self && self->open_) self->RefreshTexts();
        },
        engine::Ref<engine::Object>(this));
    if (auto* manager = _02_Scripts::GameManager::GameManager::Instance()) {
      manager->SetPanelBackAction([self] { return self && self->Back(); },
                                  engine::Ref<engine::Component>(this));
    }
  }
  if (!open_) SetActive(panel, false);
  if (visitCounted_ && openOnNewDay) Open();
}

void DailyPrizeController::Open() {
  if (open_) return;
  open_ = true;
  Play("buttonNav");
  SetActive(panel, true);
  SetUpRow();
  if (engine::Animator* a = animator.get()) a->SetBool("FadeIn", true);
  engine::Log::Infof("[DailyPrize] Panel opened on day {}", currentPrize);
}

void DailyPrizeController::Close() {
  if (!open_) return;
  open_ = false;
  Play("buttonCancel");
  if (engine::Animator* a = animator.get()) {
    a->SetBool("FadeIn", false);
  } else {
    FadeOutComplete();
  }
}

bool DailyPrizeController::Back() {
  if (auto* popUp = dynamic_cast<PrizeController*>(PrizePopUp());
      popUp != nullptr && popUp->isShown()) {
    popUp->FadeOut();
    return true;
  }
  if (!open_) return false;
  Close();
  return true;
}

void DailyPrizeController::FadeOutComplete() {
  if (!open_) SetActive(panel, false);
}

int DailyPrizeController::PrizeIdFor(int day) const {
  for (const DayPrize& entry : dayPrizes) {
    if (entry.day == day) return entry.prizeId;
  }
  return day;
}

void DailyPrizeController::SetUpRow() {
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    if (cards[i].cardSelector) elementWidthByElement[i] = CardWidth(*cards[i].cardSelector);
    SetUpCard(i);
  }
  Scroll();
  RefreshTexts();
}

void DailyPrizeController::SetUpCard(int index) {
  const PrizeContainer& slot = cards[index];
  PrizeCardSelector* selector = slot.cardSelector.get();
  if (selector == nullptr) return;
  const int day = slot.day;
  const engine::Ref<DailyPrizeController> self(this);
  if (day > currentPrize) {
    PrizeAccessStorage::setStatus(day, StatusDailyPrize::UNAVAILABLE);
    selector->Init(day, StatusDailyPrize::UNAVAILABLE, DailyPrizeCardType::UNAVAILABLE, [] {});
    return;
  }
  const StatusDailyPrize status = PrizeAccessStorage::getStatus(day);
  if (day == currentPrize) currentIndex = index;
  const DailyPrizeCardType type =
      day == currentPrize ? DailyPrizeCardType::NEW : DailyPrizeCardType::OLD;
  selector->Init(day, status, type, [self, index, day, status] {
    if (self && status == StatusDailyPrize::AVAILABLE) self->TakePrize(index, day);
  });
}

void DailyPrizeController::TakePrize(int index, int day) {
  // Read again: the card's look is set up once per opening, the store may have changed since.
  if (PrizeAccessStorage::getStatus(day) != StatusDailyPrize::AVAILABLE) return;
  IPrizeController* popUp = PrizePopUp();
  if (popUp == nullptr) {
    engine::Log::Warningf(
        "[DailyPrize] No prize pop-up in the game manager: day {}'s prize "
        "stays available",
        day);
    return;
  }
  Play("buttonNav");
  PrizeAccessStorage::setStatus(day, StatusDailyPrize::TAKEN);
  const int prizeId = PrizeIdFor(day);
  engine::Log::Infof("[DailyPrize] Day {}'s prize taken (prize {})", day, prizeId);
  popUp->GiveAPrize(prizeId, [day](const std::string& result) {
    engine::Log::Infof("[DailyPrize] Day {}'s prize: {}", day, result);
  });
  // The card shows its taken look at once.
  SetUpCard(index);
  RefreshTexts();
}

void DailyPrizeController::Scroll() {
  engine::RectTransform* row = container.get();
  if (row == nullptr) return;
  const std::optional<float> left = RowLeftOffset(elementWidthByElement, currentIndex);
  if (!left) return;
  // The lower-left corner moves; the upper-right corner stays.
  const float right = row->anchoredPosition.x + row->sizeDelta.x * (1.0f - row->pivot.x);
  row->sizeDelta.x = right - *left;
  row->anchoredPosition.x = *left + row->sizeDelta.x * row->pivot.x;
}

void DailyPrizeController::RefreshTexts() {
  SetText(title, LocaleText::get("dailyPrize", "Daily prize", true));
  IPrizeController* popUp = PrizePopUp();
  const std::string dayFormat = LocaleText::get("dailyDay", "Day {0}", true);
  for (const PrizeContainer& slot : cards) {
    PrizeCardSelector* selector = slot.cardSelector.get();
    if (selector == nullptr || selector->selected() == nullptr) continue;
    const int prizeId = PrizeIdFor(slot.day);
    selector->selected()->SetTexts(engine::Culture::Format(dayFormat, {slot.day}),
                                   popUp != nullptr ? popUp->PrizeText(prizeId) : "",
                                   popUp != nullptr ? popUp->PrizeIcon(prizeId) : "");
  }
}

ZG_REGISTER_COMPONENT(CardPrize);
ZG_REGISTER_COMPONENT(PrizeCardSelector);
ZG_REGISTER_COMPONENT(DailyPrizeController);
ZG_REGISTER_COMPONENT(DailyPrizeNotify);

}  // namespace zg::_10_Modules::Prizes
