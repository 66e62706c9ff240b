/*
 * Checks the slope-reading aids on tilted ground: slope arrows, objects laid on the terrain, the
 * topography map's height values, and the grid and contours shown to a crouching player. The
 * fixtures tilt the ground about x, so its height is z times the tangent of the angle and expected
 * positions come from plain trigonometry. A case steps the world or calls a component directly,
 * then reads back transforms, meshes, materials and active flags. The switches for the aids live
 * in the world's prefs, so a case writes them before the call that reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "course/ConformBase.h"
#include "course/HeightArrows.h"
#include "course/HeightLinesBase.h"
#include "course/PlaneConform.h"
#include "course/TopographyMap.h"
#include "engine/core/Find.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "kits/CourseKit.h"
#include "presentation/CameraManager.h"
#include "presentation/GraphicSettings.h"
#include "round/GolfManager.h"
#include "scenes/GreenReading.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

constexpr float kSteep = 15.0f;      // 1 - cos = 0.034: past the gradient's end
constexpr float kGentle = 5.0f;      // 1 - cos = 0.0038: just an arrow
constexpr float kNearlyFlat = 4.0f;  // 1 - cos = 0.0024: none

// Slope is measured as one minus the cosine of the tilt, so it is 0 on flat ground and grows with
// the angle. CalcIntensity takes the cosine itself, which is why callers pass 1 - slope.
float SlopeOf(float degrees) {
    return 1.0f - std::cos(degrees * 3.14159265f / 180.0f);
}

// A green tilted about x (rising towards +z) with the scene's slope arrows over it.
class SlopeArrows : public testing_support::WorldTest {
protected:
    // Lays the ground before the arrows and runs one step, so a case can read arrows() without
    // calling GenerateArrows. The 10 m area is centred on the origin, so the arrows run from -5 to
    // 5 in x and z.
    HeightArrows& Green(float slopeDegrees, const std::string& tag = "green") {
        kit_.Ground(tag, Vector3::zero(), 14.0f, slopeDegrees);
        HeightArrows& arrows = Scenes::AddHeightArrows(scene(), Vector3::zero(), 10.0f);
        Step(1);
        return arrows;
    }
    // The arrow object carries position and heading, while its first child carries the picture and
    // its renderer. Neither the child nor the renderer is checked for null, so pass an arrow that
    // has both.
    static engine::Material& MaterialOf(const engine::SceneObject& arrow) {
        return *arrow.transform()
                    .GetChild(0)
                    ->gameObject()
                    .GetComponent<engine::MeshRenderer>()
                    ->material();
    }
    golftest::CourseKit kit_;
};

TEST_F(SlopeArrows, AStaggeredGridOfArrowsPointsDownhillOverATiltedGreen) {
    HeightArrows& arrows = Green(kGentle);
    // Rows at z = -5, -2.7, -0.4, 1.9, 4.2; even rows from x = -5, odd rows 1.15 m further in.
    ASSERT_EQ(arrows.arrows().size(), 5u + 4u + 5u + 4u + 5u);
    // Collects the first x of each row. This relies on the arrows being stored row by row with
    // rising z.
    std::vector<float> rowStarts;
    // Starts far below the first row at z = -5, so the first arrow is sure to open a row.
    float lastZ = -100.0f;
    for (const auto& arrow : arrows.arrows()) {
        const Vector3 p = arrow->transform().position();
        // Rows are 2.3 m apart and the arrows in one row share their z, so a jump of more than 0.5
        // m can only be a new row.
        if (std::fabs(p.z - lastZ) > 0.5f) {
            rowStarts.push_back(p.x);
            lastZ = p.z;
        }
        // On the ground (the arrow's picture a hair above it), facing down the slope.
        EXPECT_NEAR(p.y, p.z * std::tan(kGentle * 3.14159265f / 180.0f), 1e-3f);
        // The heading stays level: forward.y is 0 even though the ground tilts by 5 degrees. Since
        // the green rises towards +z, downhill is -z.
        const Vector3 forward = arrow->transform().forward();
        EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
        EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
        EXPECT_NEAR(arrow->transform().GetChild(0)->position().y, p.y + 0.01f, 1e-3f);
        EXPECT_EQ(arrow->transform().parent(), &arrows.transform());
    }
    ASSERT_EQ(rowStarts.size(), 5u);
    EXPECT_NEAR(rowStarts[0], -5.0f, 1e-4f);
    EXPECT_NEAR(rowStarts[1], -3.85f, 1e-4f);
    EXPECT_NEAR(rowStarts[2], -5.0f, 1e-4f);
    // The arrows' conformers fitted once and are no longer stepped.
    const auto* conform =
        arrows.arrows().front()->transform().GetChild(0)->gameObject().GetComponent<QuadConform>();
    EXPECT_FALSE(conform->conformOnUpdate);
    // Their colour is the gradient at the slope, each arrow with a material of its own.
    const engine::Color expected =
        arrows.gradient.Evaluate(arrows.CalcIntensity(1.0f - SlopeOf(kGentle)));
    EXPECT_EQ(MaterialOf(*arrows.arrows().front()).GetColor("_BaseColor"), expected);
    // Compares addresses, not colours: on an even slope the colours would match, and a shared
    // material would go unnoticed.
    EXPECT_NE(&MaterialOf(*arrows.arrows().front()), &MaterialOf(*arrows.arrows().back()));
}

TEST_F(SlopeArrows, TheColourRunsFromTheLeastToTheSteepestSlope) {
    HeightArrows& arrows = Green(kSteep);
    ASSERT_FALSE(arrows.arrows().empty());
    // At 15 degrees the slope of 0.034 would give about 1.15 on the scale from 0.003 to 0.03, so
    // this also shows that the intensity is capped at 1.
    EXPECT_EQ(MaterialOf(*arrows.arrows().front()).GetColor("_BaseColor"),
              arrows.gradient.Evaluate(1.0f));
    struct Case {
        float slope;
        // The ends of the range are 0.003 and 0.03. The middle case gives (0.0165 - 0.003) / 0.027
        // = 0.5, and slopes outside the range are held at 0 or 1.
        float intensity;
    } cases[] = {{0.0f, 0.0f}, {0.003f, 0.0f}, {0.0165f, 0.5f}, {0.03f, 1.0f}, {0.2f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(arrows.CalcIntensity(1.0f - c.slope), c.intensity, 1e-4f) << c.slope;
    }
    // A range of nothing does not divide by it.
    arrows.maxSlope = arrows.minSlope;
    // With both ends equal the result becomes a plain step: a slope of 0.5 lies above the limit
    // and gives 1, while a slope of 0 lies below it and gives 0.
    EXPECT_EQ(arrows.CalcIntensity(0.5f), 1.0f);
    EXPECT_EQ(arrows.CalcIntensity(1.0f), 0.0f);
}

TEST_F(SlopeArrows, ANearlyFlatGreenAndGroundThatIsNoGreenGetNoArrows) {
    // The slope of 0.0024 is under the least slope of 0.003, so the grid points are passed over
    // even though the ground carries the green tag.
    EXPECT_TRUE(Green(kNearlyFlat).arrows().empty());
}

TEST_F(SlopeArrows, OnlyTheGreenGetsArrows) {
    // The tilt is steep enough for full colour, so the tag alone is what keeps the arrows away.
    EXPECT_TRUE(Green(kSteep, "rough1").arrows().empty());
}

TEST_F(SlopeArrows, LayingTheArrowsAgainReplacesTheEarlierOnes) {
    HeightArrows& arrows = Green(kGentle);
    const std::size_t count = arrows.arrows().size();
    // Without this the comparisons below would also hold for a green that never had arrows.
    ASSERT_GT(count, 0u);
    arrows.GenerateArrows();
    arrows.GenerateArrows();
    EXPECT_EQ(arrows.arrows().size(), count);
    // The list is right straight after the call, but the child count is read after a step, which
    // gives destroyed arrows time to leave the parent.
    Step(1);
    EXPECT_EQ(arrows.transform().childCount(), static_cast<int>(count));
}

TEST_F(SlopeArrows, TheArrowsShowOnlyWhileTheirToggleIsOnAndAMissingToggleIsOn) {
    HeightArrows& arrows = Green(kGentle);
    arrows.Hide();
    EXPECT_FALSE(arrows.gameObject().activeSelf());
    arrows.Show();
    EXPECT_TRUE(arrows.gameObject().activeSelf());
    // The pref was absent until now, which counted as on. With 0 stored, Show does not merely skip
    // the work: it switches off the object that the previous Show had activated.
    world().prefs().SetInt("arrowToggle", 0);
    arrows.Show();
    EXPECT_FALSE(arrows.gameObject().activeSelf());
}

// Conformers over a tilted height field of 10 degrees, rising towards +z.
class Conforming : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        kit_.Ground("terrain", Vector3::zero(), 8.0f, 10.0f);
        Step(1);
    }
    // The terrain passes through height 0 at z = 0, so for example GroundAt(2) is 2 * 0.1763 =
    // 0.353.
    static float GroundAt(float z) { return z * std::tan(10.0f * 3.14159265f / 180.0f); }
    // A layer mask has one bit for each layer, so the layer number has to be shifted into place
    // before a conformer can use it.
    static constexpr int kMask = 1 << golftest::CourseKit::kTerrainLayer;
    golftest::CourseKit kit_;
};

TEST_F(Conforming, AQuadSitsOnTheGroundBelowItAndStaysPutOverNothing) {
    auto& quad = Create("Marker").AddComponent<QuadConform>();
    quad.layerMask = kMask;
    quad.offset = 0.02f;
    // The quad starts below the surface, at -3 against a ground height of 0.353. It must still be
    // lifted, to 0.373 with the offset, so the search for ground cannot begin at the quad itself.
    quad.transform().SetPosition(Vector3(1.0f, -3.0f, 2.0f));
    quad.Conform();
    EXPECT_NEAR(quad.transform().position().y, GroundAt(2.0f) + 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(quad.transform().position().x, 1.0f);
    // x = 20 lies beyond the terrain. With nothing found the height is left as it was, and the
    // offset is not added either.
    quad.transform().SetPosition(Vector3(20.0f, 1.0f, 0.0f));
    quad.Conform();
    EXPECT_FLOAT_EQ(quad.transform().position().y, 1.0f);
    // Lying along the ground: its up axis is the ground's normal turned over.
    quad.enableRotation = true;
    quad.transform().SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    quad.Conform();
    const Vector3 normal(0.0f, std::cos(10.0f * 3.14159265f / 180.0f),
                         -std::sin(10.0f * 3.14159265f / 180.0f));
    // Both are unit vectors, so a dot product of -1 means that the quad's forward axis points
    // straight into the ground.
    EXPECT_NEAR(Vector3::Dot(quad.transform().forward(), normal), -1.0f, 1e-3f);
}

TEST_F(Conforming, AConformerThatDoesNotFollowTheGroundStopsBeingStepped) {
    auto& quad = Create("Marker").AddComponent<QuadConform>();
    quad.layerMask = kMask;
    quad.transform().SetPosition(Vector3(0.0f, 2.0f, 1.0f));
    // Conform is not called here: the default settings fit the quad during the step, to a ground
    // height of about 0.176.
    Step(1);
    EXPECT_NEAR(quad.transform().position().y, GroundAt(1.0f), 1e-4f);
    quad.conformOnUpdate = false;
    Step(1);
    // The component switches itself off during a step once conformOnUpdate is false. The flag has
    // to be cleared first and a step run before enabled() shows it.
    EXPECT_FALSE(quad.enabled());
}

TEST_F(Conforming, APlaneIsDrapedVertexByVertexAndAVertexOverNothingStaysRaised) {
    engine::SceneObject& object = Create("Shadow");
    object.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    auto shared = std::make_shared<engine::Mesh>();
    // The first four vertices form a square over the terrain. The fifth sits at x = 10, past the
    // terrain's edge, and belongs to no triangle, so it tests the miss without stretching a face.
    shared->SetVertices({{-1.0f, 0.0f, -1.0f},
                         {1.0f, 0.0f, -1.0f},
                         {-1.0f, 0.0f, 1.0f},
                         {1.0f, 0.0f, 1.0f},
                         {10.0f, 0.0f, 0.0f}});
    shared->SetTriangles({0, 2, 1, 1, 2, 3});
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(shared);
    auto& plane = object.AddComponent<PlaneConform>();
    plane.layerMask = kMask;
    plane.offset = 0.01f;
    // The case calls Conform itself and runs no step, so the vertices checked below come from that
    // single call.
    plane.conformOnUpdate = false;
    plane.Conform();
    const auto& draped = plane.MeshInstance()->vertices();
    ASSERT_EQ(draped.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Vertices are in local space while the ground height is in world space, so the object's
        // height of 1 is taken off. At z = 1 this gives 0.176 - 1 + 0.01 = -0.814.
        EXPECT_NEAR(draped[i].y, GroundAt(draped[i].z) - 1.0f + 0.01f, 1e-4f) << i;
    }
    // Raised to the object's height plus maxHeight.
    EXPECT_FLOAT_EQ(draped[4].y, 1.0f + 10.0f);
    // The scene's shared mesh is left flat.
    EXPECT_FLOAT_EQ(shared->vertices()[0].y, 0.0f);
    EXPECT_FALSE(plane.firstTime);
}

TEST_F(Conforming, TheTopographyGetsTheTerrainsHeightRange) {
    engine::SceneObject& topography = Create("Topography");
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0.0f, -0.5f, 0.0f}, {1.0f, 1.5f, 0.0f}, {0.0f, 0.2f, 1.0f}});
    topography.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    auto& renderer = topography.AddComponent<engine::MeshRenderer>();
    engine::SceneObject& mapObject = Create("TopographyMap");
    // The map stays inactive until its topography is assigned, so its start-up code, which runs on
    // activation, finds the reference in place.
    mapObject.SetActive(false);
    mapObject.transform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    mapObject.AddComponent<TopographyMap>().topography = &topography;
    mapObject.SetActive(true);
    // The value is the span between the lowest and highest vertex, 1.5 - (-0.5) = 2, and not the
    // height of the highest one.
    EXPECT_FLOAT_EQ(renderer.material()->GetFloat("_maxHeight"), 2.0f);
    // The lowest point (world height 1.5) in the map's space is 0.5 below it.
    EXPECT_FLOAT_EQ(renderer.material()->GetFloat("_lowestPosition"), -0.5f);
}

// The course green's aids in a game: shown while the player crouches.
class HeightLines : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The game's graphic settings wrote every switch at their first load (grid and arrows
        // off); the cases start from a store where none has been written yet, as before it.
        for (const char* key :
             {GraphicSettings::kLinesKey, GraphicSettings::kGridKey, GraphicSettings::kArrowKey}) {
            world().prefs().DeleteKey(key);
        }
        lines_ = &Scenes::AddCourseHeightLines(scene(), Vector3::zero(), 20.0f);
        arrows_ = &Scenes::AddHeightArrows(scene(), Vector3::zero(), 20.0f);
        Step(1);
        // The rig and the eye are assigned after the first step, so that step already runs with
        // the aids built but nobody to watch.
        lines_->playerTransform = &Create("Rig").transform();
        lines_->eyeTransform = &Create("Eye").transform();
        // The club matters because some clubs suppress the lines and the grid. A putter leaves
        // them available whatever the score type.
        gm().clubType = ClubType::Putt;
    }
    // Moves the eye and runs one step so that the aids can react. The rig is not moved, so the
    // height given here is what tells crouching from standing.
    void EyeAt(float height) {
        lines_->eyeTransform->SetPosition(Vector3(0.0f, height, 0.0f));
        Step(1);
    }
    // Grid and contours are told apart only by their place in meshes: 0 is the grid and 1 the
    // contours. Reordering that list would swap the meaning of these checks.
    bool Grid() const { return lines_->meshes[0]->activeSelf(); }
    bool Contours() const { return lines_->meshes[1]->activeSelf(); }
    bool Arrows() const { return arrows_->gameObject().activeSelf(); }

    HeightLinesMesh* lines_ = nullptr;
    HeightArrows* arrows_ = nullptr;
};

TEST_F(HeightLines, CrouchingShowsTheAidsAndStandingUpHidesThemUnlessSwitchedOn) {
    EXPECT_FALSE(lines_->showHeightLines);
    EXPECT_FALSE(Grid() || Contours() || Arrows());
    EyeAt(1.2f);
    // With no toggle written, lines, grid and arrows all show.
    EXPECT_TRUE(Grid() && Contours() && Arrows());
    // The limit between crouching and standing lies somewhere from 1.2 to 1.3 m, so these two
    // heights bracket it closely.
    EyeAt(1.3f);
    EXPECT_FALSE(Grid() || Contours() || Arrows());
    // Switched on by hand, the aids survive a step with the eye at standing height.
    lines_->OnEnableLines(true);
    EyeAt(1.5f);
    EXPECT_TRUE(Grid() && Contours() && Arrows());
    lines_->OnEnableLines(false);
    // No step is run here: switching off takes effect within the call itself.
    EXPECT_FALSE(Grid() || Contours() || Arrows());
}

TEST_F(HeightLines, AfterTheSettingsFirstLoadCrouchingShowsTheContoursOnly) {
    // The switches as the game's settings write them when nothing was chosen: lines on, grid and
    // arrows off.
    auto* settings = engine::FindObjectOfType<GraphicSettings>(true);
    ASSERT_NE(settings, nullptr);
    // SetUp deleted the three keys, so this load finds them absent and writes the defaults. It has
    // to come before the eye is lowered, because showing the aids reads them.
    settings->LoadSettings();
    EyeAt(1.2f);
    EXPECT_TRUE(Contours());
    EXPECT_FALSE(Grid());
    EXPECT_FALSE(Arrows());
    EyeAt(1.3f);
    EXPECT_FALSE(Grid() || Contours() || Arrows());
}

TEST_F(HeightLines, TheDroneCameraLeavesTheAidsAsTheyAre) {
    gm().cameraManager->selectedCamera = CameraType::Drone;
    // An eye height of 1 m would count as crouching with the player's own camera, so the camera
    // choice is what holds the aids back.
    EyeAt(1.0f);
    EXPECT_FALSE(lines_->showHeightLines);
    EXPECT_FALSE(Grid());
}

TEST_F(HeightLines, AnIronAndAWoodInTheTargetChallengeShowNoLinesOrGrid) {
    // An iron suppresses both aids under either score type, a wood only under Points, and a putter
    // under neither. The fourth case follows three hidden ones, so it also shows that each call
    // decides afresh.
    struct Case {
        ClubType club;
        ScoreType score;
        bool shown;
    } cases[] = {{ClubType::Iron, ScoreType::Classic, false},
                 {ClubType::Iron, ScoreType::Points, false},
                 {ClubType::Wood, ScoreType::Points, false},
                 {ClubType::Wood, ScoreType::Classic, true},
                 {ClubType::Putt, ScoreType::Points, true}};
    for (const Case& c : cases) {
        gm().clubType = c.club;
        gm().scoreType = c.score;
        lines_->EnableLines(true);
        EXPECT_EQ(Grid(), c.shown) << engine::EnumName(c.club);
        EXPECT_EQ(Contours(), c.shown) << engine::EnumName(c.club);
    }
}

TEST_F(HeightLines, EachToggleSwitchesItsOwnAid) {
    world().prefs().SetInt("gridToggle", 0);
    lines_->EnableLines(true);
    EXPECT_FALSE(Grid());
    EXPECT_TRUE(Contours());
    // The switches are read again on every call: the grid comes back and the contours go without
    // an EnableLines(false) in between.
    world().prefs().SetInt("gridToggle", 1);
    world().prefs().SetInt("linesToggle", 0);
    lines_->EnableLines(true);
    EXPECT_TRUE(Grid());
    EXPECT_FALSE(Contours());
}

}  // namespace
