/*
 * Destroys scene objects and components in two stages. The Destroy functions only put a target in
 * its world's queues, so it stays alive until Destroyer::Process drains them. An object then goes
 * through fixed steps: its subtree is disabled, OnDestroy runs on created components, scheduler
 * work is stopped, and Kill detaches and frees it. Shared ObjectControl blocks can outlive their
 * targets, and their alive flag tells whether the target pointer may still be used.
 */
#include <algorithm>

#include "engine/core/Behaviours.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// Friends of SceneObject reach its private state through this helper class.
class SceneObjectDeath {
public:
    static void Kill(SceneObject& object);
    static void MarkQueued(SceneObject& object, bool queued);
    static void ComponentsChanged(const SceneObject& object) { object.ComponentsChanged(); }
};

namespace {

// Parents come before children. The loops index and read the size again on each pass because a
// callback may change the lists. A component that was not created gets no OnDestroy.
void CallOnDestroy(SceneObject& object) {
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        Component::Internals& in = c->internals();
        if (in.created && !in.destroyed) {
            // Set before the callback, so reaching this component again from within OnDestroy does
            // not run it twice.
            in.destroyed = true;
            SceneObjectDeath::ComponentsChanged(object);
            RunGuarded(*c, &Component::OnDestroy, "OnDestroy");
        }
    }
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        CallOnDestroy(*object.children()[i]);
    }
}

// Runs after the OnDestroy calls of the whole subtree, so scheduler work that one of them started
// is stopped as well. It also marks components that were never created, which CallOnDestroy skips.
void MarkDeadRecursive(SceneObject& object, Scheduler& scheduler) {
    SceneObjectDeath::ComponentsChanged(object);
    for (const auto& c : object.components()) {
        c->internals().destroyed = true;
        scheduler.StopAllOf(c.get());
        scheduler.CancelInvoke(c.get(), nullptr);
        c->MarkDestroyed();
    }
    for (const auto& child : object.children()) {
        MarkDeadRecursive(*child, scheduler);
    }
}

}  // namespace

void Destroyer::DestroyObjectNow(SceneObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    World& world = object.world();
    // Disable first (the object leaves the hierarchy's active set), then OnDestroy, then free.
    SceneObjectDeath::MarkQueued(object, true);
    CallOnDestroy(object);
    MarkDeadRecursive(object, world.scheduler());
    SceneObjectDeath::Kill(object);
}

void Destroyer::DestroyComponentNow(Component& component) {
    if (!component.IsAlive()) {
        return;
    }
    Component::Internals& in = component.internals();
    SceneObject& owner = *in.owner;
    if (in.enabledCalled) {
        in.enabledCalled = false;
        RunGuarded(component, &Component::OnDisable, "OnDisable");
    }
    if (in.created && !in.destroyed) {
        in.destroyed = true;
        owner.ComponentsChanged();
        RunGuarded(component, &Component::OnDestroy, "OnDestroy");
    }
    // Needed for a component that was never created, which skips the block above.
    in.destroyed = true;
    owner.ComponentsChanged();
    Scheduler& scheduler = owner.world().scheduler();
    scheduler.StopAllOf(&component);
    scheduler.CancelInvoke(&component, nullptr);
    component.MarkDestroyed();
    // Removal comes last because the component may be freed by it; from here on only owner may be
    // used, not component or in.
    std::erase_if(owner.components_, [&](const auto& c) { return c.get() == &component; });
    owner.ComponentsChanged();
}

void Destroyer::Queue(SceneObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    // Looks only at the waiting queue: an object in the batch that Process has already taken out
    // can be queued again, and the alive test there then skips it.
    if (std::any_of(objects_.begin(), objects_.end(),
                    [&](const auto& c) { return c.get() == object.control().get(); })) {
        return;
    }
    objects_.push_back(object.control());
}

void Destroyer::Queue(Component& component) {
    if (!component.IsAlive() || component.internals().destroyQueued) {
        return;
    }
    component.internals().destroyQueued = true;
    components_.push_back(component.control());
}

void Destroyer::Process() {
    while (!empty()) {
        std::vector<std::shared_ptr<ObjectControl>> components;
        // Swapping the batch out lets callbacks queue more while it is walked, without
        // invalidating the iteration; the outer loop picks up what they add.
        components.swap(components_);
        for (auto& control : components) {
            if (control->alive) {
                DestroyComponentNow(*static_cast<Component*>(control->target));
            }
        }
        std::vector<std::shared_ptr<ObjectControl>> objects;
        objects.swap(objects_);
        for (auto& control : objects) {
            // When a parent is queued ahead of its child, destroying the parent marks the child
            // dead, and the child's entry is skipped here.
            if (control->alive) {
                DestroyObjectNow(*static_cast<SceneObject*>(control->target));
            }
        }
    }
}

void SceneObjectDeath::MarkQueued(SceneObject& object, bool queued) {
    object.destroyQueued_ = queued;
    object.UpdateActiveInHierarchy();  // OnDisable of the whole subtree while it is active
}

void SceneObjectDeath::Kill(SceneObject& object) {
    // Handles read as empty from here on; freeing the memory ends the subtree.
    std::unique_ptr<SceneObject> owned = object.DetachFromOwner();
    object.MarkDestroyed();
    object.transform_.MarkDestroyed();
    std::vector<SceneObject*> stack;
    for (auto& child : object.children_) {
        stack.push_back(child.get());
    }
    // owned keeps the subtree in memory during this walk and frees it when the function returns,
    // after Touch.
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->MarkDestroyed();
        o->transform_.MarkDestroyed();
        for (auto& child : o->children_) {
            stack.push_back(child.get());
        }
    }
    object.transform_.Touch();
}

void Destroy(SceneObject& object) {
    object.world().destroyer().Queue(object);
}

void Destroy(Component& component) {
    if (component.internals().owner == nullptr) {
        return;
    }
    component.world().destroyer().Queue(component);
}

void Destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // The shared control block lets alive be read even if the object was freed during the delay,
    // and the raw pointer is followed only when it is true. Even then the object is just queued,
    // to go when Process runs.
    auto control = object.control();
    SceneObject* target = &object;
    object.world().scheduler().Invoke(nullptr, "Destroy", Time::ToNanos(delaySeconds), -1,
                                      [control, target] {
                                          if (control->alive) {
                                              Destroy(*target);
                                          }
                                      });
}

}  // namespace engine
