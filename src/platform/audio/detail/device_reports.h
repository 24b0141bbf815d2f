// Keeping the sound library's own reports about the devices it tries off the terminal (the
// desktop: detail/device_reports.cpp). The browser's OpenAL reports nothing of the kind, and its
// version does nothing (detail/device_reports_web.cpp).
#pragma once

namespace zg::engine::detail {

// Called once before the first device is opened; later calls do nothing.
void KeepDeviceReportsOffTheTerminal();

}  // namespace zg::engine::detail
