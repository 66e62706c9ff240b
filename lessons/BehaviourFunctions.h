#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine::script {
class Args;
class LuaEnv;
}  // namespace engine::script

namespace Tarsel {

class BehaviourQueue;
class BehaviourImplementationsTests;
class BehaviourTimerControllerTest;
class BehaviourCameraImplementationsTest;
class BehaviourAnimationAudioImplementationsTest;

// Lives on the lesson scene's reference container: owns the step providers, runs their routines
// and ticks the timers every frame.
class BehaviourFunctions : public engine::Component {
public:
    BehaviourFunctions();
    ~BehaviourFunctions() override;

    // Creates the providers and binds their functions into the behaviour interpreter. Only the
    // lesson's own providers exist; asking for the others fails.
    void Create(BehaviourQueue& queue, engine::script::LuaEnv& env, bool test);
    // The machine is gone: its steps and timers go with it.
    void Detach();

    // Queues a step that runs the routine made when the step starts.
    void QueueRoutine(std::function<engine::Routine()> make);
    // Queues a step that acts and ends at once.
    void QueueNow(std::function<void()> act);
    // The running step has ended.
    void Finished();
    void NextFrame(std::function<void()> then);

    BehaviourAnimationAudioImplementationsTest* AudioImplementation() const {
        return m_behaviourAnimationAudioImplementations.get();
    }
    BehaviourTimerControllerTest* Timers() const { return m_behaviourTimerImplementations.get(); }
    BehaviourCameraImplementationsTest* Cameras() const {
        return m_behaviourCameraImplementations.get();
    }
    bool created = false;

    void Update() override;

private:
    std::unique_ptr<BehaviourImplementationsTests> m_behaviourImplementations;
    std::unique_ptr<BehaviourTimerControllerTest> m_behaviourTimerImplementations;
    std::unique_ptr<BehaviourCameraImplementationsTest> m_behaviourCameraImplementations;
    std::unique_ptr<BehaviourAnimationAudioImplementationsTest>
        m_behaviourAnimationAudioImplementations;
    BehaviourQueue* _behaviourQueue = nullptr;
};

// What every step provider holds.
class BehaviourImplementation {
public:
    BehaviourImplementation(BehaviourQueue& queue, BehaviourFunctions& functions)
        : _behaviourQueue(&queue), _behaviourFunctions(&functions) {}
    virtual ~BehaviourImplementation() = default;
    virtual void BindToBehaviourScript(engine::script::LuaEnv& env) = 0;

protected:
    // Binds a global that refuses to run once the lesson scene is gone.
    void Bind(engine::script::LuaEnv& env, const std::string& name,
              std::function<void(engine::script::Args&)> fn);

    BehaviourQueue* _behaviourQueue;
    BehaviourFunctions* _behaviourFunctions;
};

}  // namespace Tarsel
