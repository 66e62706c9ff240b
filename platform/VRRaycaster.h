#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
class Canvas;
class Graphic;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tarsel {

// Finds the graphics of its world-space canvas that a laser's ray crosses. It answers only for
// laser pointers; the ray comes from the controller, not from a screen position.
class VRRaycaster : public engine::GraphicRaycaster {
public:
    struct RaycastHit {
        engine::Graphic* graphic = nullptr;
        engine::Vector3 worldPos;
        bool fromMouse = false;
    };

    VRRaycaster() = default;
    VRRaycaster(const VRRaycaster& other);

    // A graphic on this object is never hit (the laser's own parts).
    engine::Ref<engine::SceneObject> pointer;
    int sortOrder = 0;

    engine::Canvas* canvas() const;
    engine::Camera* eventCamera() const override;
    int sortOrderPriority() const override { return sortOrder; }

    // A canvas without a world camera gets the eye camera.
    void Start() override;

    void Raycast(engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& resultAppendList) override;
    void Raycast(engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& resultAppendList, const engine::Ray& ray,
                 bool checkForBlocking);
    // The canvas's graphics the ray crosses, highest depth first.
    void GraphicRaycast(engine::Canvas& canvas, const engine::Ray& ray,
                        std::vector<RaycastHit>& results);
    static bool RayIntersectsRectTransform(const engine::RectTransform& rectTransform,
                                           const engine::Ray& ray, engine::Vector3& worldPos);
    // The result's world position on the event camera's screen.
    engine::Vector2 GetScreenPosition(const engine::RaycastResult& raycastResult) const;

private:
    mutable engine::Ref<engine::Canvas> m_Canvas;
    std::vector<RaycastHit> m_RaycastResults;
};

}  // namespace Tarsel
