// The coroutine library types under one name, zg::engine::coro: the standard <coroutine>, or
// the older <experimental/coroutine> where the standard library has only that (the browser
// build's).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace zg::engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace zg::engine::coro
#else
#include <experimental/coroutine>
namespace zg::engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace zg::engine::coro
#endif
