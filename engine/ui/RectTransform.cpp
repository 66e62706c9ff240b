/*
 * Works out an element's rectangle and placement on demand from its anchors, pivot and sizeDelta;
 * nothing is cached. rect() needs the parent's rect(), so sizes resolve recursively up the
 * hierarchy until an object has no parent RectTransform, where the parent size counts as zero.
 * Position lives in the transform and is converted to and from an anchored position through
 * AnchorReference.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    SceneObject* parent = gameObject().parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    if (RectTransform* parent = parentRect()) {
        const Rect r = parent->rect();
        return Vector2(r.width, r.height);
    }
    return Vector2(0.0f, 0.0f);
}

Rect RectTransform::rect() const {
    const Vector2 parent = ParentSize();
    // In a parent 200 wide, anchors at 0.25 and 0.75 with sizeDelta.x 20 give 200 * 0.5 + 20 =
    // 120; a pivot of 0.5 then puts the left edge at -60.
    const float width = parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float height = parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return Rect(-pivot.x * width, -pivot.y * height, width, height);
}

Vector2 RectTransform::AnchorReference() const {
    // The point of the anchor area that the pivot is measured from, in the parent's local plane.
    RectTransform* parent = parentRect();
    if (parent == nullptr) {
        return Vector2(0.0f, 0.0f);
    }
    const Rect r = parent->rect();
    // The pivot picks a point between the two anchors: anchors 0 and 1 with pivot 0.5 give 0.5,
    // which in a parent running from -100 to 100 is x = 0.
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return Vector2(r.x + r.width * ax, r.y + r.height * ay);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    const Vector2 reference = AnchorReference();
    return Vector2(local.x - reference.x, local.y - reference.y);
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    const Vector2 reference = AnchorReference();
    const Vector3 local = transform().localPosition();
    // Local z is carried over, so moving the element in the plane keeps its depth.
    transform().SetLocalPosition(
        Vector3(reference.x + position.x, reference.y + position.y, local.z));
}

void RectTransform::SetSize(const Vector2& size) {
    const Vector2 parent = ParentSize();
    // The inverse of rect(): a width of 120 over half of a 200 wide parent stores 20. With the
    // anchors apart, the size still follows later changes of the parent's size.
    sizeDelta = Vector2(size.x - parent.x * (anchorMax.x - anchorMin.x),
                        size.y - parent.y * (anchorMax.y - anchorMin.y));
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    // RayIntersectsRect relies on this order: corner 1 minus corner 0 is its left edge, corner 3
    // minus corner 0 its bottom edge.
    return {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.y + r.height, 0.0f),
            Vector3(r.x + r.width, r.y + r.height, 0.0f), Vector3(r.x + r.width, r.y, 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) {
        c = transform().TransformPoint(c);
    }
    return corners;
}

}  // namespace engine
