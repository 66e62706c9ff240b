#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Tarsel {

// Base of the long-lived managers: the first instance created becomes `instance`; a later
// duplicate destroys its own scene object. The registered instance is never cleared, but reads
// as empty once its object is destroyed, and the next instance created then takes its place.
// Each world keeps its own instance.
template <class T>
class SingletonComponent : public engine::Component {
public:
    static T* instance() { return instanceSlot->get(); }

    // The creation step; a subclass that overrides it calls this first.
    void OnCreate() override {
        engine::Ref<T>& registered = *instanceSlot;
        T* self = static_cast<T*>(this);
        if (!registered) {
            registered = self;
        } else if (registered.get() != self) {
            // Out of the frame at once: destruction waits for the frame's end, and until then
            // the duplicate and its object's other components would start and update as if
            // they were the manager.
            gameObject().SetActive(false);
            engine::Destroy(gameObject());
        }
    }

private:
    inline static engine::WorldLocal<engine::Ref<T>> instanceSlot;
};

}  // namespace Tarsel
