#include "data/messages_model.h"

#include <algorithm>
#include <utility>

#include "data/counts.h"
#include "platform/base/threads.h"

namespace zg {

using _02_Scripts::GameManager::Model::SaturatingAdd;

MessagesModel::MessagesStorage MessagesModel::InitialRecord() {
  MessagesStorage initial;
  initial.key = 0;
  initial.messages.push_back(MessageData{});
  return initial;
}

MessagesModel::MessagesModel() : PersistanceLocal(FileName, InitialRecord()) {}

MessagesModel::~MessagesModel() {
  std::unique_lock guard(readsMutex_);
  engine::WorkerThreads::WaitUntil(readsDone_, guard, [this] { return readsRunning_ == 0; });
}

void MessagesModel::Get(const std::string& type,
                        const std::function<void(std::vector<MessageData>)>& callback) {
  {
    std::lock_guard guard(readsMutex_);
    ++readsRunning_;
  }
  Run([this, type, callback] {
    std::vector<MessageData> found;
    {
      std::lock_guard guard(lock);
      LoadLocked();
      for (const MessageData& m : entity->messages) {
        if (m.type == type) found.push_back(m);
      }
    }
    {
      // The last use of this model: once counted down, its destructor may go on.
      std::lock_guard guard(readsMutex_);
      --readsRunning_;
      readsDone_.notify_all();
    }
    if (callback) callback(std::move(found));
  });
}

void MessagesModel::Set(const std::string& type, const std::string& detail,
                        const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    entity->key = SaturatingAdd(entity->key, 1);
    entity->messages.push_back(MessageData{entity->key, type, detail});
    SaveLocked();
  }
  if (callback) callback();
}

void MessagesModel::Update(int id, const std::string& detail,
                           const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    auto it = std::find_if(entity->messages.begin(), entity->messages.end(),
                           [id](const MessageData& m) { return m.id == id; });
    if (it != entity->messages.end()) it->detail = detail;
    SaveLocked();
  }
  if (callback) callback();
}

void MessagesModel::Delete(int id, const std::function<void()>& callback) {
  {
    std::lock_guard guard(lock);
    EnsureLoadedLocked();
    auto it = std::find_if(entity->messages.begin(), entity->messages.end(),
                           [id](const MessageData& m) { return m.id == id; });
    if (it != entity->messages.end()) entity->messages.erase(it);
    SaveLocked();
  }
  if (callback) callback();
}

}  // namespace zg
