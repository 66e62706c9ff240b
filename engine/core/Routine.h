#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// What a routine can wait for: `co_await NextFrame{}`, `co_await Seconds{0.5f}` (scaled time),
// `co_await RealSeconds{1}` (unscaled), `co_await Until{[&] { return done; }}`,
// `co_await FixedStep{}` (after the next fixed step), or `co_await OtherRoutine()`.
// Every wait but a nested routine lasts at least until the next frame.
struct NextFrame {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
struct Until {
    std::function<bool()> condition;
};
struct FixedStep {};

enum class RoutineWait { None, Frame, ScaledTime, RealTime, Predicate, FixedStep, Child };

// Shared between a running routine and the handles to it.
struct RoutineStatus {
    bool done = false;
};

// The coroutine type of routines. A routine does nothing until it is started (by a component's
// StartRoutine or by being awaited); then its first step runs at once.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };

    struct ChildAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() noexcept { return !child; }
        bool await_suspend(Handle awaiting);
        void await_resume() noexcept;
    };

    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        std::int64_t waitFrame = 0;
        std::int64_t waitUntil = 0;
        std::function<bool()> predicate;
        Handle parent;
        Handle child;
        std::shared_ptr<RoutineStatus> status = std::make_shared<RoutineStatus>();

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type();

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(Seconds wait);
        WaitAwaiter await_transform(RealSeconds wait);
        // By reference: this compiler destroys a by-value coroutine temporary twice.
        WaitAwaiter await_transform(Until&& wait);
        WaitAwaiter await_transform(FixedStep);
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (to the scheduler or a parent routine).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A handle to a started routine; it does not keep the routine alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}
    bool valid() const { return static_cast<bool>(status_); }
    bool isDone() const { return !status_ || status_->done; }
    const RoutineStatus* status() const { return status_.get(); }

private:
    std::shared_ptr<RoutineStatus> status_;
};

}  // namespace engine
