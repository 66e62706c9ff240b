/*
 * Checks shadow projection through a light camera, the fitting of that camera around a box or a
 * view, clouds drawn per camera, scattered grass and the colour sliders of the zones. The fixtures
 * build the objects and fill in public fields before the first Step, in which the shadow, grass
 * and slider components use them. CloudManager differs: it takes in its children as soon as it is
 * added, so the clouds must exist by then. Results are read from cameras, materials, the
 * pipeline's list of draws and the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "course/CloudManager.h"
#include "course/GrassGenerator.h"
#include "course/ShadowProjector.h"
#include "course/VisibleZonesSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Camera;
using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;

constexpr int kTerrainLayer = 16;

class ShadowProjectorTest : public testing_support::WorldTest {
protected:
    // AddProjector hands over no layer number, so this name is what ties layer 16 to the terrain.
    // It has to be registered before a projector's first frame.
    void SetUp() override { engine::LayerMask::SetLayerName(kTerrainLayer, "Terrain"); }

    // With null the component has to make its own light camera; with a camera it keeps the one
    // given. The size of 12 is set on the projector so that a test can see it copied to the camera
    // that is made.
    ShadowProjector& AddProjector(Camera* lightCamera) {
        SceneObject& object = Create("Shadow");
        auto& projector = object.AddComponent<engine::Projector>();
        projector.orthographicSize = 12.0f;
        projector.material = material;
        auto& shadow = object.AddComponent<ShadowProjector>();
        shadow.shadowReplaceShader = shader;
        shadow._lightCamera = lightCamera;
        return shadow;
    }

    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Projector");
    std::shared_ptr<engine::Shader> shader = std::make_shared<engine::Shader>("ShadowCaster");
};

TEST_F(ShadowProjectorTest, WithoutALightCameraOneIsMadeRenderingTheCastersForTheTerrainAlone) {
    SceneObject& eyes = Create("Eyes");
    // Nobody passes this camera to the shadow component, which finds it by its tag.
    eyes.SetTag(Camera::kMainCameraTag);
    Camera& main = eyes.AddComponent<Camera>();
    ShadowProjector& shadow = AddProjector(nullptr);
    Step();
    EXPECT_EQ(shadow._mainCamera.get(), &main);
    ASSERT_TRUE(shadow._lightCamera);
    Camera& light = *shadow._lightCamera;
    // Sitting on the projector's own object, the camera shares its position and direction, so what
    // it renders lines up with what is projected.
    EXPECT_EQ(&light.gameObject(), &shadow.gameObject());
    EXPECT_TRUE(light.orthographic);
    EXPECT_FLOAT_EQ(light.orthographicSize, 12.0f);
    EXPECT_EQ(light.cullingMask, ~(1 << kTerrainLayer)) << "every layer but the terrain";
    EXPECT_EQ(light.clearFlags, engine::CameraClearFlags::SolidColor);
    // Where no caster is drawn, the texture keeps this white with zero alpha.
    EXPECT_EQ(light.backgroundColor, engine::Color(1, 1, 1, 0));
    EXPECT_EQ(light.replacementShader(), shader);
    EXPECT_EQ(light.replacementTag(), "RenderType");

    ASSERT_NE(shadow._shadowTex, nullptr);
    EXPECT_EQ(light.targetTexture, shadow._shadowTex);
    EXPECT_EQ(shadow._shadowTex->width(), 1024);
    EXPECT_EQ(shadow._shadowTex->height(), 1024);
    EXPECT_EQ(shadow._shadowTex->depth(), 0);
    EXPECT_EQ(shadow._shadowTex->format(), engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(shadow._shadowTex->filterMode, engine::FilterMode::Bilinear);
    EXPECT_EQ(shadow._shadowTex->wrapMode, engine::TextureWrapMode::Clamp);

    // One texture joins the two halves: the light camera renders into it and the projector's
    // material reads it. With two different textures the shadow would stay empty.
    EXPECT_EQ(material->GetTexture("_ShadowTex"), shadow._shadowTex);
    auto* projector = shadow.GetComponent<engine::Projector>();
    // The projector's mask is the opposite of the camera's: the camera leaves out layer 16 and the
    // projector falls on it, so the terrain receives shadows without casting into the texture.
    // Layers 0 and 10 stand for the rest.
    EXPECT_TRUE(projector->Receives(kTerrainLayer));
    EXPECT_FALSE(projector->Receives(0));
    EXPECT_FALSE(projector->Receives(10));
}

// A camera that is already set switches off the whole setup, not just the making of a camera: no
// texture is made, the projector's ignored layers stay at 0, and the given camera is not made
// orthographic either.
TEST_F(ShadowProjectorTest, ALightCameraSetWithTheSceneIsKeptAndNothingIsMade) {
    Camera& light = Create("Light").AddComponent<Camera>();
    ShadowProjector& shadow = AddProjector(&light);
    Step();
    EXPECT_EQ(shadow._lightCamera.get(), &light);
    EXPECT_EQ(shadow._shadowTex, nullptr);
    EXPECT_EQ(shadow.GetComponent<Camera>(), nullptr);
    EXPECT_FALSE(material->HasTexture("_ShadowTex"));
    EXPECT_EQ(shadow.GetComponent<engine::Projector>()->ignoreLayers, 0);
    EXPECT_FALSE(light.orthographic);
}

TEST_F(ShadowProjectorTest, WithoutAProjectorTheCameraIsStillMadeAndAWarningSaysWhy) {
    testing_support::LogCapture log;
    auto& shadow = Create("Bare").AddComponent<ShadowProjector>();
    Step();
    EXPECT_TRUE(shadow._lightCamera);
    EXPECT_TRUE(log.Contains("has no projector"));
}

TEST_F(ShadowProjectorTest, TheLighterFormGivesItsOwnCameraTheReplacementShader) {
    SceneObject& object = Create("LightCamera");
    Camera& camera = object.AddComponent<Camera>();
    // This is shadowProjector with a small s, a different class from ShadowProjector. It uses the
    // camera already on its object and gives it the shader, with no projector involved.
    auto& light = object.AddComponent<shadowProjector>();
    light.shadowReplaceShader = shader;
    Step();
    EXPECT_EQ(light._lightCamera.get(), &camera);
    EXPECT_EQ(camera.replacementShader(), shader);
    EXPECT_EQ(camera.replacementTag(), "RenderType");
}

class ShadowUtilsTest : public testing_support::WorldTest {};

TEST_F(ShadowUtilsTest, ABoxSeenFromAboveFitsTheLightCameraAroundIt) {
    Camera& light = Create("Light").AddComponent<Camera>();
    // Turned by 90 degrees about x, the camera looks along -y, with its width along the world's x
    // and its height along the world's z.
    light.transform().SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Bounds takes the centre and the full size, so the half sizes are 4, 2 and 3. Seen from
    // above, that is half a width of 4, half a height of 3 and a depth of 4.
    const engine::Bounds box(Vector3(10, 2, -4), Vector3(8, 4, 6));
    ShadowUtils::SetLightCamera(box, light);
    // Looking down from the centre, half the box lies behind: the camera backs up by 2.
    EXPECT_NEAR((light.transform().position() - Vector3(10, 4, -4)).magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(light.orthographic);
    EXPECT_NEAR(light.orthographicSize, 3.0f, 1e-4f) << "the box's half depth along z";
    EXPECT_NEAR(light.aspect(), 4.0f / 3.0f, 1e-4f);
    // The camera stands on the top face of the box at y = 2 + 2 = 4, so a near plane of 0 loses
    // nothing and the far plane is the box's full height away.
    EXPECT_FLOAT_EQ(light.nearClipPlane, 0.0f);
    EXPECT_NEAR(light.farClipPlane, 4.0f, 1e-4f);
}

TEST_F(ShadowUtilsTest, TheMainCamerasViewIsCoveredFromItsMiddle) {
    Camera& main = Create("Main").AddComponent<Camera>();
    // Half of 90 degrees has a tangent of 1, so half the view's height equals the distance: 1 at
    // the near plane and 9 at the far one. The square pixel size makes the width the same.
    main.fieldOfView = 90.0f;
    main.pixelWidth = 100;
    main.pixelHeight = 100;
    main.nearClipPlane = 1.0f;
    main.farClipPlane = 9.0f;
    Camera& light = Create("Light").AddComponent<Camera>();
    ShadowUtils::SetLightCamera(main, light);
    // Both looking along +z: the view runs from z 1 (half size 1) to z 9 (half size 9).
    EXPECT_NEAR((light.transform().position() - Vector3(0, 0, 1)).magnitude(), 0.0f, 1e-4f)
        << "from the middle (z 5), backed up by the 4 behind it";
    // The far end is the widest part and decides the size; the depth is 9 - 1 = 8.
    EXPECT_NEAR(light.orthographicSize, 9.0f, 1e-4f);
    EXPECT_NEAR(light.aspect(), 1.0f, 1e-4f);
    EXPECT_NEAR(light.farClipPlane, 8.0f, 1e-4f);
}

class CloudManagerTest : public testing_support::WorldTest {
protected:
    // The order matters: the manager collects the clouds when it is added, so one added before its
    // children would find none. The material may follow, since it is first needed when a frame is
    // drawn.
    CloudManager& AddClouds(int count) {
        SceneObject& root = Create("Clouds");
        auto mesh = std::make_shared<engine::Mesh>("Cloud");
        for (int i = 0; i < count; ++i) {
            SceneObject& cloud = SceneObject::Create("Cloud" + std::to_string(i), root.transform());
            // These are local distances under a root that the manager scales to 0.1: clouds 100 m
            // apart at 500 m end up 10 m apart at 50 m.
            cloud.transform().SetLocalPosition(Vector3(100.0f * static_cast<float>(i), 500, 0));
            cloud.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
            cloud.AddComponent<engine::MeshRenderer>();
        }
        auto& clouds = root.AddComponent<CloudManager>();
        clouds.material = std::make_shared<engine::Material>("Sky");
        return clouds;
    }
    engine::RenderPipeline& pipeline() { return engine::RenderPipeline::Of(world()); }
};

TEST_F(CloudManagerTest, TheCloudsAreDrawnForEachCameraShiftedByATenthOfItsPosition) {
    testing_support::LogCapture log;
    CloudManager& clouds = AddClouds(2);
    EXPECT_FLOAT_EQ(clouds.transform().localScale().x, 0.1f);
    ASSERT_EQ(clouds._clouds.size(), 2u);
    // A cloud whose own renderer stayed on would be drawn twice, once by that renderer and once by
    // the manager.
    for (const auto& cloud : clouds._clouds) {
        EXPECT_FALSE(cloud.T->gameObject().GetComponent<engine::MeshRenderer>()->enabled())
            << "the manager draws them itself";
    }
    auto& far = Create("Far").AddComponent<Camera>();
    far.transform().SetPosition(Vector3(100, 0, 0));
    // The greater depth puts this camera after Origin in the frame, so the manager's transform
    // still holds the shift made for Far when the test reads it.
    far.depth = 1.0f;
    auto& origin = Create("Origin").AddComponent<Camera>();
    origin.cullingMask = ~(1 << CloudManager::kCloudLayer);
    Step();
    // The message comes for both cameras, so clouds are handed over for Origin too. Its culling
    // mask then drops them, which leaves two draws and not four.
    EXPECT_EQ(log.Count("Rendering 2 clouds for camera:Far"), 1);
    EXPECT_EQ(log.Count("Rendering 2 clouds for camera:Origin"), 1);
    const auto& draws = pipeline().frameDraws();
    ASSERT_EQ(draws.size(), 2u) << "the origin camera does not see the clouds' layer";
    for (const auto& draw : draws) {
        EXPECT_EQ(draw.camera.get(), &far);
        EXPECT_EQ(draw.layer, CloudManager::kCloudLayer);
        EXPECT_EQ(draw.material, clouds.material);
    }
    // 100 m from the origin, the layer is shifted by 90 m: 10 m less than the camera.
    EXPECT_NEAR((draws[1].matrix.GetPosition() - Vector3(90 + 10, 50, 0)).magnitude(), 0.0f, 1e-3f);
    // The shift is 0.9 * 100 = 90. In the matrix above, Cloud1 adds its local 100 scaled to 10,
    // which gives x = 100, and its height of 500 becomes 50.
    EXPECT_NEAR(clouds.transform().position().x, 90.0f, 1e-3f);

    // Disabling must take the manager off the cameras' rendering; otherwise it would go on
    // submitting clouds in the next frame.
    clouds.SetEnabled(false);
    log.Clear();
    Step();
    EXPECT_EQ(log.Count("Rendering 2 clouds for camera:Far"), 0) << "unregistered";
    EXPECT_TRUE(pipeline().frameDraws().empty());
}

class GrassGeneratorTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // Two surfaces side by side over the ground: rough on x < 0, fairway on x > 0.
        SceneObject& ground = Create("Ground");
        ground.SetLayer(kTerrainLayer);
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        // The slab is 1 m thick around y = -0.5, so the ground's top is at y = 0.
        ground.AddComponent<engine::BoxCollider>().SetSize(Vector3(40, 1, 40));
        for (const auto& [tag, x] : {std::pair{"rough3", -5.0f}, std::pair{"rough1", 5.0f}}) {
            SceneObject& surface = Create(tag);
            surface.SetTag(tag);
            surface.SetLayer(24);
            // These boxes are centred at -0.4, so their tops are at 0.1, just above the ground.
            // The gap lets a test tell which of the two a tuft was planted on.
            surface.transform().SetPosition(Vector3(x, -0.4f, 0));
            surface.AddComponent<engine::BoxCollider>().SetSize(Vector3(10, 1, 20));
        }
        tuft_ = &scene().CreateTemplate("Tuft");
        parent_ = &Create("Grass");
    }

    // The generator hangs 3 m up, above both surfaces and the ground, so what it looks for lies
    // below it.
    GrassGenerator& AddGenerator(int sprouts, bool rotate) {
        SceneObject& object = Create("Generator");
        object.transform().SetPosition(Vector3(0, 3, 0));
        // 20 x 20: half over the rough, half over the fairway.
        object.transform().SetLocalScale(Vector3(2, 1, 2));
        auto& generator = object.AddComponent<GrassGenerator>();
        generator.parentObject = &parent_->transform();
        generator.grassPrefab = tuft_;
        // The two masks answer two questions: the terrain gives the height to plant at, and the
        // surface gives the tag that decides whether anything grows there.
        generator.terrainMask = 1 << kTerrainLayer;
        generator.layerMask = 1 << 24;
        generator.surfaceTag = "rough3";
        generator.numSprouts = sprouts;
        generator.randomRotation = rotate;
        return generator;
    }

    SceneObject* tuft_ = nullptr;
    SceneObject* parent_ = nullptr;
};

TEST_F(GrassGeneratorTest, TuftsGrowOnTheGroundUnderTheWantedSurfaceOnly) {
    AddGenerator(200, true);
    Step();
    const int grown = parent_->transform().childCount();
    // With 200 draws and an even chance, about 100 tufts are expected, with a standard deviation
    // near 7. The bounds lie more than five deviations away, so random draws practically never
    // break them.
    EXPECT_GT(grown, 60);
    EXPECT_LT(grown, 140) << "about half the draws fall over the fairway";
    for (int i = 0; i < grown; ++i) {
        const engine::Transform& tuft = *parent_->transform().GetChild(i);
        EXPECT_LE(tuft.position().x, 0.0f);
        // A tuft planted on the surface itself would be at y = 0.1.
        EXPECT_NEAR(tuft.position().y, 0.0f, 1e-4f) << "on the ground, under the surface";
        // The random turn is on here, so the tuft's up may point anywhere around the horizon, and
        // its y is the part that can be checked.
        EXPECT_NEAR(tuft.up().y, 0.0f, 1e-3f) << "laid flat by the -90 about x";
    }
}

TEST_F(GrassGeneratorTest, TheButtonScattersAgainAndNoTemplateGrowsNothing) {
    GrassGenerator& generator = AddGenerator(50, false);
    Step();
    const int first = parent_->transform().childCount();
    EXPECT_GT(first, 0);
    // The press is given by the button's label and takes effect when the next frame runs the
    // interface.
    engine::ImmediateGui::Press("generate grass");
    Step();
    // New tufts join the old ones, because scattering does not clear the parent first. With 50
    // draws, the chance that none falls on the rough is negligible.
    EXPECT_GT(parent_->transform().childCount(), first);
    generator.grassPrefab = nullptr;
    EXPECT_EQ(generator.Generate(), 0);
}

class VisibleZonesSettingsTest : public testing_support::WorldTest {
protected:
    // Builds four sliders with their numbers and one swatch, and connects the sliders to the
    // settings. The settings must exist first, since the listeners refer to them.
    VisibleZonesSettings::Channels Controls(VisibleZonesSettings& settings, const char* zone,
                                            bool hazard) {
        VisibleZonesSettings::Channels controls;
        for (std::size_t i = 0; i < 4; ++i) {
            SceneObject& object = Create(std::string(zone) + std::to_string(i));
            auto& slider = object.AddComponent<engine::Slider>();
            // The sliders show a colour part of 0 to 1 as a whole number up to 255, so 0.2 stands
            // at 0.2 * 255 = 51.
            slider.maxValue = 255.0f;
            slider.wholeNumbers = true;
            // The listener outlives this call, so it captures a Ref by value; a captured reference
            // to the local would dangle.
            engine::Ref<VisibleZonesSettings> owner = &settings;
            // The four sliders of a zone call the same method with nothing but the new value, so
            // the call does not tell which colour part was moved.
            slider.onValueChanged.AddListener([owner, hazard](float value) {
                hazard ? owner->OnSliderHazardValueChanged(value)
                       : owner->OnSliderOutOfBoundsValueChanged(value);
            });
            controls.sliders[i] = &slider;
            controls.numbers[i] = &object.AddComponent<engine::Text>();
        }
        controls.swatch = &Create(std::string(zone) + "Swatch").AddComponent<engine::Image>();
        return controls;
    }
};

TEST_F(VisibleZonesSettingsTest, TheSlidersStartAtTheMaterialsAndSetTheirColour) {
    auto hazard = std::make_shared<engine::Material>("visibleZone_Hazard");
    hazard->SetColor(engine::Color(1.0f, 0.2f, 0.0f, 0.4f));
    auto outOfBounds = std::make_shared<engine::Material>("visibleZone_OutOfBounds");
    outOfBounds->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.6f));
    auto& settings = Create("Zones").AddComponent<VisibleZonesSettings>();
    settings.visibleZone_Hazard = hazard;
    settings.visibleZone_OutOfBounds = outOfBounds;
    settings.hazard = Controls(settings, "Hazard", true);
    settings.outOfBounds = Controls(settings, "OutOfBounds", false);
    Step();
    EXPECT_FLOAT_EQ(settings.hazard_g, 0.2f);
    EXPECT_FLOAT_EQ(settings.outOfBounds_a, 0.6f);
    EXPECT_FLOAT_EQ(settings.hazard.sliders[0]->value(), 255.0f);
    EXPECT_FLOAT_EQ(settings.hazard.sliders[1]->value(), 51.0f);
    EXPECT_EQ(settings.hazard.numbers[1]->text(), "51");
    EXPECT_FLOAT_EQ(settings.outOfBounds.sliders[3]->value(), 153.0f);
    // If loading wrote through the listeners, the first slider's change would store a colour while
    // the others still had their starting values, and the material's own colour would be lost.
    EXPECT_EQ(hazard->color(), engine::Color(1.0f, 0.2f, 0.0f, 0.4f))
        << "loading the sliders does not write the material";

    // The value 102 / 255 is 0.4. The material and the number follow within this call, before a
    // frame is run.
    settings.hazard.sliders[2]->SetValue(102.0f);
    EXPECT_NEAR(hazard->color().b, 0.4f, 1e-6f);
    EXPECT_NEAR(hazard->color().g, 0.2f, 1e-6f);
    EXPECT_EQ(settings.hazard.numbers[2]->text(), "102");
    EXPECT_EQ(outOfBounds->color(), engine::Color(1.0f, 1.0f, 1.0f, 0.6f)) << "the other kept";
    // The swatches are looked at only after a further frame, unlike the material, which was
    // already right above.
    Step();
    EXPECT_EQ(settings.hazard.swatch->color(), hazard->color());
    EXPECT_EQ(settings.outOfBounds.swatch->color(), outOfBounds->color());
}

}  // namespace
