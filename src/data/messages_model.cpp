#include "data/messages_model.h"

#include <algorithm>

namespace zg {

void MessagesModel::Get(const std::string& type,
                        const std::function<void(std::vector<MessageData>)>& callback) {
  std::vector<MessageData> found;
  {
    std::lock_guard lock(mutex_);
    for (const auto& m : messages_) {
      if (m.type == type) found.push_back(m);
    }
  }
  if (callback) callback(std::move(found));
}

void MessagesModel::Set(const std::string& type, const std::string& detail,
                        const std::function<void()>& callback) {
  {
    std::lock_guard lock(mutex_);
    ++key_;
    messages_.push_back(MessageData{key_, type, detail});
  }
  if (callback) callback();
}

void MessagesModel::Update(int id, const std::string& detail,
                           const std::function<void()>& callback) {
  {
    std::lock_guard lock(mutex_);
    for (auto& m : messages_) {
      if (m.id == id) m.detail = detail;
    }
  }
  if (callback) callback();
}

void MessagesModel::Delete(int id, const std::function<void()>& callback) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(messages_, [id](const MessageData& m) { return m.id == id; });
  }
  if (callback) callback();
}

}  // namespace zg
