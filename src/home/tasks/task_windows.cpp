#include "home/tasks/task_windows.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "shell/game_manager.h"

namespace zg::Modules::GameTask::Graphic {

// TaskElement

void TaskElement::init(int id, const std::string& description, bool isSkipping, bool wascompleted,
                       bool wasRedeemed) {
  Id = id;
  engine::Text* text = TaskDescription.get();
  if (text != nullptr) text->set_text(description);
  const bool waiting = wascompleted && !wasRedeemed;
  // A task that is done cannot be skipped any more.
  if (SkipButton) SkipButton->SetActive(!waiting && !wascompleted && isSkipping);
  if (waiting) {
    if (Redeem) Redeem->SetActive(true);
    return;
  }
  if (Redeem) Redeem->SetActive(false);
  if (wascompleted) {
    if (LabelCompleted) LabelCompleted->SetActive(true);
    if (text != nullptr) text->color.a = 0.5f;
  } else if (LabelCompleted) {
    LabelCompleted->SetActive(false);
  }
}

ZG_REGISTER_COMPONENT(TaskElement);

// TaskWindows

void TaskWindows::Start() {
  engine::Ref<TaskWindows> self(this);
  if (_NewMissionsButton) {
    _NewMissionsButton->onClick.AddListener([self] {
      if (self) self->ShowPending();
    });
  }
  if (_CompletedButton) {
    _CompletedButton->onClick.AddListener([self] {
      if (self) self->ShowCompleted();
    });
  }
  if (_OpenButton) {
    _OpenButton->onClick.AddListener([self] {
      if (self) {
        self->UpdateDataAndShow(
            [](const std::string& text) { engine::Log::Infof("[TaskWindows] {}", text); });
      }
    });
  }
  if (_CloseButton) {
    _CloseButton->onClick.AddListener([self] {
      if (self) self->FadeOut();
    });
  }
  if (auto* manager = _02_Scripts::GameManager::GameManager::Instance()) {
    _controller = manager->TaskController();
  }
  if (windowGroup) windowGroup->blocksRaycasts = false;
  ShowOpenButton();
  if (_controller != nullptr) Ask(true, true);
}

void TaskWindows::Ask(bool pending, bool completed) {
  if (_controller == nullptr) return;
  std::shared_ptr<Inbox> inbox = inbox_;
  if (pending) {
    _controller->GetPending([inbox](TaskList list) {
      std::lock_guard lock(inbox->mutex);
      inbox->pending = std::move(list);
    });
  }
  if (completed) {
    _controller->GetCompleted([inbox](TaskList list) {
      std::lock_guard lock(inbox->mutex);
      inbox->completed = std::move(list);
    });
  }
}

void TaskWindows::Update() {
  std::optional<TaskList> pending;
  std::optional<TaskList> completed;
  {
    std::lock_guard lock(inbox_->mutex);
    pending.swap(inbox_->pending);
    completed.swap(inbox_->completed);
  }
  if (pending) {
    _taskPending = std::move(*pending);
    if (answersAwaited_ > 0) --answersAwaited_;
  }
  if (completed) {
    _taskCompleted = std::move(*completed);
    if (answersAwaited_ > 0) --answersAwaited_;
  }
  if (pending || completed) ShowOpenButton();
  if ((pending || completed) && answersAwaited_ == 0 && dataReady_) {
    std::function<void()> ready = std::move(dataReady_);
    dataReady_ = nullptr;
    ready();
  }
}

void TaskWindows::ShowOpenButton() {
  // A button that would open nothing is not offered.
  if (_OpenButton)
    _OpenButton->gameObject().SetActive(!_taskPending.empty() || !_taskCompleted.empty());
}

void TaskWindows::UpdateData(std::function<void()> callback) {
  if (_controller == nullptr) return;
  dataReady_ = std::move(callback);
  answersAwaited_ = 2;
  Ask(true, true);
}

void TaskWindows::UpdateDataAndShow(const std::function<void(const std::string&)>& callback) {
  FadeIn(callback);
}

void TaskWindows::FadeIn(const std::function<void(const std::string&)>& callback) {
  if (_taskPending.empty() && _taskCompleted.empty()) return;
  if (_animation) _animation->SetBool("FadeIn", true);
  if (windowGroup) windowGroup->blocksRaycasts = true;
  ShowPending();
  LoadLists();
  if (callback) callback("FadeIn");
}

void TaskWindows::FadeOut() {
  if (_animation) _animation->SetBool("FadeIn", false);
  if (windowGroup) windowGroup->blocksRaycasts = false;
}

void TaskWindows::Front(const engine::Ref<engine::Canvas>& front,
                        const engine::Ref<engine::Canvas>& back) {
  if (front) front->sortingOrder = 14;
  if (back) back->sortingOrder = 12;
  // Panels inside the window's canvas draw in sibling order: the one in front also moves just
  // after the other (what follows them, the close button, stays on top).
  if (front && back && front->transform().parent() == back->transform().parent()) {
    const int frontIndex = front->transform().GetSiblingIndex();
    const int backIndex = back->transform().GetSiblingIndex();
    if (frontIndex < backIndex) front->transform().SetSiblingIndex(backIndex);
  }
}

bool TaskWindows::isOpen() const {
  return _animation && _animation->GetBool("FadeIn");
}

namespace {

// Replaces the rows under `list` with one row per task.
void FillList(engine::Transform* list, const engine::TemplateRef& element,
              const IGameTasksData::TaskList& tasks) {
  if (list == nullptr) return;
  for (engine::Transform* row : list->children()) engine::Destroy(row->gameObject());
  if (!element) return;
  for (const auto& task : tasks) {
    engine::GameObject* row = engine::Instantiate(element, list);
    if (row == nullptr) continue;
    if (auto* taskRow = row->GetComponent<TaskElement>()) {
      taskRow->init(task.TaskId, task.Description, task.type != 1, task.Completed, task.Redeemed);
    }
  }
}

}  // namespace

void TaskWindows::LoadLists() {
  FillList(_pendingList.get(), _pendingElement, _taskPending);
  // The completed list gets its rows too, or "Completed" could never come to the front.
  FillList(_completeList.get(), _completedElement, _taskCompleted);
}

void TaskWindows::ShowCompleted() {
  engine::Transform* list = _completeList.get();
  if (list == nullptr || list->childCount() == 0) return;
  Front(_completedPanel, _pendingPanel);
  if (_animation) _animation->SetBool("ShowCompleted", true);
}

void TaskWindows::ShowPending() {
  Front(_pendingPanel, _completedPanel);
  if (_animation) _animation->SetBool("ShowCompleted", false);
}

void TaskWindows::FadeInCompleteEvent() {
  if (_callbackEvents) _callbackEvents("fadeIn");
}

void TaskWindows::FadeOutCompleteEvent() {
  if (_callbackEvents) _callbackEvents("fadeOut");
}

ZG_REGISTER_COMPONENT(TaskWindows);

}  // namespace zg::Modules::GameTask::Graphic
