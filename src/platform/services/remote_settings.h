// Remotely tuned values: bool, float, int and string settings by key, delivered like a network
// settings service would deliver them, but read from an optional local JSON file.
//
// The file ("remote_settings.json" in the data folder unless SetFile names another; the
// executable's --remote-settings option) holds one JSON object:
//
//   { "tab_bones_ANDROID": "10000b_c,23000b_c", "runnerInitLevel": 4, "dogHealth": 80.5,
//     "hasInterstitial": true }
//
// true/false are bools, whole numbers ints, other numbers floats, strings texts. The path is
// used as a plain file path: it is never run, and nothing in it is expanded.
//
// Values are there from the first read: the first Get*/HasKey/GetKeys loads the file once, with
// no notifications (the values the game starts with). Fetch() reads the file again and reports
// through the two notifications, in this order:
//   - fetch completed (wasUpdatedFromServer, settingsChanged, serverResponse), always;
//   - values updated, when the values changed.
// The response is 200 when the file was read, 404 when there is no file (no values from the
// server; the values stay as they were) and 500 when it cannot be read or is not a JSON object
// (an error naming the file; the values stay as they were). A key whose value is a list, an
// object or null is logged as an error naming the file and the key and left out; the other keys
// are used. Reading a key as another type than it holds gives the default and a warning naming
// the file and the key (ints also read as floats).
//
// Notifications run on the thread that called Fetch(), outside any lock, so call it from the
// main thread. A handler subscribed with an owner is skipped (and dropped) once the owner has
// been destroyed; a handler without one runs until Unsubscribe. All functions are thread-safe;
// handlers may read values, subscribe and unsubscribe.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace zg::engine {

class RemoteSettings {
 public:
  static constexpr int kResponseOk = 200;
  static constexpr int kResponseNoFile = 404;
  static constexpr int kResponseBadFile = 500;

  using CompletedHandler =
      std::function<void(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse)>;
  using UpdatedHandler = std::function<void()>;
  using Subscription = std::uint64_t;  // 0 is never a subscription

  // The settings file; an empty path goes back to the default. The next read loads it.
  static void SetFile(std::filesystem::path file);
  static std::filesystem::path File();

  // Reads the file now and notifies (see above).
  static void Fetch();

  static bool GetBool(std::string_view key, bool defaultValue = false);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static std::vector<std::string> GetKeys();  // sorted

  // Without an owner the handler runs until Unsubscribe. With one it runs while the owner is
  // alive; an owner that is already gone (or empty) registers nothing and gives 0.
  static Subscription OnCompleted(CompletedHandler handler);
  static Subscription OnCompleted(CompletedHandler handler, const Ref<Object>& owner);
  static Subscription OnUpdated(UpdatedHandler handler);
  static Subscription OnUpdated(UpdatedHandler handler, const Ref<Object>& owner);
  static void Unsubscribe(Subscription id);

  // Forgets the values, the file and every subscription. Tests.
  static void Reset();
};

}  // namespace zg::engine
