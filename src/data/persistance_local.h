// The common base of every data model that owns a save file in the persistent data folder: the
// file's name, the record it holds, the record to use when the file holds nothing, and reading,
// writing and background work.
//
// A file holds exactly one record as compact JSON (keys in declaration order, see
// engine::JsonRecord). Loading:
//   - a missing file, an empty file or the text "{}" give the initial record, which is written
//     at once so the file exists afterwards;
//   - any other text is parsed; keys the record lacks are ignored, missing keys give zero values;
//   - a file that cannot be read or parsed (truncated, garbage, not an object, a value of the
//     wrong type) is logged as an error naming it, renamed to "<file>.corrupt" (".corrupt.1", ...
//     when taken) so nothing is lost, and the model goes on with the initial record, written in
//     its place. If it cannot be moved aside, the model still works in memory but never writes
//     over that file during this run;
//   - a record that parses but makes no sense in the game (CheckRecord) is damage as well: kept
//     aside the same way and replaced by the record rebuilt from what is still consistent, or by
//     the initial record.
// Saving replaces the file atomically (temporary file, flushed to the disk, then rename), so a
// crash at any moment leaves the old or the new content. Waiting for the disk takes
// milliseconds, more than a frame can spare, so a save hands the finished text to one writer
// thread and returns: the writer replaces the files in the order they were saved, a newer text
// of a file still waiting replaces the older one, and every read of a save file sees the newest
// text saved, written yet or not. WorkerThreads::JoinAll() waits for the writer too. A write
// that fails is logged and the record stays in memory; the next save writes it again.
//
// Each model guards its record, its text and its file with its own lock. Operations of derived
// models take it around everything that loads, reads, changes or saves the record, and release
// it before any caller's callback runs.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/files.h"
#include "platform/base/json_read.h"
#include "platform/base/threads.h"
#include "platform/core/reflect.h"

namespace zg::_02_Scripts::GameManager::lib {

namespace persistence {

struct FileText {
  enum class Kind { Missing, Text, Unreadable };
  Kind kind = Kind::Missing;
  std::string text;
};

// The whole text of a save file, the newest one saved when it still waits for the writer;
// Unreadable when the file exists but cannot be read.
FileText ReadSaveFile(const std::filesystem::path& file);
// Logs the damaged file as an error and renames it aside. rebuilt says that the model goes on
// with the record rebuilt from what was still consistent in it rather than the initial record.
// False when it could not be moved; the caller must then not write over it.
bool KeepDamagedFile(const std::filesystem::path& file, std::string_view problem,
                     bool rebuilt = false);
// Hands the whole new text of a save file to the writer thread (see above).
void WriteSaveFile(const std::filesystem::path& file, std::string text);
// Parses text into a JSON object; false with a problem text when it is not one.
bool ParseObject(std::string_view text, engine::Json& out, std::string& problem);

}  // namespace persistence

template <class T>
class PersistanceLocal {
 public:
  virtual ~PersistanceLocal() = default;
  PersistanceLocal(const PersistanceLocal&) = delete;
  PersistanceLocal& operator=(const PersistanceLocal&) = delete;

  // The full path: the data folder joined with prefijo followed by file.
  virtual std::string GetFile() const {
    return (std::filesystem::path(path) / (prefijo + file)).string();
  }

  // Reads the record from the file into entity.
  void Load() {
    std::lock_guard guard(lock);
    LoadLocked();
  }
  // Writes entity to the file.
  void Save() {
    std::lock_guard guard(lock);
    SaveLocked();
  }
  // Writes entity to the file, then runs callback on this thread, outside the lock.
  void Save(const std::function<void()>& callback) {
    Save();
    if (callback) callback();
  }
  // Runs action on a newly started thread and returns at once.
  static void Run(std::function<void()> action) { engine::WorkerThreads::Start(std::move(action)); }

  // The JSON text last read or written.
  std::string LastText() const {
    std::lock_guard guard(lock);
    return data;
  }

 protected:
  PersistanceLocal(std::string fileName, T initial)
      : file(std::move(fileName)),
        path(engine::DataFolder::Get().string()),
        initValue(std::move(initial)) {}

  // The steps of Load and Save for callers that already hold the lock.
  void LoadLocked() {
    const std::string target = GetFile();
    const persistence::FileText read = persistence::ReadSaveFile(target);
    if (read.kind == persistence::FileText::Kind::Text) {
      data = read.text;
      if (!read.text.empty() && read.text != "{}") {
        std::string problem;
        if (Parse(read.text, problem)) {
          const Sense sense = CheckRecord(*entity, problem);
          if (sense == Sense::Usable) return;
          const bool rebuilt = sense == Sense::Rebuilt;
          Damaged(target, problem, rebuilt);
          if (rebuilt) {
            SaveLocked();
            return;
          }
        } else {
          Damaged(target, problem, false);
        }
      }
    } else if (read.kind == persistence::FileText::Kind::Unreadable) {
      Damaged(target, "it cannot be read", false);
    }
    entity = initValue;
    SaveLocked();
  }

  void SaveLocked() {
    if (!entity) {  // nothing held yet: never write a record made from nothing
      LoadLocked();
      return;
    }
    data = engine::JsonRecord::ToJson(*entity);
    const std::string target = GetFile();
    if (target == protectedFile_) return;  // a damaged file we could not move aside
    persistence::WriteSaveFile(target, data);
  }

  // What a record read from the file is worth in the game (see CheckRecord).
  enum class Sense {
    Usable,   // it makes sense: used as it is
    Rebuilt,  // it did not; CheckRecord rebuilt it in place from what is still consistent
    Initial,  // it did not, and nothing of it can be kept: the initial record replaces it
  };
  // Checks a record that parsed for sense in the game (a country that exists and is open, no
  // negative counts, ...). A record that is not Usable counts as a damaged file: it is logged with
  // problem, kept aside like a file that does not parse, and replaced by the rebuilt record or
  // the initial one, written at once. Runs under the model's lock.
  virtual Sense CheckRecord(T& /*record*/, std::string& /*problem*/) { return Sense::Usable; }

  // Loads the file when the model holds no record yet, so a change never starts from nothing.
  void EnsureLoadedLocked() {
    if (!entity) LoadLocked();
  }

  std::string file;         // the file name, set by the derived model
  std::string prefijo;      // put in front of the file name; empty unless the model sets one
  std::string path;         // the persistent data folder, taken at creation
  std::string data;         // the JSON text last read or written
  std::optional<T> entity;  // the record held in memory; empty until the first load
  T initValue;              // the record to use when the file holds nothing
  mutable std::mutex lock;

 private:
  bool Parse(const std::string& text, std::string& problem) {
    engine::Json json;
    if (!persistence::ParseObject(text, json, problem)) return false;
    T parsed{};
    engine::ReadOptions options;
    options.zeroMissing = true;
    bool read = false;
    if (std::string caught = engine::CatchReadFailure(
            [&] { read = engine::JsonCodec<T>::Read(json, parsed, options, problem); });
        !caught.empty()) {
      problem = std::move(caught);
    }
    if (!read) return false;
    entity = std::move(parsed);
    return true;
  }

  void Damaged(const std::string& target, std::string_view problem, bool rebuilt) {
    if (!persistence::KeepDamagedFile(target, problem, rebuilt)) protectedFile_ = target;
  }

  std::string protectedFile_;
};

}  // namespace zg::_02_Scripts::GameManager::lib
