// The daily prize panel: a row of day cards for the days of the visit streak (see
// prize_access_storage.h). Cards of days already reached show their old look, today's card the
// new look, later days the unavailable look; today's card and any earlier one whose prize was
// never taken offer a take button. Taking a prize marks it taken and gives it through the game
// manager's prize pop-up (the day's prize id: dayPrizes, or the day number itself).
//
// The panel counts the visit when it is created. At the first visit of a calendar day it opens
// by itself (openOnNewDay); openButton opens it at any time, closeButton and the back key close
// it. It sets its
// row up every time it opens, scrolled so that today's card is in view, and follows a language
// change while it is open.
//
// Objects: the controller's object (always active) holds the panel (`panel`, switched off while
// closed, fading with the "FadeIn" parameter of `animator`; its animation's fade-out end calls
// DailyPrizeNotify.FadeOutComplete on the panel). Each card has a PrizeCardSelector with three
// looks, each look a CardPrize.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"
#include "rewards/prize_access_storage.h"

namespace zg::_10_Modules::Prizes {

class CardPrize : public engine::Component {
 public:
  using Action = std::function<void()>;

  Action buttonPress;  // set by the card's selector
  int cardPrizeId = 0;
  StatusDailyPrize status = StatusDailyPrize::UNAVAILABLE;
  DailyPrizeCardType type = DailyPrizeCardType::UNAVAILABLE;  // scene: the look this is
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> subtitle;
  engine::Ref<engine::Text> buttonLabelAvailable;
  engine::Ref<engine::Text> buttonLabelUsed;
  engine::Ref<engine::Text> buttonLabelUnavailable;
  engine::Ref<engine::Button> takePrize;
  engine::Ref<engine::GameObject> takenButton;
  engine::Ref<engine::GameObject> takePrizeButton;
  engine::Ref<engine::GameObject> unAvailable;
  engine::Ref<engine::Animator> animator;  // runs only on a new card whose prize can be taken
  engine::Ref<engine::Image> icon;         // optional: the prize's picture

  void Awake() override;
  // Shows the parts of the look that status calls for.
  void SetContent();
  // The day's title, the prize's text and picture, and the button labels.
  void SetTexts(const std::string& dayTitle, const std::string& prizeText,
                const std::string& prizeIcon);

  template <class F>
  static void Reflect(F& f) {
    f.Field("cardPrizeId", &CardPrize::cardPrizeId);
    f.Field("status", &CardPrize::status);
    f.Field("type", &CardPrize::type);
    f.Field("title", &CardPrize::title);
    f.Field("subtitle", &CardPrize::subtitle);
    f.Field("buttonLabelAvailable", &CardPrize::buttonLabelAvailable);
    f.Field("buttonLabelUsed", &CardPrize::buttonLabelUsed);
    f.Field("buttonLabelUnavailable", &CardPrize::buttonLabelUnavailable);
    f.Field("takePrize", &CardPrize::takePrize);
    f.Field("takenButton", &CardPrize::takenButton);
    f.Field("takePrizeButton", &CardPrize::takePrizeButton);
    f.Field("unAvailable", &CardPrize::unAvailable);
    f.Field("animator", &CardPrize::animator);
    f.Field("icon", &CardPrize::icon);
  }

 private:
  bool listening_ = false;
};

class PrizeCardSelector : public engine::Component {
 public:
  using Action = std::function<void()>;

  StatusDailyPrize status = StatusDailyPrize::UNAVAILABLE;
  DailyPrizeCardType cardType = DailyPrizeCardType::UNAVAILABLE;
  engine::Ref<engine::GameObject> cardPrizeOld;
  engine::Ref<engine::GameObject> cardPrizeNew;
  engine::Ref<engine::GameObject> cardPrizeUnAvailable;
  int cardPrizeId = 0;

  // Switches the three looks off.
  void Awake() override;
  // Switches on the look of cardType (OLD, NEW, anything else: unavailable) and fills it.
  void Init(int id, StatusDailyPrize newStatus, DailyPrizeCardType type, Action takePrizeAction);
  CardPrize* selected() const { return cardPrizeSelected_.get(); }
  engine::GameObject* selectedLook() const { return cardSelected_.get(); }

  template <class F>
  static void Reflect(F& f) {
    f.Field("cardPrizeOld", &PrizeCardSelector::cardPrizeOld);
    f.Field("cardPrizeNew", &PrizeCardSelector::cardPrizeNew);
    f.Field("cardPrizeUnAvailable", &PrizeCardSelector::cardPrizeUnAvailable);
  }

 private:
  engine::Ref<engine::GameObject> cardSelected_;
  engine::Ref<CardPrize> cardPrizeSelected_;
};

struct PrizeContainer {
  int day = 1;
  engine::Ref<PrizeCardSelector> cardSelector;

  template <class F>
  static void Reflect(F& f) {
    f.Field("day", &PrizeContainer::day);
    f.Field("cardSelector", &PrizeContainer::cardSelector);
  }
};

// Which prize of the prize pop-up's table a day gives.
struct DayPrize {
  int day = 1;
  int prizeId = 1;

  template <class F>
  static void Reflect(F& f) {
    f.Field("day", &DayPrize::day);
    f.Field("prizeId", &DayPrize::prizeId);
  }
};

class DailyPrizeController : public engine::Component {
 public:
  std::vector<PrizeContainer> cards;             // scene, in row order
  engine::Ref<engine::RectTransform> container;  // the row, moved to scroll it
  std::map<int, float> elementWidthByElement;    // card index -> card width
  int currentPrize = 1;                          // the streak, counted at creation
  int currentIndex = 0;                          // the index of today's card
  // Added for the game's panel.
  engine::Ref<engine::GameObject> panel;    // the visible panel, off while closed
  engine::Ref<engine::Animator> animator;   // the panel's fade ("FadeIn")
  engine::Ref<engine::Button> openButton;   // optional
  engine::Ref<engine::Button> closeButton;  // optional
  engine::Ref<engine::Text> title;          // optional
  bool openOnNewDay = true;                 // opens by itself at the first visit of a day
  std::vector<DayPrize> dayPrizes;          // optional: day -> prize id (default: the day)

  // Counts the visit.
  void Awake() override;
  // Wires the buttons and the language; opens at the first visit of the day.
  void Start() override;

  void Open();
  void Close();
  // The back key: the prize pop-up fades out first, else the open panel closes. False when
  // neither is shown (the key goes on to the game).
  bool Back();
  // The end of the fade-out: the panel goes off.
  void FadeOutComplete();
  // Sets every card up from the stored states and scrolls the row (see the file comment).
  void SetUpRow();
  // The take action of a card: a prize still available is marked taken and given.
  void TakePrize(int index, int day);
  // The prize id the day gives.
  int PrizeIdFor(int day) const;
  bool isOpen() const { return open_; }
  bool visitCounted() const { return visitCounted_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("cards", &DailyPrizeController::cards);
    f.Field("container", &DailyPrizeController::container);
    f.Field("currentPrize", &DailyPrizeController::currentPrize);
    f.Field("currentIndex", &DailyPrizeController::currentIndex);
    f.Field("panel", &DailyPrizeController::panel);
    f.Field("animator", &DailyPrizeController::animator);
    f.Field("openButton", &DailyPrizeController::openButton);
    f.Field("closeButton", &DailyPrizeController::closeButton);
    f.Field("title", &DailyPrizeController::title);
    f.Field("openOnNewDay", &DailyPrizeController::openOnNewDay);
    f.Field("dayPrizes", &DailyPrizeController::dayPrizes);
    f.Method("Open", &DailyPrizeController::Open);
    f.Method("Close", &DailyPrizeController::Close);
    f.Method("FadeOutComplete", &DailyPrizeController::FadeOutComplete);
  }

 private:
  void SetUpCard(int index);
  void Scroll();
  void RefreshTexts();

  bool visitCounted_ = false;
  bool open_ = false;
  bool wired_ = false;
};

// On the panel's animated object: the fade-out's end event, passed to the controller.
class DailyPrizeNotify : public engine::Component {
 public:
  engine::Ref<DailyPrizeController> manager;
  void FadeOutComplete() {
    if (manager) manager->FadeOutComplete();
  }
  void FadeInComplete() {}

  template <class F>
  static void Reflect(F& f) {
    f.Field("manager", &DailyPrizeNotify::manager);
    f.Method("FadeOutComplete", &DailyPrizeNotify::FadeOutComplete);
    f.Method("FadeInComplete", &DailyPrizeNotify::FadeInComplete);
  }
};

// The row's left offset (the x of its lower-left corner relative to its anchors) for today's
// card at currentIndex: -(S - W/2), S the widths of cards 0 to currentIndex-2, W the width of
// card currentIndex-1; nullopt below index 3, where the row stays where it is.
std::optional<float> RowLeftOffset(const std::map<int, float>& widths, int currentIndex);

}  // namespace zg::_10_Modules::Prizes
