/*
 * Drives the UI from a laser: each Process call casts a ray from rayTransform, turns the hit into
 * pointer data and sends press, hover, drag and scroll events from it. Keyboard or pad navigation
 * of the selected object runs first in the same call. The pointer data lives in m_VRRayPointerData
 * and is reused from frame to frame, which is how a release finds the press it belongs to. Mouse
 * movement since the press serves as a swipe, which can start a drag and shift its position.
 */
#include "platform/VRInputModule.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "platform/VRController.h"
#include "platform/VRCursor.h"
#include "platform/VRRaycaster.h"

namespace Tarsel {

namespace {

using engine::ExecuteEvents::Execute;
using engine::ExecuteEvents::ExecuteHierarchy;
using engine::ExecuteEvents::GetEventHandler;

// Two presses on one object closer than this count as a double click.
constexpr float kDoubleClickSeconds = 0.3f;
constexpr float kMoveDeadZone = 0.6f;

bool Approximately(float a, float b) {
    return engine::Mathf::Approximately(a, b);
}

}  // namespace

// Copies the settings and the ray and cursor references, but no running state: pointer data, mouse
// positions and the navigation timer start fresh, and the copy creates its own pointers on demand.
// A new setting must be added to this list, or copies will silently get its default.
VRInputModule::VRInputModule(const VRInputModule& other)
    : engine::PointerInputModule(other),
      rayTransform(other.rayTransform),
      m_Cursor(other.m_Cursor),
      joyPadClickButton(other.joyPadClickButton),
      gazeClickKey(other.gazeClickKey),
      performSphereCastForGazepointer(other.performSphereCastForGazepointer),
      m_SpherecastRadius(other.m_SpherecastRadius),
      useRightStickScroll(other.useRightStickScroll),
      rightStickDeadZone(other.rightStickDeadZone),
      useSwipeScroll(other.useSwipeScroll),
      swipeDragThreshold(other.swipeDragThreshold),
      swipeDragScale(other.swipeDragScale),
      InvertSwipeXAxis(other.InvertSwipeXAxis),
      angleDragThreshold(other.angleDragThreshold),
      m_HorizontalAxis(other.m_HorizontalAxis),
      m_VerticalAxis(other.m_VerticalAxis),
      m_SubmitButton(other.m_SubmitButton),
      m_CancelButton(other.m_CancelButton),
      m_InputActionsPerSecond(other.m_InputActionsPerSecond),
      m_AllowActivationOnMobileDevice(other.m_AllowActivationOnMobileDevice) {}

// Keeps the previous mouse position so that ShouldActivateModule can see movement between two
// updates.
void VRInputModule::UpdateModule() {
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = input().mousePosition();
}

bool VRInputModule::IsModuleSupported() {
    return m_AllowActivationOnMobileDevice || input().mousePresent();
}

// The base class can veto; after that a single sign of input is enough: submit, cancel, a non-zero
// axis, a mouse move or a left click. A move from (10, 10) to (11, 10) already counts, since there
// is no threshold.
bool VRInputModule::ShouldActivateModule() {
    if (!engine::PointerInputModule::ShouldActivateModule()) {
        return false;
    }
    const engine::BaseInput& in = input();
    bool shouldActivate = in.GetButtonDown(m_SubmitButton);
    shouldActivate |= in.GetButtonDown(m_CancelButton);
    shouldActivate |= !Approximately(in.GetAxisRaw(m_HorizontalAxis), 0.0f);
    shouldActivate |= !Approximately(in.GetAxisRaw(m_VerticalAxis), 0.0f);
    const engine::Vector2 moved(m_MousePosition.x - m_LastMousePosition.x,
                                m_MousePosition.y - m_LastMousePosition.y);
    shouldActivate |= moved.sqrMagnitude() > 0.0f;
    shouldActivate |= in.GetMouseButtonDown(0);
    return shouldActivate;
}

void VRInputModule::ActivateModule() {
    engine::PointerInputModule::ActivateModule();
    m_MousePosition = input().mousePosition();
    // Making both positions equal keeps movement from before the activation from counting as new.
    m_LastMousePosition = m_MousePosition;
    engine::EventSystem* system = eventSystem();
    if (system == nullptr) {
        return;
    }
    // An existing selection is kept; the event system's first object is used only when nothing is
    // selected.
    engine::SceneObject* toSelect = system->currentSelectedGameObject();
    if (toSelect == nullptr) {
        toSelect = system->firstSelectedGameObject.get();
    }
    system->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void VRInputModule::DeactivateModule() {
    engine::PointerInputModule::DeactivateModule();
    ClearSelection();
}

void VRInputModule::ClearSelection() {
    // The laser pointers stay (they live as long as the module); only what they hover goes.
    for (auto& [id, pointer] : m_VRRayPointerData) {
        HandlePointerExitAndEnter(*pointer, nullptr);
    }
    engine::PointerInputModule::ClearSelection();
}

// Returns true only when it has just created the entry. Otherwise data is the existing entry, or
// null if there is none and create is false. The map owns the entries through unique_ptr, so the
// pointers stay good when others are added.
bool VRInputModule::GetPointerData(int id, VRPointerEventData*& data, bool create) {
    auto it = m_VRRayPointerData.find(id);
    if (it == m_VRRayPointerData.end() && create) {
        auto created = std::make_unique<VRPointerEventData>(eventSystem());
        created->pointerId = id;
        // The raw pointer is taken before the move below, which leaves created empty.
        data = created.get();
        m_VRRayPointerData.emplace(id, std::move(created));
        return true;
    }
    data = it != m_VRRayPointerData.end() ? it->second.get() : nullptr;
    return false;
}

// Extends the base copy with the ray, so the right and middle pointers carry the same laser as the
// left.
void VRInputModule::CopyFromTo(const VRPointerEventData& from, VRPointerEventData& to) {
    engine::PointerInputModule::CopyFromTo(from, to);
    to.worldSpaceRay = from.worldSpaceRay;
}

// Crosses the two edges that leave corner 0. With corner 0 at the origin, corner 3 at (2, 0, 0)
// and corner 1 at (0, 1, 0) the product is (0, 0, 2), normalized to (0, 0, 1). Swapping the
// operands would flip the normal.
engine::Vector3 VRInputModule::GetRectTransformNormal(const engine::RectTransform& rectTransform) {
    const auto c = rectTransform.GetWorldCorners();
    return engine::Vector3::Cross(c[3] - c[0], c[1] - c[0]).normalized();
}

// The dead zone applies to each axis by itself: with a zone of 0.2, a stick at (0.15, 0.7) scrolls
// by (0, 0.7).
engine::Vector2 VRInputModule::GetExtraScrollDelta() {
    if (!useRightStickScroll) {
        return engine::Vector2(0.0f, 0.0f);
    }
    engine::Vector2 delta = VRController::GetSecondaryStickValues();
    if (std::abs(delta.x) < rightStickDeadZone) {
        delta.x = 0.0f;
    }
    if (std::abs(delta.y) < rightStickDeadZone) {
        delta.y = 0.0f;
    }
    return delta;
}

// Merges the key, the controller button and the left mouse button into one state.
engine::FramePressState VRInputModule::GetGazeButtonState() {
    const engine::BaseInput& in = input();
    const bool pressed = in.GetKeyDown(gazeClickKey) ||
                         VRController::GetDown(joyPadClickButton, Controller::Active) ||
                         in.GetMouseButtonDown(0);
    const bool released = in.GetKeyUp(gazeClickKey) ||
                          VRController::GetUp(joyPadClickButton, Controller::Active) ||
                          in.GetMouseButtonUp(0);
    // Tested first, because a quick tap can go down and up within one frame and either single
    // state would lose half of it.
    if (pressed && released) {
        return engine::FramePressState::PressedAndReleased;
    }
    if (pressed) {
        return engine::FramePressState::Pressed;
    }
    if (released) {
        return engine::FramePressState::Released;
    }
    return engine::FramePressState::NotChanged;
}

// Builds this frame's state for the three mouse buttons from one ray cast. The result points to
// entries owned by m_VRRayPointerData, and both are reused on the next call.
engine::MouseState& VRInputModule::GetGazePointerData() {
    VRPointerEventData* left = nullptr;
    GetPointerData(kMouseLeftId, left, true);
    left->Reset();
    left->scrollDelta = GetExtraScrollDelta();
    left->button = engine::InputButton::Left;
    left->useDragThreshold = true;
    // Cleared up front so that last frame's hit does not survive when there is no ray to cast.
    left->pointerCurrentRaycast.Clear();
    if (engine::Transform* ray = rayTransform.get()) {
        left->worldSpaceRay = engine::Ray(ray->position(), ray->forward());
        if (engine::EventSystem* system = eventSystem()) {
            system->RaycastAll(*left, m_RaycastResultCache);
        }
        // The chosen hit is copied out before the shared cache is emptied for the next cast.
        const engine::RaycastResult raycast = FindFirstRaycast(m_RaycastResultCache);
        left->pointerCurrentRaycast = raycast;
        m_RaycastResultCache.clear();

        if (VRCursor* cursor = m_Cursor.get()) {
            cursor->SetCursorRay(*ray);
        }
        // With no hit from a VRRaycaster the cast gives null, and neither the screen position nor
        // the cursor's end point is set here. SetCursorRay has already run by then, so the cursor
        // still follows the ray.
        if (auto* canvasCaster = dynamic_cast<VRRaycaster*>(raycast.module)) {
            left->position = canvasCaster->GetScreenPosition(raycast);
            const engine::RectTransform* rect =
                raycast.gameObject ? raycast.gameObject->GetComponent<engine::RectTransform>()
                                   : nullptr;
            // The end point needs a surface normal, which is taken from the hit object's
            // RectTransform.
            if (rect != nullptr && m_Cursor) {
                m_Cursor->SetCursorStartDest(ray->position(), raycast.worldPosition,
                                             GetRectTransformNormal(*rect));
            }
        }
    }

    VRPointerEventData* right = nullptr;
    GetPointerData(kMouseRightId, right, true);
    // The other two buttons share the left one's hit and position. Their own button value must be
    // set after the copy.
    CopyFromTo(*left, *right);
    right->button = engine::InputButton::Right;
    VRPointerEventData* middle = nullptr;
    GetPointerData(kMouseMiddleId, middle, true);
    CopyFromTo(*left, *middle);
    middle->button = engine::InputButton::Middle;

    m_MouseState.SetButtonState(engine::InputButton::Left, GetGazeButtonState(), left);
    // The laser has a single click button, so right and middle never report a press or release.
    m_MouseState.SetButtonState(engine::InputButton::Right, engine::FramePressState::NotChanged,
                                right);
    m_MouseState.SetButtonState(engine::InputButton::Middle, engine::FramePressState::NotChanged,
                                middle);
    return m_MouseState;
}

// A laser pointer always counts as moving, so UseMouse lets it through every frame and hover and
// drag keep updating without a click.
bool VRInputModule::IsPointerMoving(const engine::PointerEventData& pointerEvent) {
    return PointerEventDataExtension::IsVRPointer(pointerEvent) || pointerEvent.IsPointerMoving();
}

bool VRInputModule::UseMouse(bool pressed, bool released,
                             const engine::PointerEventData& pointerData) {
    return pressed || released || IsPointerMoving(pointerData) || pointerData.IsScrolling();
}

// Navigation stops at the first step whose event is used: update, then move, then submit or
// cancel. The pointer is processed in any case, even when navigation events are turned off.
void VRInputModule::Process() {
    bool usedEvent = SendUpdateEventToSelectedObject();
    engine::EventSystem* system = eventSystem();
    if (system != nullptr && system->sendNavigationEvents) {
        if (!usedEvent) {
            usedEvent |= SendMoveEventToSelectedObject();
        }
        if (!usedEvent) {
            SendSubmitEventToSelectedObject();
        }
    }
    ProcessMouseEvent(GetGazePointerData());
}

bool VRInputModule::SendUpdateEventToSelectedObject() {
    engine::EventSystem* system = eventSystem();
    if (system == nullptr || system->currentSelectedGameObject() == nullptr) {
        return false;
    }
    engine::BaseEventData& data = GetBaseEventData();
    Execute(system->currentSelectedGameObject(), data,
            &engine::IUpdateSelectedHandler::OnUpdateSelected);
    return data.used();
}

// A fresh press moves at once, while a held axis repeats only after m_NextAction has passed.
bool VRInputModule::SendMoveEventToSelectedObject() {
    const float time = engine::Time::unscaledTime();
    const engine::BaseInput& in = input();
    const bool horizontalDown = in.GetButtonDown(m_HorizontalAxis);
    const bool verticalDown = in.GetButtonDown(m_VerticalAxis);
    if (!horizontalDown && !verticalDown && !(m_NextAction < time)) {
        return false;
    }
    float x = in.GetAxisRaw(m_HorizontalAxis);
    float y = in.GetAxisRaw(m_VerticalAxis);
    // A fresh press moves one whole step whatever the axis reads.
    if (horizontalDown && x != 0.0f) {
        x = x < 0.0f ? -1.0f : 1.0f;
    }
    if (verticalDown && y != 0.0f) {
        y = y < 0.0f ? -1.0f : 1.0f;
    }
    engine::AxisEventData& axis = GetAxisEventData(x, y, kMoveDeadZone);
    // A zero move vector means no direction was chosen, so no event is sent.
    if (!Approximately(axis.moveVector.x, 0.0f) || !Approximately(axis.moveVector.y, 0.0f)) {
        if (engine::EventSystem* system = eventSystem()) {
            Execute(system->currentSelectedGameObject(), axis, &engine::IMoveHandler::OnMove);
        }
    }
    // Sets the repeat rate: at 10 actions per second, a move at 2.0 s holds back a repeat until
    // after 2.1 s.
    m_NextAction = time + 1.0f / m_InputActionsPerSecond;
    return axis.used();
}

// Submit and cancel share one event object, so the result is true if either handler used it.
bool VRInputModule::SendSubmitEventToSelectedObject() {
    engine::EventSystem* system = eventSystem();
    if (system == nullptr || system->currentSelectedGameObject() == nullptr) {
        return false;
    }
    engine::BaseEventData& data = GetBaseEventData();
    const engine::BaseInput& in = input();
    if (in.GetButtonDown(m_SubmitButton)) {
        Execute(system->currentSelectedGameObject(), data, &engine::ISubmitHandler::OnSubmit);
    }
    if (in.GetButtonDown(m_CancelButton)) {
        Execute(system->currentSelectedGameObject(), data, &engine::ICancelHandler::OnCancel);
    }
    return data.used();
}

void VRInputModule::ProcessMouseEvent(engine::MouseState& mouseData) {
    // An inactive cursor switches the laser's pointer events off; having no cursor at all does
    // not.
    if (m_Cursor && !m_Cursor->gameObject().activeInHierarchy()) {
        return;
    }
    const engine::MouseButtonEventData& left = mouseData.GetButtonState(engine::InputButton::Left);
    engine::PointerEventData& leftData = *left.buttonData;
    if (!UseMouse(left.PressedThisFrame(), left.ReleasedThisFrame(), leftData)) {
        return;
    }
    // The press comes first so that the drag target it finds is already known to ProcessDrag in
    // the same frame.
    ProcessMousePress(left);
    ProcessMove(leftData);
    ProcessDrag(leftData);

    const engine::MouseButtonEventData& right =
        mouseData.GetButtonState(engine::InputButton::Right);
    // The other buttons skip ProcessMove, since hover is already handled through the left pointer.
    ProcessMousePress(right);
    ProcessDrag(*right.buttonData);
    const engine::MouseButtonEventData& middle =
        mouseData.GetButtonState(engine::InputButton::Middle);
    ProcessMousePress(middle);
    ProcessDrag(*middle.buttonData);

    if (!Approximately(leftData.scrollDelta.sqrMagnitude(), 0.0f)) {
        // Scrolling goes to the nearest scroll handler at or above the hit object, so a list
        // scrolls while the laser rests on one of its items.
        engine::SceneObject* scrollHandler = GetEventHandler<engine::IScrollHandler>(
            leftData.pointerCurrentRaycast.gameObject.get());
        ExecuteHierarchy(scrollHandler, leftData, &engine::IScrollHandler::OnScroll);
    }
}

// Handles the press before the release, so a state of PressedAndReleased runs a complete click in
// one call.
void VRInputModule::ProcessMousePress(const engine::MouseButtonEventData& data) {
    engine::PointerEventData& pointerEvent = *data.buttonData;
    engine::SceneObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.get();

    if (data.PressedThisFrame()) {
        pointerEvent.eligibleForClick = true;
        pointerEvent.delta = engine::Vector2(0.0f, 0.0f);
        pointerEvent.dragging = false;
        pointerEvent.useDragThreshold = true;
        pointerEvent.pressPosition = pointerEvent.position;
        if (PointerEventDataExtension::IsVRPointer(pointerEvent)) {
            // Remembers where the mouse was at the press; ShouldStartDrag and
            // SwipeAdjustedPosition measure the swipe from here.
            PointerEventDataExtension::SetSwipeStart(pointerEvent, input().mousePosition());
        }
        pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
        // Done before the down event, so a selection made by the down handler is not undone.
        DeselectIfSelectionChanged(currentOverGo, pointerEvent);

        engine::SceneObject* newPressed = ExecuteHierarchy(
            currentOverGo, pointerEvent, &engine::IPointerDownHandler::OnPointerDown);
        // When nothing handles the down event, the click handler is remembered instead, so that
        // the release can still recognise its target.
        if (newPressed == nullptr) {
            newPressed = GetEventHandler<engine::IPointerClickHandler>(currentOverGo);
        }
        const float time = engine::Time::unscaledTime();
        // Counts repeated clicks on one object by the time between presses: presses at 1.0 s and
        // 1.2 s give a count of 2, and another at 1.6 s starts again at 1. The last press must be
        // compared before SetPointerPress stores the new one.
        if (newPressed != nullptr && newPressed == pointerEvent.lastPress.get()) {
            const float diff = time - pointerEvent.clickTime;
            pointerEvent.clickCount = diff < kDoubleClickSeconds ? pointerEvent.clickCount + 1 : 1;
        } else {
            pointerEvent.clickCount = 1;
        }
        pointerEvent.SetPointerPress(newPressed);
        pointerEvent.rawPointerPress = currentOverGo;
        pointerEvent.clickTime = time;

        // The drag target is looked up separately and may be a parent of the pressed object. It is
        // told about the possible drag now, before any threshold is crossed.
        pointerEvent.pointerDrag = GetEventHandler<engine::IDragHandler>(currentOverGo);
        if (pointerEvent.pointerDrag) {
            Execute(pointerEvent.pointerDrag.get(), pointerEvent,
                    &engine::IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }

    if (data.ReleasedThisFrame()) {
        // The up event goes to the object that was pressed, even if the laser has since left it.
        Execute(pointerEvent.pointerPress(), pointerEvent, &engine::IPointerUpHandler::OnPointerUp);
        engine::SceneObject* clickHandler =
            GetEventHandler<engine::IPointerClickHandler>(currentOverGo);
        // A click needs the press and the release to resolve to the same handler, and no drag that
        // cancelled it. Otherwise, if there was a drag target, the object under the laser receives
        // a drop.
        if (pointerEvent.pointerPress() != nullptr && pointerEvent.pointerPress() == clickHandler &&
            pointerEvent.eligibleForClick) {
            Execute(pointerEvent.pointerPress(), pointerEvent,
                    &engine::IPointerClickHandler::OnPointerClick);
        } else if (pointerEvent.pointerDrag) {
            ExecuteHierarchy(currentOverGo, pointerEvent, &engine::IDropHandler::OnDrop);
        }
        pointerEvent.eligibleForClick = false;
        pointerEvent.SetPointerPress(nullptr);
        pointerEvent.rawPointerPress.Reset();
        // The end event is sent only if the drag really began, and before the flag and target it
        // depends on are cleared.
        if (pointerEvent.pointerDrag && pointerEvent.dragging) {
            Execute(pointerEvent.pointerDrag.get(), pointerEvent,
                    &engine::IEndDragHandler::OnEndDrag);
        }
        pointerEvent.dragging = false;
        pointerEvent.pointerDrag.Reset();
        // If the object under the laser is not the one recorded as entered, the hover is rebuilt:
        // leave everything, then enter the current object.
        if (currentOverGo != pointerEvent.pointerEnter.get()) {
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
    }
}

void VRInputModule::ProcessDrag(engine::PointerEventData& pointerEvent) {
    if (!IsPointerMoving(pointerEvent)) {
        return;
    }
    // Both swipe adjustments below start from this unshifted position. On the frame a drag begins,
    // a position of 100 with an offset of 20 gives 120 to the begin and drag events alike, not 140
    // to the second.
    const engine::Vector2 originalPosition = pointerEvent.position;
    const bool laser = PointerEventDataExtension::IsVRPointer(pointerEvent);
    if (pointerEvent.pointerDrag && !pointerEvent.dragging && ShouldStartDrag(pointerEvent)) {
        if (laser) {
            pointerEvent.position = SwipeAdjustedPosition(originalPosition, pointerEvent);
        }
        Execute(pointerEvent.pointerDrag.get(), pointerEvent,
                &engine::IBeginDragHandler::OnBeginDrag);
        pointerEvent.dragging = true;
    }
    if (pointerEvent.dragging && pointerEvent.pointerDrag) {
        if (laser) {
            pointerEvent.position = SwipeAdjustedPosition(originalPosition, pointerEvent);
        }
        // Once a different object takes the drag, the pressed one is sent its up event and loses
        // its click. Dragging a list by one of its buttons therefore does not click the button.
        if (pointerEvent.pointerPress() != pointerEvent.pointerDrag.get()) {
            Execute(pointerEvent.pointerPress(), pointerEvent,
                    &engine::IPointerUpHandler::OnPointerUp);
            pointerEvent.eligibleForClick = false;
            pointerEvent.SetPointerPress(nullptr);
            pointerEvent.rawPointerPress.Reset();
        }
        Execute(pointerEvent.pointerDrag.get(), pointerEvent, &engine::IDragHandler::OnDrag);
    }
}

// Ordinary pointers start a drag by pixel distance; a laser starts one by swipe length or by the
// angle it has turned.
bool VRInputModule::ShouldStartDrag(const engine::PointerEventData& pointerEvent) const {
    if (!pointerEvent.useDragThreshold) {
        return true;
    }
    if (!PointerEventDataExtension::IsVRPointer(pointerEvent)) {
        const engine::EventSystem* system = eventSystem();
        const float threshold =
            system != nullptr ? static_cast<float>(system->pixelDragThreshold) : 0.0f;
        const engine::Vector2 d(pointerEvent.pressPosition.x - pointerEvent.position.x,
                                pointerEvent.pressPosition.y - pointerEvent.position.y);
        // Compares squares to avoid a root: with a threshold of 5, a move of (3, 4) gives 25
        // against 25 and starts the drag. Without an event system the threshold is 0 and the drag
        // starts at once.
        return d.sqrMagnitude() >= threshold * threshold;
    }
    const engine::Vector2 now = input().mousePosition();
    const engine::Vector2 start = PointerEventDataExtension::GetSwipeStart(pointerEvent);
    if (useSwipeScroll &&
        engine::Vector2(now.x - start.x, now.y - start.y).magnitude() > swipeDragThreshold) {
        return true;
    }
    // The laser turns: the angle between the press and the current hit, seen from the camera
    // the press was seen by. Without both hits and that camera there is no angle to measure.
    const engine::Camera* camera = pointerEvent.pressEventCamera();
    if (camera == nullptr || !pointerEvent.pointerPressRaycast.isValid() ||
        !pointerEvent.pointerCurrentRaycast.isValid()) {
        return false;
    }
    const engine::Vector3 eye = camera->transform().position();
    const engine::Vector3 pressDir =
        (pointerEvent.pointerPressRaycast.worldPosition - eye).normalized();
    const engine::Vector3 currentDir =
        (pointerEvent.pointerCurrentRaycast.worldPosition - eye).normalized();
    // The dot product of two unit vectors is the cosine of the angle between them, which falls as
    // the angle grows, so smaller means turned further. With a threshold of 60 degrees the limit
    // is 0.5: a turn of 90 degrees gives 0 and starts the drag, one of 30 gives about 0.87 and
    // does not.
    return engine::Vector3::Dot(pressDir, currentDir) <
           std::cos(angleDragThreshold * engine::Mathf::PI / 180.0f);
}

// Adds the scaled swipe to the laser's position. With a scale of 2, a swipe from (10, 10) to (15,
// 10) moves (100, 50) to (110, 50), or to (90, 50) when the x axis is inverted. With swipe
// scrolling off, the position is returned as it is.
engine::Vector2 VRInputModule::SwipeAdjustedPosition(
    const engine::Vector2& position, const engine::PointerEventData& pointerEvent) const {
    if (!useSwipeScroll) {
        return position;
    }
    const engine::Vector2 now = input().mousePosition();
    const engine::Vector2 start = PointerEventDataExtension::GetSwipeStart(pointerEvent);
    engine::Vector2 delta(now.x - start.x, now.y - start.y);
    if (InvertSwipeXAxis) {
        delta.x = -delta.x;
    }
    return engine::Vector2(position.x + delta.x * swipeDragScale,
                           position.y + delta.y * swipeDragScale);
}

}  // namespace Tarsel
