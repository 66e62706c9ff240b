/*
 * Drives the steps in a loop and tells the state machine when none is left. A step that ends at
 * once calls back into RunQueue, which only sets a flag for another pass of the outer loop.
 */
#include "lessons/BehaviourQueue.h"

#include <string>

#include "engine/core/Log.h"
#include "lessons/FSM.h"

namespace Tarsel {

void BehaviourQueue::RunQueue() {
    if (running_) {
        again_ = true;
        return;
    }
    running_ = true;
    transitions_ = 0;
    do {
        again_ = false;
        if (m_behavioursQueue.empty()) {
            if (transitions_ >= kMaxImmediateTransitions) {
                engine::Log::Warning("Lesson changed state " + std::to_string(transitions_) +
                                     " times without waiting for a frame; it goes on next frame");
                m_behaviourInProgress = true;
                // If the machine cannot resume next frame, nothing will end this pause, so the
                // in-progress mark is taken back.
                if (!m_fsm.ResumeNextFrame()) {
                    m_behaviourInProgress = false;
                }
                break;
            }
            m_fsm.SendInput(EInput::sequence_end, "()", ESMState::none);
        } else if (!m_behaviourInProgress) {
            m_behaviourInProgress = true;
            // Moved out and popped before it runs, because the step may itself add to or clear the
            // queue.
            Step step = std::move(m_behavioursQueue.front());
            m_behavioursQueue.pop_front();
            step();
        }
    } while (again_);
    running_ = false;
}

void BehaviourQueue::BehaviourFinished(bool runNextOne) {
    m_behaviourInProgress = false;
    if (runNextOne) {
        RunQueue();
    }
}

BehaviourQueue::Step BehaviourQueue::CreateAction(Step step) {
    return [this, step = std::move(step)] {
        step();
        m_behaviourInProgress = false;
        RunQueue();
    };
}

}  // namespace Tarsel
