/*
 * Runs coroutines and timed callbacks for one world, driven from outside by a frame phase, a
 * fixed-step phase and a delayed-call phase. A routine takes its first step inside Start; later
 * steps come from RunPhase, which finds the innermost child, asks Ready about its wait and lets
 * Resume advance it. Stopping empties a record or flags it, and Compact drops empty records once
 * the pass is over. Delayed calls follow the same pattern: cancelling sets a mark, and
 * RunDelayedCalls erases marked entries at its end. Both kinds watch an owner's control block, so
 * work ends when its owner dies.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Coroutine handles do not free their frames, so those still held here are destroyed by hand.
Scheduler::~Scheduler() {
    for (auto& r : routines_) {
        if (r->handle) {
            r->handle.destroy();
        }
    }
}

// Runs the routine up to its first suspension before returning. A routine that never suspends is
// therefore finished when the caller gets its handle, and an empty one yields an empty handle.
RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->handle = handle;
    record->owner = owner;
    if (owner != nullptr) {
        record->ownerControl = owner->control();
    }
    // The status is shared with the promise and the returned handle, so callers can still ask
    // about it after the frame is gone.
    record->status = handle.promise().status;
    // The record lives on the heap, so this reference survives growth of routines_ when the first
    // step starts further routines.
    RoutineRecord& r = *record;
    routines_.push_back(std::move(record));

    r.running = true;
    handle.resume();
    r.running = false;
    // A stop asked for during the first step could only be noted, so it is carried out here, after
    // the step has suspended.
    if (handle.done() || r.stopRequested) {
        r.status->done = true;
        handle.destroy();
        r.handle = {};
    }
    return RoutineHandle(r.status);
}

// Destroying a coroutine while it executes is undefined behaviour, so a running one is only
// flagged and Start or Resume finishes the job. A suspended one ends at once.
void Scheduler::RequestStop(RoutineRecord& r) {
    ENGINE_ASSERT(r.handle);
    if (r.running) {
        r.stopRequested = true;  // ends when its current step suspends
    } else {
        r.status->done = true;
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::Stop(const RoutineHandle& handle) {
    for (auto& r : routines_) {
        if (r->handle && r->status.get() == handle.status()) {
            RequestStop(*r);
        }
    }
}

// A null owner matches the routines started without one.
void Scheduler::StopAllOf(const Component* owner) {
    for (auto& r : routines_) {
        if (r->handle && r->owner == owner) {
            RequestStop(*r);
        }
    }
}

// Stopped routines keep an empty record until Compact, so records are counted by handle rather
// than by list size.
std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& r) { return bool(r->handle); }));
}

bool Scheduler::Ready(const Routine::promise_type& p, bool fixedPhase) const {
    // Here waitUntil is compared with a step count, while the timed waits below compare it with
    // nanoseconds.
    if (p.wait == RoutineWait::FixedStep) {
        return fixedPhase && time_.fixedStepCount >= p.waitUntil;
    }
    if (fixedPhase) {
        return false;
    }
    switch (p.wait) {
        case RoutineWait::None:
        case RoutineWait::Frame:
            // The strict comparison prevents a second step in the same frame: with waitFrame 10,
            // the routine is first ready in frame 11. The timed and predicate waits keep this rule
            // too, even for a zero delay.
            return time_.frameCount > p.waitFrame;
        case RoutineWait::ScaledTime:
            return time_.frameCount > p.waitFrame && time_.time >= p.waitUntil;
        case RoutineWait::RealTime:
            return time_.frameCount > p.waitFrame && time_.realtime >= p.waitUntil;
        case RoutineWait::Predicate:
            // An empty predicate counts as true. The frame test comes first, so the predicate is
            // not called before a later frame.
            return time_.frameCount > p.waitFrame && (!p.predicate || p.predicate());
        case RoutineWait::Child:
        case RoutineWait::FixedStep:
            return false;
    }
    return false;
}

// Advances the deepest child but tests the outermost handle for completion, so a finished child
// does not end the whole routine.
void Scheduler::Resume(RoutineRecord& r) {
    Routine::Handle innermost = r.handle;
    while (innermost.promise().child) {
        innermost = innermost.promise().child;
    }
    // A routine never resumes itself, nor a step that has already returned.
    ENGINE_ASSERT(!r.running && !innermost.done());
    r.running = true;
    innermost.resume();
    r.running = false;
    if (r.handle.done() || r.stopRequested) {
        r.status->done = true;
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::RunPhase(bool fixedPhase) {
    // The count is fixed up front, so routines started during this pass wait for a later one.
    // Indexing is needed because such a start may reallocate the vector and invalidate iterators.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *routines_[i];
        if (!r.handle) {
            continue;
        }
        // Checked before the wait condition, so a predicate that uses its owner is not called
        // after the owner's death.
        if (r.ownerControl && !r.ownerControl->alive) {
            r.status->done = true;
            r.handle.destroy();
            r.handle = {};
            continue;
        }
        Routine::Handle innermost = r.handle;
        while (innermost.promise().child) {
            innermost = innermost.promise().child;
        }
        bool ready = false;
        try {
            ready = Ready(innermost.promise(), fixedPhase);
        } catch (...) {
            // A wait condition that throws ends its routine, as a throwing step does.
            Log::CaughtException("Routine stopped by an exception in its wait condition");
            r.status->done = true;
            r.handle.destroy();
            r.handle = {};
            continue;
        }
        if (ready) {
            Resume(r);
        }
    }
    Compact();
}

void Scheduler::RunFramePhase() {
    RunPhase(false);
}
void Scheduler::RunFixedPhase() {
    RunPhase(true);
}

void Scheduler::Compact() {
    // Emptied records are removed here rather than when they stop, which keeps the indices in
    // RunPhase valid while routines stop one another.
    std::erase_if(routines_, [](const auto& r) { return !r->handle && !r->running; });
}

void Scheduler::Invoke(Component* owner, const std::string& name, std::int64_t delay,
                       std::int64_t repeat, std::function<void()> call) {
    DelayedCall c;
    c.owner = owner;
    if (owner != nullptr) {
        c.ownerControl = owner->control();
    }
    c.name = name;
    // A negative delay counts as zero. Inside a fixed step the delay is measured from the fixed
    // step's time.
    c.due = time_.Now() + std::max<std::int64_t>(delay, 0);
    c.repeat = repeat;
    c.sequence = callSequence_++;
    c.call = std::move(call);
    calls_.push_back(std::move(c));
}

// Marks entries instead of erasing them, because a delayed call may cancel others while
// RunDelayedCalls walks its list. A null name cancels all of the owner's calls.
void Scheduler::CancelInvoke(const Component* owner, const std::string* name) {
    for (auto& c : calls_) {
        if (c.owner == owner && (name == nullptr || c.name == *name)) {
            c.cancelled = true;
        }
    }
}

bool Scheduler::IsInvoking(const Component* owner, const std::string* name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner == owner && (name == nullptr || c.name == *name) &&
               (!c.ownerControl || c.ownerControl->alive);
    });
}

void Scheduler::RunDelayedCalls() {
    // Calls scheduled while this phase runs wait for the next frame.
    const std::uint64_t barrier = callSequence_;
    // Sequence numbers are collected instead of pointers, since a call may invoke Invoke and
    // reallocate calls_.
    std::vector<std::uint64_t> due;
    for (const auto& c : calls_) {
        if (!c.cancelled && c.sequence < barrier && c.due <= time_.time) {
            due.push_back(c.sequence);
        }
    }
    auto find = [this](std::uint64_t sequence) -> DelayedCall* {
        for (auto& c : calls_) {
            if (c.sequence == sequence) {
                return &c;
            }
        }
        return nullptr;
    };
    std::sort(due.begin(), due.end(), [&](std::uint64_t a, std::uint64_t b) {
        const DelayedCall* ca = find(a);
        const DelayedCall* cb = find(b);
        // Earlier due times run first, and equal ones run in the order they were scheduled.
        return ca->due != cb->due ? ca->due < cb->due : a < b;
    });
    for (std::uint64_t sequence : due) {
        DelayedCall* c = find(sequence);
        if (c == nullptr || c->cancelled) {
            continue;
        }
        if (c->ownerControl && !c->ownerControl->alive) {
            c->cancelled = true;
            continue;
        }
        // Copied because the entry may move while the function runs, if that function schedules
        // another call.
        std::function<void()> call = c->call;
        const std::string name = c->name;
        if (c->repeat > 0) {
            // Counting from the old due time avoids drift. Due at 1.0 s with a 0.5 s repeat, a
            // call run in a frame at 2.2 s is next due at 1.5 s, so it catches up by one run per
            // pass.
            c->due += c->repeat;
        } else {
            // Marked before the call runs, so IsInvoking no longer reports it from inside its own
            // function.
            c->cancelled = true;
        }
        try {
            call();  // may add or cancel calls; `c` is not used after this
        } catch (...) {
            // The exception stops here so that the remaining due calls still run; a repeating call
            // keeps its schedule.
            Log::CaughtException("Delayed call '" + name + "' failed");
        }
    }
    std::erase_if(calls_, [](const DelayedCall& c) {
        return c.cancelled || (c.ownerControl && !c.ownerControl->alive);
    });
}

}  // namespace engine
