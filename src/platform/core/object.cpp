#include "platform/core/object.h"

#include <atomic>

namespace zg::engine {

namespace {
std::atomic<std::int64_t> g_nextInstanceId{1};
}

Object::Object()
    : instanceId_(g_nextInstanceId.fetch_add(1)), control_(std::make_shared<ObjectControl>()) {
  control_->object = this;
}

Object::~Object() {
  control_->object = nullptr;
}

}  // namespace zg::engine
