// The browser's data folder is IndexedDB storage mounted by the page (web/shell.html) at the
// folder the game is given; zgFlushSaves writes the in-memory copy out, one write at a time,
// with one more after it when files changed meanwhile.
#include <emscripten/emscripten.h>

#include "platform/base/storage.h"

namespace zg::engine {

void FlushStorage() {
  // NOLINTNEXTLINE: the page's function, when the page has one
  EM_ASM({
    if (typeof zgFlushSaves == = 'function') zgFlushSaves();
  });
}

}  // namespace zg::engine
