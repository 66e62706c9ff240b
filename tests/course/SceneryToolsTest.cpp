/*
 * Runs the course's scenery components in a test world and the identifier-rewriting tool on a
 * temporary folder tree. For the components, a test sets public fields, lets Step play one or more
 * frames and reads back fields, transforms or renderers. The tool needs no frames: Run is called
 * directly, and its outcome is read from its return value, the disk and the log. Global state such
 * as the LOD bias and the controller implementation is set up by the tests that depend on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "course/MetaReasign.h"
#include "course/SceneryEffects.h"
#include "course/SpriteShadow.h"
#include "course/VisibleZone.h"
#include "engine/core/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "platform/VRControllerOculus.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;
namespace fs = std::filesystem;

// A layer's index, not a mask: SetLayer takes it as it is, while floorLayer needs the bit 1 << 16.
constexpr int kFloorLayer = 16;

// A ball over a floor slab, with its four-sprite shadow under it.
class SpriteShadowTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        floor_ = &Create("Floor");
        floor_->SetLayer(kFloorLayer);
        // The slab is 1 m thick around y = -0.5, so its top is at y = 0 and the ball's y is also
        // its height over the floor.
        floor_->transform().SetPosition(Vector3(0, -0.5f, 0));
        floor_->AddComponent<engine::BoxCollider>().SetSize(Vector3(10, 1, 10));
        ball_ = &Create("Ball");
        ball_->transform().SetPosition(Vector3(0, 0.5f, 0));
        // The shadow begins as a child of the ball and leaves it in the first frame, which is why
        // the tests below look at its parent.
        SceneObject& shadowObject = SceneObject::Create("Shadow", ball_->transform());
        shadow_ = &shadowObject.AddComponent<SpriteShadow>();
        shadow_->origin = &ball_->transform();
        shadow_->container = &ball_->transform();
        shadow_->floorLayer = 1 << kFloorLayer;
        shadow_->maxDistance = 2.0f;
        for (int i = 0; i < 4; ++i) {
            SceneObject& sprite = SceneObject::Create("Sprite", shadowObject.transform());
            shadow_->renderers[i] = &sprite.AddComponent<engine::SpriteRenderer>();
            // From opaque black at the floor to clear at the gradient's end.
            shadow_->rendererGradient[i].SetKeys(
                {{engine::Color(0, 0, 0, 1), 0.0f}, {engine::Color(0, 0, 0, 1), 1.0f}},
                {{1.0f, 0.0f}, {0.0f, 1.0f}});
        }
        // This frame already places and colours the shadow, so the tests start from a height of
        // 0.5 m and an alpha of 0.75.
        Step();
    }
    // The four sprites share one gradient, so the first stands for them. Its alpha runs from 1 to
    // 0 over maxDistance: at height h it is 1 - h / 2.
    float Alpha() const { return shadow_->renderers[0]->color.a; }

    SceneObject* floor_ = nullptr;
    SceneObject* ball_ = nullptr;
    SpriteShadow* shadow_ = nullptr;
};

TEST_F(SpriteShadowTest, TheShadowLiesOnTheFloorFadedByTheHeight) {
    EXPECT_EQ(shadow_->transform().parent(), nullptr) << "detached to the top of the scene";
    EXPECT_NEAR(shadow_->transform().position().y, 0.005f, 1e-4f);
    EXPECT_NEAR(Alpha(), 0.75f, 1e-3f) << "0.5 m of 2 m: a quarter of the gradient";
    EXPECT_NEAR(shadow_->transform().forward().y, -1.0f, 1e-4f) << "looking into the floor";
}

TEST_F(SpriteShadowTest, ThreeFramesWithoutFloorChangeNothingTheFourthFadesIt) {
    // The slab ends at x = 5, so at x = 30 nothing on the floor layer lies under the ball.
    ball_->transform().SetPosition(Vector3(30, 0.5f, 0));
    for (int frame = 1; frame <= 3; ++frame) {
        Step();
        EXPECT_EQ(shadow_->framesToHide, frame);
        // During these three frames the colour of the last height that had a floor is kept, so a
        // short gap in the floor causes no flicker.
        EXPECT_NEAR(Alpha(), 0.75f, 1e-3f);
    }
    Step();
    EXPECT_EQ(shadow_->framesToHide, 4);
    EXPECT_NEAR(Alpha(), 0.0f, 1e-3f) << "faded to the gradient's end";
    Step(3);
    EXPECT_EQ(shadow_->framesToHide, 4) << "stays 4 until the floor returns";
    // One frame over the floor is enough to reset the counter, and 1 m of 2 m gives an alpha of
    // 0.5.
    ball_->transform().SetPosition(Vector3(0, 1.0f, 0));
    Step();
    EXPECT_EQ(shadow_->framesToHide, 0);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-3f);
}

TEST_F(SpriteShadowTest, AnInactiveContainerTakesTheShadowBackAndAGoneOneEndsIt) {
    // The detached shadow keeps running while the ball is inactive, so it can attach itself again.
    // From then on it is inactive along with the ball, and activating the ball enables it anew.
    ball_->SetActive(false);
    Step();
    EXPECT_EQ(shadow_->transform().parent(), &ball_->transform());
    ball_->SetActive(true);
    Step();
    EXPECT_EQ(shadow_->transform().parent(), nullptr) << "detached again when enabled";
    // A Ref can still be asked after its component is destroyed, when it turns false; the plain
    // pointer shadow_ would dangle.
    engine::Ref<SpriteShadow> shadow = shadow_;
    // The shadow is at the top of the scene now, so it does not go with the ball's children. It
    // has to notice by itself that its container is gone.
    engine::Destroy(*ball_);
    Step(2);
    EXPECT_FALSE(shadow) << "destroyed with its container";
}

// A copied asset folder: the files refer to the source identifiers, the metadata files beside
// them hold the new ones.
class MetaReasignTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The test's name is part of the path so that tests of this fixture running at the same
        // time do not share a folder.
        root_ =
            fs::temp_directory_path() /
            ("meta-reasign-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was aborted never reached TearDown, and its old metadata files would be read
        // as part of this test.
        fs::remove_all(root_);
        fs::create_directories(root_ / "src" / "sub");
        fs::create_directories(root_ / "dst" / "sub");
        tool_ = &Create("Tool").AddComponent<MetaReasign>();
        tool_->srcDir = root_ / "src";
        tool_->dstDir = root_ / "dst";
    }
    void TearDown() override { fs::remove_all(root_); }
    // A failed ASSERT here leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    void Write(const fs::path& relative, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAllText(root_ / relative, text));
    }
    // A file that cannot be read gives an empty text, so the comparison in the test fails instead
    // of the access.
    std::string Read(const fs::path& relative) {
        return engine::Files::ReadAllText(root_ / relative).value_or("");
    }
    static std::string Meta(char c) {
        return "fileFormatVersion: 2\nguid: " + std::string(32, c) + "\n";
    }

    fs::path root_;
    MetaReasign* tool_ = nullptr;
};

TEST_F(MetaReasignTest, ReferencesAreRewrittenOnceFromSourceToDestinationIdentifiers) {
    // a -> b and b -> c: a reference to a becomes b, not c.
    Write("src/one.mat.meta", Meta('a'));
    Write("dst/one.mat.meta", Meta('b'));
    // Source and destination metadata are paired by their path relative to the two folders,
    // subfolder included.
    Write("src/sub/two.asset.meta", Meta('b'));
    Write("dst/sub/two.asset.meta", Meta('c'));
    const std::string a(32, 'a'), b(32, 'b'), c(32, 'c');
    // Replacing a by b in the whole text and then b by c would leave c on both lines. The expected
    // text needs each reference looked up once, by its original value.
    Write("dst/sub/level.scene", "ref: " + a + "\nref: " + b + "\n");
    // The text is exactly an identifier that has a replacement, so only the kind of file can keep
    // it unchanged.
    Write("dst/notes.txt", a);
    ASSERT_TRUE(tool_->Run());
    EXPECT_EQ(Read("dst/sub/level.scene"), "ref: " + b + "\nref: " + c + "\n");
    EXPECT_EQ(Read("dst/notes.txt"), a) << "other kinds of file are left alone";
    EXPECT_TRUE(log().Contains("Updating file: "));
    EXPECT_TRUE(log().ContainsExactly("Operation done"));
}

TEST_F(MetaReasignTest, AnUnreadableIdentifierEndsTheRunBeforeAnyFileIsWritten) {
    struct Case {
        std::string meta;
        const char* error;
    };
    // The texts fail one step later each time: no second line, a key without a value, another key
    // before 32 characters, and the right key with only 3 characters.
    const std::vector<Case> cases{{"fileFormatVersion: 2\n", "Meta file error 1"},
                                  {"v\nguid:\n", "Meta file error 2"},
                                  {"v\nid: " + std::string(32, 'x') + "\n", "Meta file error 3"},
                                  {"v\nguid: abc\n", "Meta file error 4"}};
    const std::string a(32, 'a');
    // SetUp ran once for the whole table, so each round writes its files over those of the round
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Without this, the message of an earlier case would still be in the log.
        log().Clear();
        // This pair is valid and maps a to b, so a run that wrote files before it had read the
        // broken metadata could change level.scene.
        Write("src/one.mat.meta", Meta('a'));
        Write("dst/one.mat.meta", Meta('b'));
        Write("src/zz.mat.meta", c.meta);
        Write("dst/zz.mat.meta", Meta('d'));
        Write("dst/level.scene", a);
        EXPECT_FALSE(tool_->Run());
        EXPECT_TRUE(log().ContainsExactly(c.error));
        EXPECT_FALSE(log().Contains("Operation done"));
        EXPECT_EQ(Read("dst/level.scene"), a) << "nothing written";
    }
}

TEST_F(MetaReasignTest, ALinkOutOfTheFolderIsNeitherReadNorWritten) {
    fs::create_directories(root_ / "outside");
    const std::string a(32, 'a');
    Write("outside/victim.scene", a);
    Write("src/one.mat.meta", Meta('a'));
    Write("dst/one.mat.meta", Meta('b'));
    // The link lies inside the destination, so a walk that followed it would reach victim.scene
    // and turn its a into b. The run still succeeds: a link is passed over and is no error.
    fs::create_directory_symlink(root_ / "outside", root_ / "dst" / "linked");
    ASSERT_TRUE(tool_->Run());
    EXPECT_EQ(Read("outside/victim.scene"), a);
}

// A pond over a height field sloping from 0 m at x = 0 to 4 m at x = 20, its surface at 3 m.
class ShoalTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        SceneObject& ground = Create("Terrain");
        auto data = std::make_shared<engine::TerrainData>();
        data->SetSize(Vector3(20, 4, 20));
        // The samples are fractions of the 4 m height. Both rows rise from 0 to 1 along x, so the
        // ground at x is x / 5 metres high. A failed ASSERT in SetUp also keeps the test body from
        // running.
        ASSERT_TRUE(data->SetHeights(2, 2, {0.0f, 1.0f, 0.0f, 1.0f}));
        terrain_ = &ground.AddComponent<engine::TerrainCollider>();
        terrain_->SetTerrainData(data);
        SceneObject& pond = Create("Pond");
        pond.transform().SetPosition(Vector3(10, 1, 10));
        shoal_ = &pond.AddComponent<ShoalManager>();
        shoal_->terrain = terrain_;
        shoal_->waterLevel = 3;
        fish_ = &Create("Fish");
        fish_->AddComponent<Shoal>();
        fish_->SetActive(false);
        shoal_->fishPrefab = fish_;
    }
    engine::TerrainCollider* terrain_ = nullptr;
    ShoalManager* shoal_ = nullptr;
    SceneObject* fish_ = nullptr;
};

TEST_F(ShoalTest, FishStayBetweenTheGroundAndTheSurface) {
    struct Case {
        const char* name;
        Vector3 drawn;
        float placed;
    };
    // At x = 10 the ground is 10 / 5 = 2 m high and lifts y = 0 to 2. At x = 5 it is 1 m high, so
    // 4.5 comes down to the surface at 3 and 1.5 is left alone.
    for (const Case& c : {Case{"2 m under the ground", Vector3(10, 0, 5), 2.0f},
                          Case{"above the water", Vector3(5, 4.5f, 5), 3.0f},
                          Case{"in the water", Vector3(5, 1.5f, 5), 1.5f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(shoal_->Place(c.drawn).y, c.placed, 1e-4f);
    }
    // The number has to be set before the first frame, in which the fish are made.
    shoal_->numFish = 20;
    Step();
    ASSERT_EQ(shoal_->allFish.size(), 20u);
    for (const auto& fish : shoal_->allFish) {
        const Vector3 at = fish->transform().position();
        // The small tolerance is for fish placed exactly on the ground, where rounding may put
        // them a trace below it.
        EXPECT_GE(at.y + 1e-4f, shoal_->SampleHeight(at));
        EXPECT_LE(at.y, 3.0f);
        EXPECT_EQ(fish->GetComponent<Shoal>()->manager.get(), shoal_);
    }
    // These frames last a little over 5 s, enough for the first timer to run out. The bound below
    // is 3.9 and not 4, which leaves room for time already taken off the new timer.
    Step(static_cast<int>(5.0f / kFrame) + 1);
    EXPECT_GE(shoal_->timer, 3.9f) << "new goals, the next in 4 to 6 s";
    EXPECT_LE(shoal_->timer, 6.0f);
    EXPECT_TRUE(shoal_->goalActual == shoal_->goal1 || shoal_->goalActual == shoal_->goal2);
}

class MaxLodOptionWorld : public testing_support::WorldTest {};

TEST_F(MaxLodOptionWorld, TheLevelStaysWithinZeroAndSevenAndIsAppliedEachTime) {
    // The bias must be set before the component's first frame, because the level starts from it.
    engine::GraphicsSettings::SetLodBias(6.7f);
    SceneObject& option = Create("Lod");
    auto& text = option.AddComponent<engine::Text>();
    auto& lod = option.AddComponent<MaxLodOption>();
    lod.displayText = &text;
    Step();
    EXPECT_EQ(lod._currentLevel, 6) << "the bias truncated";
    EXPECT_EQ(text.text(), "6");
    // From 6 the first call reaches 7 and the second is stopped there.
    lod.IncreaseLevel();
    lod.IncreaseLevel();
    EXPECT_EQ(lod._currentLevel, 7);
    EXPECT_FLOAT_EQ(engine::GraphicsSettings::lodBias(), 7.0f);
    // The level is already 7 and cannot rise, but the call still writes it, which undoes a bias
    // changed from elsewhere.
    engine::GraphicsSettings::SetLodBias(3.0f);
    lod.IncreaseLevel();
    EXPECT_FLOAT_EQ(engine::GraphicsSettings::lodBias(), 7.0f) << "set to the level again";
    // Nine calls from level 7 are two more than needed, so the lower bound is reached and pushed
    // against.
    for (int i = 0; i < 9; ++i) {
        lod.DecreaseLevel();
    }
    EXPECT_EQ(lod._currentLevel, 0);
    EXPECT_EQ(text.text(), "0");
}

class VisibleZoneTest : public testing_support::WorldTest {};

TEST_F(VisibleZoneTest, AZoneShowsWhileEitherGripIsHeldAndGoesTheFrameItIsReleased) {
    // Install takes ownership and hands back a reference to the base type. The pointer kept here
    // owns nothing and serves to add steps while the test runs.
    auto* runtime = static_cast<engine::xr::ScriptedRuntime*>(
        &engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
    VRController::SetImpl(std::make_unique<VRControllerOculus>());
    SceneObject& zone = Create("Zone");
    auto& renderer = zone.AddComponent<engine::MeshRenderer>();
    zone.AddComponent<VisibleZone>();
    Step();
    EXPECT_FALSE(renderer.enabled());
    // Each grip is pressed and released before the next is tried, so the second one also starts
    // from a hidden zone and has to show it alone.
    for (VRButton grip : {VRButton::PrimaryHandTrigger, VRButton::SecondaryHandTrigger}) {
        for (auto kind :
             {engine::xr::TimelineStep::Kind::Press, engine::xr::TimelineStep::Kind::Release}) {
            engine::xr::TimelineStep step;
            step.kind = kind;
            // A button's enum value serves directly as the step's button bits.
            step.buttons = static_cast<std::uint32_t>(grip);
            runtime->Add(step);
            Step();
            EXPECT_EQ(renderer.enabled(), kind == engine::xr::TimelineStep::Kind::Press);
        }
    }
    // The implementation belongs to the class and not to this test's world, so it would otherwise
    // stay in place for later tests.
    VRController::SetImpl(nullptr);
}

}  // namespace
