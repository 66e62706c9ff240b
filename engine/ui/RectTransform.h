#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The rectangle of an interface element in its object's local plane (z = 0). Its size comes from
// the anchors in the parent's rectangle plus sizeDelta; the pivot is the point of the rectangle
// that sits at the object's local position. Placement stays with the object's transform, so the
// element moves, turns and scales with it; anchoredPosition is read and written through it.
class RectTransform : public Component {
public:
    Vector2 anchorMin = Vector2(0.5f, 0.5f);
    Vector2 anchorMax = Vector2(0.5f, 0.5f);
    Vector2 sizeDelta = Vector2(100.0f, 100.0f);
    Vector2 pivot = Vector2(0.5f, 0.5f);

    // The rectangle in local coordinates, relative to the pivot.
    Rect rect() const;
    // Offset of the pivot from the anchors' reference point in the parent's rectangle.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    // Sets sizeDelta so that the rectangle has this size.
    void SetSize(const Vector2& size);

    // The four corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    RectTransform* parentRect() const;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
};

}  // namespace engine
