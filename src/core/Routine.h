// A stepwise routine: a C++20 coroutine started on a component and resumed by the
// scene between frames once what it waits for (time, a condition, a request) is there.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/AsyncOperation.h"

class Scene;

class Routine {
public:
    struct promise_type {
        Scene* scene = nullptr;
        // What the routine waits for: a moment of the scene's clock, which tells ahead how many
        // frames pass first, or any other condition.
        std::optional<double> wakeAt;
        std::function<bool()> ready;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Hands the coroutine over to whoever drives it from now on.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Awaitables: each sets the condition under which the scene resumes the routine.
// Each has a constructor of its own: GCC 12 destroys an aggregate temporary inside
// co_await twice, which would free a waited-on request too early.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) const { handle.promise().ready = condition; }
    void await_resume() const noexcept {}
};

// Waits for a web request or an SDK task to finish.
struct WaitFor {
    explicit WaitFor(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->IsDone(); }
    void await_suspend(Routine::Handle handle) const {
        handle.promise().ready = [op = operation] { return op->IsDone(); };
    }
    void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const {
        handle.promise().ready = [] { return true; };
    }
    void await_resume() const noexcept {}
};
