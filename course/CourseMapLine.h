#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Tarsel {

class CourseMap;

// The measuring line of the course map: from the local player's ball to the spot of the map at
// which the controller points, with the distance between them.
class CourseMapLine : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    // The pointer ray meets the map's activator on this layer only.
    static constexpr int kActivatorMask = 1 << 11;

    engine::Ref<engine::Image> line;
    float lineWidth = 2.0f;
    engine::Ref<engine::Image> point;
    engine::Ref<engine::Text> txtDistance;
    engine::Vector3 offset;
    engine::Ref<engine::Transform> controller;
    engine::Ref<CourseMap> courseMap;
    // The pad the pointer ray meets ("MapLineActivator"): active only while the line is shown,
    // so that it never stands in the way of the game's other rays near the panel.
    engine::Ref<engine::SceneObject> activator;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void ShowLine(bool show);
    // Draws the line from the local ball's marker to `end` (in the line's local space).
    void Draw(const engine::Vector3& end);
    bool shown() const { return shown_; }

    void OnEnable() override;
    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace Tarsel
