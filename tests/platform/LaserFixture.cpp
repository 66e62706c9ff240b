/*
 * Builds the scene that the laser tests run in and turns short test calls into aim and controller
 * input. The constructor wires the eye, ray origin, event system and canvas together, keeping
 * plain pointers to objects that the world or the event system owns. Tests then add panels, turn
 * the ray, and queue button or stick steps in the scripted runtime. Nothing is delivered until the
 * next Step(), when the laser module picks up the new aim and input and the probes log what
 * reaches them.
 */
#include "tests/platform/LaserFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/xr/XR.h"
#include "platform/CursorLaser.h"
#include "platform/VRController.h"
#include "platform/VRControllerOculus.h"
#include "platform/VRInputModule.h"
#include "platform/VRRaycaster.h"

namespace lasertest {

// A probe without a list stays silent, so one can be attached before `events` is set. The object's
// name is read at the time of the event.
void EventProbe::Note(const std::string& what) {
    if (events != nullptr) {
        events->push_back(what + " " + gameObject().name());
    }
}

void EventProbe::OnPointerClick(engine::PointerEventData& data) {
    lastClickCount = data.clickCount;
    Note("click");
}

void EventProbe::OnScroll(engine::PointerEventData& data) {
    lastScroll = data.scrollDelta;
    Note("scroll");
}

LaserFixture::LaserFixture() {
    // Install takes ownership and hands back the runtime just made, so the downcast holds; the
    // fixture keeps a non-owning pointer for queuing steps.
    runtime = static_cast<engine::xr::ScriptedRuntime*>(
        &engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
    Tarsel::VRController::SetImpl(std::make_unique<Tarsel::VRControllerOculus>());

    engine::SceneObject& eyeObject = Create("CenterEyeAnchor");
    eyeObject.transform().SetPosition(engine::Vector3(0.0f, kEyeHeight, 0.0f));
    eyeObject.SetTag(engine::Camera::kMainCameraTag);
    eye = &eyeObject.AddComponent<engine::Camera>();

    ray = &Create("LaserOrigin");
    // Beside and below the eye on purpose: angles seen from the eye differ from the angles the ray
    // itself turns through.
    ray->transform().SetPosition(engine::Vector3(0.2f, kEyeHeight - 0.3f, 0.0f));

    engine::SceneObject& systemObject = Create("EventSystem");
    eventSystem = &systemObject.AddComponent<engine::EventSystem>();
    auto scripted = std::make_unique<ScriptedInput>();
    // The raw pointer must be taken before the move, which leaves `scripted` empty.
    input = scripted.get();
    eventSystem->SetInput(std::move(scripted));
    module = &systemObject.AddComponent<Tarsel::VRInputModule>();
    module->m_AllowActivationOnMobileDevice = true;
    module->rayTransform = &ray->transform();
    engine::SceneObject& laser = engine::SceneObject::Create("Laser", systemObject.transform());
    line = &laser.AddComponent<engine::LineRenderer>();
    cursor = &laser.AddComponent<Tarsel::CursorLaser>();
    module->m_Cursor = cursor;

    engine::SceneObject& canvasObject = Create("Canvas");
    canvasObject.transform().SetPosition(engine::Vector3(0.0f, kEyeHeight, kCanvasDistance));
    canvasObject.transform().SetLocalScale(engine::Vector3(0.001f, 0.001f, 0.001f));
    canvasObject.AddComponent<engine::RectTransform>().sizeDelta = engine::Vector2(1000, 1000);
    canvas = &canvasObject.AddComponent<engine::Canvas>();
    canvas->worldCamera = eye;
    raycaster = &canvasObject.AddComponent<Tarsel::VRRaycaster>();
    // Straight ahead from (0.2, 1.3, 0) the ray meets the canvas plane at (0.2, 1.3, 2), which is
    // canvas point (200, -300).
    AimAtWorld(ray->transform().position() + engine::Vector3(0.0f, 0.0f, 1.0f));
}

// The offset is applied inside the parent, so it equals a canvas offset when the parent itself
// sits at the canvas's centre. The Image gives the ray something to hit.
engine::SceneObject& LaserFixture::AddPanel(const std::string& name, float x, float y, float width,
                                            float height, engine::SceneObject* parent) {
    engine::SceneObject& object = engine::SceneObject::Create(
        name, parent != nullptr ? parent->transform() : canvas->transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = engine::Vector2(width, height);
    rect.SetAnchoredPosition(engine::Vector2(x, y));
    object.AddComponent<engine::Image>();
    object.AddComponent<EventProbe>().events = &events;
    return object;
}

// The canvas's scale turns mm into metres: (0, -200) becomes (0, 1.4, 2) in the world.
engine::Vector3 LaserFixture::CanvasPoint(float x, float y) const {
    return canvas->transform().TransformPoint(engine::Vector3(x, y, 0.0f));
}

void LaserFixture::AimAtWorld(const engine::Vector3& target) {
    ray->transform().LookAt(target);
}

void LaserFixture::AimAt(float x, float y) {
    AimAtWorld(CanvasPoint(x, y));
}

// The button stays held over later frames until Release queues its counterpart.
void LaserFixture::Press(std::uint32_t buttons) {
    engine::xr::TimelineStep step;
    step.kind = engine::xr::TimelineStep::Kind::Press;
    step.frame = 0;
    step.buttons = buttons;
    runtime->Add(step);
}

void LaserFixture::Release(std::uint32_t buttons) {
    engine::xr::TimelineStep step;
    step.kind = engine::xr::TimelineStep::Kind::Release;
    step.frame = 0;
    step.buttons = buttons;
    runtime->Add(step);
}

// One call holds the stick at this value for the following frames as well, so Step(3) scrolls
// three times.
void LaserFixture::Stick(const engine::Vector2& value) {
    engine::xr::TimelineStep step;
    step.kind = engine::xr::TimelineStep::Kind::Stick;
    step.frame = 0;
    step.secondaryStick = true;
    step.stick = value;
    runtime->Add(step);
}

}  // namespace lasertest
