// A handler that may wait on a message box. It is a coroutine that runs at once, up to the first
// box it opens; the run holds it while the box is open and resumes it when the player dismisses
// the box. A handler that opens no box returns an empty task, which costs nothing.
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
