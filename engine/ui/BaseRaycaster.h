#pragma once

#include <climits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class PointerEventData;

// Base of the components that tell the event system what a pointer hits. Every enabled
// raycaster of an active object takes part in the event system's raycasts.
class BaseRaycaster : public Component {
public:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster& other) : Component(other) {}
    ~BaseRaycaster() override;

    virtual void Raycast(PointerEventData& eventData,
                         std::vector<RaycastResult>& resultAppendList) = 0;
    virtual Camera* eventCamera() const = 0;
    // Raycasters with a higher priority come first in the ordering of results.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // The raycaster whose results are compared by graphic depth with this one's.
    virtual const BaseRaycaster* rootRaycaster() const { return this; }

    void OnEnable() override;
    void OnDisable() override;

    // The raycasters of the current world that take part now, in the order they were enabled.
    static std::vector<BaseRaycaster*> GetRaycasters();

private:
    void Unregister();
};

}  // namespace engine
