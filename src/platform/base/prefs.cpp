#include "platform/base/prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/bits.h"
#include "platform/base/charconv.h"
#include "platform/base/files.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"

namespace zg::engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

using Value = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Value value;
  bool fromFile = false;  // as read from the file, not set since
};

struct PrefsState {
  std::mutex mutex;
  bool loaded = false;
  // Set when the file on disk could be neither read nor moved aside: we then keep working in
  // memory and never overwrite it.
  bool readOnly = false;
  // The file as it was loaded has been kept aside (".corrupt"): later rewrites lose nothing.
  bool keptAside = false;
  fs::path file;
  std::vector<Entry> entries;  // in the order the keys were first written
};

PrefsState& State() {
  static PrefsState* state = new PrefsState();
  return *state;
}

Entry* Find(PrefsState& state, std::string_view key) {
  const auto it = std::find_if(state.entries.begin(), state.entries.end(),
                               [key](const Entry& entry) { return entry.key == key; });
  return it == state.entries.end() ? nullptr : &*it;
}

// The float as the shortest decimal that reads back to the same float, so 0.1f is written as 0.1
// rather than 0.10000000149011612.
double ShortestDouble(float value) {
  const std::string text = fmt::format("{}", value);
  double result = static_cast<double>(value);
  engine::FromChars(text.data(), text.data() + text.size(), result);
  return result;
}

std::string Serialize(const PrefsState& state) {
  Json object = Json::object();
  // The keys are unique, so they are appended as they are: the ordered object's own insertion
  // searches all earlier keys each time.
  auto& members = object.get_ref<Json::object_t&>();
  members.reserve(state.entries.size());
  for (const Entry& entry : state.entries) {
    if (const int* i = std::get_if<int>(&entry.value)) {
      members.emplace_back(entry.key, *i);
    } else if (const float* f = std::get_if<float>(&entry.value)) {
      members.emplace_back(entry.key, ShortestDouble(*f));
    } else {
      members.emplace_back(entry.key, std::get<std::string>(entry.value));
    }
  }
  // Bytes that are not UTF-8 are written as U+FFFD instead of failing the whole save.
  return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Hands the new content to the background writer (files.h): the disk is never waited for here,
// and a later load sees the text even before it is on the disk.
void Persist(PrefsState& state) {
  if (state.readOnly) return;  // the reason was logged when loading
  WriteFileInBackground(state.file, Serialize(state));
}

// Renames a bad preferences file out of the way so that our next write does not destroy it.
bool MoveAside(const fs::path& file, fs::path& movedTo) {
  std::string reason;
  if (auto target = KeepAside(file, &reason)) {
    movedTo = *target;
    return true;
  }
  Log::Errorf("Could not move the preferences file '{}' aside ({}); changes will not be saved",
              file.string(), reason);
  return false;
}

void Discard(PrefsState& state, std::string_view problem) {
  fs::path movedTo;
  if (MoveAside(state.file, movedTo)) {
    Log::Errorf("Preferences file '{}' is unusable: {}; moved it to '{}' and starting empty",
                state.file.string(), problem, movedTo.string());
  } else {
    Log::Errorf("Preferences file '{}' is unusable: {}; starting empty", state.file.string(),
                problem);
    state.readOnly = true;
  }
}

// Adds one stored value; false when it was skipped (logged with the key).
bool AddLoaded(PrefsState& state, const std::string& key, const Json& value) {
  const auto skip = [&](std::string_view why) {
    Log::Warningf("Preferences file '{}': key '{}' {}; skipped", state.file.string(), key, why);
    return false;
  };
  switch (value.type()) {
    case Json::value_t::number_integer: {
      const auto number = value.get<std::int64_t>();
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return skip("is outside the int range");
      }
      state.entries.push_back({key, static_cast<int>(number), true});
      return true;
    }
    case Json::value_t::number_unsigned: {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return skip("is outside the int range");
      }
      state.entries.push_back({key, static_cast<int>(number), true});
      return true;
    }
    case Json::value_t::number_float: {
      const double number = value.get<double>();
      if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return skip("is outside the float range");
      }
      state.entries.push_back({key, static_cast<float>(number), true});
      return true;
    }
    case Json::value_t::string:
      state.entries.push_back({key, value.get<std::string>(), true});
      return true;
    default:
      return skip(std::string("has an unsupported type (") + value.type_name() + ")");
  }
}

// The file holds values the store cannot use (skipped above). The next write would drop them, so
// the file's bytes are kept aside first, as for a file that cannot be parsed, and the values the
// store could read are written in its place at once.
void KeepAsideBeforeRewrite(PrefsState& state, int skipped) {
  fs::path movedTo;
  if (MoveAside(state.file, movedTo)) {
    state.keptAside = true;
    Log::Errorf(
        "Preferences file '{}' holds {} value(s) it cannot use; moved it to '{}' and kept the "
        "other values",
        state.file.string(), skipped, movedTo.string());
    Persist(state);
  } else {
    state.readOnly = true;  // MoveAside said why; the file is not written over in this run
  }
}

const char* TypeName(const Value& value) {
  if (std::holds_alternative<int>(value)) return "an int";
  if (std::holds_alternative<float>(value)) return "a float";
  return "a string";
}

// The game sets a value of another type over one read from the file (say a string where it
// keeps an int): the file's value is of the wrong type and is about to be written over, so the
// file is kept aside first, once per load.
void KeepAsideBeforeTypeChange(PrefsState& state, const Entry& entry, const Value& replacement) {
  if (state.keptAside || state.readOnly) return;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(state.file, error))) return;  // nothing on the disk to keep
  fs::path movedTo;
  if (!MoveAside(state.file, movedTo)) {
    state.readOnly = true;  // MoveAside said why; the file is not written over in this run
    return;
  }
  state.keptAside = true;
  Log::Errorf(
      "Preferences file '{}': key '{}' holds {} where the game keeps {}; moved the file to '{}' "
      "before writing over it",
      state.file.string(), entry.key, TypeName(entry.value), TypeName(replacement),
      movedTo.string());
}

void LoadLocked(PrefsState& state, const fs::path& file) {
  state.loaded = true;
  state.readOnly = false;
  state.keptAside = false;
  state.file = file;
  state.entries.clear();

  std::optional<std::string> text = PendingWriteText(file);
  if (!text) text = ReadFileText(file, kMaxSaveFileBytes);
  if (!text) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(file, error))) Discard(state, "it cannot be read");
    return;  // no file yet: an empty store
  }
  JsonParseFailure failure;
  std::optional<Json> parsed = ParseJson(*text, &failure);
  if (!parsed) return Discard(state, failure.what);
  const Json& document = *parsed;
  if (!document.is_object()) {
    return Discard(state,
                   std::string("the top level is ") + document.type_name() + ", not an object");
  }
  int skipped = 0;
  for (const auto& [key, value] : document.items()) {
    if (!AddLoaded(state, key, value)) ++skipped;
  }
  if (skipped > 0) KeepAsideBeforeRewrite(state, skipped);
}

PrefsState& Loaded(const std::unique_lock<std::mutex>& /*held*/) {
  PrefsState& state = State();
  if (!state.loaded) LoadLocked(state, DataFolder::File("prefs.json"));
  return state;
}

template <typename T>
void Set(std::string_view key, T value) {
  std::unique_lock lock(State().mutex);
  PrefsState& state = Loaded(lock);
  if (Entry* entry = Find(state, key)) {
    if (const T* old = std::get_if<T>(&entry->value)) {
      if constexpr (std::is_same_v<T, float>) {
        // Bitwise, so that 0.0 and -0.0 count as different values.
        if (BitCast<std::uint32_t>(*old) == BitCast<std::uint32_t>(value)) return;
      } else {
        if (*old == value) return;
      }
    } else if (entry->fromFile) {
      KeepAsideBeforeTypeChange(state, *entry, Value(value));
    }
    entry->value = std::move(value);
    entry->fromFile = false;
  } else {
    state.entries.push_back({std::string(key), std::move(value)});
  }
  Persist(state);
}

}  // namespace

void PlayerPrefs::Load(const fs::path& file) {
  std::lock_guard lock(State().mutex);
  LoadLocked(State(), file);
}

void PlayerPrefs::LoadDefault() {
  Load(DataFolder::File("prefs.json"));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  std::unique_lock lock(State().mutex);
  const Entry* entry = Find(Loaded(lock), key);
  if (entry == nullptr) return defaultValue;
  const int* value = std::get_if<int>(&entry->value);
  return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Set<int>(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  std::unique_lock lock(State().mutex);
  const Entry* entry = Find(Loaded(lock), key);
  if (entry == nullptr) return defaultValue;
  if (const float* value = std::get_if<float>(&entry->value)) return *value;
  if (const int* value = std::get_if<int>(&entry->value)) return static_cast<float>(*value);
  return defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warningf("Preference '{}' not set: {} cannot be stored", key, value);
    return;
  }
  Set<float>(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::unique_lock lock(State().mutex);
  const Entry* entry = Find(Loaded(lock), key);
  if (entry != nullptr) {
    if (const std::string* value = std::get_if<std::string>(&entry->value)) return *value;
  }
  return std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Set<std::string>(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::unique_lock lock(State().mutex);
  return Find(Loaded(lock), key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  std::unique_lock lock(State().mutex);
  PrefsState& state = Loaded(lock);
  const auto it = std::find_if(state.entries.begin(), state.entries.end(),
                               [key](const Entry& entry) { return entry.key == key; });
  if (it == state.entries.end()) return;
  state.entries.erase(it);
  Persist(state);
}

void PlayerPrefs::DeleteAll() {
  std::unique_lock lock(State().mutex);
  PrefsState& state = Loaded(lock);
  if (state.entries.empty()) return;
  state.entries.clear();
  Persist(state);
}

void PlayerPrefs::Save() {
  std::unique_lock lock(State().mutex);
  Persist(Loaded(lock));
}

fs::path PlayerPrefs::FilePath() {
  std::unique_lock lock(State().mutex);
  return Loaded(lock).file;
}

}  // namespace zg::engine
