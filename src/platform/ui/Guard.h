#pragma once

// Every handler the module connects runs inside guarded(...): the framework's silent
// exception (EAbort) ends the handler quietly, any other exception goes to the installed
// handler (the error form installs itself once the host has lent its connection; until
// then the message is shown through the dialog service). Nothing reaches Qt's event loop.
//
//   connect(btnConfirma, &QToolButton::clicked, this, guarded([this] { btnConfirmaClick(); }));
//   connect(Q_Linha, &TQuery::afterScroll, this, guarded(this, &TF_X::Q_LinhaAfterScroll));

#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform::ui {

// Receives every exception a guarded handler lets out, except EAbort.
using ExceptionHandler = std::function<void(const std::exception& error)>;

// Installs the handler; an empty one restores the default (a message through the dialog service).
void setExceptionHandler(ExceptionHandler handler);

// The text of an exception: Message() for the module's own, what() for the others.
QString exceptionMessage(const std::exception& error);

// Call only inside a catch block: hands the exception being handled to the installed handler.
// Never throws.
void handleCurrentException() noexcept;

namespace detail {
// The value itself, in a type that depends on Args: a call made with it is checked only when
// the branch it stands in is instantiated (clang checks calls that do not depend on a generic
// lambda's arguments when the lambda is written, even inside a discarded `if constexpr`).
template <class... Args, class T> T&& dependent(T&& value) {
    return std::forward<T>(value);
}

template <class F, class... Args> void invokeDroppingExtra(F& f, Args&&... args) {
    if constexpr (std::is_invocable_v<F&, Args...>)
        std::invoke(f, std::forward<Args>(args)...);
    else
        std::invoke(f);
}
} // namespace detail

// Runs f now, inside the guard.
template <class F> void runGuarded(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        handleCurrentException();
    }
}

// Wraps a callable for connect(): it receives the signal's arguments, or none when it takes none.
template <class F> auto guarded(F f) {
    return [f = std::move(f)](auto&&... args) mutable noexcept {
        try {
            detail::invokeDroppingExtra(f, std::forward<decltype(args)>(args)...);
        } catch (...) {
            handleCurrentException();
        }
    };
}

// Wraps a member function of obj; obj must outlive the connection (connect with obj as context).
template <class Obj, class Method>
requires std::is_member_function_pointer_v<Method>
auto guarded(Obj* obj, Method method) {
    return [obj, method](auto&&... args) noexcept {
        try {
            if constexpr (std::is_invocable_v<Method, Obj*, decltype(args)...>)
                std::invoke(method, obj, std::forward<decltype(args)>(args)...);
            else
                std::invoke(method, detail::dependent<decltype(args)...>(obj));
        } catch (...) {
            handleCurrentException();
        }
    };
}

} // namespace platform::ui
