#pragma once

#include <set>

#include "engine/math/Vector2.h"

namespace engine::xr {

// Key codes of the development keyboard: letters are their lower-case character codes.
enum class KeyCode : int {
    None = 0,
    Escape = 27,
    Space = 32,
    A = 'a',
    B = 'b',
    C = 'c',
    D = 'd',
    E = 'e',
    F = 'f',
    G = 'g',
    H = 'h',
    I = 'i',
    J = 'j',
    K = 'k',
    L = 'l',
    M = 'm',
    N = 'n',
    O = 'o',
    P = 'p',
    Q = 'q',
    R = 'r',
    S = 's',
    T = 't',
    U = 'u',
    V = 'v',
    W = 'w',
    X = 'x',
    Y = 'y',
    Z = 'z',
    Keypad0 = 256,
    LeftShift = 304,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};

// The keyboard and mouse of a desktop run. The host (a window, a test) says what is held; the
// world takes a snapshot at the start of every frame, so a key pressed between frames is down
// in exactly the next frame. Mouse buttons are keys (Mouse0 to Mouse2).
class Keyboard {
public:
    void SetKey(int code, bool held);
    void SetKey(KeyCode code, bool held) { SetKey(static_cast<int>(code), held); }
    // Mouse movement since the last frame, in screen units.
    void MoveMouse(Vector2 delta);

    bool GetKey(int code) const { return now_.contains(code); }
    bool GetKeyDown(int code) const { return now_.contains(code) && !before_.contains(code); }
    bool GetKeyUp(int code) const { return !now_.contains(code) && before_.contains(code); }
    Vector2 mouseDelta() const { return mouseDelta_; }

    void BeginFrame();

private:
    std::set<int> held_;
    std::set<int> now_;
    std::set<int> before_;
    Vector2 pendingMouse_;
    Vector2 mouseDelta_;
};

// The current world's keyboard.
Keyboard& CurrentKeyboard();

}  // namespace engine::xr
