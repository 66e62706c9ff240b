#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseInputModule;
class Camera;
class EventSystem;

// What every interface event carries: whether a handler used it.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}
    virtual ~BaseEventData() = default;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    EventSystem* eventSystem() const { return eventSystem_; }
    BaseInputModule* currentInputModule() const;
    SceneObject* selectedObject() const;

private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

// A navigation move: the axes' vector and the direction it stands for.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };
enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

// The state of one pointer (a mouse button, a laser): where it is, what it hovers, presses and
// drags. Object references read as empty once their object is gone.
class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> lastPress;  // the previous press, read for click counting
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<SceneObject>> hovered;

    SceneObject* pointerPress() const { return pointerPress_.get(); }
    // A new press moves the old one to lastPress.
    void SetPointerPress(SceneObject* press);

    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
    // Whether the pointer's hits are found from its screen position (mouse, touch). A pointer
    // that carries a ray of its own answers false, and screen-space raycasters leave it alone.
    virtual bool castsFromScreenPosition() const { return true; }

    virtual std::string ToString() const;

private:
    Ref<SceneObject> pointerPress_;
};

}  // namespace engine
