#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// Runs one event handler to its end. An error that escapes it is shown as the default error report
// and the program goes on: no C++ exception may cross Qt's event loop.
void runGuarded(const std::function<void()>& handler) noexcept;

// Wraps a handler for connecting to a signal, so that the guard sits where the event enters the
// program: an error in a handler that another handler called unwinds both. (The releases'
// clang-format versions lay a lambda's requires clause out each their own way.)
// clang-format off
template <typename Handler> auto guarded(Handler handler) {
    return [handler = std::move(handler)](
        auto&&... args) requires std::is_invocable_v<const Handler&, decltype(args)...> {
        runGuarded([&] { std::invoke(handler, std::forward<decltype(args)>(args)...); });
    };
}
// clang-format on
