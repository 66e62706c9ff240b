#pragma once

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace Tarsel {

// Told by a TriggerNotifier when a collider with its activator tag enters or leaves the
// notifier's volume; `go` is the notifier's data object (may be none).
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerNotifierEnter(engine::SceneObject* go, engine::Collider& other) = 0;
    virtual void OnTriggerNotifierExit(engine::SceneObject* go, engine::Collider& other) = 0;
};

}  // namespace Tarsel
