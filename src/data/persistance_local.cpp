#include "data/persistance_local.h"

#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/base/files.h"
#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/base/threads.h"

namespace zg::_02_Scripts::GameManager::lib::persistence {

namespace fs = std::filesystem;

namespace {

struct PendingWrite {
  std::string file;
  std::string text;
};

// The save files waiting for the disk. Never destroyed: the writer may still run at exit.
struct Writer {
  std::mutex mutex;
  std::deque<PendingWrite> queue;        // oldest first; at most one entry per file
  std::optional<PendingWrite> inFlight;  // being written now
  bool draining = false;                 // a writer thread is running
};

Writer& TheWriter() {
  static auto* writer = new Writer();
  return *writer;
}

void Drain() {
  Writer& writer = TheWriter();
  for (;;) {
    PendingWrite next;
    {
      std::lock_guard guard(writer.mutex);
      if (writer.queue.empty()) {
        writer.inFlight.reset();
        writer.draining = false;
        return;
      }
      next = writer.queue.front();
      writer.inFlight = std::move(writer.queue.front());
      writer.queue.pop_front();
    }
    engine::WriteFileAtomic(next.file, next.text);  // logs a failure itself
  }
}

// The newest text saved for file that may not be on the disk yet.
std::optional<std::string> PendingText(const std::string& file) {
  Writer& writer = TheWriter();
  std::lock_guard guard(writer.mutex);
  for (const auto& pending : writer.queue) {
    if (pending.file == file) return pending.text;
  }
  if (writer.inFlight && writer.inFlight->file == file) return writer.inFlight->text;
  return std::nullopt;
}

}  // namespace

void WriteSaveFile(const fs::path& file, std::string text) {
  Writer& writer = TheWriter();
  bool start = false;
  {
    std::lock_guard guard(writer.mutex);
    const std::string name = file.string();
    PendingWrite* queued = nullptr;
    for (auto& pending : writer.queue) {
      if (pending.file == name) {
        queued = &pending;
        break;
      }
    }
    if (queued != nullptr) {
      queued->text = std::move(text);
    } else {
      writer.queue.push_back({name, std::move(text)});
    }
    if (!writer.draining) {
      writer.draining = true;
      start = true;
    }
  }
  if (start) engine::WorkerThreads::Start(Drain);
}

FileText ReadSaveFile(const fs::path& file) {
  if (std::optional<std::string> pending = PendingText(file.string())) {
    return {FileText::Kind::Text, std::move(*pending)};
  }
  std::error_code error;
  // symlink_status, so a link that points nowhere counts as a file in the way, not as missing.
  if (!fs::exists(fs::symlink_status(file, error))) return {};
  std::optional<std::string> text = engine::ReadFileText(file, engine::kMaxSaveFileBytes);
  if (!text) return {FileText::Kind::Unreadable, {}};
  return {FileText::Kind::Text, std::move(*text)};
}

bool KeepDamagedFile(const fs::path& file, std::string_view problem) {
  std::string reason;
  if (auto target = engine::KeepAside(file, &reason)) {
    engine::Log::Errorf(
        "Save file '{}' cannot be used: {}; kept it as '{}' and starting from its initial record",
        file.string(), problem, target->string());
    return true;
  }
  engine::Log::Errorf(
      "Save file '{}' cannot be used: {}; it could not be kept aside ({}), so it is left as it is "
      "and changes are not saved to it in this run",
      file.string(), problem, reason);
  return false;
}

bool ParseObject(std::string_view text, engine::Json& out, std::string& problem) {
  engine::JsonParseFailure failure;
  std::optional<engine::Json> parsed = engine::ParseJson(text, &failure);
  if (!parsed) {
    problem = failure.Where(text);
    return false;
  }
  out = std::move(*parsed);
  if (!out.is_object()) {
    problem = "expected a JSON object";
    return false;
  }
  return true;
}

}  // namespace zg::_02_Scripts::GameManager::lib::persistence
