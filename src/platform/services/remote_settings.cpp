#include "platform/services/remote_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/base/files.h"
#include "platform/base/log.h"

namespace zg::engine {

namespace {

namespace fs = std::filesystem;

// Remote settings files are a handful of short values; anything this big is not one.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

using Value = std::variant<bool, std::int64_t, double, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct Subscriber {
  RemoteSettings::Subscription id = 0;
  RemoteSettings::CompletedHandler completed;  // one of the two is set
  RemoteSettings::UpdatedHandler updated;
  bool owned = false;
  std::shared_ptr<ObjectControl> owner;  // when owned
};

struct State {
  std::mutex mutex;
  fs::path file;  // empty: the default
  bool loaded = false;
  Values values;
  fs::path loadedFrom;                                  // for messages about the values
  std::set<std::string, std::less<>> warnedMismatches;  // "key/type", once per load
  std::vector<Subscriber> subscribers;
  RemoteSettings::Subscription nextId = 1;
};

State& Get() {
  static State* state = new State();  // also usable during shutdown
  return *state;
}

fs::path FileOf(const State& state) {
  return state.file.empty() ? DataFolder::File("remote_settings.json") : state.file;
}

const char* KindName(const Value& value) {
  switch (value.index()) {
    case 0:
      return "true/false";
    case 1:
      return "a whole number";
    case 2:
      return "a number";
    default:
      return "a text";
  }
}

const char* JsonKindName(const nlohmann::json& value) {
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

struct ReadResult {
  int response = RemoteSettings::kResponseOk;
  Values values;
};

// Reads and checks the file. Logs what is wrong with it, naming the file (and the key).
ReadResult ReadFile(const fs::path& file) {
  ReadResult result;
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) {
    result.response = RemoteSettings::kResponseNoFile;
    return result;
  }
  const auto bad = [&](const std::string& problem) {
    Log::Errorf("Remote settings file '{}' {}; keeping the current values", file.string(), problem);
    result.response = RemoteSettings::kResponseBadFile;
    return result;
  };
  if (fs::is_regular_file(status)) {
    const std::uintmax_t size = fs::file_size(file, error);
    if (!error && size > kMaxFileBytes) {
      return bad("is too large (" + std::to_string(size) + " bytes, at most " +
                 std::to_string(kMaxFileBytes) + ")");
    }
  }
  const std::optional<std::string> text = ReadFileText(file, kMaxFileBytes);
  if (!text) return bad("cannot be read");
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded()) return bad("is not valid JSON");
  if (!root.is_object()) return bad("does not hold a JSON object of settings");
  for (auto it = root.begin(); it != root.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (v.is_boolean()) {
      result.values[it.key()] = v.get<bool>();
    } else if (v.is_number_integer() && !v.is_number_unsigned()) {
      result.values[it.key()] = v.get<std::int64_t>();
    } else if (v.is_number_unsigned()) {
      const std::uint64_t u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        result.values[it.key()] = static_cast<std::int64_t>(u);
      } else {
        result.values[it.key()] = static_cast<double>(u);
      }
    } else if (v.is_number()) {
      result.values[it.key()] = v.get<double>();
    } else if (v.is_string()) {
      result.values[it.key()] = v.get<std::string>();
    } else {
      Log::Errorf(
          "Remote settings file '{}': key '{}' holds {}; only true/false, numbers and texts are "
          "read, so it is left out",
          file.string(), it.key(), JsonKindName(v));
    }
  }
  return result;
}

// Loads the file if nothing was loaded yet. Call with the lock held; the file is read under it,
// which only the first reader of the run ever waits for.
void EnsureLoaded(State& state) {
  if (state.loaded) return;
  state.loaded = true;
  state.loadedFrom = FileOf(state);
  ReadResult result = ReadFile(state.loadedFrom);
  if (result.response == RemoteSettings::kResponseOk) state.values = std::move(result.values);
  state.warnedMismatches.clear();
}

// The value for key if it has one of the wanted kinds; a mismatch is warned about once.
template <class... Kinds>
const Value* Find(State& state, std::string_view key, const char* wanted) {
  EnsureLoaded(state);
  auto it = state.values.find(key);
  if (it == state.values.end()) return nullptr;
  if ((std::holds_alternative<Kinds>(it->second) || ...)) return &it->second;
  std::string mark = std::string(key) + "/" + wanted;
  if (state.warnedMismatches.insert(std::move(mark)).second) {
    Log::Warningf("Remote settings file '{}': key '{}' holds {}, not {}; using the default",
                  state.loadedFrom.string(), key, KindName(it->second), wanted);
  }
  return nullptr;
}

RemoteSettings::Subscription Add(Subscriber subscriber) {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  subscriber.id = state.nextId++;
  const RemoteSettings::Subscription id = subscriber.id;
  state.subscribers.push_back(std::move(subscriber));
  return id;
}

std::shared_ptr<ObjectControl> ControlOf(const Ref<Object>& owner) {
  Object* object = owner.get();
  return object != nullptr ? object->control() : nullptr;
}

}  // namespace

void RemoteSettings::SetFile(fs::path file) {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  state.file = std::move(file);
  state.loaded = false;
  state.values.clear();
}

fs::path RemoteSettings::File() {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  return FileOf(state);
}

void RemoteSettings::Fetch() {
  State& state = Get();
  fs::path file;
  {
    std::lock_guard lock(state.mutex);
    file = FileOf(state);
  }
  ReadResult result = ReadFile(file);
  bool changed = false;
  std::vector<Subscriber> subscribers;
  {
    std::lock_guard lock(state.mutex);
    // Nothing loaded means no values (SetFile and Reset clear them).
    if (!state.loaded) state.values.clear();
    if (result.response == kResponseOk) {
      changed = result.values != state.values;
      state.values = std::move(result.values);
      state.warnedMismatches.clear();
    }
    state.loaded = true;
    state.loadedFrom = file;
    // Owners that are gone are dropped now; the rest run from a copy, so handlers may
    // subscribe and unsubscribe.
    std::erase_if(state.subscribers, [](const Subscriber& s) {
      return s.owned && (!s.owner || s.owner->object == nullptr);
    });
    subscribers = state.subscribers;
  }
  const bool fromServer = result.response == kResponseOk;
  const auto stillWanted = [&state](const Subscriber& s) {
    if (s.owned && s.owner->object == nullptr) return false;
    std::lock_guard lock(state.mutex);
    return std::any_of(state.subscribers.begin(), state.subscribers.end(),
                       [&s](const Subscriber& current) { return current.id == s.id; });
  };
  for (const Subscriber& s : subscribers) {
    if (s.completed && stillWanted(s)) s.completed(fromServer, changed, result.response);
  }
  if (!changed) return;
  for (const Subscriber& s : subscribers) {
    if (s.updated && stillWanted(s)) s.updated();
  }
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  const Value* v = Find<bool>(state, key, "true/false");
  return v != nullptr ? std::get<bool>(*v) : defaultValue;
}

float RemoteSettings::GetFloat(std::string_view key, float defaultValue) {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  const Value* v = Find<double, std::int64_t>(state, key, "a number");
  if (v == nullptr) return defaultValue;
  const double d = std::holds_alternative<double>(*v)
                       ? std::get<double>(*v)
                       : static_cast<double>(std::get<std::int64_t>(*v));
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    Log::Warningf("Remote settings file '{}': key '{}' is too large for a float; using the default",
                  state.loadedFrom.string(), key);
    return defaultValue;
  }
  return static_cast<float>(d);
}

int RemoteSettings::GetInt(std::string_view key, int defaultValue) {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  const Value* v = Find<std::int64_t>(state, key, "a whole number");
  if (v == nullptr) return defaultValue;
  const std::int64_t i = std::get<std::int64_t>(*v);
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
    Log::Warningf("Remote settings file '{}': key '{}' is outside the int range; using the default",
                  state.loadedFrom.string(), key);
    return defaultValue;
  }
  return static_cast<int>(i);
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view defaultValue) {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  const Value* v = Find<std::string>(state, key, "a text");
  return v != nullptr ? std::get<std::string>(*v) : std::string(defaultValue);
}

bool RemoteSettings::HasKey(std::string_view key) {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  EnsureLoaded(state);
  return state.values.find(key) != state.values.end();
}

std::vector<std::string> RemoteSettings::GetKeys() {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  EnsureLoaded(state);
  std::vector<std::string> keys;
  keys.reserve(state.values.size());
  for (const auto& [key, value] : state.values) keys.push_back(key);
  return keys;
}

RemoteSettings::Subscription RemoteSettings::OnCompleted(CompletedHandler handler) {
  if (!handler) return 0;
  Subscriber s;
  s.completed = std::move(handler);
  return Add(std::move(s));
}

RemoteSettings::Subscription RemoteSettings::OnCompleted(CompletedHandler handler,
                                                         const Ref<Object>& owner) {
  std::shared_ptr<ObjectControl> control = ControlOf(owner);
  if (!handler || !control) return 0;
  Subscriber s;
  s.completed = std::move(handler);
  s.owned = true;
  s.owner = std::move(control);
  return Add(std::move(s));
}

RemoteSettings::Subscription RemoteSettings::OnUpdated(UpdatedHandler handler) {
  if (!handler) return 0;
  Subscriber s;
  s.updated = std::move(handler);
  return Add(std::move(s));
}

RemoteSettings::Subscription RemoteSettings::OnUpdated(UpdatedHandler handler,
                                                       const Ref<Object>& owner) {
  std::shared_ptr<ObjectControl> control = ControlOf(owner);
  if (!handler || !control) return 0;
  Subscriber s;
  s.updated = std::move(handler);
  s.owned = true;
  s.owner = std::move(control);
  return Add(std::move(s));
}

void RemoteSettings::Unsubscribe(Subscription id) {
  if (id == 0) return;
  State& state = Get();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.subscribers, [id](const Subscriber& s) { return s.id == id; });
}

void RemoteSettings::Reset() {
  State& state = Get();
  std::lock_guard lock(state.mutex);
  state.file.clear();
  state.loaded = false;
  state.values.clear();
  state.loadedFrom.clear();
  state.warnedMismatches.clear();
  state.subscribers.clear();
}

}  // namespace zg::engine
