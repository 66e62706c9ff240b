/*
 * Declares the scheduler that holds a world's suspended coroutines and pending callbacks. The game
 * loop calls the three Run methods, while other code starts, stops and queries work at any point
 * between or inside them. Records therefore outlive a stop or cancel until the running pass can
 * remove them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct ObjectControl;
struct TimeState;

// Runs one world's routines and named delayed calls.
class Scheduler {
public:
    explicit Scheduler(TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Routines. The owner may be null for routines that belong to the world itself.
    RoutineHandle Start(Routine routine, Component* owner);
    // Finds the routine by the status object it shares with the handle.
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component* owner);
    void RunFramePhase();
    void RunFixedPhase();
    std::size_t routineCount() const;

    // Delayed calls.
    void Invoke(Component* owner, const std::string& name, std::int64_t delay, std::int64_t repeat,
                std::function<void()> call);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;
    void RunDelayedCalls();

private:
    struct RoutineRecord {
        Routine::Handle handle;
        // Used for comparison only; whether the owner still lives is read from ownerControl.
        const Component* owner = nullptr;
        // Null for a routine without an owner, which then runs until it finishes or is stopped.
        std::shared_ptr<ObjectControl> ownerControl;
        std::shared_ptr<RoutineStatus> status;
        // True while a step executes, when the frame must not be destroyed.
        bool running = false;
        bool stopRequested = false;
    };
    struct DelayedCall {
        const Component* owner = nullptr;
        std::shared_ptr<ObjectControl> ownerControl;
        std::string name;
        // Scaled time in nanoseconds.
        std::int64_t due = 0;
        // Period in nanoseconds; zero or less means the call runs once.
        std::int64_t repeat = -1;
        // Unique per call, so it both identifies an entry and breaks ties between equal due times.
        std::uint64_t sequence = 0;
        std::function<void()> call;
        bool cancelled = false;
    };

    bool Ready(const Routine::promise_type& p, bool fixedPhase) const;
    void RequestStop(RoutineRecord& record);
    void Resume(RoutineRecord& record);
    void RunPhase(bool fixedPhase);
    void Compact();

    TimeState& time_;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    std::vector<DelayedCall> calls_;
    std::uint64_t callSequence_ = 0;
};

}  // namespace engine
