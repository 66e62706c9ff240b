/*
 * Sets up the step providers, binds their functions into a script environment and turns script
 * calls into queued steps. Providers hand work to QueueRoutine or QueueNow; the step later starts
 * a routine or runs a plain action, and its end reaches the queue through BehaviourFinished, which
 * lets the next step start. The queue pointer ties this together: Create sets it, Detach clears
 * it, and while it is null queuing and Finished do nothing.
 */
#include "lessons/BehaviourFunctions.h"

#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"
#include "engine/script/LuaEnv.h"
#include "lessons/BehaviourAnimationAudioImplementationsTest.h"
#include "lessons/BehaviourCameraImplementationsTest.h"
#include "lessons/BehaviourImplementationsTests.h"
#include "lessons/BehaviourQueue.h"
#include "lessons/BehaviourTimerControllerTest.h"

namespace Tarsel {

namespace {

engine::Routine AfterAFrame(std::function<void()> then) {
    co_await engine::NextFrame{};
    then();
}

}  // namespace

BehaviourFunctions::BehaviourFunctions() = default;
BehaviourFunctions::~BehaviourFunctions() = default;

// Refuses a non-test call before Detach, so an earlier setup stays untouched. Otherwise Detach
// stops the old routines first, since they run on providers that are about to be replaced.
void BehaviourFunctions::Create(BehaviourQueue& queue, engine::script::LuaEnv& env, bool test) {
    if (!test) {
        throw std::logic_error("The method or operation is not implemented.");
    }
    Detach();
    _behaviourQueue = &queue;
    m_behaviourTimerImplementations = std::make_unique<BehaviourTimerControllerTest>(queue, *this);
    m_behaviourCameraImplementations =
        std::make_unique<BehaviourCameraImplementationsTest>(queue, *this);
    m_behaviourAnimationAudioImplementations =
        std::make_unique<BehaviourAnimationAudioImplementationsTest>(queue, *this);
    m_behaviourImplementations = std::make_unique<BehaviourImplementationsTests>(queue, *this);
    m_behaviourImplementations->BindToBehaviourScript(env);
    m_behaviourTimerImplementations->BindToBehaviourScript(env);
    m_behaviourCameraImplementations->BindToBehaviourScript(env);
    m_behaviourAnimationAudioImplementations->BindToBehaviourScript(env);
    // Set last, so Update ticks no timers if a binding throws.
    created = true;
}

void BehaviourFunctions::Detach() {
    StopAllRoutines();
    created = false;
    _behaviourQueue = nullptr;
    // Timers hold script functions: dropped before their interpreter.
    m_behaviourTimerImplementations.reset();
}

namespace {

// Throws before anything is added: with 9999 steps waiting one more fits, with 10000 the script
// call fails.
void CheckRoom(const BehaviourQueue& queue) {
    if (queue.Size() >= BehaviourQueue::kMaxWaitingSteps) {
        throw engine::script::ScriptError("too many lesson steps waiting (" +
                                          std::to_string(queue.Size()) + ")");
    }
}

}  // namespace

void BehaviourFunctions::QueueRoutine(std::function<engine::Routine()> make) {
    BehaviourQueue* queue = _behaviourQueue;
    if (queue == nullptr) {
        return;
    }
    CheckRoom(*queue);
    engine::Ref<BehaviourFunctions> self(this);
    queue->Add([self, queue, make = std::move(make)] {
        // The component may be gone by the time the step starts; the step then reports its own
        // end, or the queue would keep waiting for it.
        if (BehaviourFunctions* functions = self.get()) {
            functions->StartRoutine(make());
        } else {
            queue->BehaviourFinished(true);
        }
    });
}

void BehaviourFunctions::QueueNow(std::function<void()> act) {
    BehaviourQueue* queue = _behaviourQueue;
    if (queue == nullptr) {
        return;
    }
    CheckRoom(*queue);
    engine::Ref<BehaviourFunctions> self(this);
    queue->Add([self, queue, act = std::move(act)] {
        if (self) {
            act();
        }
        // Reported from inside the step, while RunQueue is still looping, so this only asks for
        // another pass.
        queue->BehaviourFinished(true);
    });
}

void BehaviourFunctions::Finished() {
    if (_behaviourQueue != nullptr) {
        _behaviourQueue->BehaviourFinished(true);
    }
}

void BehaviourFunctions::NextFrame(std::function<void()> then) {
    StartRoutine(AfterAFrame(std::move(then)));
}

void BehaviourFunctions::Update() {
    if (created && m_behaviourTimerImplementations) {
        m_behaviourTimerImplementations->UpdateBehaviours();
    }
}

void BehaviourImplementation::Bind(engine::script::LuaEnv& env, const std::string& name,
                                   std::function<void(engine::script::Args&)> fn) {
    engine::Ref<BehaviourFunctions> self(_behaviourFunctions);
    // The interpreter can keep the function longer than the component lives, so the reference is
    // checked at every call.
    env.SetFunction(name, [self, fn = std::move(fn)](engine::script::Args& a) {
        if (!self) {
            throw engine::script::ScriptError("the lesson scene is gone");
        }
        fn(a);
    });
}

}  // namespace Tarsel
