// ZG_ASSERT(condition, message): a check of the engine's own invariants (a handle dereferenced
// after its object is gone, a slot in the engine's lists out of step, an engine call made off the
// engine's thread). A failed check logs one error line naming the condition, the message, the file
// and the line, then aborts. Checks are compiled in unless the build is Release (ZG_ASSERTIONS is
// set by the top-level CMakeLists.txt); in Release the condition is not evaluated at all.
// Never use it on content or other outside input: bad content is logged and the game goes on.
#pragma once

#ifndef ZG_ASSERTIONS
#define ZG_ASSERTIONS 1
#endif

namespace zg::engine {

// Logs the failed check as an error and aborts the process.
[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line);

}  // namespace zg::engine

#if ZG_ASSERTIONS
#define ZG_ASSERT(condition, message) \
  (static_cast<bool>(condition)       \
       ? static_cast<void>(0)         \
       : ::zg::engine::AssertionFailed(#condition, message, __FILE__, __LINE__))
#else
// Still compiled (so a check cannot rot unseen in Release), never evaluated.
#define ZG_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
