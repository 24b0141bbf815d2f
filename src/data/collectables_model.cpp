#include "data/collectables_model.h"

#include <exception>
#include <string>

#include "data/counts.h"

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
  loaded_.wait();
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

void CollectablesModel::AddStar(int n) {
  Modify([n](CollectablesData& d) { d.star = SaturatingAdd(d.star, n); });
}
void CollectablesModel::UseStar(int n) {
  Modify([n](CollectablesData& d) { d.star = SaturatingSub(d.star, n); });
}
void CollectablesModel::AddPaw(int n) {
  Modify([n](CollectablesData& d) { d.paw = SaturatingAdd(d.paw, n); });
}
void CollectablesModel::UsePaw(int n) {
  Modify([n](CollectablesData& d) { d.paw = SaturatingSub(d.paw, n); });
}
void CollectablesModel::AddStamina(int n) {
  Modify([n](CollectablesData& d) { d.stamina = SaturatingAdd(d.stamina, n); });
}
void CollectablesModel::UseStamina(int n) {
  Modify([n](CollectablesData& d) { d.stamina = SaturatingSub(d.stamina, n); });
}
void CollectablesModel::AddCoins(int n) {
  Modify([n](CollectablesData& d) { d.coins = SaturatingAdd(d.coins, n); });
}
void CollectablesModel::UseCoins(int n) {
  Modify([n](CollectablesData& d) { d.coins = SaturatingSub(d.coins, n); });
}
void CollectablesModel::AddBones(int n) {
  Modify([n](CollectablesData& d) { d.bones = SaturatingAdd(d.bones, n); });
}
void CollectablesModel::UseBones(int n) {
  Modify([n](CollectablesData& d) { d.bones = SaturatingSub(d.bones, n); });
}
void CollectablesModel::AddBallons(int n) {
  Modify([n](CollectablesData& d) { d.airBalloons = SaturatingAdd(d.airBalloons, n); });
}
void CollectablesModel::AddVelocity(int n) {
  Modify([n](CollectablesData& d) { d.velocity = SaturatingAdd(d.velocity, n); });
}
void CollectablesModel::UseVelocity(int n) {
  Modify([n](CollectablesData& d) { d.velocity = SaturatingSub(d.velocity, n); });
}
void CollectablesModel::AddMagnet(int n) {
  Modify([n](CollectablesData& d) { d.magnet = SaturatingAdd(d.magnet, n); });
}
void CollectablesModel::UseMagnet(int n) {
  Modify([n](CollectablesData& d) { d.magnet = SaturatingSub(d.magnet, n); });
}
void CollectablesModel::AddInvincibility(int n) {
  Modify([n](CollectablesData& d) { d.invincibility = SaturatingAdd(d.invincibility, n); });
}
void CollectablesModel::UseInvincibility(int n) {
  Modify([n](CollectablesData& d) { d.invincibility = SaturatingSub(d.invincibility, n); });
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

void CollectablesModel::ProcessTransaction(const ModifyBuilder& builder,
                                           const std::function<void()>& cb) {
  Modify([&builder](CollectablesData& d) {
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
  });
  if (cb) cb();
}

}  // namespace zg::_02_Scripts::GameManager::Model
