/*
 * Declares the module that turns controller input into pointer and navigation events. The event
 * system drives it through the overridden calls, and the protected senders and processors split
 * that work into a pointer part and a part for the selected object. Pointer records live in a
 * private map keyed by pointer id, so state such as a press or a drag can persist between calls.
 * The settings are public fields with defaults, and some of them also have accessors that read and
 * write the same field.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerInputModule.h"
#include "platform/VRButton.h"
#include "platform/VRPointerEventData.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Tarsel {

class VRCursor;

enum class InputMode { Mouse = 0, Buttons = 1 };

// The laser pointer of the menus: a ray from the controller (rayTransform) becomes a pointer with
// three buttons; the raycasters find what it hits, the cursor draws it, and the click button of
// the active controller presses. Navigation events go to the selected object.
class VRInputModule : public engine::PointerInputModule {
public:
    static constexpr int kSpaceKey = 32;

    VRInputModule() = default;
    // Written out because the map of unique_ptr records below cannot be copied, which rules out a
    // compiler-generated copy constructor.
    VRInputModule(const VRInputModule& other);

    engine::Ref<engine::Transform> rayTransform;
    engine::Ref<VRCursor> m_Cursor;
    VRButton joyPadClickButton = VRButton::One;
    int gazeClickKey = kSpaceKey;
    bool performSphereCastForGazepointer = false;
    float m_SpherecastRadius = 1.0f;
    bool useRightStickScroll = true;
    float rightStickDeadZone = 0.15f;
    bool useSwipeScroll = true;
    float swipeDragThreshold = 2.0f;
    float swipeDragScale = 1.0f;
    bool InvertSwipeXAxis = false;
    float angleDragThreshold = 1.0f;
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10.0f;
    bool m_AllowActivationOnMobileDevice = false;
    float m_NextAction = 0.0f;
    engine::Vector2 m_MousePosition;
    engine::Vector2 m_LastMousePosition;

    // Answers Mouse whatever the state of the module: no field stores a mode, so Buttons is never
    // returned here.
    InputMode inputMode() const { return InputMode::Mouse; }
    bool allowActivationOnMobileDevice() const { return m_AllowActivationOnMobileDevice; }
    void SetAllowActivationOnMobileDevice(bool allow) { m_AllowActivationOnMobileDevice = allow; }
    float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    // The rate is stored as given, without clamping, so keeping it in a sensible range is up to
    // the caller. The default of 10 actions per second corresponds to one every 0.1 seconds.
    void SetInputActionsPerSecond(float rate) { m_InputActionsPerSecond = rate; }
    const std::string& horizontalAxis() const { return m_HorizontalAxis; }
    // Taking the name by value and moving it in spares a copy of the text when the caller passes a
    // temporary. The other name setters work the same way.
    void SetHorizontalAxis(std::string name) { m_HorizontalAxis = std::move(name); }
    const std::string& verticalAxis() const { return m_VerticalAxis; }
    void SetVerticalAxis(std::string name) { m_VerticalAxis = std::move(name); }
    const std::string& submitButton() const { return m_SubmitButton; }
    void SetSubmitButton(std::string name) { m_SubmitButton = std::move(name); }
    const std::string& cancelButton() const { return m_CancelButton; }
    void SetCancelButton(std::string name) { m_CancelButton = std::move(name); }

    // The event system's calls.
    void Process() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    void ActivateModule() override;
    void UpdateModule() override;
    bool IsModuleSupported() override;

    virtual void ProcessDrag(engine::PointerEventData& pointerEvent);
    virtual engine::MouseState& GetGazePointerData();
    virtual engine::FramePressState GetGazeButtonState();

    // The laser pointer of `id` (-1 left, -2 right, -3 middle); created when asked and missing,
    // which is the only case answering true.
    bool GetPointerData(int id, VRPointerEventData*& data, bool create);
    static engine::Vector3 GetRectTransformNormal(const engine::RectTransform& rectTransform);
    engine::Vector2 GetExtraScrollDelta();
    bool ShouldStartDrag(const engine::PointerEventData& pointerEvent) const;
    engine::Vector2 SwipeAdjustedPosition(const engine::Vector2& position,
                                          const engine::PointerEventData& pointerEvent) const;
    static bool IsPointerMoving(const engine::PointerEventData& pointerEvent);
    static bool UseMouse(bool pressed, bool released, const engine::PointerEventData& pointerData);
    // The source comes first and the target second, the reverse of an assignment. Two non-const
    // records passed in the wrong order still compile.
    static void CopyFromTo(const VRPointerEventData& from, VRPointerEventData& to);
    void ClearSelection() override;

protected:
    void ProcessMouseEvent(engine::MouseState& mouseData);
    void ProcessMousePress(const engine::MouseButtonEventData& data);
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();

private:
    // The map owns the records. Each sits in its own allocation, so a raw pointer obtained from
    // GetPointerData stays valid while other ids are added and ends with its own entry.
    std::map<int, std::unique_ptr<VRPointerEventData>> m_VRRayPointerData;
    engine::MouseState m_MouseState;
};

}  // namespace Tarsel
