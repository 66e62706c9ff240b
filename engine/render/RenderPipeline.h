#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Material;
class Mesh;

// The frame's rendering: after every component's late update the active cameras are rendered
// one by one, lowest depth first. Code that draws for each camera hooks the start of a camera's
// rendering; meshes drawn from code go to the camera being rendered, or, drawn outside a
// camera's rendering, to every camera of the next rendering that sees their layer. The frame's
// draw list is what the drawing back end consumes.
class RenderPipeline : public WorldSystem {
public:
    struct MeshDraw {
        std::shared_ptr<const Mesh> mesh;
        Matrix4x4 matrix;
        std::shared_ptr<Material> material;
        int layer = 0;
        Ref<Camera> camera;
    };

    static RenderPipeline& Of(World& world) { return world.GetOrAddSystem<RenderPipeline>(); }

    // Raised for each camera as its rendering starts.
    Event<Camera&> beginCameraRendering;

    void DrawMesh(std::shared_ptr<const Mesh> mesh, const Matrix4x4& matrix,
                  std::shared_ptr<Material> material, int layer);
    // The camera being rendered, while one is.
    Camera* currentCamera() const { return current_; }
    // Every draw of the last rendered frame, camera by camera.
    const std::vector<MeshDraw>& frameDraws() const { return frame_; }

    void OnFrameEnd() override;

private:
    Camera* current_ = nullptr;
    std::vector<MeshDraw> pending_;
    std::vector<MeshDraw> frame_;
    std::vector<MeshDraw> rendering_;
};

}  // namespace engine
