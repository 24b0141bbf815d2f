// The player's wallet and counters ("v6_collectables.json"). The file is read once, on a worker
// thread started at creation; every operation waits for that read before it touches the record.
// Afterwards the record stays in memory for the whole run and each change saves the file before
// the operation returns. Operations run on the caller's thread. A count never goes below 0: a
// spending (Use..., or a batch) of more than is held is refused with a warning, changes nothing
// and returns false; every count stops at the top of the int range instead of wrapping round.
#pragma once

#include <functional>
#include <future>
#include <string>

#include "data/collectables_data.h"
#include "data/modify_builder.h"
#include "data/persistance_local.h"
#include "platform/core/math.h"

namespace zg::_02_Scripts::GameManager::Model {

class CollectablesModel final : public lib::PersistanceLocal<entities::CollectablesData> {
 public:
  using CollectablesData = entities::CollectablesData;

  static constexpr const char* FileName = "v6_collectables.json";
  // The starting collectables of a fresh install.
  static CollectablesData InitialRecord();

  CollectablesModel();
  ~CollectablesModel() override;

  // Calls back at once with a new record that is a copy of the current one.
  void GetCollectables(const std::function<void(CollectablesData)>& callback);

  void AddStar(int n);
  bool UseStar(int n);
  void AddPaw(int n);
  bool UsePaw(int n);
  void AddStamina(int n);
  bool UseStamina(int n);
  void AddCoins(int n);
  bool UseCoins(int n);
  void AddBones(int n);
  bool UseBones(int n);
  void AddBallons(int n);
  void AddVelocity(int n);
  bool UseVelocity(int n);
  void AddMagnet(int n);
  bool UseMagnet(int n);
  void AddInvincibility(int n);
  bool UseInvincibility(int n);
  // Replaces the stored experience (it does not add).
  void RegisterExperience(int e);
  void UpdateBestPosition(const engine::Vector3& p);
  void UpdateBestScore(int s);
  // Applies the builder: the counters add its values, the best score and best position are only
  // replaced by better ones, star, stamina and level stay. Saves once, then runs cb. A batch
  // that would leave a count below 0 is refused whole (false; cb still runs).
  bool ProcessTransaction(const ModifyBuilder& builder, const std::function<void()>& cb);

  // Waits for the read started at creation. Every operation does this on its own.
  void WaitForLoad() const;

 protected:
  // Negative counts make no sense in a saved wallet: they are set to 0, the rest is kept.
  Sense CheckRecord(CollectablesData& record, std::string& problem) override;

 private:
  // Takes n from one count and saves; refused (false, nothing saved) when fewer are held.
  bool Spend(const char* name, int CollectablesData::*count, int n);
  // Waits for the first load, applies change to the record under the lock and saves.
  template <class Change>
  void Modify(Change&& change);

  std::promise<void> loadedPromise_;
  std::shared_future<void> loaded_;
};

}  // namespace zg::_02_Scripts::GameManager::Model
