/*
 * Answers questions about an event from the objects it refers to: the current module and selection
 * come from the event system, the cameras from the raycaster that produced the hit. Each lookup
 * gives null when its source is absent. It also tracks the current and previous press targets and
 * formats the pointer state as text.
 */
#include "engine/ui/EventData.h"

#include <cstdio>

#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"

namespace engine {

BaseInputModule* BaseEventData::currentInputModule() const {
    return eventSystem_ != nullptr ? eventSystem_->currentInputModule() : nullptr;
}

SceneObject* BaseEventData::selectedObject() const {
    return eventSystem_ != nullptr ? eventSystem_->currentSelectedGameObject() : nullptr;
}

void PointerEventData::SetPointerPress(SceneObject* press) {
    // Setting the same target again must not overwrite lastPress with it. Pressing A, then B,
    // leaves B current and A last; setting null after that makes B the last.
    if (pointerPress_.get() == press) {
        return;
    }
    lastPress = pointerPress_;
    pointerPress_ = press;
}

Camera* PointerEventData::enterEventCamera() const {
    // Uses the raycast under the pointer now, while pressEventCamera uses the one stored for the
    // press, so the two can differ during a drag.
    return pointerCurrentRaycast.module != nullptr ? pointerCurrentRaycast.module->eventCamera()
                                                   : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module != nullptr ? pointerPressRaycast.module->eventCamera()
                                                 : nullptr;
}

std::string PointerEventData::ToString() const {
    auto vec = [](const Vector2& v) {
        char buffer[64];
        // snprintf cuts off very large coordinates at the buffer's size instead of writing past
        // it.
        std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(v.x),
                      static_cast<double>(v.y));
        return std::string(buffer);
    };
    auto name = [](const SceneObject* o) { return o != nullptr ? o->name() : std::string(); };
    std::string text;
    text += "<b>Position</b>: " + vec(position) + "\n";
    text += "<b>delta</b>: " + vec(delta) + "\n";
    text += std::string("<b>eligibleForClick</b>: ") + (eligibleForClick ? "True" : "False") + "\n";
    text += "<b>pointerEnter</b>: " + name(pointerEnter.get()) + "\n";
    text += "<b>pointerPress</b>: " + name(pointerPress()) + "\n";
    text += "<b>lastPointerPress</b>: " + name(lastPress.get()) + "\n";
    text += "<b>pointerDrag</b>: " + name(pointerDrag.get()) + "\n";
    text +=
        std::string("<b>Use Drag Threshold</b>: ") + (useDragThreshold ? "True" : "False") + "\n";
    return text;
}

}  // namespace engine
