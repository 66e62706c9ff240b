/*
 * Implements the coroutine side of routines: who owns a frame, what a `co_await` waits for, and
 * how a child hands control back. Each await_transform overload records its wait in the promise,
 * stamped with the current clock. An awaited child is linked to its parent until it finishes or
 * the parent's frame is destroyed.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
TimeState& Clock() {
    return World::Current().time();
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        // Leaves `other` empty, so exactly one Routine destroys the frame.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::promise_type::~promise_type() {
    // Also covers a frame destroyed before it finished. A child still linked goes with it.
    status->done = true;
    if (child) {
        child.destroy();
    }
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Nothing is rethrown: the coroutine proceeds to its final suspension, so a waiting parent
    // continues as after a normal end.
    Log::CaughtException("Routine stopped by an exception");
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    p.status->done = true;
    if (p.parent) {
        // Returning the handle transfers control without nesting another resume call on the stack.
        return p.parent;  // the parent destroys this frame when it resumes
    }
    return std::noop_coroutine();
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    wait = RoutineWait::Frame;
    waitFrame = Clock().frameCount;
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    const TimeState& t = Clock();
    wait = RoutineWait::ScaledTime;
    waitFrame = t.frameCount;
    // The deadline is fixed at the `co_await`, here on the clock read by Now(); RealSeconds uses
    // `realtime` instead.
    waitUntil = t.Now() + Time::ToNanos(s.seconds);
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
    const TimeState& t = Clock();
    wait = RoutineWait::RealTime;
    waitFrame = t.frameCount;
    waitUntil = t.realtime + Time::ToNanos(s.seconds);
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Until&& u) {
    wait = RoutineWait::Predicate;
    waitFrame = Clock().frameCount;
    predicate = std::move(u.condition);
    return {};
}

// Here `waitUntil` holds a step number, not a time: with a count of 10 it becomes 10 inside a step
// and 11 outside.
Routine::WaitAwaiter Routine::promise_type::await_transform(FixedStep) {
    const TimeState& t = Clock();
    wait = RoutineWait::FixedStep;
    // Inside a fixed step, wait for the end of this one; otherwise for the next one.
    waitUntil = t.inFixedStep ? t.fixedStepCount : t.fixedStepCount + 1;
    return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& childRoutine) {
    return ChildAwaiter{childRoutine.Release(), {}};
}

bool Routine::ChildAwaiter::await_suspend(Handle awaiting) {
    // Run the child's first step before linking it, so a child that finishes at once returns
    // here instead of resuming the parent from inside this call.
    child.resume();
    if (child.done()) {
        child.destroy();
        child = {};
        // False means the parent is not suspended; await_resume then finds no child and does
        // nothing.
        return false;
    }
    parent = awaiting;
    child.promise().parent = awaiting;
    awaiting.promise().child = child;
    awaiting.promise().wait = RoutineWait::Child;
    return true;
}

void Routine::ChildAwaiter::await_resume() noexcept {
    if (child) {
        // Unlinks before destroying, or the parent's promise would destroy the same frame again.
        parent.promise().child = {};
        parent.promise().wait = RoutineWait::None;
        child.destroy();
        child = {};
    }
}

}  // namespace engine
