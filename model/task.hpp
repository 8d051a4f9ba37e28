// A handler that may wait on a message box. It is a coroutine that runs at once, up to the first
// box it opens; the run holds it while the box is open and resumes it when the player dismisses
// the box. A handler that opens no box returns an empty task, which costs nothing.
//
// The house rules:
// - A task is owned by whoever called the coroutine: the run for a handler (from the event that
//   ran it to its end, on the stack of open boxes while it waits), the awaiting coroutine for a
//   part of a handler (`co_await part()`). Every Task and every box is awaited or returned:
//   dropping one is a compile error (both types are [[nodiscard]] and every build takes
//   -Werror=unused-result), and a handler that gets past it (a cast to void, a Task kept in a
//   variable it lets go of) while the part waits on a box is a std::logic_error at once, its
//   box closed and the part never resumed.
// - A handler waits on one box at a time, and only a handler opens a box.
// - After a `co_await` the handler goes on in a later event, and anything may have changed
//   since: the screens and their controls are still there (they live as long as the run), but
//   a caption, a flag or the shown screen must be read again. A part's reference and view
//   parameters are safe when they refer to the game's constant tables, or to what its caller
//   passes in the expression that awaits it (`co_await tell(text)`: the caller's temporaries
//   live until the part is done); anything else it needs after its first `co_await` it keeps
//   by value.
// - A coroutine lambda keeps its captures in the lambda, which the control's handler holds, not
//   in its frame: replacing the handler while it waits would free them. A screen's handler is
//   a plain lambda that calls a member coroutine (`[this] { return restClick(); }`).
// - When the run ends, a handler waiting on a box is destroyed there and never resumed; a box
//   it asks for after the end never opens, and the run destroys the handler there.
#pragma once

#include "model/coroutine.hpp"

#include <exception>
#include <utility>

namespace zarnith {

class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = co::handle<promise_type>;

    struct promise_type {
        co::handle<> continuation; // the task that waits for this one to finish, if any
        std::exception_ptr failure;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        co::suspend_never initial_suspend() noexcept { return {}; }
        // A finished task hands control back to the task that waits for it; the frame stays
        // until its owner lets go of it.
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                co::handle<> await_suspend(Handle self) noexcept {
                    const co::handle<> next = self.promise().continuation;
                    return next ? next : co::noop();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { release(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Passes on what the handler threw, once it has finished.
    void rethrow() const {
        if (handle_ && handle_.promise().failure)
            std::rethrow_exception(handle_.promise().failure);
    }

    // Awaiting a task: a part of a handler that may itself wait on boxes.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(co::handle<> waiting) noexcept { handle_.promise().continuation = waiting; }
    void await_resume() const { rethrow(); }

private:
    explicit Task(Handle handle) : handle_(handle) {}
    void release() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

} // namespace zarnith
