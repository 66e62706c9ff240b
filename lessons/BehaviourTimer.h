#pragma once

#include <functional>
#include <utility>

namespace Tarsel {

// A lesson timer: runs its callback once, when its time has accumulated.
class BehaviourTimer {
public:
    BehaviourTimer(std::function<void()> onFinish, float timeToFinish)
        : m_onFinish(std::move(onFinish)), m_timeToFinish(timeToFinish) {}

    void Update(float deltaTime) {
        if (m_paused) {
            return;
        }
        m_timer += deltaTime;
        if (m_timer >= m_timeToFinish && !m_actionInvoked) {
            // Marked first: a callback that fails still counts as run.
            m_actionInvoked = true;
            if (m_onFinish) {
                auto call = m_onFinish;
                call();
            }
        }
    }
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    void Cancel() {
        m_paused = true;
        m_onFinish = nullptr;
    }
    float GetTimer() const { return m_timer; }
    bool IsPaused() const { return m_paused; }
    bool ActionInvoked() const { return m_actionInvoked; }

private:
    std::function<void()> m_onFinish;
    float m_timeToFinish = 0.0f;
    float m_timer = 0.0f;
    bool m_paused = false;
    bool m_actionInvoked = false;
};

}  // namespace Tarsel
