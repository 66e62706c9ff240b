#pragma once

#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"

namespace Tarsel {

// The laser's pointer: it carries its own ray from the controller, and the system pointer
// position at the press for swipe drags.
class VRPointerEventData : public engine::PointerEventData {
public:
    using engine::PointerEventData::PointerEventData;

    engine::Ray worldSpaceRay;
    engine::Vector2 swipeStart;

    bool castsFromScreenPosition() const override { return false; }
    std::string ToString() const override;
};

// Laser questions asked of any pointer record.
namespace PointerEventDataExtension {

bool IsVRPointer(const engine::PointerEventData& pointerEventData);
// These three require a laser pointer (std::invalid_argument otherwise: a programming error).
engine::Ray GetRay(const engine::PointerEventData& pointerEventData);
engine::Vector2 GetSwipeStart(const engine::PointerEventData& pointerEventData);
void SetSwipeStart(engine::PointerEventData& pointerEventData, const engine::Vector2& start);

}  // namespace PointerEventDataExtension

}  // namespace Tarsel
