#include "platform/base/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/storage.h"
#include "platform/base/threads.h"

namespace zg::engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "zoble-gixo";

struct FolderState {
  std::mutex mutex;
  // Every folder ever set, newest last. Old entries are kept so references handed out by Get()
  // never dangle.
  std::deque<fs::path> folders;
  bool ready = false;  // the newest folder was created (or creating it was tried and logged)
};

FolderState& Folders() {
  static FolderState* state = new FolderState();
  return *state;
}

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// Writes all of `data`, retrying short writes and interrupted calls. Returns 0 or an errno value.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

std::atomic<bool> gFailWritesForTests{false};

struct PendingWrite {
  std::string file;
  std::string text;
};

// The files waiting for the disk. Never destroyed: the writer may still run at exit. A file is in
// at most one of queue and failed; inFlight may be an older text of a file in the queue.
struct Writer {
  std::mutex mutex;
  std::deque<PendingWrite> queue;        // oldest first
  std::optional<PendingWrite> inFlight;  // being written now
  std::deque<PendingWrite> failed;       // written in vain, oldest first
  bool draining = false;                 // a writer thread is running
  bool untold = false;                   // a failure happened while nobody listened
  std::function<void(const fs::path&)> onFailure;
};

Writer& TheWriter() {
  static auto* writer = new Writer();
  return *writer;
}

template <class List>
auto FindFile(List& list, const std::string& name) {
  return std::find_if(list.begin(), list.end(),
                      [&name](const PendingWrite& pending) { return pending.file == name; });
}

void Drain() {
  Writer& writer = TheWriter();
  for (;;) {
    PendingWrite next;
    {
      std::lock_guard guard(writer.mutex);
      writer.inFlight.reset();
      if (writer.queue.empty()) {
        writer.draining = false;
        return;
      }
      next = writer.queue.front();
      writer.inFlight = std::move(writer.queue.front());
      writer.queue.pop_front();
    }
    if (WriteFileAtomic(next.file, next.text)) {
      // The disk takes writes (again): what could not be written before follows.
      std::lock_guard guard(writer.mutex);
      for (auto& retry : writer.failed) writer.queue.push_back(std::move(retry));
      writer.failed.clear();
      continue;
    }
    // WriteFileAtomic logged the failure and left the file as it was. The text is kept for reads
    // and the next attempt, unless a newer one is already waiting; the listener tells the game.
    std::function<void(const fs::path&)> listener;
    {
      std::lock_guard guard(writer.mutex);
      if (FindFile(writer.queue, next.file) == writer.queue.end()) {
        writer.failed.push_back(next);
      }
      listener = writer.onFailure;
      if (!listener) writer.untold = true;
    }
    if (listener) listener(next.file);
  }
}

}  // namespace

fs::path DataFolder::Default() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / kFolderName;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return fs::path(home) / ".local" / "share" / kFolderName;
  }
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return fs::path(found->pw_dir) / ".local" / "share" / kFolderName;
  }
  return fs::path(kFolderName);
}

void DataFolder::Set(const fs::path& dir) {
  FolderState& state = Folders();
  std::lock_guard lock(state.mutex);
  state.folders.push_back(dir);
  state.ready = false;
}

const fs::path& DataFolder::Get() {
  FolderState& state = Folders();
  std::lock_guard lock(state.mutex);
  if (state.folders.empty()) state.folders.push_back(Default());
  const fs::path& folder = state.folders.back();
  if (!state.ready) {
    state.ready = true;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
      Log::Errorf("Could not create the data folder '{}': {}", folder.string(), error.message());
    }
  }
  return folder;
}

fs::path DataFolder::File(std::string_view name) {
  return Get() / fs::path(name);
}

bool WriteFileAtomic(const fs::path& file, std::string_view content) {
  const auto fail = [&file](std::string_view step, int error) {
    Log::Errorf("Could not write '{}': {} ({})", file.string(), Reason(error), step);
    return false;
  };
  if (!file.has_filename()) return fail("no file name", EINVAL);
  if (gFailWritesForTests.load()) return fail("creating the temporary file", ENOSPC);

  static std::atomic<unsigned long> counter{0};
  fs::path temp = file;
  temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail("creating the temporary file", errno);
  const auto discard = [&](std::string_view step, int error) {
    ::unlink(temp.c_str());
    return fail(step, error);
  };

  struct stat old {};
  if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);  // best effort: keep the permissions of the file we replace
  }
  if (const int error = WriteAll(fd, content); error != 0) {
    ::close(fd);
    return discard("writing the temporary file", error);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return discard("syncing the temporary file", error);
  }
  if (::close(fd) != 0) return discard("closing the temporary file", errno);
  if (::rename(temp.c_str(), file.c_str()) != 0) return discard("replacing the file", errno);

  // Make the rename itself durable. The new content is already in place, so a failure here is
  // only a warning.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0 || ::fsync(dirFd) != 0) {
    Log::Warningf("Wrote '{}' but could not sync its folder: {}", file.string(), Reason(errno));
  }
  if (dirFd >= 0) ::close(dirFd);
  FlushStorage();
  return true;
}

namespace {

// The process id in a name written by WriteFileAtomic ("<name>.tmp.<pid>.<counter>"), or 0 when
// the name is not one of its temporary files.
pid_t WriterOfTemporary(const std::string& name) {
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::size_t lastDot = name.rfind('.');
  if (lastDot == std::string::npos || !digits(std::string_view(name).substr(lastDot + 1))) return 0;
  const std::size_t pidDot = name.rfind('.', lastDot - 1);
  if (pidDot == std::string::npos || pidDot < 5) return 0;
  const std::string_view pid = std::string_view(name).substr(pidDot + 1, lastDot - pidDot - 1);
  if (!digits(pid) || name.compare(pidDot - 4, 4, ".tmp") != 0) return 0;
  const unsigned long long value = std::strtoull(std::string(pid).c_str(), nullptr, 10);
  if (value == 0 || value > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max())) {
    return 0;
  }
  return static_cast<pid_t>(value);
}

bool ProcessRuns(pid_t pid) {
  return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int RemoveStaleWriteTemporaries(const fs::path& folder) {
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    const pid_t writer = WriterOfTemporary(name);
    if (writer == 0 || ProcessRuns(writer)) continue;
    std::error_code status;
    if (!fs::is_regular_file(it->symlink_status(status))) continue;
    std::error_code failed;
    if (fs::remove(it->path(), failed)) {
      Log::Infof("Removed '{}', left by a save that was interrupted", it->path().string());
      ++removed;
    } else if (failed) {
      Log::Warningf("Could not remove '{}', left by a save that was interrupted: {}",
                    it->path().string(), failed.message());
    }
  }
  return removed;
}

void WriteFileInBackground(const fs::path& file, std::string text) {
  Writer& writer = TheWriter();
  bool start = false;
  {
    std::lock_guard guard(writer.mutex);
    const std::string name = file.string();
    // This text replaces one that could not be written.
    if (auto superseded = FindFile(writer.failed, name); superseded != writer.failed.end()) {
      writer.failed.erase(superseded);
    }
    if (auto waiting = FindFile(writer.queue, name); waiting != writer.queue.end()) {
      waiting->text = std::move(text);
    } else {
      writer.queue.push_back({name, std::move(text)});
    }
    if (!writer.draining) {
      writer.draining = true;
      start = true;
    }
  }
  if (start) WorkerThreads::Start(Drain);
}

std::optional<std::string> PendingWriteText(const fs::path& file) {
  Writer& writer = TheWriter();
  const std::string name = file.string();
  std::lock_guard guard(writer.mutex);
  if (auto waiting = FindFile(writer.queue, name); waiting != writer.queue.end()) {
    return waiting->text;
  }
  if (writer.inFlight && writer.inFlight->file == name) return writer.inFlight->text;
  if (auto failed = FindFile(writer.failed, name); failed != writer.failed.end()) {
    return failed->text;
  }
  return std::nullopt;
}

void SetWriteFailureListener(std::function<void(const fs::path&)> listener) {
  Writer& writer = TheWriter();
  std::optional<fs::path> earlier;
  std::function<void(const fs::path&)> tell;
  {
    std::lock_guard guard(writer.mutex);
    if (listener && writer.untold) {
      writer.untold = false;
      if (!writer.failed.empty()) {
        earlier = writer.failed.back().file;
        tell = listener;
      }
    }
    writer.onFailure = std::move(listener);
  }
  if (earlier) tell(*earlier);
}

void SetWriteFailureForTests(bool fail) {
  gFailWritesForTests.store(fail);
}

void ForgetWriteFailuresForTests() {
  Writer& writer = TheWriter();
  std::lock_guard guard(writer.mutex);
  writer.failed.clear();
  writer.untold = false;
}

std::optional<fs::path> KeepAside(const fs::path& file, std::string* reason) {
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path target = file;
    target += attempt == 0 ? ".corrupt" : ".corrupt." + std::to_string(attempt);
    // symlink_status, so a dangling link counts as a name already taken.
    if (fs::exists(fs::symlink_status(target, error))) continue;
    fs::rename(file, target, error);
    if (error) break;
    FlushStorage();
    return target;
  }
  if (reason != nullptr) *reason = error ? error.message() : "too many .corrupt files";
  return std::nullopt;
}

std::optional<std::string> ReadRegularFile(const fs::path& file, std::size_t maxBytes,
                                           std::string& problem) {
  problem.clear();
  const auto fail = [&problem](std::string reason) {
    problem = std::move(reason);
    return std::nullopt;
  };
  // O_NONBLOCK so that a FIFO in the file's place cannot hang the game; it is refused below.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return fail(Reason(errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(Reason(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail(S_ISDIR(info.st_mode) ? "it is a directory" : "not a regular file");
  }
  const auto tooLarge = [&] {
    ::close(fd);
    return fail("larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return fail(Reason(error));
    }
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > maxBytes) return tooLarge();  // it grew while being read
  }
  ::close(fd);
  return text;
}

std::optional<std::string> ReadFileText(const fs::path& file, std::size_t maxBytes) {
  std::string problem;
  std::optional<std::string> text = ReadRegularFile(file, maxBytes, problem);
  if (!text && !problem.empty()) {
    Log::Warningf("Could not read '{}': {}", file.string(), problem);
  }
  return text;
}

}  // namespace zg::engine
