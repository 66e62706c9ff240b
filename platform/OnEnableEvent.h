#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarsel {

// Raises `onEnable` and `onDisable` as its component is switched on and off.
class OnEnableEvent : public engine::Component {
public:
    engine::Event<> onEnable;
    engine::Event<> onDisable;

    OnEnableEvent() = default;
    OnEnableEvent(const OnEnableEvent& other) : Component(other) {}

    void OnEnable() override { onEnable.Invoke(); }
    void OnDisable() override { onDisable.Invoke(); }
};

}  // namespace Tarsel
