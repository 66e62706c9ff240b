#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;

// Which per-frame callbacks a component type overrides; only those types are stepped.
struct FrameCallbacks {
    bool fixedUpdate = false;
    bool update = false;
    bool lateUpdate = false;
    bool Any() const { return fixedUpdate || update || lateUpdate; }
};

// Base of every component. A component belongs to one scene object and gets the engine's
// callbacks in the frame order the engine documents.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Asked all the time by every component: read straight from the bookkeeping.
    SceneObject& gameObject() const {
        if (internals_.owner == nullptr) [[unlikely]] {
            ThrowUnattached();
        }
        return *internals_.owner;
    }
    Transform& transform() const {
        if (internals_.transform == nullptr) [[unlikely]] {
            ThrowUnattached();
        }
        return *internals_.transform;
    }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Components with a lower order run their callbacks first; equal orders run in creation order.
    int executionOrder() const { return executionOrder_; }
    void SetExecutionOrder(int order);

    // Routines run their first step at once, inside this call; they end when the object is
    // deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Named delayed calls on the scaled clock. They keep running while the component is disabled
    // or its object inactive, and end with the component.
    void Invoke(const std::string& name, float seconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float seconds, float repeatRate,
                         std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    template <class T>
    T* GetComponent() const;

    // Callbacks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    // Engine bookkeeping (used by SceneObject and the world).
    struct Internals {
        SceneObject* owner = nullptr;
        Transform* transform = nullptr;  // the owner's, set with it
        std::uint64_t sequence = 0;
        FrameCallbacks callbacks;
        std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
        const char* typeName = "";
        bool created = false;
        bool started = false;
        bool startQueued = false;
        bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
        bool destroyQueued = false;
        bool destroyed = false;
    };
    Internals& internals() { return internals_; }
    const Internals& internals() const { return internals_; }

private:
    [[noreturn]] static void ThrowUnattached();

    bool enabled_ = true;
    int executionOrder_ = 0;
    Internals internals_;
};

}  // namespace engine

// Component::GetComponent is defined with SceneObject.
#include "engine/core/SceneObject.h"
