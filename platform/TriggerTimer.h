#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarsel {

// Raises its event `seconds` after each enabling.
class TriggerTimer : public engine::Component {
public:
    engine::Event<> timerEvent;
    float seconds = 0.0f;

    TriggerTimer() = default;
    TriggerTimer(const TriggerTimer& other) : Component(other), seconds(other.seconds) {}

    void OnEnable() override;
    // Cancels the pending timer and raises the event now.
    void CallEvent();

private:
    void _callEvent() { timerEvent.Invoke(); }
};

}  // namespace Tarsel
