// The fuzz targets without libFuzzer: every target of fuzz/ compiled by the regular build into
// one program, which runs one target on files and on inputs mutated from them. It needs no
// clang and no second build of the game, so the regular tests run every reader over its seeds,
// the hand-written corpus and a fixed number of mutations on every machine; a check that
// fails, an exception or a crash ends the program with a failure. The coverage-guided runs with
// the sanitizers stay with fuzz/run.sh (docs/fuzzing.md).
//
//   fuzz_replay TARGET [--mutations N] [--seed S] PATH...
//
// PATH is a file or a folder (its regular files, in name order). The mutations come from a
// random generator with a fixed seed, so a run is the same run on every machine.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "replay_targets.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Fragments that readers of text formats care about, spliced in by the mutator.
constexpr std::string_view kTokens[] = {
    "{",           "}",     "[",       "]",     "\"",       ":",          ",",
    "null",        "true",  "false",   "1e400", "-1",       "-0",         "0.5",
    "1e-400",      "NaN",   "\\u0000", "\n",    "===",      "2147483648", "9223372036854775808",
    "-2147483649", "\"\":", "[[[[",    "}}}}",  "\xff\xfe",
};

// The input being run, written to `kCrashFile` in the working folder when the program dies on a
// signal (a failed check aborts), so that the failing input can be run again alone.
constexpr const char* kCrashFile = "fuzz_replay.crash";
const Bytes* current = nullptr;
int crash_fd = -1;

void OnCrash(int signal) {
  if (current != nullptr && crash_fd >= 0) {
    const char* data = reinterpret_cast<const char*>(current->data());
    std::size_t left = current->size();
    while (left > 0) {
      const ssize_t written = ::write(crash_fd, data, left);
      if (written <= 0) break;
      data += written;
      left -= static_cast<std::size_t>(written);
    }
    constexpr std::string_view kNote = "fuzz_replay: the failing input is in fuzz_replay.crash\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kNote.data(), kNote.size());
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void CatchCrashes() {
  crash_fd = ::open(kCrashFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP})
    ::signal(signal, OnCrash);
}

void Run(const zg::fuzz::ReplayTarget& target, const Bytes& input) {
  current = &input;
  target.run(input.data(), input.size());
  current = nullptr;
}

bool ReadFile(const fs::path& file, Bytes& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The inputs named on the command line: files as given, folders as their files in name order.
bool Collect(const std::vector<std::string>& paths, std::vector<Bytes>& inputs) {
  for (const std::string& name : paths) {
    std::error_code ec;
    std::vector<fs::path> files;
    if (fs::is_directory(name, ec)) {
      for (const auto& entry : fs::directory_iterator(name, ec)) {
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(name, ec)) {
      files.emplace_back(name);
    } else {
      std::fprintf(stderr, "fuzz_replay: no file or folder %s\n", name.c_str());
      return false;
    }
    for (const fs::path& file : files) {
      Bytes bytes;
      if (!ReadFile(file, bytes)) {
        std::fprintf(stderr, "fuzz_replay: cannot read %s\n", file.c_str());
        return false;
      }
      inputs.push_back(std::move(bytes));
    }
  }
  return true;
}

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  // `base` changed in one to four places: bits flipped, bytes set, ranges removed, repeated or
  // replaced, tokens inserted, or a piece of `other` spliced in.
  Bytes Mutate(const Bytes& base, const Bytes& other) {
    Bytes out = base;
    const int changes = Pick(1, 4);
    for (int i = 0; i < changes; ++i) Change(out, other);
    return out;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::size_t Position(const Bytes& bytes) {
    return bytes.empty() ? 0
                         : std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random_);
  }

  void Change(Bytes& bytes, const Bytes& other) {
    switch (Pick(0, 6)) {
      case 0:  // a bit flipped
        if (!bytes.empty()) bytes[Position(bytes)] ^= static_cast<std::uint8_t>(1U << Pick(0, 7));
        break;
      case 1:  // a byte set to anything
        if (!bytes.empty()) bytes[Position(bytes)] = static_cast<std::uint8_t>(Pick(0, 255));
        break;
      case 2: {  // a range removed
        if (bytes.empty()) break;
        const std::size_t from = Position(bytes);
        const std::size_t length = std::min<std::size_t>(bytes.size() - from, Pick(1, 64));
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                    bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
        break;
      }
      case 3: {  // a range repeated
        if (bytes.empty() || bytes.size() > (1U << 20)) break;
        const std::size_t from = Position(bytes);
        const std::size_t length = std::min<std::size_t>(bytes.size() - from, Pick(1, 256));
        const Bytes piece(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                          bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
        const int times = Pick(1, 16);
        for (int t = 0; t < times; ++t) {
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(from), piece.begin(),
                       piece.end());
        }
        break;
      }
      case 4:
      case 5: {  // a token inserted or written over what is there
        const std::string_view token = kTokens[Pick(0, static_cast<int>(std::size(kTokens)) - 1)];
        const std::size_t at = Position(bytes);
        if (Pick(0, 1) == 0 || bytes.empty()) {
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
        } else {
          for (std::size_t i = 0; i < token.size() && at + i < bytes.size(); ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(token[i]);
          }
        }
        break;
      }
      default: {  // a piece of another input spliced in
        if (other.empty()) break;
        const std::size_t from = Position(other);
        const std::size_t length = std::min<std::size_t>(other.size() - from, Pick(1, 512));
        const std::size_t at = Position(bytes);
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     other.begin() + static_cast<std::ptrdiff_t>(from),
                     other.begin() + static_cast<std::ptrdiff_t>(from + length));
        break;
      }
    }
  }

  std::mt19937 random_;
};

int Usage() {
  std::fprintf(stderr, "usage: fuzz_replay TARGET [--mutations N] [--seed S] PATH...\ntargets:");
  for (const zg::fuzz::ReplayTarget& target : zg::fuzz::ReplayTargets()) {
    std::fprintf(stderr, " %s", target.name);
  }
  std::fprintf(stderr, "\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string_view name = argv[1];
  const zg::fuzz::ReplayTarget* target = nullptr;
  for (const zg::fuzz::ReplayTarget& candidate : zg::fuzz::ReplayTargets()) {
    if (name == candidate.name) target = &candidate;
  }
  if (target == nullptr) return Usage();

  long mutations = 0;
  std::uint32_t seed = 1;
  std::vector<std::string> paths;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--mutations" || arg == "--seed") && i + 1 < argc) {
      const long value = std::strtol(argv[++i], nullptr, 10);
      if (value < 0) return Usage();
      if (arg == "--mutations") {
        mutations = value;
      } else {
        seed = static_cast<std::uint32_t>(value);
      }
    } else {
      paths.emplace_back(arg);
    }
  }
  std::vector<Bytes> inputs;
  if (!Collect(paths, inputs)) return 2;
  if (inputs.empty()) inputs.emplace_back();

  CatchCrashes();
  try {
    for (const Bytes& input : inputs) Run(*target, input);
    Mutator mutator(seed);
    std::mt19937 choose(seed + 1);
    std::uniform_int_distribution<std::size_t> which(0, inputs.size() - 1);
    for (long i = 0; i < mutations; ++i) {
      const Bytes input = mutator.Mutate(inputs[which(choose)], inputs[which(choose)]);
      Run(*target, input);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz_replay: %s: exception: %s\n", target->name, e.what());
    return 1;
  }
  if (crash_fd >= 0) {
    ::close(crash_fd);
    ::unlink(kCrashFile);
  }
  std::printf("fuzz_replay: %s: %zu inputs and %ld mutations\n", target->name, inputs.size(),
              mutations);
  return 0;
}
