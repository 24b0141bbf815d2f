// Tests for the messages and game tasks stores and the task catalogue.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/game_task_manager.h"
#include "data/messages_model.h"
#include "platform/base/culture.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/threads.h"
#include "support/temp_data_folder.h"

namespace zg {
namespace {

namespace fs = std::filesystem;
using Modules::GameTask::Data::GameTaskModel;
using Modules::GameTask::Data::Entity::GameTaskData;
using Modules::GameTask::GameTasks::En_us_i18n;
using Modules::GameTask::GameTasks::GameTaskController;
using Modules::GameTask::Manager::GameTaskManager;
using MessageData = MessagesModel::MessageData;
using TaskList = IGameTasksData::TaskList;

class MessagesTasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("msgtasks");
    dir_ = folder_->path();
  }
  void TearDown() override {
    engine::WorkerThreads::JoinAll();  // the background writer may still be writing here
    engine::Clock::SetForTests(std::nullopt);
    folder_.reset();
  }
  fs::path File(const std::string& name) const { return dir_ / name; }
  // Saves reach the disk through a writer thread; these wait for it first.
  std::string Read(const std::string& name) const {
    engine::WorkerThreads::JoinAll();
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& name, const std::string& text) const {
    engine::WorkerThreads::JoinAll();
    std::ofstream(File(name), std::ios::binary) << text;
  }

  // The worker-thread reads, waited for; also checks that they call back off this thread.
  std::vector<MessageData> Get(MessagesModel& model, const std::string& type) {
    std::promise<std::pair<std::vector<MessageData>, std::thread::id>> done;
    model.Get(type, [&done](std::vector<MessageData> found) {
      done.set_value({std::move(found), std::this_thread::get_id()});
    });
    auto [found, thread] = done.get_future().get();
    EXPECT_NE(thread, std::this_thread::get_id());
    return found;
  }
  template <class Read>
  TaskList Tasks(Read read) {
    std::promise<TaskList> done;
    read([&done](TaskList found) { done.set_value(std::move(found)); });
    return done.get_future().get();
  }
  static std::vector<int> Ids(const TaskList& tasks) {
    std::vector<int> ids;
    for (const auto& t : tasks) ids.push_back(t.TaskId);
    return ids;
  }

 private:
  std::optional<zg::testing::TempDataFolder> folder_;
  fs::path dir_;
};

TEST_F(MessagesTasksTest, AFreshInstallWritesTheInitialRecords) {
  MessagesModel messages;
  GameTaskManager tasks;
  EXPECT_EQ(Read("tasks.json"), R"({"tasks":[]})");
  EXPECT_FALSE(fs::exists(File("messages.json"))) << "written only at the first Get";
  const std::vector<MessageData> found = Get(messages, "");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].id, 0);
  EXPECT_EQ(Read("messages.json"), R"({"key":0,"messages":[{"id":0,"type":"","detail":""}]})");
}

TEST_F(MessagesTasksTest, MessagesAreStoredByTypeWithIncreasingIds) {
  MessagesModel model;
  int callbacks = 0;
  const auto counted = [&callbacks] { ++callbacks; };
  model.Set("news", "first", counted);
  model.Set("gift", "box", counted);
  model.Set("news", "second", counted);
  model.Update(3, "SECOND", counted);
  model.Update(99, "nobody", counted);  // no such message: nothing changes
  model.Delete(1, counted);
  model.Delete(99, counted);
  EXPECT_EQ(callbacks, 7);
  EXPECT_EQ(Read("messages.json"),
            R"({"key":3,"messages":[{"id":0,"type":"","detail":""},)"
            R"({"id":2,"type":"gift","detail":"box"},{"id":3,"type":"news","detail":"SECOND"}]})");

  // A new model reads the file back.
  MessagesModel again;
  const std::vector<MessageData> news = Get(again, "news");
  ASSERT_EQ(news.size(), 1u);
  EXPECT_EQ(news[0].id, 3);
  EXPECT_EQ(news[0].detail, "SECOND");
  again.Set("news", "third", nullptr);
  EXPECT_EQ(Get(again, "news").back().id, 4);
}

TEST_F(MessagesTasksTest, TasksMoveFromPendingToCompleted) {
  GameTaskManager manager;
  GameTaskModel& model = manager.model();
  int callbacks = 0;
  const auto counted = [&callbacks] { ++callbacks; };

  manager.AddTask(1, counted);
  manager.AddTask(6, counted);
  manager.AddTask(1, counted);  // already stored: nothing, no call back
  EXPECT_EQ(callbacks, 2);
  {
    engine::LogCapture log;
    manager.AddTask(5, counted);  // not a history task
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No history task with id 5"));
  }
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(Ids(Tasks([&](auto cb) { manager.GetPending(cb); })), (std::vector<int>{1, 6}));

  // Completed but not redeemed is still pending. The manager's own completion ignores the
  // callback it is given.
  manager.CompleteTask(1, counted);
  EXPECT_EQ(callbacks, 2);
  TaskList pending = Tasks([&](auto cb) { model.GetPending(cb); });
  EXPECT_EQ(Ids(pending), (std::vector<int>{1, 6}));
  EXPECT_TRUE(pending[0].Completed);
  EXPECT_FALSE(pending[0].Redeemed);
  // The completion time is a date, which the file does not keep.
  EXPECT_EQ(pending[0].Completed_at, std::chrono::system_clock::time_point{});
  EXPECT_EQ(Read("tasks.json").find("Completed_at"), std::string::npos);

  manager.RedeemTask(6, counted);  // not completed: nothing to redeem
  manager.RedeemTask(1, counted);
  EXPECT_EQ(callbacks, 4);
  EXPECT_EQ(Ids(Tasks([&](auto cb) { manager.GetPending(cb); })), (std::vector<int>{6}));
  const TaskList completed = Tasks([&](auto cb) { manager.GetCompleted(cb); });
  EXPECT_EQ(Ids(completed), (std::vector<int>{1}));
  EXPECT_TRUE(completed[0].Redeemed);
  EXPECT_EQ(Read("tasks.json"),
            R"({"tasks":[{"country":1,"type":1,"TaskId":1,"Description":"Task One","PrizeId":1,)"
            R"("Completed":true,"Redeemed":true,"Read":false},{"country":1,"type":1,"TaskId":6,)"
            R"("Description":"Task One","PrizeId":5,"Completed":false,"Redeemed":false,)"
            R"("Read":false}]})");
}

// A damaged file is named in the log, kept beside the original, and the model goes on with
// its initial record; "{}" and empty files simply give the initial record.
TEST_F(MessagesTasksTest, DamagedFilesAreKeptAsideAndTheInitialRecordIsUsed) {
  struct Case {
    const char* file;
    const char* content;
    bool damaged;
  };
  const Case cases[] = {
      {"messages.json", "{\"key\":3,\"messages\":[", true},
      {"messages.json", "[1,2]", true},
      {"messages.json", "{\"key\":\"three\"}", true},
      {"messages.json", "{}", false},
      {"messages.json", "", false},
      {"tasks.json", "\x01garbage", true},
      {"tasks.json", "{\"tasks\":5}", true},
      {"tasks.json", "{\"tasks\":[{\"TaskId\":\"x\"}]}", true},
      {"tasks.json", "{}", false},
  };
  const std::string initialMessages = R"({"key":0,"messages":[{"id":0,"type":"","detail":""}]})";
  for (const Case& c : cases) {
    const std::string name = c.file;
    engine::WorkerThreads::JoinAll();
    fs::remove(File(name));
    fs::remove(File(name + ".corrupt"));
    Write(name, c.content);
    engine::LogCapture log;
    if (name == "messages.json") {
      MessagesModel model;
      EXPECT_EQ(Get(model, "").size(), 1u) << c.content;
      EXPECT_EQ(Read(name), initialMessages) << c.content;
    } else {
      GameTaskManager manager;
      EXPECT_TRUE(Tasks([&](auto cb) { manager.GetPending(cb); }).empty()) << c.content;
      EXPECT_EQ(Read(name), R"({"tasks":[]})") << c.content;
    }
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, File(name).string()), c.damaged) << c.content;
    engine::WorkerThreads::JoinAll();
    ASSERT_EQ(fs::exists(File(name + ".corrupt")), c.damaged) << c.content;
    if (c.damaged) {
      EXPECT_EQ(Read(name + ".corrupt"), c.content);
    }
  }
}

TEST_F(MessagesTasksTest, MissingKeysReadAsZeroValues) {
  Write("tasks.json", R"({"tasks":[{"TaskId":3,"Unknown":1},{"TaskId":4,"Completed":true}]})");
  GameTaskManager manager;
  const TaskList pending = Tasks([&](auto cb) { manager.GetPending(cb); });
  ASSERT_EQ(Ids(pending), (std::vector<int>{3, 4}));
  EXPECT_EQ(pending[0].country, 0);
  EXPECT_EQ(pending[0].Description, "");
  EXPECT_FALSE(pending[0].Completed);
  EXPECT_TRUE(pending[1].Completed);
}

TEST_F(MessagesTasksTest, AModelGoingAwayWaitsForItsRunningReads) {
  std::atomic<int> answered{0};
  for (int i = 0; i < 20; ++i) {
    auto messages = std::make_unique<MessagesModel>();
    auto tasks = std::make_unique<GameTaskModel>();
    messages->Get("", [&answered](const std::vector<MessageData>&) { ++answered; });
    tasks->GetPending([&answered](const TaskList&) { ++answered; });
    messages.reset();
    tasks.reset();
  }
  engine::WorkerThreads::JoinAll();
  EXPECT_EQ(answered, 40);
}

TEST(GameTaskCatalogueTest, HoldsThePredefinedTasksAndPrizes) {
  const GameTaskController catalogue;
  struct Row {
    int id;
    int prize;
    const char* description;
  };
  const Row history[] = {{1, 1, "Task One"},
                         {2, 1, "Task Two"},
                         {3, 1, "Task Three"},
                         {4, 1, "Task Three"},
                         {6, 5, "Task One"}};
  const Row tasks[] = {{7, 1, "Task Two"}, {8, 1, "Task Three"}, {9, 1, "Task Three"}};
  const auto check = [](const std::vector<GameTaskData>& list, std::span<const Row> rows) {
    ASSERT_EQ(list.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(list[i].TaskId, rows[i].id);
      EXPECT_EQ(list[i].PrizeId, rows[i].prize);
      EXPECT_EQ(list[i].Description, rows[i].description);
      EXPECT_EQ(list[i].country, 1);
      EXPECT_EQ(list[i].type, 1);
    }
  };
  check(catalogue.history, history);
  check(catalogue.tasks, tasks);

  EXPECT_EQ(catalogue.getHistoryTask(6)->PrizeId, 5);
  EXPECT_FALSE(catalogue.getHistoryTask(5).has_value());
  EXPECT_EQ(catalogue.getPizeTask(8)->Description, "Task Three");
  EXPECT_FALSE(catalogue.getPizeTask(1).has_value());
  EXPECT_EQ(catalogue.getPrize(0), "nextTaskHistory");
  EXPECT_EQ(catalogue.getPrize(3), "");
  EXPECT_EQ(catalogue.getPrize(-1), "");
  EXPECT_EQ(catalogue.prize.at(4), "openNextSection");
  EXPECT_EQ(En_us_i18n().i18n(14), (std::vector<std::string>{"title 5", "Task Three"}));
  EXPECT_EQ(En_us_i18n().i18n(15), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace zg
