#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Sending interface events to objects: to one object's handlers, up its hierarchy to the first
// object that handles it, or finding that object without sending.
namespace ExecuteEvents {

template <class H>
bool CanHandle(const SceneObject* target) {
    if (target == nullptr) {
        return false;
    }
    for (H* handler : target->GetComponents<H>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component != nullptr && component->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// Calls `fn` on every enabled handler of the target; a throwing handler is logged and the
// others still hear the event. True when at least one handler was called.
template <class H, class D, class A>
bool Execute(SceneObject* target, A& eventData, void (H::*fn)(D&)) {
    if (target == nullptr) {
        return false;
    }
    bool handled = false;
    for (H* handler : target->GetComponents<H>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        handled = true;
        try {
            (handler->*fn)(eventData);
        } catch (...) {
            Log::CaughtException(std::string("ExecuteEvents.Execute ") + typeid(H).name());
        }
    }
    return handled;
}

// The first object from `root` up its parents that has an enabled handler, or none.
template <class H>
SceneObject* GetEventHandler(SceneObject* root) {
    for (SceneObject* o = root; o != nullptr; o = o->parent()) {
        if (CanHandle<H>(o)) {
            return o;
        }
    }
    return nullptr;
}

// Sends the event to the first object up the hierarchy that handles it; returns that object.
template <class H, class D, class A>
SceneObject* ExecuteHierarchy(SceneObject* root, A& eventData, void (H::*fn)(D&)) {
    SceneObject* handler = GetEventHandler<H>(root);
    if (handler != nullptr) {
        Execute(handler, eventData, fn);
    }
    return handler;
}

}  // namespace ExecuteEvents

}  // namespace engine
