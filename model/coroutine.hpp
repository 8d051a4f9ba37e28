// The coroutine support of the standard library, wherever this compiler keeps it: GCC and newer
// libraries have <coroutine>, older libc++ (the one of the web build) <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace zarnith::co {
template <class Promise = void>
using handle = std::coroutine_handle<Promise>;
using suspend_never = std::suspend_never;
inline handle<> noop() noexcept {
    return std::noop_coroutine();
}
} // namespace zarnith::co
#else
#include <experimental/coroutine>
namespace zarnith::co {
template <class Promise = void>
using handle = std::experimental::coroutine_handle<Promise>;
using suspend_never = std::experimental::suspend_never;
inline handle<> noop() noexcept {
    return std::experimental::noop_coroutine();
}
} // namespace zarnith::co
#endif
