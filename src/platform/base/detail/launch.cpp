#include "platform/base/detail/launch.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <system_error>
#include <vector>

#include "platform/base/log.h"

namespace zg::engine::detail {

namespace {

// Launched browsers are children of the game; collect the ones that have exited so they do not
// linger as zombies.
std::mutex gChildrenMutex;
std::vector<pid_t> gChildren;

void ReapChildren() {
  std::erase_if(gChildren, [](pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) != 0;  // exited, or no longer ours to wait for
  });
}

}  // namespace

bool LaunchBrowser(const std::string& url) {
  std::lock_guard lock(gChildrenMutex);
  ReapChildren();

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with no blocked signals and SIGPIPE at its default, whatever the game set.
  sigset_t noSignals;
  sigemptyset(&noSignals);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    Log::Warningf("Could not open '{}': starting xdg-open failed: {}", url,
                  std::generic_category().message(error));
    return false;
  }
  gChildren.push_back(pid);
  return true;
}

}  // namespace zg::engine::detail
