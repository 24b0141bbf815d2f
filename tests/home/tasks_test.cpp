// The game task window of the home, on its template, with task lists answered from a worker
// thread the way the game's task store answers: closed (and its button hidden) while there are
// no tasks; one row per task, the redeem control for a completed task whose prize waits and the
// completed mark at half opacity for a redeemed one; the completed list comes to the front only
// when it has rows.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>

#include "home/tasks/task_windows.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "support/dog_level.h"

namespace zg::testing {
namespace {

using Modules::GameTask::Data::Entity::GameTaskData;
using Modules::GameTask::Graphic::TaskElement;
using Modules::GameTask::Graphic::TaskWindows;

// Answers on a thread of its own, like the store.
class ThreadedTasks final : public IGameTasksData {
 public:
  TaskList pending;
  TaskList completed;
  void GetPending(const std::function<void(TaskList)>& callback) override {
    Answer(callback, pending);
  }
  void GetCompleted(const std::function<void(TaskList)>& callback) override {
    Answer(callback, completed);
  }
  void AddTask(int /*id*/, const std::function<void()>& /*callback*/) override {}
  void RedeemTask(int /*id*/, const std::function<void()>& /*callback*/) override {}

 private:
  static void Answer(const std::function<void(TaskList)>& callback, TaskList list) {
    std::thread worker([callback, list = std::move(list)]() mutable { callback(std::move(list)); });
    worker.join();
  }
};

GameTaskData Task(int id, const std::string& text, int type, bool completed, bool redeemed) {
  GameTaskData task;
  task.TaskId = id;
  task.Description = text;
  task.type = type;
  task.Completed = completed;
  task.Redeemed = redeemed;
  return task;
}

class TaskWindowsTest : public SmallLevel {
 protected:
  TaskWindowsTest() : SmallLevel("task_windows") {}

  void SetUp() override {
    SmallLevel::SetUp();
    root = engine::Instantiate(engine::TemplateRef{"TaskWindows"});
    ASSERT_NE(root, nullptr);
    window = root->GetComponentInChildren<TaskWindows>();
    ASSERT_NE(window, nullptr);
    Step(1);  // its first frame: no game manager, so no task store yet
    window->_controller = &tasks;
  }

  void Load() {
    bool ready = false;
    window->UpdateData([&] { ready = true; });
    Step(1);
    ASSERT_TRUE(ready);
  }
  std::vector<TaskElement*> Rows(const engine::Ref<engine::Transform>& list) const {
    std::vector<TaskElement*> rows;
    for (engine::Transform* child : list->children()) {
      if (!child->gameObject().destroyPending())
        rows.push_back(child->gameObject().GetComponent<TaskElement>());
    }
    return rows;
  }
  bool PendingInFront() const {
    return window->_pendingPanel->sortingOrder > window->_completedPanel->sortingOrder;
  }

  ThreadedTasks tasks;
  engine::GameObject* root = nullptr;
  TaskWindows* window = nullptr;
};

TEST_F(TaskWindowsTest, WithNoTasksTheButtonIsHiddenAndOpeningDoesNothing) {
  Load();
  EXPECT_FALSE(window->_OpenButton->gameObject().activeSelf());
  std::vector<std::string> heard;
  window->UpdateDataAndShow([&](const std::string& text) { heard.push_back(text); });
  Step(1);
  EXPECT_FALSE(window->isOpen());
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(Rows(window->_pendingList).empty());
  EXPECT_FALSE(window->windowGroup->blocksRaycasts);  // the home behind stays usable
}

TEST_F(TaskWindowsTest, RowsShowWhatEachTaskWaitsFor) {
  tasks.pending = {Task(1, "Win Brazil 2", 0, false, false),
                   Task(2, "Collect 3 balloons", 1, false, false),
                   Task(3, "Find the letter G", 0, true, false)};
  tasks.completed = {Task(4, "Play the tutorial", 0, true, true)};
  Load();
  EXPECT_TRUE(window->_OpenButton->gameObject().activeSelf());
  std::vector<std::string> heard;
  window->_OpenButton->onClick.Invoke();
  window->UpdateDataAndShow([&](const std::string& text) { heard.push_back(text); });
  EXPECT_TRUE(window->isOpen());
  EXPECT_EQ(heard, std::vector<std::string>{"FadeIn"});
  EXPECT_TRUE(PendingInFront());

  const auto rows = Rows(window->_pendingList);
  ASSERT_EQ(rows.size(), 3U);
  struct Expected {
    int id;
    const char* text;
    bool skip, redeem, done;
  };
  const Expected expected[] = {{1, "Win Brazil 2", true, false, false},
                               {2, "Collect 3 balloons", false, false, false},
                               {3, "Find the letter G", false, true, false}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(rows[i]->Id, expected[i].id);
    EXPECT_EQ(rows[i]->TaskDescription->text, expected[i].text);
    EXPECT_EQ(rows[i]->SkipButton->activeSelf(), expected[i].skip);
    EXPECT_EQ(rows[i]->Redeem->activeSelf(), expected[i].redeem);
    EXPECT_EQ(rows[i]->LabelCompleted->activeSelf(), expected[i].done);
    EXPECT_FLOAT_EQ(rows[i]->TaskDescription->color.a, 1.0f);
  }
  const auto done = Rows(window->_completeList);
  ASSERT_EQ(done.size(), 1U);
  EXPECT_TRUE(done[0]->LabelCompleted->activeSelf());
  EXPECT_FALSE(done[0]->SkipButton->activeSelf());  // done: nothing to skip
  EXPECT_FALSE(done[0]->Redeem->activeSelf());
  EXPECT_FLOAT_EQ(done[0]->TaskDescription->color.a, 0.5f);

  window->_CompletedButton->onClick.Invoke();
  EXPECT_FALSE(PendingInFront());
  EXPECT_TRUE(window->_animation->GetBool("ShowCompleted"));
  window->_NewMissionsButton->onClick.Invoke();
  EXPECT_TRUE(PendingInFront());
  window->_CloseButton->onClick.Invoke();
  EXPECT_FALSE(window->isOpen());
}

TEST_F(TaskWindowsTest, CompletedStaysBehindWithoutCompletedRows) {
  tasks.pending = {Task(1, "Win Brazil 2", 0, false, false)};
  Load();
  window->UpdateDataAndShow({});
  Step(1);
  window->ShowCompleted();
  EXPECT_TRUE(PendingInFront());
  EXPECT_FALSE(window->_animation->GetBool("ShowCompleted"));
}

}  // namespace
}  // namespace zg::testing
