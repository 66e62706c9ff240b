#pragma once

#include <map>
#include <memory>

#include "lessons/BehaviourFunctions.h"
#include "lessons/BehaviourTimer.h"

namespace engine::script {
class LuaFunction;
}

namespace Tarsel {

// Lesson timers by id: created by a queued step, queried and controlled at once.
class BehaviourTimerControllerTest : public BehaviourImplementation {
public:
    using BehaviourImplementation::BehaviourImplementation;

    void BindToBehaviourScript(engine::script::LuaEnv& env) override;

    int timer_set_impl(int id, float timeToFinish, std::function<void()> onFinish);
    std::shared_ptr<BehaviourTimer> timer_get_timer_impl(int id);
    void timer_cancel_impl(int id);
    void timer_pause_impl(int id);
    void timer_resume_impl(int id);
    float timer_get_time_impl(int id);
    // Every frame: timers whose callback has run go; the others advance.
    void UpdateBehaviours();

    const std::map<int, std::shared_ptr<BehaviourTimer>>& Timers() const {
        return m_behaviourTimersDict;
    }

private:
    std::map<int, std::shared_ptr<BehaviourTimer>> m_behaviourTimersDict;
};

}  // namespace Tarsel
