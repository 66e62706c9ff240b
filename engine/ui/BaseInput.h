#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// What the input modules read of the engine's own input: the system pointer (mouse or touch),
// its buttons, the keyboard and the named navigation axes and buttons. This base answers as a
// device without any of them (the headset alone); a desktop or scripted source overrides it.
class BaseInput {
public:
    virtual ~BaseInput() = default;

    virtual bool mousePresent() const { return false; }
    virtual Vector2 mousePosition() const { return Vector2(0.0f, 0.0f); }
    virtual Vector2 mouseScrollDelta() const { return Vector2(0.0f, 0.0f); }
    virtual bool GetMouseButton(int /*button*/) const { return false; }
    virtual bool GetMouseButtonDown(int /*button*/) const { return false; }
    virtual bool GetMouseButtonUp(int /*button*/) const { return false; }
    // Key codes as the engine's keyboard numbers them (32 is the space bar).
    virtual bool GetKeyDown(int /*keyCode*/) const { return false; }
    virtual bool GetKeyUp(int /*keyCode*/) const { return false; }
    virtual float GetAxisRaw(const std::string& /*axisName*/) const { return 0.0f; }
    virtual bool GetButtonDown(const std::string& /*buttonName*/) const { return false; }
};

}  // namespace engine
