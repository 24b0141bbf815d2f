// A small message box kept for later features. Its save file ("messages.json") arrives with the
// data work's local persistence; until then the messages live in memory, starting from the
// initial record (key 0 and one empty message). Callbacks run on the caller's thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace zg::_10_Modules::Messages::Data::Entity {

class MessageData {
 public:
  int id = 0;
  std::string type;
  std::string detail;

  template <class F>
  static void Reflect(F& f) {
    f.Field("id", &MessageData::id);
    f.Field("type", &MessageData::type);
    f.Field("detail", &MessageData::detail);
  }
};

}  // namespace zg::_10_Modules::Messages::Data::Entity

namespace zg {

class MessagesModel {
 public:
  using MessageData = _10_Modules::Messages::Data::Entity::MessageData;

  // The messages whose type equals type, in stored order.
  void Get(const std::string& type, const std::function<void(std::vector<MessageData>)>& callback);
  // Appends a message with the next id.
  void Set(const std::string& type, const std::string& detail,
           const std::function<void()>& callback);
  void Update(int id, const std::string& detail, const std::function<void()>& callback);
  void Delete(int id, const std::function<void()>& callback);

 private:
  std::mutex mutex_;
  int key_ = 0;
  std::vector<MessageData> messages_ = {MessageData{}};
};

}  // namespace zg
