#pragma once

// The one place that picks the coroutine header: the web toolchain only has the experimental one.
#include <version>

#if defined(__cpp_lib_coroutine)
#include <coroutine>
namespace Engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace Engine::coro
#else
#include <experimental/coroutine>
namespace Engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Engine::coro
#endif
