#pragma once

#include <vector>

#include "engine/math/Ray.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
class Graphic;

// The canvas raycaster: which graphics of its canvas a pointer's screen position lies on, seen
// through the canvas's camera, nearest objects in front of them optionally blocking.
class GraphicRaycaster : public BaseRaycaster {
public:
    enum class BlockingObjects { None, TwoD, ThreeD, All };

    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other);

    bool ignoreReversedGraphics = true;
    BlockingObjects blockingObjects = BlockingObjects::None;

    // The layers whose colliders block the canvas's graphics.
    int blockingMask() const { return blockingMask_; }
    void SetBlockingMask(int mask) { blockingMask_ = mask; }

    Canvas* canvas() const;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const BaseRaycaster* rootRaycaster() const override;

    void Raycast(PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;

protected:
    // Nearest distance along the ray at which a blocking object stands (the largest float when
    // nothing blocks).
    float BlockingDistance(const Ray& ray) const;
    // Whether a graphic facing away from the ray is to be skipped, and whether the hit is behind
    // the event camera.
    bool Rejected(const Graphic& graphic, const Ray& ray, const Vector3& worldPosition) const;

private:
    int blockingMask_ = -1;
};

}  // namespace engine
