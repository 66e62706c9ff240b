#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Tarsel {

// Developer overlay of a test scene: the frame rate once a second, and one toggle per test
// object to switch it on and off.
class Profiler : public engine::Component {
public:
    static constexpr const char* kCanvasName = "ProfilerCanvas";
    static constexpr float kFirstColumnX = -444.0f;
    static constexpr float kColumnStep = 524.0f;
    static constexpr float kFirstRowY = 260.0f;
    static constexpr float kRowStep = 85.0f;
    static constexpr std::size_t kLabelLength = 16;

    std::vector<engine::Ref<engine::SceneObject>> testObjects;
    // A template holding a Toggle and a child "Label" with a RichText.
    engine::Ref<engine::SceneObject> toggleTemplate;
    int maxObjects = 24;
    int maxObjectsPerColumn = 8;
    engine::Ref<engine::Text> fps;
    engine::Ref<engine::Transform> canvasObject;
    int frameCount = 0;
    float currentTime = 0.0f;

    void Start() override;
    void Update() override;

    // The toggles made at start, in test-object order.
    const std::vector<engine::Ref<engine::SceneObject>>& toggles() const { return toggles_; }

private:
    void AddToggle(engine::Transform& options, int index);

    std::vector<engine::Ref<engine::SceneObject>> toggles_;
};

}  // namespace Tarsel
