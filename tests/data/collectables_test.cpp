// The collectables model: batched changes, and the first load that every operation waits for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/collectables_model.h"
#include "data/modify_builder.h"
#include "data_fixture.h"
#include "platform/base/log.h"
#include "platform/core/reflect.h"

namespace zg::testing {
namespace {

using _02_Scripts::GameManager::Model::CollectablesModel;
using _02_Scripts::GameManager::Model::ModifyBuilder;
using _02_Scripts::GameManager::Model::entities::CollectablesData;

class CollectablesModelTest : public DataTest {
 protected:
  CollectablesData Current(CollectablesModel& model) {
    CollectablesData out;
    model.GetCollectables([&](CollectablesData d) { out = d; });
    return out;
  }
};

TEST_F(CollectablesModelTest, TransactionsAddCountersAndKeepOnlyBetterBestValues) {
  struct Case {
    const char* name;
    std::function<void(ModifyBuilder&)> build;
    std::function<void(CollectablesData&)> expect;  // applied to the starting record
  };
  // Every case starts from: the fresh record with bestScore 500 and bestPosition x 40.
  const std::vector<Case> cases = {
      {"a purchase of coins keeps the runner's best values",
       [](ModifyBuilder& b) { b.AddCoins(100); }, [](CollectablesData& d) { d.coins += 100; }},
      {"a market basket", [](ModifyBuilder& b) { b.AddBones(50).UseCoins(3).AddMagnet(2); },
       [](CollectablesData& d) {
         d.bones += 50;
         d.coins -= 3;
         d.magnet += 2;
       }},
      {"a better run replaces score and position",
       [](ModifyBuilder& b) {
         b.AddExperience(250).UpdateBestScore(800).UpdateBestPosition({90.5f, 2.0f, 0.0f});
       },
       [](CollectablesData& d) {
         d.experience += 250;
         d.bestScore = 800;
         d.bestPosition = {90.5f, 2.0f, 0.0f};
       }},
      {"a worse run keeps them",
       [](ModifyBuilder& b) {
         b.UpdateBestScore(100).UpdateBestPosition({10.0f, 9.0f, 0.0f}).AddBalloons(1);
       },
       [](CollectablesData& d) { d.airBalloons += 1; }},
      {"star, stamina and level are not touched",
       [](ModifyBuilder& b) { b.UpdateLevel(7).UseMagnet(1).AddInvincibility(2); },
       [](CollectablesData& d) {
         d.magnet -= 1;
         d.invincibility += 2;
       }},
      {"a basket that costs more than is held is refused whole",
       [](ModifyBuilder& b) { b.AddBones(50).UseCoins(11).UseVelocity(1); },
       [](CollectablesData&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::WorkerThreads::JoinAll();
    std::filesystem::remove(dir / "v6_collectables.json");
    CollectablesModel model;
    model.UpdateBestScore(500);
    model.UpdateBestPosition({40.0f, 1.0f, 0.0f});
    model.AddStar(2);
    CollectablesData expected = Current(model);
    c.expect(expected);

    int done = 0;
    ModifyBuilder builder([&model](ModifyBuilder& b, const std::function<void()>& then) {
      model.ProcessTransaction(b, then);
    });
    c.build(builder);
    builder.Execute([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::JsonRecord::ToJson(Current(model)), engine::JsonRecord::ToJson(expected));
    EXPECT_EQ(Read("v6_collectables.json"), engine::JsonRecord::ToJson(expected));
  }
}

// A spending of more than is held saved a negative count, which the next start then found
// damaged: it is refused, and nothing changes on the disk.
TEST_F(CollectablesModelTest, SpendingMoreThanIsHeldIsRefusedAndChangesNothing) {
  struct Case {
    const char* count;
    bool (CollectablesModel::*use)(int);
    int held;  // in the fresh record
  };
  const std::vector<Case> cases = {
      {"star", &CollectablesModel::UseStar, 0},
      {"stamina", &CollectablesModel::UseStamina, 100},
      {"coins", &CollectablesModel::UseCoins, 10},
      {"bones", &CollectablesModel::UseBones, 10},
      {"paw", &CollectablesModel::UsePaw, 5},
      {"velocity", &CollectablesModel::UseVelocity, 0},
      {"magnet", &CollectablesModel::UseMagnet, 5},
      {"invincibility", &CollectablesModel::UseInvincibility, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    engine::WorkerThreads::JoinAll();
    std::filesystem::remove(dir / "v6_collectables.json");
    CollectablesModel model;
    const std::string before = engine::JsonRecord::ToJson(Current(model));
    {
      engine::LogCapture log;
      EXPECT_FALSE((model.*c.use)(c.held + 1));
      EXPECT_TRUE(log.Contains(
          engine::LogLevel::Warning,
          std::string("Spending ") + std::to_string(c.held + 1) + " " + c.count + " refused"));
    }
    EXPECT_EQ(engine::JsonRecord::ToJson(Current(model)), before);
    EXPECT_EQ(Read("v6_collectables.json"), before);
    EXPECT_TRUE((model.*c.use)(c.held)) << "all that is held may be spent";
    const std::string spent = Read("v6_collectables.json");
    EXPECT_NE(spent.find("\"" + std::string(c.count) + "\":0,"), std::string::npos) << spent;
  }
}

TEST_F(CollectablesModelTest, OperationsWaitForTheFirstLoad) {
  // The load runs on its own thread from creation; a change made at once must apply to the
  // stored record, never to the initial one or to nothing.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    Write("v6_collectables.json", R"({"coins":42,"paw":2})");
    CollectablesModel model;
    model.AddCoins(1);
    const CollectablesData now = Current(model);
    EXPECT_EQ(now.coins, 43);
    EXPECT_EQ(now.paw, 2);
    EXPECT_EQ(now.bones, 0) << "a missing key reads 0, not the fresh value";
  }
}

}  // namespace
}  // namespace zg::testing
