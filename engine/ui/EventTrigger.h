#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Raises events when the pointer enters or leaves its object, for widgets that react to a
// hover (a sound, a hint) besides a click.
class EventTrigger : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    EventTrigger() = default;
    // A copy (Instantiate) starts without listeners: they were bound to the original's neighbours.
    EventTrigger(const EventTrigger& other) : Component(other) {}

    void OnPointerEnter(PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(PointerEventData&) override { onPointerExit.Invoke(); }

    Event<> onPointerEnter;
    Event<> onPointerExit;
};

// Raises an event when its object is clicked, beside the object's own button (a click sound).
// Kept apart from EventTrigger: a hover trigger on a button's child must not take its clicks.
class ClickTrigger : public Component, public IPointerClickHandler {
public:
    ClickTrigger() = default;
    ClickTrigger(const ClickTrigger& other) : Component(other) {}

    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }

    Event<> onPointerClick;
};

}  // namespace engine
