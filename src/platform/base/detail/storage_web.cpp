// The browser's data folder is IndexedDB storage mounted by the page (web/shell.html) at the
// folder the game is given; zgFlushSaves writes the in-memory copy out, one write at a time,
// with one more after it when files changed meanwhile.
#include <emscripten/emscripten.h>

#include "platform/base/storage.h"

namespace zg::engine {

void FlushStorage() {
  // The page's function, when the page has one.
  emscripten_run_script("if (typeof zgFlushSaves == 'function') zgFlushSaves();");
}

}  // namespace zg::engine
