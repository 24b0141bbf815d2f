#include "platform/input/detail/page.h"

namespace zg::engine::detail {

void ConnectPage() {}

}  // namespace zg::engine::detail
