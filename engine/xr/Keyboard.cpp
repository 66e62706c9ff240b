/*
 * Collects key and mouse changes as they arrive and turns them into snapshots that hold until the
 * next BeginFrame.
 */
#include "engine/xr/Keyboard.h"

#include "engine/core/World.h"
#include "engine/xr/XRSystem.h"

namespace engine::xr {

void Keyboard::SetKey(int code, bool held) {
    if (held) {
        held_.insert(code);
    } else {
        held_.erase(code);
    }
}

void Keyboard::MoveMouse(Vector2 delta) {
    pendingMouse_ = pendingMouse_ + delta;
}

void Keyboard::BeginFrame() {
    // Must precede the next line, or GetKeyDown and GetKeyUp would compare equal sets.
    before_ = now_;
    now_ = held_;
    mouseDelta_ = pendingMouse_;
    pendingMouse_ = {};
}

Keyboard& CurrentKeyboard() {
    return World::Current().GetOrAddSystem<XRSystem>().keyboard;
}

}  // namespace engine::xr
