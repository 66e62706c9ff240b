#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "lessons/BehaviourFunctions.h"

namespace engine {
class Camera;
}

namespace Tarsel {

class CameraPath;
class ScoreShotPanelScreen;

// Camera and screen steps: moving, turning and zooming lesson cameras and flying recorded paths.
class BehaviourCameraImplementationsTest : public BehaviourImplementation {
public:
    using BehaviourImplementation::BehaviourImplementation;

    float MinZZoom() const { return m_minZZoom; }
    float MinFovZoom() const { return m_minFovZoom; }
    float MaxZZoom() const { return m_maxZZoom; }
    float MaxFovZoom() const { return m_maxFovZoom; }

    void BindToBehaviourScript(engine::script::LuaEnv& env) override;

    // Shows the camera on a screen of the lesson panel; without a screen only the camera acts.
    void camera_select_impl(engine::Camera* camera, ScoreShotPanelScreen* screen);
    void disable_screen(ScoreShotPanelScreen* screen);
    engine::Routine camera_set_zoom_impl(engine::Ref<engine::Camera> camera, float zoom, float time,
                                         bool smoothInterpolation);
    engine::Routine camera_set_from_to_impl(engine::Ref<engine::Camera> camera,
                                            engine::Vector3 from, engine::Vector3 to, float time,
                                            bool smoothInterpolation);
    engine::Routine camera_follow_path_impl(engine::Ref<engine::Camera> camera,
                                            std::shared_ptr<CameraPath> path, float time,
                                            bool smoothInterpolation);

private:
    float m_minZZoom = 0.0f;
    float m_minFovZoom = 80.0f;
    float m_maxZZoom = 1.0f;
    float m_maxFovZoom = 40.0f;
};

}  // namespace Tarsel
