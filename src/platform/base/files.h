// Where the game keeps its files (preferences, saves, analytics, logs) and how it writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zg::engine {

class DataFolder {
 public:
  // $XDG_DATA_HOME/zoble-gixo when XDG_DATA_HOME is an absolute path, else
  // $HOME/.local/share/zoble-gixo (the home folder from the user database if HOME is unset), and as
  // a last resort "zoble-gixo" in the working directory.
  static std::filesystem::path Default();
  // Overrides the folder (command line, tests). It is created on the next Get().
  static void Set(const std::filesystem::path& dir);
  // The folder in use, created (with parents) on first use. If it cannot be created an error is
  // logged once and the path is still returned; writes into it then fail and log on their own.
  // The reference stays valid for the whole run, also after a later Set().
  static const std::filesystem::path& Get();
  // Get() / name, for a plain file name such as "prefs.json".
  static std::filesystem::path File(std::string_view name);
};

// Replaces `file` atomically: the content goes to a temporary file in the same folder
// ("<name>.tmp.<pid>.<counter>", unique per write), which is flushed and fsynced, renamed over the
// target, and then the folder is fsynced. A crash at any moment leaves either the old or the new
// content, never a torn or empty file. An existing target keeps its permission bits.
// On failure returns false and logs an error naming the path and the reason; the old file is left
// as it was and no temporary file stays behind. The folder is not created.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view content);

// Removes the temporary files that atomic writes left in `folder` when the game was killed
// between creating and renaming them: regular files named exactly "<name>.tmp.<pid>.<counter>"
// whose process no longer runs (a live process, this one too, may still be writing its own).
// Nothing else is touched, and the folder is not searched below its top level. Each file removed
// is logged as info; one that cannot be removed as a warning. Returns how many were removed.
int RemoveStaleWriteTemporaries(const std::filesystem::path& folder);

// The most each kind of reader takes in; a larger file is damage, refused without reading it all.
// Save records and the preferences file:
inline constexpr std::size_t kMaxSaveFileBytes = std::size_t{256} * 1024;
// Content files (scenes, templates, clips, mixers, sprite sheets, controllers, country records,
// bindings); the largest shipped one is well under a tenth of this:
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{4} * 1024 * 1024;
// Input scripts:
inline constexpr std::size_t kMaxScriptFileBytes = std::size_t{4} * 1024 * 1024;

// The background writer. Waiting for the disk takes milliseconds, more than a frame can spare,
// so the game's files (saves, preferences) are handed to one writer thread that replaces them
// with WriteFileAtomic, one after the other:
//   - files are written in the order they were handed over; a newer text of a file still
//     waiting replaces the older one in its place in the queue, so an older text is never
//     written after a newer one;
//   - PendingWriteText gives the newest text handed over for a file that is not on the disk yet
//     (waiting, being written, or written in vain), so a reader that looks there first always
//     sees the newest content;
//   - the writer runs as a worker thread: WorkerThreads::JoinAll() waits for the disk as well.
// A write that fails (a read-only folder, a full disk, no permission) is logged by
// WriteFileAtomic and leaves the file on the disk as it was. Its text is kept until a newer text
// of that file is handed over; as soon as a later write succeeds (the disk takes writes again),
// every text kept goes back into the queue, so nothing that could not be written is lost and a
// disk that stays full logs one failure per save. Each failure is reported to the listener.
void WriteFileInBackground(const std::filesystem::path& file, std::string text);
std::optional<std::string> PendingWriteText(const std::filesystem::path& file);

// Called on the writer thread with the path of every background write that failed. One listener
// at a time; an empty function removes it. A failure that happened while nobody listened is told
// to the next listener set, at once and on the caller's thread, if its text is still unwritten,
// so a failure early in the run, before the game listens, is not missed.
void SetWriteFailureListener(std::function<void(const std::filesystem::path&)> listener);

// For tests: while on, every WriteFileAtomic fails as a full disk would ("No space left on
// device"), before anything is created, so the files on the disk stay as they are.
void SetWriteFailureForTests(bool fail);
// For tests: forgets the texts that could not be written and a failure not yet told, so they do
// not reach the next test.
void ForgetWriteFailuresForTests();

// The whole file as bytes. nullopt when it is missing (silently) or cannot be read (with a warning
// naming the path and the reason, e.g. a directory or no permission). Only a regular file is read:
// a directory, a FIFO or a device is refused at once ("not a regular file"), and opening never
// blocks. A file larger than maxBytes is refused too, without reading it all.
std::optional<std::string> ReadFileText(const std::filesystem::path& file,
                                        std::size_t maxBytes = SIZE_MAX);

// ReadFileText for callers that word their own messages: logs nothing. nullopt with `problem`
// empty when the file is missing, else with the reason ("it is a directory", "not a regular file",
// "larger than 262144 bytes", or the system's reason).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& problem);

// Renames a damaged file out of the way, so that nothing written afterwards destroys it:
// to "<name>.corrupt", or "<name>.corrupt.1", ".corrupt.2", ... when those are taken (an earlier
// damaged copy is never overwritten). Returns the new path, or nullopt with the reason in
// `reason` when the file could not be moved. Logs nothing: callers say what the file was.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                               std::string* reason = nullptr);

}  // namespace zg::engine
