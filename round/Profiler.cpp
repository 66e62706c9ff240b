/*
 * Builds a grid of switches for the test objects once at start, then counts frames and writes the
 * count to a text about once a second. Start looks up the canvas by name and keeps its transform;
 * Update uses that reference as its sign that the overlay exists. Each switch afterwards works
 * through its own listener, without further help from this component.
 */
#include "round/Profiler.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Tarsel {

void Profiler::Start() {
    // Without the canvas canvasObject is not set here, and Update returns early while it is empty.
    engine::SceneObject* canvas = engine::SceneObject::Find(kCanvasName);
    if (canvas == nullptr) {
        return;
    }
    canvasObject = &canvas->transform();
    // The text assigned beforehand stays in use when no object of this name is found.
    if (engine::SceneObject* text = engine::SceneObject::Find("textFPS")) {
        fps = text->GetComponent<engine::Text>();
    }
    frameCount = 0;
    currentTime = engine::Time::realtimeSinceStartup();
    engine::Transform* options = canvas->transform().Find("Options");
    // A column size of zero or less must stop here, because AddToggle divides by it.
    if (options == nullptr || !toggleTemplate || maxObjectsPerColumn <= 0) {
        return;
    }
    const int count = std::min(static_cast<int>(testObjects.size()), maxObjects);
    for (int i = 0; i < count; ++i) {
        AddToggle(*options, i);
    }
}

void Profiler::AddToggle(engine::Transform& options, int index) {
    engine::SceneObject& toggleObject = engine::Instantiate(*toggleTemplate, options);
    toggleObject.SetActive(true);
    // Fills columns from top to bottom. With 8 per column, index 10 gives column 1 and row 2, so x
    // = -444 + 524 = 80 and y = 260 - 170 = 90.
    const int column = index / maxObjectsPerColumn;
    const int row = index % maxObjectsPerColumn;
    engine::Transform& t = toggleObject.transform();
    t.SetLocalPosition(engine::Vector3(kFirstColumnX + kColumnStep * static_cast<float>(column),
                                       kFirstRowY - kRowStep * static_cast<float>(row), 0.0f));
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalScale(engine::Vector3(3.0f, 3.0f, 1.0f));
    // Stored before the empty-reference return below, so the list keeps the same indexes as
    // testObjects.
    toggles_.emplace_back(&toggleObject);

    engine::Transform* labelTransform = t.Find("Label");
    engine::RichText* label = labelTransform != nullptr
                                  ? labelTransform->gameObject().GetComponent<engine::RichText>()
                                  : nullptr;
    engine::Toggle* toggle = toggleObject.GetComponent<engine::Toggle>();
    const engine::Ref<engine::SceneObject>& target = testObjects[static_cast<std::size_t>(index)];
    if (!target) {
        if (toggle != nullptr) {
            toggle->SetInteractable(false);
        }
        if (label != nullptr) {
            label->SetText("[NullReference]");
            label->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        }
        return;
    }
    if (label != nullptr) {
        label->SetText(target->name().substr(0, kLabelLength));
    }
    if (toggle != nullptr) {
        // The starting state is copied without notifying, since the object already has it.
        toggle->SetIsOnWithoutNotify(target->activeSelf());
        // The listener holds its own reference, not one into the vector, and tests it on each
        // change because the object may be gone by then.
        engine::Ref<engine::SceneObject> object = target;
        toggle->onValueChanged.AddListener([object](bool on) {
            if (object) {
                object->SetActive(on);
            }
        });
    }
}

void Profiler::Update() {
    if (!canvasObject) {
        return;
    }
    ++frameCount;
    const float now = engine::Time::realtimeSinceStartup();
    if (now - currentTime > 1.0f) {
        if (fps) {
            fps->SetText("FPS: " + std::to_string(frameCount));
        }
        frameCount = 0;
        currentTime = now;
    }
}

}  // namespace Tarsel
