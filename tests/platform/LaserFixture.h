#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventHandlers.h"
#include "engine/xr/ScriptedRuntime.h"
#include "tests/support/WorldTest.h"

namespace engine {
class Camera;
class Canvas;
class EventSystem;
class LineRenderer;
}  // namespace engine

namespace Tarsel {
class CursorLaser;
class VRInputModule;
class VRRaycaster;
}  // namespace Tarsel

namespace lasertest {

// Writes every pointer event its object hears into a shared list, as "<event> <object>".
class EventProbe : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IInitializePotentialDragHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IScrollHandler,
                   public engine::IMoveHandler,
                   public engine::ISelectHandler {
public:
    std::vector<std::string>* events = nullptr;
    int lastClickCount = 0;
    engine::Vector2 lastScroll;

    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(engine::PointerEventData&) override {}
    void OnBeginDrag(engine::PointerEventData&) override { Note("begindrag"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("enddrag"); }
    void OnScroll(engine::PointerEventData& data) override;
    void OnMove(engine::AxisEventData&) override { Note("move"); }
    void OnSelect(engine::BaseEventData&) override {}

private:
    void Note(const std::string& what);
};

// Engine input a test sets frame by frame: keys, navigation axes and their buttons.
class ScriptedInput : public engine::BaseInput {
public:
    bool mousePresent() const override { return false; }
    engine::Vector2 mousePosition() const override { return mouse; }
    bool GetKeyDown(int key) const override { return key == keyDown; }
    bool GetKeyUp(int key) const override { return key == keyUp; }
    float GetAxisRaw(const std::string& axis) const override {
        return axis == "Horizontal" ? horizontal : 0.0f;
    }
    bool GetButtonDown(const std::string& button) const override {
        return button == "Horizontal" && horizontalDown;
    }

    engine::Vector2 mouse;
    int keyDown = -1;
    int keyUp = -1;
    float horizontal = 0.0f;
    bool horizontalDown = false;
};

// An eye camera at 1.6 m looking along +z, the laser's origin beside it, the event system with
// the laser module and its cursor, and a world-space canvas (1 m square, laid out in mm) 2 m in
// front with its laser raycaster; the scripted runtime gives the controller's buttons and stick.
// The probes' log outlives the world: objects still hovered hear their exit while it ends.
struct EventLog {
    std::vector<std::string> events;
};

class LaserFixture : protected EventLog, public testing_support::WorldTest {
protected:
    static constexpr float kCanvasDistance = 2.0f;
    static constexpr float kEyeHeight = 1.6f;

    LaserFixture();
    // One frame for the event system to make the laser its current module.
    void SetUp() override { Step(); }

    // A panel of the canvas with a probe, centred at (x, y) mm from the canvas's centre.
    engine::SceneObject& AddPanel(const std::string& name, float x, float y, float width,
                                  float height, engine::SceneObject* parent = nullptr);
    // Turns the laser to the canvas point (x, y) mm from its centre.
    void AimAt(float x, float y);
    void AimAtWorld(const engine::Vector3& target);
    // Buttons and stick of the controller, from the next frame on.
    void Press(std::uint32_t buttons);
    void Release(std::uint32_t buttons);
    void Stick(const engine::Vector2& value);

    engine::Vector3 CanvasPoint(float x, float y) const;

    engine::SceneObject* ray = nullptr;
    engine::Camera* eye = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    Tarsel::VRInputModule* module = nullptr;
    Tarsel::CursorLaser* cursor = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::Canvas* canvas = nullptr;
    Tarsel::VRRaycaster* raycaster = nullptr;
    ScriptedInput* input = nullptr;
    engine::xr::ScriptedRuntime* runtime = nullptr;
};

}  // namespace lasertest
