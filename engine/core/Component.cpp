/*
 * Implements the parts of a component that need its world: switching it on and off, and passing
 * routines and delayed calls to the world's scheduler. The internals block holds the owner, which
 * is null until the component is attached. Without an owner, stopping and cancelling do nothing
 * and IsInvoking answers false, whereas scheduling a delayed call needs one because world()
 * throws.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/Behaviours.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// The bookkeeping stays at its defaults, so a copy begins unattached and not started, whatever the
// state of the source.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), executionOrder_(other.executionOrder_) {}

Component::~Component() = default;

void Component::ThrowUnattached() {
    throw std::logic_error("component is not attached to a scene object");
}

World& Component::world() const {
    return gameObject().world();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !internals_.destroyed && internals_.owner != nullptr &&
           internals_.owner->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    SceneObject* owner = internals_.owner;
    // While the object is inactive only the flag changes; no callback runs here.
    if (owner == nullptr || internals_.destroyed || !owner->activeInHierarchy()) {
        return;
    }
    World::Scope scope(owner->world());
    if (enabled && !internals_.enabledCalled) {
        // Set before the callback, so a SetEnabled(false) inside OnEnable still runs OnDisable;
        // the start queued afterwards is then skipped by RunStarts.
        internals_.enabledCalled = true;
        RunGuarded(*this, &Component::OnEnable, "OnEnable");
        world().behaviours().QueueStart(*this);
    } else if (!enabled && internals_.enabledCalled) {
        internals_.enabledCalled = false;
        RunGuarded(*this, &Component::OnDisable, "OnDisable");
    }
}

void Component::SetExecutionOrder(int order) {
    executionOrder_ = order;
    // The lists are only marked here and are sorted again before the next pass.
    if (internals_.owner != nullptr) {
        world().behaviours().OrderChanged();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's active state counts: enabled_ is not tested, so a disabled component can
    // still start routines.
    if (internals_.owner == nullptr || !internals_.owner->activeInHierarchy() ||
        internals_.destroyed) {
        Log::Error("Routine couldn't be started because the object '" +
                   (internals_.owner != nullptr ? internals_.owner->name() : std::string()) +
                   "' is inactive");
        return {};
    }
    // The first step runs now and reads the clock of the component's own world.
    World::Scope scope(world());
    return world().scheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (internals_.owner != nullptr && handle.valid()) {
        world().scheduler().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (internals_.owner != nullptr) {
        world().scheduler().StopAllOf(this);
    }
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
    // The -1 stands where InvokeRepeating passes its period: this call has none.
    world().scheduler().Invoke(this, name, Time::ToNanos(seconds), -1, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float seconds, float repeatRate,
                                std::function<void()> call) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(repeatRate > 0.00001f)) {
        Log::Error("Invoke repeat rate has to be larger than 0.00001 (" + name + ")");
        return;
    }
    world().scheduler().Invoke(this, name, Time::ToNanos(seconds), Time::ToNanos(repeatRate),
                               std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
    if (internals_.owner != nullptr) {
        world().scheduler().CancelInvoke(this, &name);
    }
}

void Component::CancelInvoke() {
    if (internals_.owner != nullptr) {
        // A null name stands for every name, where the overload above passes one.
        world().scheduler().CancelInvoke(this, nullptr);
    }
}

bool Component::IsInvoking(const std::string& name) const {
    return internals_.owner != nullptr && world().scheduler().IsInvoking(this, &name);
}

bool Component::IsInvoking() const {
    return internals_.owner != nullptr && world().scheduler().IsInvoking(this, nullptr);
}

}  // namespace engine
