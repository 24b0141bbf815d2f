#include "data/score_manager.h"

#include <optional>
#include <string_view>
#include <utility>

#include "common/pref_keys.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace zg::_02_Scripts::GameManager {

using engine::Clock;
using engine::Culture;
using engine::PlayerPrefs;

namespace {
constexpr std::chrono::minutes kFillInterval{ScoreManager::MinutesBetweenFills};
constexpr int kDefaultMaxEnergy = 5;
}  // namespace

DataManager& ScoreManager::Storage() {
  if (dm == nullptr) dm = &DataManager::Instance();
  return *dm;
}

void ScoreManager::Start() {
  dm = &DataManager::Instance();
  engine::DontDestroyOnLoad(&gameObject());

  const TimePoint now = Clock::Now();
  const std::string stored = PlayerPrefs::GetString(KeyLastFill, Culture::FormatDateTime(now));
  // Written in the device's culture: after a change of the device language it is read in the
  // game's other languages too, so the refill clock goes on instead of starting again.
  std::optional<TimePoint> lastFill = Culture::ParseDateTime(stored);
  for (std::string_view culture : {"en-US", "es-ES"}) {
    if (!lastFill) lastFill = Culture::ParseDateTime(stored, culture);
  }
  if (!lastFill) {
    engine::Log::Warningf(
        "[ScoreManager] \"{}\" holds '{}', which is no date and time; the "
        "energy refill counts from now",
        KeyLastFill, stored);
  }
  _lastEnergyFill = lastFill.value_or(now);
  PlayerPrefs::SetString(KeyLastFill, Culture::FormatDateTime(_lastEnergyFill));

  _maxEnergy = PlayerPrefs::GetInt(PrefKeys::MAX_ENERGY, kDefaultMaxEnergy);
  TakeAHeart();
  GetScore([](const CollectablesData&) {});
}

void ScoreManager::Update() {
  if (_energy >= _maxEnergy) return;
  const TimePoint now = Clock::Now();
  const auto elapsed = now - _lastEnergyFill;
  if (elapsed < std::chrono::system_clock::duration::zero()) {
    // The last refill lies ahead of the clock (it was set back, or a local time read back into
    // the later of two repeated hours): count from now instead of waiting for that moment.
    ResetTime();
    return;
  }
  if (elapsed <= kFillInterval) return;
  const int units = static_cast<int>(
      std::chrono::duration_cast<std::chrono::minutes>(elapsed).count() / MinutesBetweenFills);
  const int amount = _energy + units > _maxEnergy ? _maxEnergy - _energy : units;
  AddGixo(amount, [this](const CollectablesData& data) { _energy = data.paw; });
  ResetTime();
}

std::chrono::system_clock::duration ScoreManager::TimeForRefill() const {
  return kFillInterval - (Clock::Now() - _lastEnergyFill);
}

void ScoreManager::ResetTime() {
  _lastEnergyFill = Clock::Now();
  PlayerPrefs::SetString(KeyLastFill, Culture::FormatDateTime(_lastEnergyFill));
}

void ScoreManager::TakeAHeart() {
  if (PlayerPrefs::GetInt(PrefKeys::TAKE_HEART, 0) != 1) return;
  PlayerPrefs::SetInt(PrefKeys::TAKE_HEART, 0);
  // At start the energy mirror is still empty: read it first, so that a charge from full
  // energy restarts the refill clock and the refill does not give the unit straight back.
  GetScore(nullptr);
  UseGixo(1, [this](const CollectablesData& data) { _energy = data.paw; });
}

// ---------------------------------------------------------------------------------------------
// Observers

void ScoreManager::NotifyHud(const CollectablesData& data) const {
  if (auto observer = _callbackEventsColectables) observer(data);
}

void ScoreManager::NotifyMarket(const CollectablesData& data) const {
  if (auto observer = _callbackMarketEventsColectables) observer(data);
}

void ScoreManager::NotifyPowerUps(const CollectablesData& data) const {
  if (auto observer = _callbackPowerUpsEventsColectables) observer(data);
}

// ---------------------------------------------------------------------------------------------
// Operations

void ScoreManager::GetScore(const CollectablesCallback& cb) {
  Storage().GetScore([this, &cb](CollectablesData data) {
    _energy = data.paw;
    _experience = data.experience;
    if (cb) cb(data);
  });
}

bool ScoreManager::UseCoins(int n, const CollectablesCallback& cb) {
  return Storage().UseCoins(n, [this, &cb](CollectablesData data) {
    NotifyHud(data);
    NotifyMarket(data);
    _energy = data.paw;
    if (cb) cb(data);
  });
}

void ScoreManager::AddCoins(int n, const CollectablesCallback& cb) {
  Storage().AddCoins(n, [this, &cb](CollectablesData data) {
    NotifyHud(data);
    NotifyMarket(data);
    if (cb) cb(data);
  });
}

void ScoreManager::AddBones(int n, const CollectablesCallback& cb) {
  Storage().AddBones(n, [this, &cb](CollectablesData data) {
    NotifyHud(data);
    NotifyMarket(data);
    if (cb) cb(data);
  });
}

bool ScoreManager::UseBones(int n, const CollectablesCallback& cb) {
  return Storage().UseBones(n, [this, &cb](CollectablesData data) {
    NotifyHud(data);
    NotifyMarket(data);
    if (cb) cb(data);
  });
}

void ScoreManager::AddBalloons(int n, const CollectablesCallback& cb) {
  Storage().AddBalloons(n, [this, &cb](CollectablesData data) {
    NotifyHud(data);
    NotifyMarket(data);
    if (cb) cb(data);
  });
}

bool ScoreManager::UseGixo(int n, const CollectablesCallback& cb) {
  if (_energy >= _maxEnergy) ResetTime();
  return Storage().UseGixo(n, [this, &cb](CollectablesData data) {
    NotifyHud(data);
    _energy = data.paw;
    if (cb) cb(data);
  });
}

void ScoreManager::AddGixo(int n, const CollectablesCallback& cb) {
  Storage().AddGixo(n, [this, &cb](CollectablesData data) {
    NotifyHud(data);
    if (cb) cb(data);
  });
}

DataManager::CollectablesCallback ScoreManager::PowerUpFollowUp(const CollectablesCallback& cb) {
  // Runs before the operation returns, so the caller's callback can be held by reference.
  return [this, &cb](CollectablesData data) {
    NotifyHud(data);
    NotifyPowerUps(data);
    if (cb) cb(data);
  };
}

void ScoreManager::AddVelocity(int n, const CollectablesCallback& cb) {
  Storage().AddVelocity(n, PowerUpFollowUp(cb));
}

bool ScoreManager::UseVelocity(int n, const CollectablesCallback& cb) {
  return Storage().UseVelocity(n, PowerUpFollowUp(cb));
}

void ScoreManager::AddMagnet(int n, const CollectablesCallback& cb) {
  Storage().AddMagnet(n, PowerUpFollowUp(cb));
}

bool ScoreManager::UseMagnet(int n, const CollectablesCallback& cb) {
  return Storage().UseMagnet(n, PowerUpFollowUp(cb));
}

void ScoreManager::AddInvincibility(int n, const CollectablesCallback& cb) {
  Storage().AddInvincibility(n, PowerUpFollowUp(cb));
}

bool ScoreManager::UseInvincibility(int n, const CollectablesCallback& cb) {
  return Storage().UseInvincibility(n, PowerUpFollowUp(cb));
}

Model::ModifyBuilder ScoreManager::MultipleCollectables() {
  engine::Ref<ScoreManager> self(this);
  return Model::ModifyBuilder(
      [self](Model::ModifyBuilder& builder, const std::function<void()>& done) {
        if (self) {
          self->Process(builder, done);
        } else {
          // The score manager has gone (end of the run): the batch is still stored.
          DataManager::Instance().ExecuteOperation(builder, done);
        }
      });
}

void ScoreManager::Process(Model::ModifyBuilder& builder, const std::function<void()>& cb) {
  Storage().ExecuteOperation(builder, [this, &cb] {
    Storage().GetScore([this, &cb](const CollectablesData& data) {
      _experience = data.experience;
      NotifyHud(data);
      NotifyMarket(data);
      if (cb) cb();
    });
  });
}

ZG_REGISTER_COMPONENT(ScoreManager);

}  // namespace zg::_02_Scripts::GameManager
