// A small message box kept for later features, stored in "messages.json". Nothing in the game
// writes a message yet, so the file keeps its initial record: key 0 and one empty message,
// written at the first Get.
//
// Get reads the file on a newly started worker thread and calls back there; the changes run
// and call back on the caller's thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "data/persistance_local.h"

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

namespace zg::_10_Modules::Messages::Data {

// The whole of "messages.json".
class MessagesStorage {
 public:
  int key = 0;  // the last id given
  std::vector<Entity::MessageData> messages;

  template <class F>
  static void Reflect(F& f) {
    f.Field("key", &MessagesStorage::key);
    f.Field("messages", &MessagesStorage::messages);
  }
};

}  // namespace zg::_10_Modules::Messages::Data

namespace zg {

class MessagesModel final : public _02_Scripts::GameManager::lib::PersistanceLocal<
                                _10_Modules::Messages::Data::MessagesStorage> {
 public:
  using MessageData = _10_Modules::Messages::Data::Entity::MessageData;
  using MessagesStorage = _10_Modules::Messages::Data::MessagesStorage;

  static constexpr const char* FileName = "messages.json";
  // Key 0 and one message with id 0 and empty type and detail.
  static MessagesStorage InitialRecord();

  MessagesModel();
  // Waits for reads still running on worker threads, which use this model.
  ~MessagesModel() override;

  // Worker thread: loads the file, then calls back there with the messages whose type equals
  // type, in file order.
  void Get(const std::string& type, const std::function<void(std::vector<MessageData>)>& callback);
  // Appends a message with the next id (key plus one) and saves, then runs callback.
  void Set(const std::string& type, const std::string& detail,
           const std::function<void()>& callback);
  // The message with that id gets detail (none has it: nothing changes); saves, then runs
  // callback.
  void Update(int id, const std::string& detail, const std::function<void()>& callback);
  // Removes the message with that id, if there is one; saves, then runs callback.
  void Delete(int id, const std::function<void()>& callback);

 private:
  std::mutex readsMutex_;
  std::condition_variable readsDone_;
  int readsRunning_ = 0;
};

}  // namespace zg
