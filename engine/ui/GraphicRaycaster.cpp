/*
 * Finds the graphics of one canvas under a screen position. Raycast turns the position into a ray,
 * asks BlockingDistance how far it gets, collects the graphics whose rectangle it crosses, orders
 * them by depth and appends those that Rejected and the blocking distance let through. The
 * priority and root methods supply what EventSystem::RaycastComparer uses to rank these hits
 * against those of other raycasters.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// How far in front of an overlay canvas its screen rays start.
constexpr float kOverlayRayStart = 10000.0f;

}  // namespace

GraphicRaycaster::GraphicRaycaster(const GraphicRaycaster& other)
    : BaseRaycaster(other),
      ignoreReversedGraphics(other.ignoreReversedGraphics),
      blockingObjects(other.blockingObjects),
      blockingMask_(other.blockingMask_) {}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

// Null means screen pixels serve directly as ray coordinates, and RaycastComparer skips its camera
// depth test. A canvas in another mode with no worldCamera set gets the same treatment.
Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    if (c == nullptr || c->renderMode == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    return c->worldCamera.get();
}

// INT_MIN ranks a canvas drawn through a camera below an overlay one: an overlay with sortingOrder
// -5 still wins.
int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    return c != nullptr && c->renderMode == RenderMode::ScreenSpaceOverlay ? c->sortingOrder
                                                                           : INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    return c != nullptr && c->renderMode == RenderMode::ScreenSpaceOverlay
               ? c->rootCanvas()->renderOrder
               : INT_MIN;
}

// Nested canvases under a root that has a raycaster all answer that one, which lets
// RaycastComparer compare graphic depths across them.
const BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
    Canvas* c = canvas();
    if (c == nullptr) {
        return this;
    }
    const BaseRaycaster* root = c->rootCanvas()->GetComponent<BaseRaycaster>();
    return root != nullptr ? root : this;
}

float GraphicRaycaster::BlockingDistance(const Ray& ray) const {
    float blocking = std::numeric_limits<float>::max();
    // The largest float acts as "no limit": an ordinary hit distance never reaches it.
    if (blockingObjects == BlockingObjects::None) {
        return blocking;
    }
    const Camera* camera = eventCamera();
    const float reach = camera != nullptr ? camera->farClipPlane : Mathf::Infinity;
    if (blockingObjects == BlockingObjects::ThreeD || blockingObjects == BlockingObjects::All) {
        // The nearest blocker counts, whatever order the query lists its hits in.
        for (const RaycastHit& hit : Physics::RaycastAll(ray, reach, blockingMask_)) {
            blocking = std::min(blocking, hit.distance);
        }
    }
    // There is no 2D physics in this engine: nothing blocks as a 2D object.
    return blocking;
}

bool GraphicRaycaster::Rejected(const Graphic& graphic, const Ray& ray,
                                const Vector3& worldPosition) const {
    // A positive dot product means the graphic's forward points along the ray. With ray (0,0,1)
    // and forward (0,0,-1) it is -1, so the graphic is skipped; edge-on, at 0, it is skipped too.
    if (ignoreReversedGraphics &&
        Vector3::Dot(ray.direction, graphic.transform().forward()) <= 0.0f) {
        return true;
    }
    const Camera* camera = eventCamera();
    return camera != nullptr && camera->WorldToCameraPoint(worldPosition).z <= 0.0f;
}

void GraphicRaycaster::Raycast(PointerEventData& eventData,
                               std::vector<RaycastResult>& resultAppendList) {
    Canvas* c = canvas();
    if (c == nullptr || !eventData.castsFromScreenPosition()) {
        return;
    }
    const Camera* camera = eventCamera();
    const Vector3 screen(eventData.position.x, eventData.position.y, 0.0f);
    // Without a camera the ray starts at the pixel itself, far in front of the canvas, so a
    // graphic at z = 0 lies 10000 away.
    const Ray ray = camera != nullptr
                        ? camera->ScreenPointToRay(screen)
                        : Ray(Vector3(screen.x, screen.y, -kOverlayRayStart), Vector3::forward());
    const float blocking = BlockingDistance(ray);

    struct Hit {
        Graphic* graphic;
        Vector3 worldPosition;
    };
    std::vector<Hit> hits;
    for (Graphic* graphic : c->GetGraphics()) {
        const RectTransform* rect = graphic->rectTransform();
        // Depth -1 marks a graphic that is disabled or not yet counted by its canvas.
        if (!graphic->raycastTarget || graphic->depth() == -1 || rect == nullptr) {
            continue;
        }
        Vector3 world;
        // The rectangle test comes first because it fills in the world point, and because
        // Graphic::Raycast expects a point already on the rectangle.
        if (RectTransformUtility::RayIntersectsRect(*rect, ray, world) &&
            graphic->Raycast(eventData.position, camera)) {
            hits.push_back({graphic, world});
        }
    }
    // Highest depth first; equal depths keep the canvas's order, so 2, 5, 2 becomes 5, 2, 2.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.graphic->depth() > b.graphic->depth();
    });
    for (const Hit& hit : hits) {
        if (Rejected(*hit.graphic, ray, hit.worldPosition)) {
            continue;
        }
        const float distance = (hit.worldPosition - ray.origin).magnitude();
        // A graphic at exactly the blocker's distance counts as blocked.
        if (distance >= blocking) {
            continue;
        }
        RaycastResult result;
        result.gameObject = &hit.graphic->gameObject();
        result.module = this;
        result.distance = distance;
        // The list may already hold other raycasters' hits: after three of them, the first here
        // gets index 3. RaycastComparer uses it as the last tie-break.
        result.index = static_cast<int>(resultAppendList.size());
        result.depth = hit.graphic->depth();
        result.sortingLayer = c->sortingLayerID;
        result.sortingOrder = c->sortingOrder;
        result.worldPosition = hit.worldPosition;
        result.screenPosition = eventData.position;
        resultAppendList.push_back(result);
    }
}

}  // namespace engine
