/*
 * Formats a laser pointer's state as readable text and gives access to the laser fields through
 * the general pointer type. The accessors share one checked downcast, Laser, while IsVRPointer
 * does the same test without throwing, so callers can ask first.
 */
#include "platform/VRPointerEventData.h"

#include <cstdio>
#include <stdexcept>

namespace Tarsel {

namespace {

std::string Text(const engine::Vector2& v) {
    char buffer[64];
    // Prints one decimal, so (1.26, -3) becomes "(1.3, -3.0)". snprintf cuts text that does not
    // fit the buffer instead of writing past it.
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(v.x),
                  static_cast<double>(v.y));
    return buffer;
}

std::string Text(const engine::Vector3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}

// A null object gives empty text, so ToString can pass references that are not set.
std::string Text(const engine::SceneObject* o) {
    return o != nullptr ? o->name() : std::string();
}

// Pointers convert to bool implicitly, so a pointer to a type unrelated to SceneObject would pick
// this overload and print "True" or "False" instead of a name.
std::string Text(bool b) {
    return b ? "True" : "False";
}

// Casting the address makes a mismatch come back as null, which is then reported as
// std::invalid_argument rather than std::bad_cast.
const VRPointerEventData& Laser(const engine::PointerEventData& data) {
    const auto* laser = dynamic_cast<const VRPointerEventData*>(&data);
    if (laser == nullptr) {
        throw std::invalid_argument("not a laser pointer");
    }
    return *laser;
}

}  // namespace

std::string VRPointerEventData::ToString() const {
    std::string text;
    text += "<b>Position</b>: " + Text(position) + "\n";
    text += "<b>delta</b>: " + Text(delta) + "\n";
    text += "<b>eligibleForClick</b>: " + Text(eligibleForClick) + "\n";
    text += "<b>pointerEnter</b>: " + Text(pointerEnter.get()) + "\n";
    text += "<b>pointerPress</b>: " + Text(pointerPress()) + "\n";
    text += "<b>lastPointerPress</b>: " + Text(lastPress.get()) + "\n";
    text += "<b>pointerDrag</b>: " + Text(pointerDrag.get()) + "\n";
    text += "<b>worldSpaceRay</b>: Origin: " + Text(worldSpaceRay.origin) +
            ", Dir: " + Text(worldSpaceRay.direction) + "\n";
    text += "<b>swipeStart</b>: " + Text(swipeStart) + "\n";
    text += "<b>Use Drag Threshold</b>: " + Text(useDragThreshold) + "\n";
    return text;
}

namespace PointerEventDataExtension {

bool IsVRPointer(const engine::PointerEventData& pointerEventData) {
    return dynamic_cast<const VRPointerEventData*>(&pointerEventData) != nullptr;
}

engine::Ray GetRay(const engine::PointerEventData& pointerEventData) {
    return Laser(pointerEventData).worldSpaceRay;
}

engine::Vector2 GetSwipeStart(const engine::PointerEventData& pointerEventData) {
    return Laser(pointerEventData).swipeStart;
}

void SetSwipeStart(engine::PointerEventData& pointerEventData, const engine::Vector2& start) {
    // The const_cast is sound because the parameter is already non-const; Laser merely adds const
    // on the way through.
    const_cast<VRPointerEventData&>(Laser(pointerEventData)).swipeStart = start;
}

}  // namespace PointerEventDataExtension

}  // namespace Tarsel
