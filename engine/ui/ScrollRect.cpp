/*
 * Moves the content under the view in answer to drags, scrolling and code. These paths meet in
 * SetContentPosition, which limits the position to the travel and raises onValueChanged. A drag is
 * measured from its start: OnBeginDrag records where pointer and content were, OnDrag applies the
 * whole offset since then, and OnEndDrag closes it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The content is laid out from the view's top left: anchoredPosition (0, 0) shows its top left
// corner; x runs negative as the content moves left, y positive as it moves up.

ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      content(other.content),
      horizontal(other.horizontal),
      vertical(other.vertical),
      scrollSensitivity(other.scrollSensitivity) {}

// Content of 300 by 500 in a view of 300 by 200 can travel (0, 300).
Vector2 ScrollRect::Travel() const {
    const RectTransform* view = GetComponent<RectTransform>();
    if (view == nullptr || !content) {
        return Vector2(0.0f, 0.0f);
    }
    const Rect v = view->rect();
    const Rect c = content->rect();
    return Vector2(std::max(0.0f, c.width - v.width), std::max(0.0f, c.height - v.height));
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content) {
        return Vector2(0.0f, 0.0f);
    }
    const Vector2 travel = Travel();
    const Vector2 p = content->anchoredPosition();
    // An axis without travel reports the top left, 0 for x and 1 for y, and avoids dividing by
    // zero. The y axis is flipped: with a travel of 300, an anchored y of 75 gives 1 - 0.25 =
    // 0.75.
    const float x = travel.x > 0.0f ? -p.x / travel.x : 0.0f;
    const float y = travel.y > 0.0f ? 1.0f - p.y / travel.y : 1.0f;
    return Vector2(x, y);
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    const Vector2 travel = Travel();
    SetContentPosition(Vector2(-std::clamp(position.x, 0.0f, 1.0f) * travel.x,
                               (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * travel.y));
}

void ScrollRect::SetContentPosition(Vector2 position) {
    if (!content) {
        return;
    }
    const Vector2 travel = Travel();
    const Vector2 old = content->anchoredPosition();
    // An axis that is switched off keeps its present position, even when code asks for another.
    position.x = horizontal ? std::clamp(position.x, -travel.x, 0.0f) : old.x;
    position.y = vertical ? std::clamp(position.y, 0.0f, travel.y) : old.y;
    // Pushing on against an edge clamps to the same position and raises no event.
    if (position.x == old.x && position.y == old.y) {
        return;
    }
    content->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

bool ScrollRect::PointerInView(const PointerEventData& eventData, Vector2& local) const {
    if (!eventData.pointerCurrentRaycast.isValid()) {
        return false;
    }
    // The hit is taken into the view's local space, so drag distances do not depend on the view's
    // scale or rotation.
    const Vector3 p =
        transform().InverseTransformPoint(eventData.pointerCurrentRaycast.worldPosition);
    local = Vector2(p.x, p.y);
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !content) {
        return;
    }
    // Without a valid hit there is no starting point, so dragging_ stays off and OnDrag ignores
    // the gesture.
    if (!PointerInView(eventData, pointerStart_)) {
        return;
    }
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Vector2 local;
    if (!dragging_ || eventData.button != InputButton::Left || !PointerInView(eventData, local)) {
        return;
    }
    // Using the whole offset keeps the content tied to the grabbed point. With a travel of 100,
    // dragging 150 left stops at -100, and the content moves back only once the pointer is less
    // than 100 from its start.
    SetContentPosition(Vector2(contentStart_.x + local.x - pointerStart_.x,
                               contentStart_.y + local.y - pointerStart_.y));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // Whether the view is active is not asked here, so a drag can end after the view was disabled.
    if (eventData.button == InputButton::Left) {
        dragging_ = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) {
        return;
    }
    Vector2 delta = eventData.scrollDelta;
    // A wheel or stick pushed up shows what lies above: the content moves down.
    delta.y = -delta.y;
    // With a single axis on, the stronger component drives it: after the flip, (5, -1) becomes (0,
    // 5) here. With both axes on, the two components pass through unchanged.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    const Vector2 p = content->anchoredPosition();
    SetContentPosition(
        Vector2(p.x + delta.x * scrollSensitivity, p.y + delta.y * scrollSensitivity));
}

}  // namespace engine
