// A batch of changes to the player's collectables, applied as one transaction with one save.
// The builder is made with the callback that applies it (the score manager's Process), filled
// with chained calls and used once:
//
//   scoreManager.MultipleCollectables().AddBones(50).AddMagnet(1).Execute(done);
#pragma once

#include <functional>
#include <utility>

#include "data/counts.h"
#include "platform/core/math.h"

namespace zg::_02_Scripts::GameManager::Model {

class ModifyBuilder {
 public:
  using Callback = std::function<void(ModifyBuilder& builder, std::function<void()> done)>;

  ModifyBuilder() = default;
  explicit ModifyBuilder(Callback applyCallback) : callback(std::move(applyCallback)) {}

  ModifyBuilder& AddBones(int n) { return Change(bones, n); }
  ModifyBuilder& UseBones(int n) { return Take(bones, n); }
  ModifyBuilder& AddCoins(int n) { return Change(coins, n); }
  ModifyBuilder& UseCoins(int n) { return Take(coins, n); }
  ModifyBuilder& AddVelocity(int n) { return Change(velocity, n); }
  ModifyBuilder& UseVelocity(int n) { return Take(velocity, n); }
  ModifyBuilder& AddInvincibility(int n) { return Change(invincibility, n); }
  ModifyBuilder& UseInvincibility(int n) { return Take(invincibility, n); }
  ModifyBuilder& AddMagnet(int n) { return Change(magnet, n); }
  ModifyBuilder& UseMagnet(int n) { return Take(magnet, n); }
  ModifyBuilder& AddBalloons(int n) { return Change(airBalloons, n); }
  ModifyBuilder& AddExperience(int n) { return Change(experience, n); }
  ModifyBuilder& UpdateBestScore(int s) {
    bestScore = s;
    return *this;
  }
  ModifyBuilder& UpdateBestPosition(const engine::Vector3& p) {
    bestPosition = p;
    return *this;
  }
  ModifyBuilder& UpdateLevel(int l) {
    level = l;
    return *this;
  }
  // Hands this builder and done to the builder's callback. A builder made without one does
  // nothing.
  void Execute(std::function<void()> done) {
    if (callback) callback(*this, std::move(done));
  }

  int bones = 0;
  int paw = 0;
  int coins = 0;
  int velocity = 0;
  int invincibility = 0;
  int magnet = 0;
  int airBalloons = 0;
  int experience = 0;
  int bestScore = 0;
  engine::Vector3 bestPosition{0.0f, 0.0f, 0.0f};
  int level = 0;

 private:
  ModifyBuilder& Change(int& field, int n) {
    field = SaturatingAdd(field, n);
    return *this;
  }
  ModifyBuilder& Take(int& field, int n) {
    field = SaturatingSub(field, n);
    return *this;
  }

  Callback callback;
};

}  // namespace zg::_02_Scripts::GameManager::Model
