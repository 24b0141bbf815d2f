#include "platform/audio/detail/device_reports.h"

namespace zg::engine::detail {

void KeepDeviceReportsOffTheTerminal() {}

}  // namespace zg::engine::detail
