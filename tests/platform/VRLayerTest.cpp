#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/xr/ControllerModel.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "platform/DetectController.h"
#include "platform/DetectGuardianSystem.h"
#include "platform/OVRAdvancedSettings.h"
#include "platform/OVRBoundaryDetector.h"
#include "platform/PipelineSelectors.h"
#include "platform/PolygonTriangulator.h"
#include "platform/RenderPipeline.h"
#include "platform/SettingsDummy.h"
#include "platform/VRApi.h"
#include "platform/VRApiSetup.h"
#include "platform/VRBoundary.h"
#include "platform/VRController.h"
#include "platform/VRControllerDesktop.h"
#include "platform/VRControllerHelperOculus.h"
#include "platform/VRControllerOculus.h"
#include "platform/VREvents.h"
#include "platform/VREventsBehaviour.h"
#include "platform/VREventsDesktop.h"
#include "platform/VREventsOculus.h"
#include "platform/VRInputModule.h"
#include "platform/VRRaycaster.h"
#include "platform/VRRigs.h"
#include "platform/VRSettings.h"
#include "platform/VRSystem.h"
#include "platform/Vibration.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;

// The engine takes ownership through the unique_ptr, and the returned reference lets a test go on
// scripting the installed runtime. The static_cast holds because the object handed over in the
// same expression is a ScriptedRuntime.
engine::xr::ScriptedRuntime& InstallScripted() {
    return static_cast<engine::xr::ScriptedRuntime&>(
        engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
}

// The device layer of a logic scene: the VR settings with one set-up whose rig has the eye
// camera, a controller with its laser origin, the event system's laser module, and canvases.
class VRLayerTest : public testing_support::WorldTest {
protected:
    // Builds the scene but stops short of VRApi::Initialize, so a test can still choose the run
    // mode, install a runtime or change a template before the devices are built.
    void SetUp() override {
        SceneObject& platform = Create("Platform");
        settings = &platform.AddComponent<SettingsDummy>();
        platform.AddComponent<VREventsBehaviour>();
        vr = &platform.AddComponent<VRApi>();
        SceneObject& setupObject = SceneObject::Create("VRSetupOculus", platform.transform());
        setup = &setupObject.AddComponent<VRApiSetup>();

        // The rig is a template: Initialize builds the live one from it. Changes made to these
        // locals after Initialize would not be changes to the rig that VRRigs::instance() returns.
        SceneObject& rig = scene().CreateTemplate("OVRCameraRig");
        auto& rigs = rig.AddComponent<VRRigs>();
        SceneObject& tracking = SceneObject::Create("TrackingSpace", rig.transform());
        rigs.trackingSpace = &tracking.transform();
        SceneObject& eye = SceneObject::Create("CenterEyeAnchor", tracking.transform());
        eye.transform().SetLocalPosition(Vector3(0, 1.6f, 0));
        eye.AddComponent<engine::Camera>();
        rigs.centerEyeAnchor = &eye.transform();
        setup->VRCameraRigTemplate = &rig;

        SceneObject& controller = scene().CreateTemplate("OVRController");
        // A non-zero offset, so that RigBuild can tell a controller whose offset was cleared from
        // one that kept it.
        controller.transform().SetLocalPosition(Vector3(0.2f, -0.3f, 0.1f));
        auto& helper = controller.AddComponent<VRControllerHelperOculus>();
        helper.laserOrigin =
            &SceneObject::Create("LaserOrigin", controller.transform()).transform();
        setup->VRControllerTemplate = &controller;
        // A plain object is enough here. BoundaryTest replaces it with a template that carries a
        // detector.
        setup->VRBoundaryTemplate = &scene().CreateTemplate("Boundary");

        SceneObject& events = Create("EventSystem");
        events.AddComponent<engine::EventSystem>();
        vr->inputModule = &events.AddComponent<VRInputModule>();
        vr->apiSetups.emplace_back(&setupObject);
        vr->cameraDummy = &Create("CameraDummy");
        vr->vrControllerParent = &Create("Hand").transform();
        hud = &Create("UserHud").transform();
        // Placed so that the two ways of reparenting differ. Under an eye at (0, 1.6, 0), keeping
        // the local position would move the HUD to (0, 2.6, 1); keeping the world pose leaves it
        // at (0, 1, 1).
        hud->SetPosition(Vector3(0, 1, 1));
        vr->userHud = hud;

        menu = &AddCanvas("Menu", VRApiSetup::kUILayer);
        // A mask of 1 << 8 = 256 on the standard raycaster, which the laser raycaster added during
        // Initialize has to take over.
        menu->GetComponent<engine::GraphicRaycaster>()->SetBlockingMask(1 << 8);
        // The control case: layer 0 is not the interface layer, so this canvas must get neither an
        // eye camera nor a laser raycaster.
        world3d = &AddCanvas("Scoreboard", 0);
        carrying = &AddCanvas("Popup", VRApiSetup::kUILayer);
        // This canvas already has its laser raycaster, which would expose an Initialize that adds
        // a second one without looking.
        carrying->AddComponent<VRRaycaster>();
        hidden = &AddCanvas("Hidden", VRApiSetup::kUILayer);
        // Inactive before Initialize, so a search that covers active objects alone would miss it.
        hidden->SetActive(false);
    }

    // Leaves worldCamera unset, so a camera found on the canvas later was put there by the code
    // under test.
    SceneObject& AddCanvas(const std::string& name, int layer) {
        SceneObject& object = Create(name);
        object.SetLayer(layer);
        object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::GraphicRaycaster>();
        return object;
    }

    // Goes through the live rig, so it needs a completed VRApi::Initialize; before that there is
    // no instance to dereference.
    engine::Camera* EyeCamera() const {
        return VRRigs::instance()
            ->GetCenterEyeAnchor()
            ->gameObject()
            .GetComponent<engine::Camera>();
    }

    // Borrowed pointers into the scene, filled by SetUp; the fixture does not delete them.
    SettingsDummy* settings = nullptr;
    VRApi* vr = nullptr;
    VRApiSetup* setup = nullptr;
    engine::Transform* hud = nullptr;
    SceneObject* menu = nullptr;
    SceneObject* world3d = nullptr;
    SceneObject* carrying = nullptr;
    SceneObject* hidden = nullptr;
};

// One start-up situation. The headset flag says whether a scripted runtime is installed before
// Initialize, and editor is the expected outcome, which is not the same as the run mode.
struct RigCase {
    const char* name;
    engine::RunMode mode;
    bool headset;
    bool editor;  // what VRSystem answers
};

class RigBuild : public VRLayerTest, public ::testing::WithParamInterface<RigCase> {};

TEST_P(RigBuild, InstallsTheDevicesBuildsTheRigAndPointsTheCanvasesAtTheEye) {
    const RigCase c = GetParam();
    // Mode, runtime and the 6-DOF setting are in place before Initialize, because the
    // implementations and the controller's offset are settled there.
    engine::Application::SetRunMode(c.mode);
    if (c.headset) {
        InstallScripted();
    }
    // Set to false so that the editor's 6-DOF answer differs from the device's; with true, both
    // branches would look alike.
    settings->is6DOFInEditor = false;
    VRApi::Initialize();

    EXPECT_EQ(VRSystem::IsEditor(), c.editor);
    // The keyboard controller is a kind of headset controller: ask for the keyboard's.
    ASSERT_NE(VRController::impl(), nullptr);
    EXPECT_EQ(dynamic_cast<VRControllerDesktop*>(VRController::impl()) != nullptr, c.editor);
    EXPECT_EQ(dynamic_cast<VREventsOculus*>(VREvents::impl()) != nullptr, !c.editor);
    EXPECT_EQ(dynamic_cast<VREventsDesktop*>(VREvents::impl()) != nullptr, c.editor);
    // Boundary and settings have the same implementation in all three cases, unlike the events and
    // the controller, which follow the editor flag.
    EXPECT_NE(dynamic_cast<VRBoundaryOculus*>(VRBoundary::impl()), nullptr);
    EXPECT_NE(dynamic_cast<VRSettingsOculus*>(VRSettings::impl()), nullptr);

    // 6-DOF on a device; the editor's setting otherwise (false here: the offset stays).
    EXPECT_EQ(VRController::Is6DOF(), !c.editor);
    // With 6-DOF the template's offset is cleared to zero; without it the controller stays at
    // (0.2, -0.3, 0.1) from its parent.
    EXPECT_EQ(setup->controller->transform().localPosition(),
              c.editor ? Vector3(0.2f, -0.3f, 0.1f) : Vector3(0, 0, 0));
    ASSERT_NE(VRRigs::instance(), nullptr);
    EXPECT_EQ(hud->parent(), VRRigs::instance()->GetCenterEyeAnchor());
    EXPECT_EQ(hud->position(), Vector3(0, 1, 1));  // kept its world pose
    EXPECT_EQ(vr->inputModule->rayTransform.get(), VRController::helper()->GetLaserOrigin());
    EXPECT_TRUE(setup->boundary);
    // The boundary stands at the root of the scene, so moving the rig does not carry the floor
    // along with it.
    EXPECT_EQ(setup->boundary->transform().parent(), nullptr);
    EXPECT_FALSE(vr->cameraDummy->activeSelf());

    // Every interface-layer canvas, shown or not, sees through the eye and has one laser
    // raycaster with its standard raycaster's blocking mask; other layers are left alone.
    for (SceneObject* canvas : {menu, carrying, hidden}) {
        SCOPED_TRACE(canvas->name());
        EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->worldCamera.get(), EyeCamera());
        // Exactly one covers both starting points: menu and hidden had none and gain one, while
        // carrying had one and must not get another.
        EXPECT_EQ(canvas->GetComponents<VRRaycaster>().size(), 1u);
        // AddCanvas adds the standard raycaster before a laser one can arrive, so the first entry
        // is the standard one.
        auto* standard = canvas->GetComponents<engine::GraphicRaycaster>().front();
        // On the headset the laser replaces the mouse; the editor keeps the mouse working.
        EXPECT_EQ(standard->enabled(), c.editor);
        EXPECT_TRUE(canvas->GetComponent<VRRaycaster>()->enabled());
    }
    EXPECT_EQ(menu->GetComponent<VRRaycaster>()->blockingMask(), 1 << 8);
    EXPECT_EQ(world3d->GetComponent<VRRaycaster>(), nullptr);
    EXPECT_EQ(world3d->GetComponent<engine::Canvas>()->worldCamera.get(), nullptr);
    EXPECT_TRUE(world3d->GetComponent<engine::GraphicRaycaster>()->enabled() || !c.editor);
}

// The third case shows the installed runtime outweighing the run mode: editor mode with a headset
// expects headset devices. The lambda puts the case name into the test name, so a failure reads as
// EditorWithHeadset instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Modes, RigBuild,
    ::testing::Values(RigCase{"Headset", engine::RunMode::Device, true, false},
                      RigCase{"Editor", engine::RunMode::Editor, false, true},
                      RigCase{"EditorWithHeadset", engine::RunMode::Editor, true, false}),
    [](const ::testing::TestParamInfo<RigCase>& info) { return std::string(info.param.name); });

TEST_F(VRLayerTest, ACanvasWithoutAnEyeCameraGetsTheCentreEyeWhenItsLaserRaycasterStarts) {
    InstallScripted();
    VRApi::Initialize();
    // Created after Initialize has gone over the canvases, so the camera can only come from the
    // laser raycaster itself.
    SceneObject& late = AddCanvas("LateMenu", VRApiSetup::kUILayer);
    late.AddComponent<VRRaycaster>();
    // The raycaster's start runs in this frame; before it the canvas still has no camera.
    Step();
    EXPECT_EQ(late.GetComponent<engine::Canvas>()->worldCamera.get(), EyeCamera());
    EXPECT_TRUE(log().Contains(
        "Canvas does not have an event camera attached. Attaching CenterEyeAnchor as default."));
}

TEST_F(VRLayerTest, EyeResolutionScalesTheUniversalPipelineOnly) {
    VRApi::Initialize();
    using Kind = engine::RenderPipelineAsset::Kind;
    auto universal = std::make_shared<engine::RenderPipelineAsset>(Kind::Universal);
    engine::GraphicsSettings::SetRenderPipelineAsset(universal);
    // The scale is 1 + slider / 4: slider 1 gives 1.25 and slider 2 gives 1.5.
    for (auto [slider, scale] :
         {std::pair{0.0f, 1.0f}, std::pair{1.0f, 1.25f}, std::pair{2.0f, 1.5f}}) {
        VRSettings::UpdateEyeResolutionScale(slider);
        EXPECT_FLOAT_EQ(universal->renderScale, scale) << slider;
    }
    auto high = std::make_shared<engine::RenderPipelineAsset>(Kind::HighDefinition);
    engine::GraphicsSettings::SetRenderPipelineAsset(high);
    // Slider 2 would give 1.5 on a universal asset, so a scale still at 1.0 shows that the
    // high-definition asset was left alone.
    VRSettings::UpdateEyeResolutionScale(2.0f);
    EXPECT_FLOAT_EQ(high->renderScale, 1.0f);
    EXPECT_EQ(RenderPipelineUtils::GetCurrentPipeline(), RenderPipeline::HDRP);
    // No asset at all stands for the built-in pipeline, and the lookup of the universal asset then
    // answers null instead of failing.
    engine::GraphicsSettings::SetRenderPipelineAsset(nullptr);
    EXPECT_EQ(RenderPipelineUtils::GetCurrentPipeline(), RenderPipeline::BuiltIn);
    EXPECT_EQ(RenderPipelineUtils::GetURPAsset(), nullptr);
}

TEST_F(VRLayerTest, RefreshRateSetsTheFrameRateFollowingIt) {
    auto& runtime = InstallScripted();
    for (auto [mode, hz] : {std::pair{OVRAdvancedSettings::FrequencyMode::Low, 60},
                            std::pair{OVRAdvancedSettings::FrequencyMode::High, 72}}) {
        SceneObject& object = Create("Settings");
        auto& settings = object.AddComponent<OVRAdvancedSettings>();
        // The fields are filled between AddComponent and the first Step, in time for the component
        // to send them to the runtime in that frame. Setting them later would test the defaults.
        settings.displayFrequency = mode;
        settings.cpuLevel = 3;
        settings.fixedFoveatedRenderingLevel = engine::xr::FoveationLevel::High;
        Step();
        EXPECT_EQ(runtime.displayFrequency(), static_cast<float>(hz));
        // The application's target follows the display: 60 Hz gives 60 frames per second and 72 Hz
        // gives 72.
        EXPECT_EQ(engine::Application::state().targetFrameRate, hz);
        EXPECT_EQ(runtime.cpuLevel, 3);
        EXPECT_EQ(runtime.foveation, engine::xr::FoveationLevel::High);
        engine::Destroy(object);
        // Lets the destruction finish, so that the settings object of the next round is the only
        // one at work.
        Step();
    }
}

TEST_F(VRLayerTest, PipelineSelectorsShowTheCurrentPipelinesObjectOrLogWithoutOne) {
    using Kind = engine::RenderPipelineAsset::Kind;
    struct Case {
        std::shared_ptr<engine::RenderPipelineAsset> asset;
        bool urpShown, hdrpShown;
        bool error;
    };
    // Without an asset neither object is chosen: both stay as they were created, shown, and the
    // selector logs an error.
    for (const Case& c :
         {Case{std::make_shared<engine::RenderPipelineAsset>(Kind::Universal), true, false, false},
          Case{std::make_shared<engine::RenderPipelineAsset>(Kind::HighDefinition), false, true,
               false},
          Case{nullptr, true, true, true}}) {
        engine::GraphicsSettings::SetRenderPipelineAsset(c.asset);
        // Cleared for each case, so an error logged by an earlier one cannot satisfy this one's
        // check.
        log().Clear();
        SceneObject& urp = Create("URP");
        SceneObject& hdrp = Create("HDRP");
        SceneObject& object = Create("Selector");
        // The selector chooses when it is enabled. Keeping the object inactive until URP and HDRP
        // are assigned lets it see both, and the result can be checked right after activation,
        // without a Step.
        object.SetActive(false);
        auto& selector = object.AddComponent<PipelineObjectSelector>();
        selector.URP = &urp;
        selector.HDRP = &hdrp;
        object.SetActive(true);
        EXPECT_EQ(urp.activeSelf(), c.urpShown);
        EXPECT_EQ(hdrp.activeSelf(), c.hdrpShown);
        EXPECT_EQ(log().Contains("Object for index 2 not set"), c.error);
    }
}

TEST_F(VRLayerTest, FocusQuitAndRecentreReachTheirCallersOnTheHeadsetAndInTheEditor) {
    std::vector<std::string> heard;
    // Registers with whichever implementation is current at the time of the call, which is why it
    // is called again after the implementation is replaced.
    auto listen = [&] {
        VREvents::AddOnFocusAcquired([&] { heard.push_back("focus"); });
        VREvents::AddOnFocusLost([&] { heard.push_back("lost"); });
        VREvents::AddOnApplicationQuit([&] { heard.push_back("quit"); });
        VREvents::AddOnRecenter([&] { heard.push_back("recentre"); });
    };
    // The headset: the runtime's focus and recentre; quit when the app ends.
    auto& runtime = InstallScripted();
    VRApi::Initialize();
    listen();
    // Focus is lost before it is regained, so that both calls are real changes of state.
    runtime.SetInputFocus(false);
    runtime.SetInputFocus(true);
    runtime.Recenter();
    // Called by hand in place of the engine, since the test cannot end the application.
    VREventsBehaviour::instance()->OnApplicationQuit();
    EXPECT_EQ(heard, (std::vector<std::string>{"lost", "focus", "recentre", "quit"}));

    // The editor: the application's own focus and quit; a recentre never comes.
    heard.clear();
    // Only the implementation is swapped. The behaviour object and what was registered with it
    // stay, which is where the second quit below comes from.
    VREvents::SetImpl(std::make_unique<VREventsDesktop>());
    listen();
    VREventsBehaviour& app = *VREventsBehaviour::instance();
    app.OnApplicationFocus(false);
    app.OnApplicationFocus(true);
    app.OnApplicationQuit();
    // The headset's quit registration went to the same application quit.
    EXPECT_EQ(heard, (std::vector<std::string>{"lost", "focus", "quit", "quit"}));
}

TEST(PolygonTriangulator, ConcavePolygonIsCoveredByItsEarsWithoutOverlap) {
    // An L-shaped play area (area 3), clockwise, and a square in the other order.
    const std::vector<engine::Vector2> shape = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    struct Case {
        std::vector<engine::Vector2> polygon;
        float area;
    };
    for (const Case& c : {Case{shape, 3.0f}, Case{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f}}) {
        const std::vector<int> triangles = PolygonTriangulator::Triangulate(c.polygon);
        // A simple polygon with n corners splits into n - 2 triangles: the L with 6 corners into
        // 4, the square with 4 into 2.
        ASSERT_EQ(triangles.size(), 3 * (c.polygon.size() - 2));
        float sum = 0.0f;
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const auto& a = c.polygon[static_cast<std::size_t>(triangles[i])];
            const auto& b = c.polygon[static_cast<std::size_t>(triangles[i + 1])];
            const auto& d = c.polygon[static_cast<std::size_t>(triangles[i + 2])];
            // Twice the signed area, from the cross product of two edges. For (0,0), (1,0), (1,1)
            // it is 1 * 1 - 0 * 1 = 1, an area of 0.5. The two polygons run in opposite
            // directions, so a positive sign for both shows that the output winding does not
            // depend on the input's.
            const float doubled = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
            EXPECT_GT(doubled, 0.0f);  // one winding, no folded triangle
            sum += doubled * 0.5f;
        }
        // With no negative triangle to cancel another, an overlap or a piece outside the shape
        // would push the sum above the polygon's area.
        EXPECT_FLOAT_EQ(sum, c.area);
    }
    // Degenerate input gives an empty list: two points enclose nothing, and three points on one
    // line have no ear to cut.
    EXPECT_TRUE(PolygonTriangulator::Triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(PolygonTriangulator::Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
}

// The play area of a headset with a 4 m square boundary drawn around the tracking origin, its
// floor object built from the rig's boundary template, and the game's ball.
class BoundaryTest : public VRLayerTest {
protected:
    // The base SetUp comes first because it creates the setup object whose boundary template is
    // replaced here. The runtime is installed too, but Initialize is left to the tests, so that
    // each can draw a boundary before it or leave it out.
    void SetUp() override {
        VRLayerTest::SetUp();
        SceneObject& boundary = scene().CreateTemplate("Boundary");
        boundary.SetLayer(9);
        auto& detector = boundary.AddComponent<OVRBoundaryDetector>();
        // The mask matches the layer given to the template: layer 9 is bit 1 << 9 = 512.
        detector.layerMask = 1 << 9;
        detector.center = &SceneObject::Create("Center", boundary.transform());
        setup->VRBoundaryTemplate = &boundary;
        runtime = &InstallScripted();
        SceneObject& managers = Create("Managers");
        gm = &managers.AddComponent<GolfManager>();
        SceneObject& ballObject = Create("Ball");
        gm->ball = &ballObject.AddComponent<BallState>();
        warningObject = &Create("BallOutside");
        // The component sits on the very object it shows and hides. CheckBall is therefore called
        // while its own object is inactive, and the delay has to run all the same.
        warning = &warningObject->AddComponent<DetectGuardianSystem>();
        warningObject->SetActive(false);
    }
    // Tells the runtime about the boundary but builds no floor mesh; that follows from Initialize
    // and a Step, or from a recentre.
    void DrawSquare() { runtime->SetBoundary({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}}); }
    // The detector of the built floor object, not of the template, so it is valid after
    // Initialize.
    OVRBoundaryDetector& detector() { return *OVRBoundaryDetector::instance(); }
    SceneObject& center() { return *detector().center; }
    void PutBall(const Vector3& p) { gm->ball->transform().SetPosition(p); }

    engine::xr::ScriptedRuntime* runtime = nullptr;
    GolfManager* gm = nullptr;
    SceneObject* warningObject = nullptr;
    DetectGuardianSystem* warning = nullptr;
};

TEST_F(BoundaryTest, WithoutABoundaryEveryPointIsInsideAndNoWarningShows) {
    VRApi::Initialize();
    Step();
    EXPECT_FALSE(detector().meshCreated);
    EXPECT_TRUE(VRBoundary::TestPoint(Vector3(100, 0, 100)));
    PutBall(Vector3(100, 0, 100));
    warning->CheckBall();
    // 60 frames of 0.02 s are 1.2 s, well beyond the half-second delay of the warning.
    Step(60);
    EXPECT_FALSE(warningObject->activeSelf());
    // Even a direct request leaves the centre marker hidden while there is no play area to have a
    // centre.
    VRBoundary::ShowCenter(true);
    EXPECT_FALSE(center().activeSelf());
}

TEST_F(BoundaryTest, FloorMeshLiesOnThePlayAreaAndAnswersThePointTest) {
    DrawSquare();
    VRApi::Initialize();
    Step();
    ASSERT_TRUE(detector().meshCreated);
    const auto& mesh = *detector().GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_EQ(mesh.vertices().size(), 4u);
    // The height 0.2 is the mesh's own: the boundary points were given at y = 0.
    EXPECT_EQ(mesh.vertices().front(), Vector3(2, 0.2f, -2));  // the last point first
    // Two triangles with three indices each.
    EXPECT_EQ(mesh.triangles().size(), 6u);
    EXPECT_GT(mesh.normals().front().y, 0.99f);
    EXPECT_FALSE(detector().GetComponent<engine::MeshRenderer>()->enabled());  // showPlane off
    struct Case {
        Vector3 point;
        bool inside;
    };
    // The edges lie 2 m from the origin: 1.9 is just inside on both axes, 5 is 3 m out, and z =
    // -2.5 is half a metre out, here with the point 3 m up.
    for (const Case c : {Case{{0, 0, 0}, true}, Case{{1.9f, 0, 1.9f}, true}, Case{{5, 0, 0}, false},
                         Case{{0, 3, -2.5f}, false}}) {
        EXPECT_EQ(VRBoundary::TestPoint(c.point), c.inside)
            << c.point.x << "," << c.point.y << "," << c.point.z;
    }
}

TEST_F(BoundaryTest, BallOutsideShowsTheWarningAndCentreHalfASecondLaterUntilItIsBack) {
    DrawSquare();
    VRApi::Initialize();
    Step();
    PutBall(Vector3(5, 0, 0));  // 3 m outside
    warning->CheckBall();
    Step(24);  // 0.48 s
    EXPECT_FALSE(warningObject->activeSelf());
    EXPECT_FALSE(center().activeSelf());
    // The 25th frame completes 25 * 0.02 = 0.5 s, and the check made then finds the ball still
    // outside.
    Step(1);
    EXPECT_TRUE(warningObject->activeSelf());
    EXPECT_TRUE(center().activeSelf());
    EXPECT_EQ(center().transform().position(), Vector3(0, 0, 0));  // the square's centre
    PutBall(Vector3(0, 0, 0));
    // Coming back needs no delay: one frame hides both the warning and the centre.
    Step();
    EXPECT_FALSE(warningObject->activeSelf());
    EXPECT_FALSE(center().activeSelf());
}

TEST_F(BoundaryTest, BallBackInsideBeforeTheDelayOrInactiveShowsNoWarning) {
    DrawSquare();
    VRApi::Initialize();
    Step();
    PutBall(Vector3(5, 0, 0));
    warning->CheckBall();
    // 0.2 s, so the pending check has not yet fired when the ball returns. The 30 frames after
    // that reach 0.8 s in total, past the point where it would have.
    Step(10);
    PutBall(Vector3(1, 0, 1));
    Step(30);
    EXPECT_FALSE(warningObject->activeSelf());
    PutBall(Vector3(5, 0, 0));
    // The ball lies outside, but an inactive ball must not raise the warning.
    gm->ball->gameObject().SetActive(false);
    warning->CheckBall();
    Step(30);
    EXPECT_FALSE(warningObject->activeSelf());
}

TEST_F(BoundaryTest, RecentringRebuildsTheMeshAndRegainedFocusOnlyWhenOneExists) {
    VRApi::Initialize();
    Step();
    runtime->SetInputFocus(false);
    runtime->SetInputFocus(true);
    EXPECT_FALSE(detector().meshCreated);  // no mesh yet: focus builds none
    DrawSquare();
    // Unlike regained focus, a recentre builds the mesh even when there was none, and it does so
    // within the call, with no Step.
    runtime->Recenter();
    EXPECT_TRUE(detector().meshCreated);
    runtime->SetBoundary({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    runtime->SetInputFocus(false);
    runtime->SetInputFocus(true);
    // x = 1.5 lies inside the first square, which reaches to 2, and outside the second, which
    // reaches to 1. An outdated mesh would answer true.
    EXPECT_FALSE(VRBoundary::TestPoint(Vector3(1.5f, 0, 0)));  // the redrawn, smaller area
}

// The missing-controller warning under a scripted runtime whose right controller comes and
// goes, on the controller model of the rig's controller object.
class ControllerWarningTest : public VRLayerTest {
protected:
    void SetUp() override {
        VRLayerTest::SetUp();
        runtime = &InstallScripted();
        // The model is attached to the template before Initialize, since the live controller is
        // built from it.
        SceneObject& controller = *setup->VRControllerTemplate;
        auto& model = SceneObject::Create("Model", controller.transform())
                          .AddComponent<engine::xr::ControllerModel>();
        controller.GetComponent<VRControllerHelperOculus>()->helper = &model;
        VRApi::Initialize();
        SceneObject& check = Create("DetectController");
        detect = &check.AddComponent<DetectController>();
        message = &Create("NoControllerMessage");
        detect->noControllerMessage = message;
        // The message object is created shown; this first frame, with the controller connected,
        // lets the detector hide it.
        Step();
    }
    void Connected(bool connected) {
        runtime->SetConnectedControllers(connected ? engine::xr::mask::Touch : 0u);
    }
    engine::xr::ScriptedRuntime* runtime = nullptr;
    DetectController* detect = nullptr;
    SceneObject* message = nullptr;
};

TEST_F(ControllerWarningTest, ShowsOnlyAfterAWholeSecondMissing) {
    EXPECT_FALSE(message->activeSelf());
    Connected(false);
    Step(25);  // 0.5 s
    Connected(true);
    Step();
    Connected(false);
    // Counted from the first loss this is 25 + 1 + 45 = 71 frames, or 1.42 s, so a check that
    // survived the reconnection would be overdue.
    Step(45);  // 0.9 s of the second loss: a check left from the first would show it now
    EXPECT_FALSE(message->activeSelf());
    // 55 frames make 1.1 s without a break, past the full second.
    Step(10);
    EXPECT_TRUE(message->activeSelf());
    Connected(true);
    Step();
    EXPECT_FALSE(message->activeSelf());
}

// A pulse whose amplitude curve ends at 0.2 s, on the scripted runtime's controllers.
class VibrationTest : public VRLayerTest {
protected:
    void SetUp() override {
        VRLayerTest::SetUp();
        runtime = &InstallScripted();
        VRApi::Initialize();
        vibration = &Create("Club").AddComponent<Vibration>();
        // The amplitude falls in a line from 1 to 0 over 0.2 s while the frequency holds at 0.5.
        // The intensity of 0.5 scales both, so the first step sends amplitude 0.5 and frequency
        // 0.25.
        vibration->amplitude = engine::AnimationCurve::Linear(0.0f, 1.0f, 0.2f, 0.0f);
        vibration->frequency = engine::AnimationCurve::Constant(0.0f, 0.2f, 0.5f);
        vibration->intensity = 0.5f;
        Step();
    }
    // What each frame's fixed step sent to each hand, until the pulse ends.
    std::vector<engine::xr::Vibration> Play(engine::xr::Node hand, int frames) {
        std::vector<engine::xr::Vibration> sent;
        // Started once, before the loop; entry i of the result is what the hand had received after
        // step i + 1.
        vibration->Play();
        for (int i = 0; i < frames; ++i) {
            Step();
            sent.push_back(runtime->vibration(hand));
        }
        return sent;
    }
    engine::xr::ScriptedRuntime* runtime = nullptr;
    Vibration* vibration = nullptr;
};

TEST_F(VibrationTest, OnePulsePerFixedStepThenZero) {
    const auto sent = Play(engine::xr::Node::RightHand, 14);
    // One fixed step per frame is what lets index i stand for the time i * 0.02 s.
    ASSERT_EQ(engine::Time::fixedDeltaTime(), kFrame);
    // Steps at t = 0, 0.02, ... 0.18: amplitude falls from 1 to 0.1, scaled by 0.5.
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(sent[static_cast<std::size_t>(i)].amplitude,
                    0.5f * (1.0f - 0.1f * static_cast<float>(i)), 1e-4f)
            << i;
        EXPECT_NEAR(sent[static_cast<std::size_t>(i)].frequency, 0.25f, 1e-4f) << i;
    }
    // The eleventh step, at t = 0.2, sends an explicit zero; without it the controller would be
    // left with the last amplitude, 0.05.
    EXPECT_EQ(sent[10].amplitude, 0.0f);
    EXPECT_EQ(sent[10].frequency, 0.0f);
    EXPECT_FALSE(vibration->isPlaying());
}

TEST_F(VibrationTest, PreferencesSwitchItOffAndChooseTheHand) {
    world().prefs().SetInt(Vibration::kLeftHandedKey, 1);
    const auto left = Play(engine::xr::Node::LeftHand, 3);
    EXPECT_GT(left[0].amplitude, 0.0f);
    EXPECT_EQ(runtime->vibration(engine::xr::Node::RightHand).amplitude, 0.0f);
    // Lets the left-hand pulse run out, so that it cannot mix with the next part.
    Step(20);

    // Back to the right hand, the one recorded below, so its silence comes from the switch and not
    // from the choice of hand.
    world().prefs().SetInt(Vibration::kLeftHandedKey, 0);
    world().prefs().SetInt(Vibration::kVibrationOnKey, 0);
    const auto off = Play(engine::xr::Node::RightHand, 3);
    for (const auto& v : off) {
        EXPECT_EQ(v.amplitude, 0.0f);
    }
    EXPECT_FALSE(vibration->isPlaying());  // nothing plays once it is switched off
}

TEST_F(VibrationTest, PlayingAgainRestartsTheOnePulse) {
    vibration->Play();
    // Half of the first pulse. Had it simply gone on, it would have ended five steps into the
    // recording, and the tenth entry would be zero instead of 0.05.
    Step(5);
    const auto sent = Play(engine::xr::Node::RightHand, 14);
    // One chain: the pulse runs its full ten steps from the restart.
    EXPECT_NEAR(sent[9].amplitude, 0.05f, 1e-4f);
    EXPECT_EQ(sent[10].amplitude, 0.0f);
}

}  // namespace
