// Opening an address that Application::OpenURL has checked: the desktop hands it to xdg-open
// (detail/launch.cpp), the browser opens it in a new tab (detail/launch_web.cpp).
#pragma once

#include <string>

namespace zg::engine::detail {

// Returns whether the launcher could be started; a failure is logged as a warning.
bool LaunchBrowser(const std::string& url);

}  // namespace zg::engine::detail
