#include "platform/base/storage.h"

namespace zg::engine {

void FlushStorage() {}

}  // namespace zg::engine
