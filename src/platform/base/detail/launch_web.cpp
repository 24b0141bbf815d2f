// In the browser an address opens in a new tab (the page's own tab keeps the game). The address
// reaches the page as a string argument, never as script text.
#include <emscripten/emscripten.h>

#include "platform/base/detail/launch.h"

// EM_ASM names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace zg::engine::detail {

bool LaunchBrowser(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  return true;
}

}  // namespace zg::engine::detail
