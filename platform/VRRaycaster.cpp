/*
 * Tests a laser's ray against the graphics of one canvas and reports the visible hits to the event
 * system. The override takes the ray from the pointer record and passes it to the longer overload,
 * which collects candidates through GraphicRaycast, drops those rejected or blocked, and appends
 * the rest. The canvas is looked up on first use and cached, and its world camera serves as the
 * event camera, which Start fills in when it is missing.
 */
#include "platform/VRRaycaster.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "platform/VRPointerEventData.h"
#include "platform/VRRigs.h"

namespace Tarsel {

// The cached canvas and the hit buffer are left out on purpose of the copy: a copy starts with an
// empty cache and looks up the canvas through its own GetComponent.
VRRaycaster::VRRaycaster(const VRRaycaster& other)
    : engine::GraphicRaycaster(other), pointer(other.pointer), sortOrder(other.sortOrder) {}

engine::Canvas* VRRaycaster::canvas() const {
    // A failed lookup leaves the cache empty, so the next call searches again and can find a
    // canvas added later.
    if (!m_Canvas) {
        m_Canvas = GetComponent<engine::Canvas>();
    }
    return m_Canvas.get();
}

engine::Camera* VRRaycaster::eventCamera() const {
    engine::Canvas* c = canvas();
    return c != nullptr ? c->worldCamera.get() : nullptr;
}

void VRRaycaster::Start() {
    engine::Canvas* c = canvas();
    if (c == nullptr || c->worldCamera) {
        return;
    }
    engine::Log::Info(
        "Canvas does not have an event camera attached. Attaching CenterEyeAnchor as default.");
    // The rig has to exist by the time Start runs. Without it, or without its centre eye anchor,
    // the world camera stays unset and nothing here tries again.
    if (VRRigs* rigs = VRRigs::instance(); rigs != nullptr && rigs->GetCenterEyeAnchor()) {
        c->worldCamera = rigs->GetCenterEyeAnchor()->gameObject().GetComponent<engine::Camera>();
    }
}

void VRRaycaster::Raycast(engine::PointerEventData& eventData,
                          std::vector<engine::RaycastResult>& resultAppendList) {
    if (PointerEventDataExtension::IsVRPointer(eventData)) {
        Raycast(eventData, resultAppendList, PointerEventDataExtension::GetRay(eventData), true);
    }
}

void VRRaycaster::Raycast(engine::PointerEventData& /*eventData*/,
                          std::vector<engine::RaycastResult>& resultAppendList,
                          const engine::Ray& ray, bool checkForBlocking) {
    engine::Canvas* c = canvas();
    if (c == nullptr) {
        return;
    }
    // With blocking off, the limit is the largest float, so practically any hit distance passes
    // the comparison below.
    const float blocking =
        checkForBlocking ? BlockingDistance(ray) : std::numeric_limits<float>::max();
    // The buffer is a member reused between calls, and GraphicRaycast appends to it. Without the
    // clear, hits from the previous ray would be reported again.
    m_RaycastResults.clear();
    GraphicRaycast(*c, ray, m_RaycastResults);
    for (const RaycastHit& hit : m_RaycastResults) {
        if (Rejected(*hit.graphic, ray, hit.worldPos)) {
            continue;
        }
        // Measured from the ray's origin, so it can be compared with the blocking distance for the
        // same ray.
        const float distance = (hit.worldPos - ray.origin).magnitude();
        // A tie counts as blocked: with a blocker at 2.0, a graphic at 1.9 is kept, while those at
        // 2.0 and 2.5 are dropped.
        if (distance >= blocking) {
            continue;
        }
        engine::RaycastResult result;
        result.gameObject = &hit.graphic->gameObject();
        result.module = this;
        result.distance = distance;
        // Counts on from results already in the list, so the index stays unique across raycasters
        // that append to it.
        result.index = static_cast<int>(resultAppendList.size());
        result.depth = hit.graphic->depth();
        result.worldPosition = hit.worldPos;
        resultAppendList.push_back(result);
    }
}

void VRRaycaster::GraphicRaycast(engine::Canvas& c, const engine::Ray& ray,
                                 std::vector<RaycastHit>& results) {
    const engine::Camera* camera = eventCamera();
    std::vector<RaycastHit> sorted;
    for (engine::Graphic* graphic : c.GetGraphics()) {
        const engine::RectTransform* rect = graphic->rectTransform();
        // These cheap tests come before the intersection, and the null check guards the
        // dereference of rect below. An unset pointer reference excludes nothing, because the
        // address of a game object is never null.
        if (!graphic->raycastTarget || graphic->depth() == -1 || rect == nullptr ||
            &graphic->gameObject() == pointer.get()) {
            continue;
        }
        engine::Vector3 worldPos;
        if (!RayIntersectsRectTransform(*rect, ray, worldPos)) {
            continue;
        }
        // The graphic's own test expects a screen point, so the world hit is projected through the
        // event camera first. A graphic can therefore still refuse a ray that crosses its
        // rectangle.
        const engine::Vector2 screenPoint =
            engine::RectTransformUtility::WorldToScreenPoint(camera, worldPos);
        if (graphic->Raycast(screenPoint, camera)) {
            sorted.push_back({graphic, worldPos, false});
        }
    }
    // The stable sort keeps graphics of equal depth in the canvas's order. Sorting a local list
    // leaves entries already in results untouched and ahead of the new ones.
    std::stable_sort(sorted.begin(), sorted.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.graphic->depth() > b.graphic->depth();
    });
    results.insert(results.end(), sorted.begin(), sorted.end());
}

bool VRRaycaster::RayIntersectsRectTransform(const engine::RectTransform& rectTransform,
                                             const engine::Ray& ray, engine::Vector3& worldPos) {
    return engine::RectTransformUtility::RayIntersectsRect(rectTransform, ray, worldPos);
}

engine::Vector2 VRRaycaster::GetScreenPosition(const engine::RaycastResult& raycastResult) const {
    return engine::RectTransformUtility::WorldToScreenPoint(eventCamera(),
                                                            raycastResult.worldPosition);
}

}  // namespace Tarsel
