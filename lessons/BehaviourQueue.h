#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace Tarsel {

class FSM;

// The steps of a lesson's behaviours, run one at a time: each starts when the previous one has
// reported its end; when none is left the machine is told that the sequence has ended.
class BehaviourQueue {
public:
    using Step = std::function<void()>;

    // State changes that may follow each other without a frame in between, within one call;
    // past it the lesson goes on next frame (downloaded lessons can chain states in a circle).
    static constexpr int kMaxImmediateTransitions = 64;

    // Steps one behaviour text may leave waiting; each holds memory outside the script's cap.
    static constexpr std::size_t kMaxWaitingSteps = 10000;

    explicit BehaviourQueue(FSM& fsm) : m_fsm(fsm) {}

    void Add(Step step) { m_behavioursQueue.push_back(std::move(step)); }
    void RunQueue();
    void BehaviourFinished(bool runNextOne);
    Step CreateAction(Step step);
    bool BehaviourInProgress() const { return m_behaviourInProgress; }
    bool Empty() const { return m_behavioursQueue.empty(); }
    std::size_t Size() const { return m_behavioursQueue.size(); }
    void Clear() { m_behavioursQueue.clear(); }

    // Counted by the machine at every state change.
    void CountTransition() { ++transitions_; }

private:
    std::deque<Step> m_behavioursQueue;
    bool m_behaviourInProgress = false;
    FSM& m_fsm;

    // Steps that end at once start the next one from the loop in RunQueue rather than from
    // inside themselves, so a long chain never deepens the stack.
    bool running_ = false;
    bool again_ = false;
    int transitions_ = 0;
};

}  // namespace Tarsel
