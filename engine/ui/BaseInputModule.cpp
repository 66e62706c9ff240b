/*
 * Gives derived input modules their common steps: picking a raycast hit, turning an axis vector
 * into a direction, and sending exit and enter events as the pointer moves between objects. Hover
 * state lives in the PointerEventData passed in, so the caller must keep that object from one call
 * to the next. The axis and base event objects are made on first use and then reused.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

EventSystem* BaseInputModule::eventSystem() const {
    return GetComponent<EventSystem>();
}

BaseInput& BaseInputModule::input() const {
    // Stands in when there is no event system and reports nothing pressed, so callers need no null
    // check.
    static BaseInput none;
    EventSystem* system = eventSystem();
    return system != nullptr ? system->input() : none;
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& r : candidates) {
        if (r.gameObject) {
            return r;
        }
    }
    return RaycastResult();
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Compares squared lengths. With a dead zone of 0.6, (0.5, 0.3) gives 0.34 < 0.36, so None;
    // (0.5, 0.4) gives 0.41, so Right.
    if (x * x + y * y < deadZone * deadZone) {
        return MoveDirection::None;
    }
    // A tie goes to the vertical axis: (0.5, 0.5) is Up.
    if (std::abs(x) > std::abs(y)) {
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    }
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

SceneObject* BaseInputModule::FindCommonRoot(SceneObject* a, SceneObject* b) {
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    // The outer walk climbs from a, so the first match is the nearest shared ancestor.
    for (SceneObject* x = a; x != nullptr; x = x->parent()) {
        for (SceneObject* y = b; y != nullptr; y = y->parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data,
                                                SceneObject* newEnterTarget) {
    if (newEnterTarget == nullptr || !data.pointerEnter) {
        // Copy: exit handlers may change what is hovered.
        const std::vector<Ref<SceneObject>> hovered = data.hovered;
        for (const Ref<SceneObject>& h : hovered) {
            ExecuteEvents::Execute(h.get(), data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        if (newEnterTarget == nullptr) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter.get() == newEnterTarget) {
        return;
    }
    // The common root and everything above it stay hovered and get neither event. With no shared
    // ancestor this is null, and both walks run to the top.
    SceneObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), newEnterTarget);
    for (SceneObject* t = data.pointerEnter.get(); t != nullptr; t = t->parent()) {
        if (t == commonRoot) {
            break;
        }
        ExecuteEvents::Execute(t, data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.hovered, [t](const Ref<SceneObject>& h) { return h.get() == t; });
    }
    data.pointerEnter = newEnterTarget;
    for (SceneObject* t = newEnterTarget; t != nullptr && t != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute(t, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t);
    }
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    if (!axisEventData_) {
        axisEventData_ = std::make_unique<AxisEventData>(eventSystem());
    }
    // Refilled in place: a reference from an earlier call shows the new values.
    axisEventData_->Reset();
    axisEventData_->moveVector = Vector2(x, y);
    axisEventData_->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return *axisEventData_;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!baseEventData_) {
        baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
    }
    baseEventData_->Reset();
    return *baseEventData_;
}

}  // namespace engine
