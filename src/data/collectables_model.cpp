#include "data/collectables_model.h"

#include <exception>
#include <string>
#include <utility>

#include "data/counts.h"
#include "platform/base/log.h"
#include "platform/base/threads.h"

namespace zg::_02_Scripts::GameManager::Model {

using entities::CollectablesData;

CollectablesData CollectablesModel::InitialRecord() {
  CollectablesData initial;
  initial.star = 0;
  initial.stamina = 100;
  initial.bones = 10;
  initial.coins = 10;
  initial.paw = 5;
  initial.airBalloons = 0;
  initial.velocity = 0;
  initial.invincibility = 0;
  initial.magnet = 5;
  initial.experience = 0;
  initial.bestScore = 0;
  initial.bestPosition = engine::Vector3{0.0f, 0.0f, 0.0f};
  initial.level = 0;
  return initial;
}

CollectablesModel::Sense CollectablesModel::CheckRecord(CollectablesData& record,
                                                        std::string& problem) {
  std::string negative;
  const auto check = [&negative](const char* name, int& count) {
    if (count >= 0) return;
    negative += (negative.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(count);
    count = 0;
  };
  check("star", record.star);
  check("stamina", record.stamina);
  check("bones", record.bones);
  check("coins", record.coins);
  check("paw", record.paw);
  check("airBalloons", record.airBalloons);
  check("velocity", record.velocity);
  check("invincibility", record.invincibility);
  check("magnet", record.magnet);
  check("experience", record.experience);
  check("bestScore", record.bestScore);
  if (negative.empty()) return Sense::Usable;
  problem = "negative counts (" + negative + ") set to 0";
  return Sense::Rebuilt;
}

CollectablesModel::CollectablesModel()
    : PersistanceLocal(FileName, InitialRecord()), loaded_(loadedPromise_.get_future().share()) {
  Run([this] {
    // The promise is kept whatever happens, so no operation can wait forever; one that finds no
    // record then loads the file itself.
    struct Done {
      std::promise<void>& promise;
      ~Done() { promise.set_value(); }
    } done{loadedPromise_};
    Load();
  });
}

CollectablesModel::~CollectablesModel() {
  WaitForLoad();  // the loading thread uses this object
}

void CollectablesModel::WaitForLoad() const {
  engine::WorkerThreads::Wait(loaded_);
}

template <class Change>
void CollectablesModel::Modify(Change&& change) {
  WaitForLoad();
  std::lock_guard guard(lock);
  EnsureLoadedLocked();
  change(*entity);
  SaveLocked();
}

void CollectablesModel::GetCollectables(const std::function<void(CollectablesData)>& callback) {
  WaitForLoad();
  CollectablesData copy;
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    copy = *entity;
  }
  if (callback) callback(copy);
}

bool CollectablesModel::Spend(const char* name, int CollectablesData::*count, int n) {
  WaitForLoad();
  std::lock_guard guard(lock);
  EnsureLoadedLocked();
  const int held = (*entity).*count;
  if (n > held) {
    engine::Log::Warningf("[CollectablesModel] Spending {} {} refused: only {} held", n, name,
                          held);
    return false;
  }
  (*entity).*count = SaturatingSub(held, n);
  SaveLocked();
  return true;
}

void CollectablesModel::AddStar(int n) {
  Modify([n](CollectablesData& d) { d.star = SaturatingAdd(d.star, n); });
}
bool CollectablesModel::UseStar(int n) {
  return Spend("star", &CollectablesData::star, n);
}
void CollectablesModel::AddPaw(int n) {
  Modify([n](CollectablesData& d) { d.paw = SaturatingAdd(d.paw, n); });
}
bool CollectablesModel::UsePaw(int n) {
  return Spend("paw", &CollectablesData::paw, n);
}
void CollectablesModel::AddStamina(int n) {
  Modify([n](CollectablesData& d) { d.stamina = SaturatingAdd(d.stamina, n); });
}
bool CollectablesModel::UseStamina(int n) {
  return Spend("stamina", &CollectablesData::stamina, n);
}
void CollectablesModel::AddCoins(int n) {
  Modify([n](CollectablesData& d) { d.coins = SaturatingAdd(d.coins, n); });
}
bool CollectablesModel::UseCoins(int n) {
  return Spend("coins", &CollectablesData::coins, n);
}
void CollectablesModel::AddBones(int n) {
  Modify([n](CollectablesData& d) { d.bones = SaturatingAdd(d.bones, n); });
}
bool CollectablesModel::UseBones(int n) {
  return Spend("bones", &CollectablesData::bones, n);
}
void CollectablesModel::AddBallons(int n) {
  Modify([n](CollectablesData& d) { d.airBalloons = SaturatingAdd(d.airBalloons, n); });
}
void CollectablesModel::AddVelocity(int n) {
  Modify([n](CollectablesData& d) { d.velocity = SaturatingAdd(d.velocity, n); });
}
bool CollectablesModel::UseVelocity(int n) {
  return Spend("velocity", &CollectablesData::velocity, n);
}
void CollectablesModel::AddMagnet(int n) {
  Modify([n](CollectablesData& d) { d.magnet = SaturatingAdd(d.magnet, n); });
}
bool CollectablesModel::UseMagnet(int n) {
  return Spend("magnet", &CollectablesData::magnet, n);
}
void CollectablesModel::AddInvincibility(int n) {
  Modify([n](CollectablesData& d) { d.invincibility = SaturatingAdd(d.invincibility, n); });
}
bool CollectablesModel::UseInvincibility(int n) {
  return Spend("invincibility", &CollectablesData::invincibility, n);
}
void CollectablesModel::RegisterExperience(int e) {
  Modify([e](CollectablesData& d) { d.experience = e; });
}
void CollectablesModel::UpdateBestPosition(const engine::Vector3& p) {
  Modify([p](CollectablesData& d) { d.bestPosition = p; });
}
void CollectablesModel::UpdateBestScore(int s) {
  Modify([s](CollectablesData& d) { d.bestScore = s; });
}

bool CollectablesModel::ProcessTransaction(const ModifyBuilder& builder,
                                           const std::function<void()>& cb) {
  bool applied = false;
  {
    WaitForLoad();
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    CollectablesData d = *entity;
    d.bones = SaturatingAdd(d.bones, builder.bones);
    d.paw = SaturatingAdd(d.paw, builder.paw);
    d.coins = SaturatingAdd(d.coins, builder.coins);
    d.velocity = SaturatingAdd(d.velocity, builder.velocity);
    d.invincibility = SaturatingAdd(d.invincibility, builder.invincibility);
    d.magnet = SaturatingAdd(d.magnet, builder.magnet);
    d.experience = SaturatingAdd(d.experience, builder.experience);
    d.airBalloons = SaturatingAdd(d.airBalloons, builder.airBalloons);
    // A builder that did not set them (0 and (0, 0, 0)) keeps the runner's best values.
    if (builder.bestScore > d.bestScore) d.bestScore = builder.bestScore;
    if (builder.bestPosition.x > d.bestPosition.x) d.bestPosition = builder.bestPosition;
    std::string below;
    for (const auto& [name, count] :
         {std::pair{"bones", d.bones}, std::pair{"paw", d.paw}, std::pair{"coins", d.coins},
          std::pair{"velocity", d.velocity}, std::pair{"invincibility", d.invincibility},
          std::pair{"magnet", d.magnet}, std::pair{"experience", d.experience},
          std::pair{"airBalloons", d.airBalloons}}) {
      if (count < 0) below += (below.empty() ? "" : ", ") + std::string(name);
    }
    if (below.empty()) {
      *entity = d;
      SaveLocked();
      applied = true;
    } else {
      engine::Log::Warningf(
          "[CollectablesModel] A batch that spends more than is held ({}) is refused", below);
    }
  }
  if (cb) cb();
  return applied;
}

}  // namespace zg::_02_Scripts::GameManager::Model
