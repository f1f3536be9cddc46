#pragma once
// The coroutine types, from <coroutine> where the standard library has it, or else from the
// older <experimental/coroutine> that some toolchains (the browser build's among them) still ship.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
