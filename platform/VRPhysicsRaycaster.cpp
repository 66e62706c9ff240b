/*
 * Casts a laser's ray, or a sphere along it, against the physics colliders and appends the hits to
 * the event system's result list. Both entry points turn away pointers that are not lasers, take
 * the length and layers of the cast from the main camera, and leave sorting and conversion to
 * Append. Without a main camera they add nothing.
 */
#include "platform/VRPhysicsRaycaster.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "platform/VRPointerEventData.h"

namespace Tarsel {

namespace {

constexpr int kDepthWithoutCamera = 16777215;

}  // namespace

// Lists its fields by hand, so a field added to the class must be added here too or copies will
// silently get its default.
VRPhysicsRaycaster::VRPhysicsRaycaster(const VRPhysicsRaycaster& other)
    : engine::BaseRaycaster(other), m_EventMask(other.m_EventMask), sortOrder(other.sortOrder) {}

engine::Camera* VRPhysicsRaycaster::eventCamera() const {
    return engine::Camera::main();
}

int VRPhysicsRaycaster::depth() const {
    const engine::Camera* camera = eventCamera();
    // The cast drops the fraction toward zero: a camera depth of 1.9 gives 1, and -0.5 gives 0.
    return camera != nullptr ? static_cast<int>(camera->depth) : kDepthWithoutCamera;
}

int VRPhysicsRaycaster::finalEventMask() const {
    const engine::Camera* camera = eventCamera();
    // A layer must be set in both masks: a culling mask of 7 with an event mask of 5 gives 5. The
    // default event mask of -1 has all bits set and leaves the culling mask unchanged.
    return camera != nullptr ? camera->cullingMask & m_EventMask : kNoEventMaskSet;
}

void VRPhysicsRaycaster::Append(const std::vector<engine::RaycastHit>& found,
                                std::vector<engine::RaycastResult>& resultAppendList) {
    std::vector<engine::RaycastHit> hits = found;
    if (hits.size() > 1) {
        // Nearest hit first. The stable sort keeps hits at equal distance in the order the physics
        // query gave them.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
                             return a.distance < b.distance;
                         });
    }
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider == nullptr) {
            continue;
        }
        engine::RaycastResult result;
        result.gameObject = &hit.collider->gameObject();
        result.module = this;
        result.distance = hit.distance;
        // Numbering continues from what the list already holds: after three earlier results, the
        // first hit here gets index 3. Hits skipped for lack of a collider use up no number.
        result.index = static_cast<int>(resultAppendList.size());
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        resultAppendList.push_back(result);
    }
}

void VRPhysicsRaycaster::Raycast(engine::PointerEventData& eventData,
                                 std::vector<engine::RaycastResult>& resultAppendList) {
    const engine::Camera* camera = eventCamera();
    // The laser test has to come before GetRay, which throws for any other kind of pointer.
    if (camera == nullptr || !PointerEventDataExtension::IsVRPointer(eventData)) {
        return;
    }
    const engine::Ray ray = PointerEventDataExtension::GetRay(eventData);
    // The camera supplies just the length, while the cast starts at the ray's own origin. Planes
    // at 0.5 and 100 give a reach of 99.5.
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    Append(engine::Physics::RaycastAll(ray, reach, finalEventMask()), resultAppendList);
}

void VRPhysicsRaycaster::Spherecast(engine::PointerEventData& eventData,
                                    std::vector<engine::RaycastResult>& resultAppendList,
                                    float radius) {
    const engine::Camera* camera = eventCamera();
    if (camera == nullptr || !PointerEventDataExtension::IsVRPointer(eventData)) {
        return;
    }
    const engine::Ray ray = PointerEventDataExtension::GetRay(eventData);
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    Append(
        engine::Physics::SphereCastAll(ray.origin, radius, ray.direction, reach, finalEventMask()),
        resultAppendList);
}

engine::Vector2 VRPhysicsRaycaster::GetScreenPos(const engine::Vector3& worldPosition) const {
    return engine::RectTransformUtility::WorldToScreenPoint(eventCamera(), worldPosition);
}

}  // namespace Tarsel
