#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace Tarsel {

// Distant clouds: its children, drawn by the manager for every camera with the manager moved to
// the camera's position times (1 - scale), so that they follow the camera at a fraction of its
// motion and are never reached.
class CloudManager : public engine::Component {
public:
    static constexpr int kCloudLayer = 8;
    // The cloud area's radius around the origin.
    static constexpr float kAreaRadius = 750.0f;

    struct Cloud {
        engine::Ref<engine::Transform> T;
        engine::Matrix4x4 Matrix;
        std::shared_ptr<engine::Mesh> Mesh;
    };

    float scale = 0.1f;
    std::shared_ptr<engine::Material> material;
    int layer = 0;
    std::vector<Cloud> _clouds;

    // Scales the manager and takes its children as the clouds (their own renderers off); run
    // again when the values change.
    void TakeClouds();
    void DrawFor(engine::Camera& camera);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription rendering_;
};

}  // namespace Tarsel
