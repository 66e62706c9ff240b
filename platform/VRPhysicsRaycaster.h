#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/BaseRaycaster.h"

namespace Tarsel {

// Finds the 3D colliders along a laser's ray, seen through the scene's main camera.
class VRPhysicsRaycaster : public engine::BaseRaycaster {
public:
    static constexpr int kNoEventMaskSet = -1;

    int m_EventMask = kNoEventMaskSet;
    int sortOrder = 0;

    VRPhysicsRaycaster() = default;
    VRPhysicsRaycaster(const VRPhysicsRaycaster& other);

    engine::Camera* eventCamera() const override;
    int depth() const;
    int sortOrderPriority() const override { return sortOrder; }
    // The camera's culling mask within the event mask; every layer without a camera.
    int finalEventMask() const;
    int eventMask() const { return m_EventMask; }
    void SetEventMask(int mask) { m_EventMask = mask; }

    void Raycast(engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& resultAppendList) override;
    void Spherecast(engine::PointerEventData& eventData,
                    std::vector<engine::RaycastResult>& resultAppendList, float radius);
    engine::Vector2 GetScreenPos(const engine::Vector3& worldPosition) const;

private:
    void Append(const std::vector<engine::RaycastHit>& hits,
                std::vector<engine::RaycastResult>& resultAppendList);
};

}  // namespace Tarsel
