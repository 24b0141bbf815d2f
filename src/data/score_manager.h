// The gameplay-facing wrapper of the player's collectables. It keeps mirrors of the energy
// ("paw") and the experience for quick reads, refills energy by one unit per five minutes up to
// the maximum, charges the energy of a level left unfinished in an earlier run, and after every
// change it makes tells the registered observers (HUD, market, power-up selector) the new
// totals. A long-lived singleton created from the game manager's system objects; main thread
// only. Every operation with a callback completes, callback included, before it returns.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "common/singleton.h"
#include "data/collectables_data.h"
#include "data/data_manager.h"
#include "data/modify_builder.h"

namespace zg::_02_Scripts::GameManager {

class ScoreManager : public lib::Singleton<ScoreManager> {
 public:
  using CollectablesData = Model::entities::CollectablesData;
  using CollectablesCallback = std::function<void(CollectablesData)>;
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr int MinutesBetweenFills = 5;
  static constexpr const char* KeyLastFill = "LastFill";

  // Takes the data facade, restores the refill clock and the maximum, charges a pending level
  // entry and fills the mirrors.
  void Start() override;
  // The energy refill.
  void Update() override;

  // Refreshes both mirrors, then cb.
  void GetScore(const CollectablesCallback& cb);
  // Each Use... returns false when it spends more than is held: nothing is changed, and the
  // observers and cb still hear the record as it is.
  bool UseCoins(int n, const CollectablesCallback& cb);
  void AddCoins(int n, const CollectablesCallback& cb);
  void AddBones(int n, const CollectablesCallback& cb);
  bool UseBones(int n, const CollectablesCallback& cb);
  void AddBalloons(int n, const CollectablesCallback& cb);
  // Spends energy; spending from full energy restarts the refill clock first.
  bool UseGixo(int n, const CollectablesCallback& cb);
  // Adds energy; the mirror catches up at the next GetScore or UseGixo.
  void AddGixo(int n, const CollectablesCallback& cb);
  void AddVelocity(int n, const CollectablesCallback& cb);
  bool UseVelocity(int n, const CollectablesCallback& cb);
  void AddMagnet(int n, const CollectablesCallback& cb);
  bool UseMagnet(int n, const CollectablesCallback& cb);
  void AddInvincibility(int n, const CollectablesCallback& cb);
  bool UseInvincibility(int n, const CollectablesCallback& cb);

  // A new batch whose Execute applies it through Process.
  Model::ModifyBuilder MultipleCollectables();
  // Applies the batch with one save, refreshes the experience, tells the HUD and the market,
  // then runs cb.
  void Process(Model::ModifyBuilder& builder, const std::function<void()>& cb);

  int GetExperience() const { return _experience; }
  int GetEnergy() const { return _energy; }
  int GetMaxEnergy() const { return _maxEnergy; }
  // Five minutes minus the time since the last refill; negative once they have passed.
  std::chrono::system_clock::duration TimeForRefill() const;
  // The refill clock restarts now; the moment is written to "LastFill".
  void ResetTime();
  // Charges one energy unit when a level entered earlier was never settled ("takeHeart" 1).
  void TakeAHeart();

  // Observers; each slot holds one callback, an empty one clears it.
  void SetScoreEvent(CollectablesCallback cb) { _callbackEventsColectables = std::move(cb); }
  void SetMarketEvent(CollectablesCallback cb) { _callbackMarketEventsColectables = std::move(cb); }
  void SetPowerUpsEvent(CollectablesCallback cb) {
    _callbackPowerUpsEventsColectables = std::move(cb);
  }

 private:
  DataManager& Storage();
  void NotifyHud(const CollectablesData& data) const;
  void NotifyMarket(const CollectablesData& data) const;
  void NotifyPowerUps(const CollectablesData& data) const;
  // HUD, power-up selector, then cb: the follow-up of the power-up operations.
  DataManager::CollectablesCallback PowerUpFollowUp(const CollectablesCallback& cb);

  int _energy = 0;
  int _experience = 0;
  TimePoint _lastEnergyFill{};
  CollectablesCallback _callbackEventsColectables;
  CollectablesCallback _callbackMarketEventsColectables;
  CollectablesCallback _callbackPowerUpsEventsColectables;
  int _maxEnergy = 5;
  DataManager* dm = nullptr;
};

}  // namespace zg::_02_Scripts::GameManager
