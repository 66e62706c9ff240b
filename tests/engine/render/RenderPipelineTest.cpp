/*
 * Checks what one step of the world makes the render pipeline do, along with camera mapping,
 * render textures and projectors. In a step the pipeline announces each active camera in depth
 * order, and meshes drawn from that hook go to the camera being announced. Meshes drawn between
 * steps wait for the next step and go to every camera that sees their layer. The tests therefore
 * subscribe or draw first, then step, then read frameDraws, which holds the draws of the latest
 * step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Camera;
using engine::RenderPipeline;
using engine::Vector3;

class CameraRendering : public testing_support::WorldTest {
protected:
    // The default mask of -1 has all 32 bits set, so such a camera sees every layer.
    Camera& AddCamera(const std::string& name, float depth, int mask = -1) {
        auto& camera = Create(name).AddComponent<Camera>();
        camera.depth = depth;
        camera.cullingMask = mask;
        return camera;
    }
    RenderPipeline& pipeline() { return RenderPipeline::Of(world()); }
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>("Quad");
};

TEST_F(CameraRendering, EachActiveCameraStartsItsRenderingAfterLateUpdateByDepth) {
    AddCamera("Top", 2.0f);
    AddCamera("Back", -1.0f);
    Camera& off = AddCamera("Off", 0.0f);
    // The disabled and the inactive camera have depths 0 and 1, between Back and Top, so either
    // would show up in the recorded order if it were rendered.
    off.SetEnabled(false);
    AddCamera("Hidden", 1.0f).gameObject().SetActive(false);
    std::vector<std::string> order;
    auto hook = pipeline().beginCameraRendering.Subscribe([&](Camera& camera) {
        order.push_back(camera.gameObject().name());
        EXPECT_EQ(pipeline().currentCamera(), &camera);
    });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Top"}));
    EXPECT_EQ(pipeline().currentCamera(), nullptr);
    // Releasing the subscription must stop the calls: the second step may not add to the two names
    // already recorded.
    hook.Reset();
    Step();
    EXPECT_EQ(order.size(), 2u) << "unsubscribed";
}

TEST_F(CameraRendering, AMeshDrawnInACamerasRenderingGoesToThatCameraIfItSeesTheLayer) {
    Camera& all = AddCamera("All", 0.0f);
    // Clears bit 8 alone, so this camera still renders but misses the one layer the test draws on.
    AddCamera("NoClouds", 1.0f, ~(1 << 8));
    auto material = std::make_shared<engine::Material>("Clouds");
    auto hook = pipeline().beginCameraRendering.Subscribe([&](Camera&) {
        // The hook runs once per camera and makes two calls each time. Of these four calls one may
        // leave a draw: the real mesh in the camera that sees layer 8.
        pipeline().DrawMesh(mesh, engine::Matrix4x4::Translate(Vector3(1, 2, 3)), material, 8);
        pipeline().DrawMesh(nullptr, engine::Matrix4x4::identity(), material, 8);
    });
    Step();
    const auto& draws = pipeline().frameDraws();
    ASSERT_EQ(draws.size(), 1u) << "the other camera culls layer 8; a missing mesh draws nothing";
    EXPECT_EQ(draws[0].camera.get(), &all);
    EXPECT_EQ(draws[0].matrix.GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(draws[0].material, material);
    hook.Reset();
    Step();
    EXPECT_TRUE(pipeline().frameDraws().empty()) << "a frame's draws are its own";
}

TEST_F(CameraRendering, AMeshDrawnOutsideRenderingGoesToEveryCameraSeeingItsLayerOnce) {
    AddCamera("A", 0.0f);
    AddCamera("B", 1.0f);
    // Sees layer 3 alone and so must be passed over for the mesh on layer 0.
    AddCamera("C", 2.0f, 1 << 3);
    // Drawn while no camera is rendering, so it is held until the next step. The missing material
    // does not stop the draw from being recorded.
    pipeline().DrawMesh(mesh, engine::Matrix4x4::identity(), nullptr, 0);
    Step();
    ASSERT_EQ(pipeline().frameDraws().size(), 2u);
    EXPECT_EQ(pipeline().frameDraws()[0].camera->gameObject().name(), "A");
    EXPECT_EQ(pipeline().frameDraws()[1].camera->gameObject().name(), "B");
    // The queued mesh was used up by the step before and is not drawn again.
    Step();
    EXPECT_TRUE(pipeline().frameDraws().empty());
}

TEST_F(CameraRendering, AnOrthographicCameraMapsWithoutPerspective) {
    Camera& camera = AddCamera("Light", 0.0f);
    // 100 pixels of height cover twice the orthographic size, 10 units, so a unit is 10 pixels.
    // The aspect of 2 keeps that scale across the width.
    camera.pixelWidth = 200;
    camera.pixelHeight = 100;
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    camera.transform().SetPosition(Vector3(0, 10, 0));
    camera.transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Straight down: x stays right, the world's +z is the screen's up.
    for (const float height : {0.0f, -20.0f}) {
        // The screen centre is (100, 50). An x of 2.5 gives 100 + 25 = 125 and a z of 5 gives 50 +
        // 50 = 100, the top edge. The depth is the distance below the camera at y = 10, so 10 and
        // 30.
        const Vector3 screen = camera.WorldToScreenPoint(Vector3(2.5f, height, 5.0f));
        EXPECT_NEAR(screen.x, 125.0f, 1e-3f) << "the same at any depth";
        EXPECT_NEAR(screen.y, 100.0f, 1e-3f);
        EXPECT_NEAR(screen.z, 10.0f - height, 1e-3f);
    }
    // Orthographic rays are parallel, so the screen position moves the origin and leaves the
    // direction straight down.
    const engine::Ray ray = camera.ScreenPointToRay(Vector3(125.0f, 100.0f, 0.0f));
    EXPECT_NEAR((ray.origin - Vector3(2.5f, 10.0f, 5.0f)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((ray.direction - Vector3(0, -1, 0)).magnitude(), 0.0f, 1e-3f);
}

TEST_F(CameraRendering, TheAspectAndReplacementShaderAreSetAndReset) {
    Camera& camera = AddCamera("Main", 0.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    camera.SetAspect(2.5f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.5f);
    // Resetting must bring back the ratio of the default pixel size instead of keeping the last
    // value set.
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    auto shader = std::make_shared<engine::Shader>("Shadow");
    camera.SetReplacementShader(shader, "RenderType");
    EXPECT_EQ(camera.replacementShader(), shader);
    EXPECT_EQ(camera.replacementTag(), "RenderType");
    camera.ResetReplacementShader();
    EXPECT_EQ(camera.replacementShader(), nullptr);
    EXPECT_TRUE(camera.replacementTag().empty());
}

TEST(RenderTextureTest, StartsTransparentAndRefusesBadSizesAndDepths) {
    engine::RenderTexture texture(4, 2, 0);
    EXPECT_EQ(texture.width(), 4);
    // 4 x 2 pixels of four bytes each.
    EXPECT_EQ(texture.pixels().size(), 32u);
    EXPECT_EQ(texture.GetPixel(3, 1), (engine::Texture::Rgba{0, 0, 0, 0}));
    EXPECT_EQ(texture.format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_THROW(engine::RenderTexture(0, 4, 0), std::invalid_argument);
    // The third argument is the depth: 0 and 24 are accepted here, 8 is refused although the size
    // is valid.
    EXPECT_THROW(engine::RenderTexture(4, 4, 8), std::invalid_argument);
    EXPECT_NO_THROW(engine::RenderTexture(4, 4, 24));
}

TEST_F(CameraRendering, AProjectorFallsOnEveryLayerItDoesNotIgnore) {
    auto& projector = Create("Projector").AddComponent<engine::Projector>();
    EXPECT_TRUE(projector.Receives(16));
    // A set bit means the layer is ignored, so this mask leaves layer 16 as the one that still
    // receives.
    projector.ignoreLayers = ~(1 << 16);
    EXPECT_TRUE(projector.Receives(16));
    EXPECT_FALSE(projector.Receives(0));
    EXPECT_FALSE(projector.Receives(31));
    // Layers run from 0 to 31. Numbers outside must be turned away before any shift, because
    // shifting a 32-bit value by them is undefined in C++.
    EXPECT_FALSE(projector.Receives(-1));
    EXPECT_FALSE(projector.Receives(32));
}

}  // namespace
