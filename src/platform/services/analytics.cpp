#include "platform/services/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/base/charconv.h"
#include "platform/base/culture.h"
#include "platform/base/log.h"

namespace zg::engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

struct AnalyticsState {
  std::mutex mutex;
  int fd = -1;
  fs::path file;
  bool warnedDropped = false;
  bool writeFailing = false;
};

AnalyticsState& State() {
  static AnalyticsState* state = new AnalyticsState();
  return *state;
}

void CloseLocked(AnalyticsState& state) {
  if (state.fd >= 0) ::close(state.fd);
  state.fd = -1;
}

std::string Text(std::string_view text) {
  return std::string(text);
}

// A price such as 0.99f is written as 0.99, not 0.9900000095367432.
double ShortestDouble(float value) {
  const std::string text = fmt::format("{}", value);
  double result = static_cast<double>(value);
  engine::FromChars(text.data(), text.data() + text.size(), result);
  return result;
}

// `base` followed by the keys of `extra` that it does not already have.
Json Merge(Json base, const Json& extra, std::string_view event) {
  if (extra.is_null()) return base;
  if (!extra.is_object()) {
    Log::Warningf("Analytics event '{}': extra data is {}, not an object; ignored", event,
                  extra.type_name());
    return base;
  }
  for (const auto& [key, value] : extra.items()) {
    if (base.contains(key)) {
      Log::Warningf("Analytics event '{}': data key '{}' repeats a standard field; dropped", event,
                    key);
      continue;
    }
    base[key] = value;
  }
  return base;
}

void Emit(std::string_view name, Json data) {
  // The game's clock: simulated in headless runs, so their events carry repeatable times.
  const double now = std::chrono::duration<double>(Clock::Now().time_since_epoch()).count();
  Json event = Json::object();
  event["event"] = Text(name);
  event["time"] = now;
  event["data"] = std::move(data);
  // No indent: one line. Bytes that are not UTF-8 become U+FFFD instead of losing the event.
  const std::string line = event.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";

  AnalyticsState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.fd < 0) {
    if (!state.warnedDropped) {
      state.warnedDropped = true;
      Log::Warningf("Analytics is not initialised; dropping event '{}' and any that follow", name);
    }
    return;
  }
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t written = ::write(state.fd, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (!state.writeFailing) {
        Log::Errorf("Could not write analytics event '{}' to '{}': {}", name, state.file.string(),
                    std::generic_category().message(errno));
      }
      state.writeFailing = true;
      return;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  state.writeFailing = false;
}

const char* StatusName(Analytics::ProgressionStatus status) {
  switch (status) {
    case Analytics::ProgressionStatus::Start:
      return "start";
    case Analytics::ProgressionStatus::Complete:
      return "complete";
    case Analytics::ProgressionStatus::Fail:
      return "fail";
  }
  return "start";
}

const char* AdEventName(Analytics::AdEvent kind) {
  switch (kind) {
    case Analytics::AdEvent::Offer:
      return "ad_offer";
    case Analytics::AdEvent::Start:
      return "ad_start";
    case Analytics::AdEvent::Complete:
      return "ad_complete";
    case Analytics::AdEvent::Skip:
      return "ad_skip";
  }
  return "ad_offer";
}

Json LevelData(std::string_view levelName, int levelIndex) {
  Json data = Json::object();
  data["level_name"] = Text(levelName);
  data["level_index"] = levelIndex;
  return data;
}

}  // namespace

void Analytics::Initialize(const fs::path& file) {
  AnalyticsState& state = State();
  std::lock_guard lock(state.mutex);
  CloseLocked(state);
  state.file = file;
  state.warnedDropped = false;
  state.writeFailing = false;
  // O_NONBLOCK so that a FIFO in the file's place cannot hang the start; only a regular file is
  // kept, and appends to it then block as usual.
  state.fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
  std::string problem;
  struct stat info {};
  const auto notRegular = [&info] {
    return S_ISDIR(info.st_mode) ? "it is a directory" : "not a regular file";
  };
  if (state.fd < 0) {
    // A FIFO without a reader fails with "no such device", a folder with "is a directory".
    const int error = errno;
    const bool other = ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    problem = other ? notRegular() : std::generic_category().message(error);
  } else if (::fstat(state.fd, &info) != 0) {
    problem = std::generic_category().message(errno);
  } else if (!S_ISREG(info.st_mode)) {
    problem = notRegular();
  } else if (const int flags = ::fcntl(state.fd, F_GETFL); flags >= 0) {
    ::fcntl(state.fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  if (!problem.empty()) {
    CloseLocked(state);
    Log::Errorf("Could not open the analytics file '{}': {}; events will be dropped", file.string(),
                problem);
    state.warnedDropped = true;  // the error above already says so
    return;
  }
  Log::Infof("Analytics initialised: '{}'", file.string());
}

bool Analytics::IsInitialized() {
  AnalyticsState& state = State();
  std::lock_guard lock(state.mutex);
  return state.fd >= 0;
}

void Analytics::Shutdown() {
  AnalyticsState& state = State();
  std::lock_guard lock(state.mutex);
  CloseLocked(state);
  state.warnedDropped = false;
}

void Analytics::CustomEvent(std::string_view name, const Json& data) {
  if (data.is_null()) return Emit(name, Json::object());
  if (data.is_object()) return Emit(name, data);
  Log::Warningf("Analytics event '{}': data is {}, not an object; kept under \"value\"", name,
                data.type_name());
  Json wrapped = Json::object();
  wrapped["value"] = data;
  Emit(name, std::move(wrapped));
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view p1, std::string_view p2,
                                 std::string_view p3, std::optional<int> score) {
  Json data = Json::object();
  data["status"] = StatusName(status);
  data["progression01"] = Text(p1);
  data["progression02"] = Text(p2);
  data["progression03"] = Text(p3);
  if (score) data["score"] = *score;
  Emit("progression", std::move(data));
}

void Analytics::LevelComplete(std::string_view levelName, int levelIndex, const Json& data) {
  Emit("level_complete", Merge(LevelData(levelName, levelIndex), data, "level_complete"));
}

void Analytics::LevelFail(std::string_view levelName, int levelIndex, const Json& data) {
  Emit("level_fail", Merge(LevelData(levelName, levelIndex), data, "level_fail"));
}

void Analytics::StoreOpened(int storeType, const Json& data) {
  Json base = Json::object();
  base["store_type"] = storeType;
  Emit("store_opened", Merge(std::move(base), data, "store_opened"));
}

void Analytics::StoreItemClick(int storeType, std::string_view itemId, std::string_view itemName) {
  Json data = Json::object();
  data["store_type"] = storeType;
  data["item_id"] = Text(itemId);
  data["item_name"] = Text(itemName);
  Emit("store_item_click", std::move(data));
}

void Analytics::IapTransaction(std::string_view context, float price, std::string_view itemId,
                               std::string_view itemName, std::string_view transactionId) {
  Json data = Json::object();
  data["context"] = Text(context);
  data["price"] = ShortestDouble(price);
  data["item_id"] = Text(itemId);
  data["item_name"] = Text(itemName);
  data["transaction_id"] = Text(transactionId);
  Emit("iap_transaction", std::move(data));
}

void Analytics::Ad(AdEvent kind, bool rewarded, std::string_view placementId) {
  Json data = Json::object();
  data["rewarded"] = rewarded;
  data["placement_id"] = Text(placementId);
  Emit(AdEventName(kind), std::move(data));
}

}  // namespace zg::engine
