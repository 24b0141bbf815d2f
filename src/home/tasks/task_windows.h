// The game task window of the home: two overlapping lists, pending and completed tasks, opened
// from a button, one TaskElement row per pending task. The tasks come from the game manager's
// IGameTasksData; their answers arrive on worker threads and are taken over on the main thread
// (in Update) before the lists change. While there are no tasks the window does not open, and
// its open button is not shown.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/game_task_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_loader.h"
#include "platform/interface/ui_canvas.h"
#include "platform/interface/ui_graphics.h"
#include "platform/interface/ui_widgets.h"

namespace zg::Modules::GameTask::Graphic {

class TaskElement : public engine::Component {
 public:
  engine::Ref<engine::Text> TaskDescription;
  engine::Ref<engine::GameObject> SkipButton;
  engine::Ref<engine::GameObject> Redeem;
  engine::Ref<engine::GameObject> LabelCompleted;
  int Id = 0;

  void init(int id, const std::string& description, bool isSkipping, bool wascompleted,
            bool wasRedeemed);

  template <class F>
  static void Reflect(F& f) {
    f.Field("TaskDescription", &TaskElement::TaskDescription);
    f.Field("SkipButton", &TaskElement::SkipButton);
    f.Field("Redeem", &TaskElement::Redeem);
    f.Field("LabelCompleted", &TaskElement::LabelCompleted);
    f.Field("Id", &TaskElement::Id);
  }
};

class TaskWindows : public engine::Component {
 public:
  using TaskList = IGameTasksData::TaskList;

  engine::Ref<engine::Animator> _animation;  // bools "FadeIn" and "ShowCompleted"
  IGameTasksData* _controller = nullptr;     // the game manager's, taken at the first frame
  TaskList _taskCompleted;
  TaskList _taskPending;
  std::function<void(const std::string&)> _callbackEvents;
  engine::TemplateRef _completedElement;
  engine::TemplateRef _pendingElement;
  engine::Ref<engine::Transform> _completeList;
  engine::Ref<engine::Transform> _pendingList;
  engine::Ref<engine::Canvas> _completedPanel;
  engine::Ref<engine::Canvas> _pendingPanel;
  engine::Ref<engine::Button> _NewMissionsButton;
  engine::Ref<engine::Button> _CompletedButton;
  engine::Ref<engine::Button> _OpenButton;
  engine::Ref<engine::Button> _CloseButton;
  bool IsLoaded = false;  // kept for content
  // The window's group: it lets pointers through while the window is closed.
  engine::Ref<engine::CanvasGroup> windowGroup;

  void Start() override;
  void Update() override;

  void UpdateDataAndShow(const std::function<void(const std::string&)>& callback);
  void FadeIn(const std::function<void(const std::string&)>& callback);
  void FadeOut();
  void UpdateData(std::function<void()> callback);
  void LoadLists();
  void ShowCompleted();
  void ShowPending();
  void FadeInCompleteEvent();
  void FadeOutCompleteEvent();

  bool isOpen() const;

  template <class F>
  static void Reflect(F& f) {
    f.Field("_animation", &TaskWindows::_animation);
    f.Field("_completedElement", &TaskWindows::_completedElement);
    f.Field("_pendingElement", &TaskWindows::_pendingElement);
    f.Field("_completeList", &TaskWindows::_completeList);
    f.Field("_pendingList", &TaskWindows::_pendingList);
    f.Field("_completedPanel", &TaskWindows::_completedPanel);
    f.Field("_pendingPanel", &TaskWindows::_pendingPanel);
    f.Field("_NewMissionsButton", &TaskWindows::_NewMissionsButton);
    f.Field("_CompletedButton", &TaskWindows::_CompletedButton);
    f.Field("_OpenButton", &TaskWindows::_OpenButton);
    f.Field("_CloseButton", &TaskWindows::_CloseButton);
    f.Field("IsLoaded", &TaskWindows::IsLoaded);
    f.Field("windowGroup", &TaskWindows::windowGroup);
    f.Method("FadeInCompleteEvent", &TaskWindows::FadeInCompleteEvent);
    f.Method("FadeOutCompleteEvent", &TaskWindows::FadeOutCompleteEvent);
    f.Method("ShowCompleted", &TaskWindows::ShowCompleted);
    f.Method("ShowPending", &TaskWindows::ShowPending);
    f.Method("FadeOut", &TaskWindows::FadeOut);
  }

 private:
  // Answers from the worker threads, waiting for the main thread.
  struct Inbox {
    std::mutex mutex;
    std::optional<TaskList> pending;
    std::optional<TaskList> completed;
    int expected = 0;  // answers still to come for the waiting callback
  };
  void Ask(bool pending, bool completed);
  void ShowOpenButton();
  static void Front(const engine::Ref<engine::Canvas>& front,
                    const engine::Ref<engine::Canvas>& back);

  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::function<void()> dataReady_;
  int answersAwaited_ = 0;
};

}  // namespace zg::Modules::GameTask::Graphic
