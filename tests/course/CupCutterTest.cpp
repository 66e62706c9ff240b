/*
 * Builds a small gridded green with a cup in it, cuts or fills cups through HoleMaker and
 * HoleSetter, and judges the result by ray casts and by a scan of the mesh. SetUp makes the green
 * and Refresh takes the snapshot that Untouched compares against, so a test that edits the mesh by
 * hand has to renew the snapshot before it cuts. One test walks through the stages of a cut in
 * their required order, from finding the position to finishing the mesh, while the others use the
 * combined calls. The closing fixture repeats the move of a cup on a green made by the scene
 * builders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "course/Hole.h"
#include "course/HoleMaker.h"
#include "course/HoleSetter.h"
#include "course/ProceduralTerrain.h"
#include "course/Triangle2DIntersection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "scenes/CourseGreen.h"
#include "scenes/PuttingGreen.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using namespace Tarsel;

// SetUp names this layer "terrain" and Mask turns it into a single bit, so the green and the
// test's ray casts agree on it.
constexpr int kTerrainLayer = 16;
constexpr int kCells = 40;  // of 0.1 m: a green of 4 by 4 m
constexpr float kCell = 0.1f;
constexpr float kModelledCupDepth = 0.1f;
// World position of the grid's first corner: the green runs from -2 to 2 in x and from 3 to 7 in
// z.
const Vector3 kGreenCorner{-2.0f, 0.0f, 3.0f};
// The cup the course's green was made with, at the centre of cell (10, 10).
const Vector3 kModelledCup{-2.0f + 1.05f, 0.0f, 3.0f + 1.05f};

// A course green as the cup cutter finds it: a grid of 0.1 m cells with two texture-coordinate
// sets, one sub-mesh, a cup modelled in it, on the layer named "terrain".
class CupCutterTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::LayerMask::SetLayerName(kTerrainLayer, "terrain");
        gm_ = &Create("Round").AddComponent<GolfManager>();
        green_ = &Create("CourseGreen");
        green_->SetTag("green");
        green_->SetLayer(kTerrainLayer);
        green_->transform().SetPosition(kGreenCorner);
        // Vertices stay in cell units across the green and in metres upwards: a local x of 40 is 4
        // m, while a local y of -0.1 is 0.1 m deep.
        green_->transform().SetLocalScale(Vector3(kCell, 1.0f, kCell));
        // The green scene's cup routine models the course's cup.
        auto& maker = green_->AddComponent<ProceduralTerrain>();
        maker.size = {kCells, kCells};
        maker.holeRadius = 0.045f;  // under half a cell
        maker.holeDepth = kModelledCupDepth;
        maker.CreatePlane();
        // One flag per entry of the index list, which CreatePlane has to fill first.
        maker.deleteTriangles.assign(maker.triangles.size(), false);
        maker.CreateHole({10, 10});
        maker.CleanPatches();
        auto mesh = std::make_shared<engine::Mesh>("course green");
        mesh->SetVertices(maker.vertices);
        mesh->SetUV(maker.uv);
        std::vector<Vector2> uv2;
        // A second set lets the tests see that the cutter keeps both channels in step with the
        // vertices; doubling makes its values differ from the first.
        for (const Vector2& t : maker.uv) {
            uv2.push_back(t * 2.0f);
        }
        mesh->SetUV2(uv2);
        mesh->SetTriangles(maker.triangles);
        mesh_ = mesh;
        green_->AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        auto& collider = green_->AddComponent<engine::MeshCollider>();
        Refresh();
        (void)collider;
        Step();
    }
    // Cleans before copying, so that the snapshot shows the mesh as cleaning leaves it and a later
    // difference comes from a cut.
    void Refresh() {
        HoleMaker::CleanMesh(*green_);
        before_ = *mesh_;
    }
    int Mask() const { return 1 << kTerrainLayer; }
    // Puts the manager into a round by hand: logic for the score type, the given records, and the
    // menu flag off. The record list may be empty.
    void PlayCourse(std::vector<HolesInfo> holes, ScoreType type = ScoreType::Classic) {
        game_ = std::make_shared<GameInfo>();
        game_->scoreType = type;
        game_->holesInfo = std::move(holes);
        gm_->gameLogic = GameLogicFactory::CreateGameLogic(type);
        gm_->gameLogic->Initialize(game_);
        gm_->scoreType = type;
        gm_->mainMenu = false;
        gm_->gameMode = GameMode::Competition;
    }
    // The surface height under a point, or NaN off the green.
    float SurfaceAt(float x, float z) {
        engine::RaycastHit hit;
        // The ray runs from y = 10 down to y = -10. On a miss the NaN fails every EXPECT_NEAR, so
        // a hole right through the green cannot pass for a height.
        if (!engine::Physics::Raycast(Vector3(x, 10.0f, z), Vector3::down(), hit, 20.0f, Mask())) {
            return std::nanf("");
        }
        return hit.point.y;
    }
    // The comparison is exact, so a refused cut must not even rewrite the positions with rounding
    // differences.
    bool Untouched() const {
        return mesh_->vertices() == before_.vertices() &&
               mesh_->triangles() == before_.triangles() && mesh_->uv() == before_.uv();
    }
    // The mesh's faults: indices, texture coordinates, areas, faces turned down, and edges used
    // by one triangle only that are not on the green's outer border (positions welded, since the
    // cup's wall repeats its bottom vertices).
    std::vector<std::string> Faults() const {
        std::vector<std::string> faults;
        const auto& v = mesh_->vertices();
        const auto& t = mesh_->triangles();
        if (mesh_->uv().size() != v.size() || mesh_->uv2().size() != v.size()) {
            faults.push_back("texture coordinates out of step");
        }
        if (t.size() % 3 != 0) {
            faults.push_back("triangle list not a multiple of 3");
        }
        // Rounds a local position to 1/10000 of a unit, so vertices at the same place share a key
        // whatever their index: x = 10.5 becomes 105000.
        const auto key = [&](int i) {
            const Vector3 p = v[static_cast<std::size_t>(i)];
            return std::tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4),
                              std::lround(p.z * 1e4));
        };
        std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const int a = t[i];
            const int b = t[i + 1];
            const int c = t[i + 2];
            const int n = static_cast<int>(v.size());
            // A bad index is reported and its triangle skipped, since the lines below would read
            // past the vertex array with it.
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
                faults.push_back("index out of range");
                continue;
            }
            // Areas and normals are taken in world space because the unequal scale changes both.
            const Vector3 pa = green_->transform().TransformPoint(v[static_cast<std::size_t>(a)]);
            const Vector3 normal = Vector3::Cross(
                green_->transform().TransformPoint(v[static_cast<std::size_t>(b)]) - pa,
                green_->transform().TransformPoint(v[static_cast<std::size_t>(c)]) - pa);
            // Half a grid cell gives a cross product of 0.1 * 0.1 = 0.01, far above this limit, so
            // only collapsed triangles are caught. The limit for facing down lies just under zero
            // to let the upright cup wall through, whose normal has a y of about 0.
            if (normal.magnitude() < 1e-9f) {
                faults.push_back("triangle without area " + std::to_string(i / 3));
            } else if (normal.normalized().y < -1e-3f) {
                faults.push_back("triangle facing down " + std::to_string(i / 3));
            }
            for (const auto& [p, q] : {std::pair{a, b}, {b, c}, {c, a}}) {
                auto kp = key(p);
                auto kq = key(q);
                // The ends are put in order so that two neighbours, which run along their common
                // edge in opposite directions, count towards the same entry.
                if (kq < kp) {
                    std::swap(kp, kq);
                }
                ++edges[{kp, kq}];
            }
        }
        // The far border in the keys' units: 40 cells become 400000.
        const long border = std::lround(kCells * 1e4);
        const auto onBorder = [&](const std::tuple<long, long, long>& p) {
            const long x = std::get<0>(p);
            const long z = std::get<2>(p);
            return x == 0 || z == 0 || x == border || z == border;
        };
        for (const auto& [edge, uses] : edges) {
            // In a closed surface each edge belongs to exactly two triangles.
            if (uses == 2) {
                continue;
            }
            // A single use is accepted only along the outer border. Both ends on it is not enough:
            // an edge from (0, 1) to (1, 0) cuts off a corner, and is rejected because its ends
            // share neither x nor z.
            if (uses == 1 && onBorder(edge.first) && onBorder(edge.second) &&
                (std::get<0>(edge.first) == std::get<0>(edge.second) ||
                 std::get<2>(edge.first) == std::get<2>(edge.second))) {
                continue;
            }
            // The place is given in cells from the green's corner, not in metres.
            faults.push_back(
                "edge used " + std::to_string(uses) + " times at (" +
                std::to_string(static_cast<double>(std::get<0>(edge.first)) / 1e4) + ", " +
                std::to_string(static_cast<double>(std::get<2>(edge.first)) / 1e4) + ")");
        }
        return faults;
    }

    GolfManager* gm_ = nullptr;
    SceneObject* green_ = nullptr;
    // The same mesh object the green's filter holds, so the tests read the cutter's changes here
    // directly.
    std::shared_ptr<engine::Mesh> mesh_;
    // A copy by value, which stays as it was while the shared mesh is cut.
    engine::Mesh before_;
    std::shared_ptr<GameInfo> game_;
};

// Checks the fixture itself: later tests blame the cutter for any fault, which holds only if the
// green starts with none.
TEST_F(CupCutterTest, TheSynthesisedGreenIsSoundBeforeAnyCut) {
    EXPECT_EQ(Faults(), std::vector<std::string>{});
    EXPECT_NEAR(SurfaceAt(kModelledCup.x, kModelledCup.z), -kModelledCupDepth, 1e-4f);
}

TEST_F(CupCutterTest, ACutCupIsStitchedToTheGreenWithAWallAndAFloor) {
    // The pin is at (23.3, 22.7) in cells and the radius is 0.6 of a cell, so the ring crosses
    // grid lines in both directions and hits several cells.
    const Vector3 pin(0.33f, 0.0f, 5.27f);
    HoleMaker maker;
    maker.Begin(Mask(), pin, 0.06f);
    maker._holeDepth = 0.17f;
    maker._holeNumVertices = 24;
    ASSERT_TRUE(maker.StablishHolePosition());
    const std::vector<int> hit = maker.GetTrianglesBruteForce(10000);
    ASSERT_FALSE(hit.empty());
    ASSERT_TRUE(maker.LoadMesh());
    EXPECT_TRUE(maker._has2uvChannels);
    // Each stage appends to the index list, so the growth since this mark, divided by 3, is the
    // number of triangles the bridge adds.
    const std::size_t start = maker._triangles.size();
    const std::vector<int> inner = maker.CreateInnerLoop();
    ASSERT_EQ(inner.size(), 24u);
    const std::vector<int> outer = maker.CreateOuterLoop(hit);
    EXPECT_GE(outer.size(), 4u);
    EXPECT_FALSE(log().Contains("Faces down detected"));
    maker.CreateLoopBridge(inner, outer);
    // Each bridge triangle moves one vertex forward on one of the two loops, so closing both takes
    // the sum of their sizes: 24 and 8 would give 32.
    EXPECT_EQ((maker._triangles.size() - start) / 3, inner.size() + outer.size())
        << "one bridge triangle per ring and loop vertex";
    const std::size_t bridged = maker._triangles.size();
    ASSERT_TRUE(maker.CreateHoleGeometry(inner));
    // Each ring edge takes two triangles for its piece of wall and one for its slice of floor, 3 *
    // 24 = 72 in all.
    EXPECT_EQ((maker._triangles.size() - bridged) / 3, 3 * inner.size())
        << "wall and floor: three triangles per ring vertex";
    // The hit triangles go only after the new ones are in; taking them out sooner would shrink the
    // list and spoil the counts above.
    maker.DeleteTriangles(hit);
    maker.FinishMesh();

    EXPECT_EQ(Faults(), std::vector<std::string>{});
    EXPECT_NEAR(SurfaceAt(pin.x, pin.z), -0.17f, 1e-4f) << "the floor, depth below the surface";
    // This point is 0.1 m from the pin, 0.04 m outside the rim.
    EXPECT_NEAR(SurfaceAt(pin.x + 0.1f, pin.z), 0.0f, 1e-5f) << "the green beside it";
    // No old triangle is left over the cup's opening.
    const auto& v = mesh_->vertices();
    const auto& t = mesh_->triangles();
    // The pin is brought into the green's local space, where the vertices are.
    const Vector3 centre = green_->transform().InverseTransformPoint(pin);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        // The cut adds its vertices behind the old ones, so three indices below the old count mean
        // a triangle made of old vertices alone.
        if (t[i] < static_cast<int>(before_.vertices().size()) &&
            t[i + 1] < static_cast<int>(before_.vertices().size()) &&
            t[i + 2] < static_cast<int>(before_.vertices().size())) {
            EXPECT_FALSE(Triangle2DIntersection::IsPointInTriangle(
                centre, v[static_cast<std::size_t>(t[i])], v[static_cast<std::size_t>(t[i + 1])],
                v[static_cast<std::size_t>(t[i + 2])]))
                << "old triangle " << i / 3 << " still covers the pin";
        }
    }
}

TEST_F(CupCutterTest, PluggingFillsTheOldCupWithAFanThatFacesUp) {
    HoleMaker maker;
    // The position is raised as the cup object's is in the tests below, and the radius of 0.16 is
    // well beyond the modelled cup's 0.045.
    ASSERT_TRUE(maker.PlugHole(Mask(), kModelledCup + Vector3(0, 0.0747f, 0), 0.16f));
    EXPECT_NEAR(SurfaceAt(kModelledCup.x, kModelledCup.z), 0.0f, 1e-4f) << "filled";
    EXPECT_EQ(mesh_->uv().size(), mesh_->vertices().size());
    for (const std::string& fault : Faults()) {
        // The old wall and floor stay below the fan, out of reach: only their open edges differ.
        EXPECT_EQ(fault.rfind("edge used", 0), 0u) << fault;
    }
    // The fan's centre is the last vertex; every fan triangle faces up.
    const int centre = static_cast<int>(mesh_->vertices().size()) - 1;
    const auto& t = mesh_->triangles();
    int fan = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] != centre && t[i + 1] != centre && t[i + 2] != centre) {
            continue;
        }
        ++fan;
        const auto& v = mesh_->vertices();
        // Local space is enough here: the scale is positive, so it cannot change the sign of the
        // normal's y.
        const Vector3 n = Vector3::Cross(
            v[static_cast<std::size_t>(t[i + 1])] - v[static_cast<std::size_t>(t[i])],
            v[static_cast<std::size_t>(t[i + 2])] - v[static_cast<std::size_t>(t[i])]);
        EXPECT_GT(n.y, 0.0f) << "fan triangle " << i / 3;
    }
    // Without this count the test would pass if no triangle touched the centre.
    EXPECT_GT(fan, 3);
}

TEST_F(CupCutterTest, APinOffTheGreenIsRefusedAndNothingChanges) {
    // The first pin misses the green altogether. The second is on it, but only 0.03 m from the
    // border at x = -2, so a cup of radius 0.06 would stick out.
    for (const Vector3& pin : {Vector3(10, 0, 10), Vector3(-1.97f, 0, 5)}) {
        HoleMaker maker;
        EXPECT_FALSE(maker.MakeHole(Mask(), pin, 0.06f, 0.17f, 24)) << pin.x;
        EXPECT_TRUE(Untouched()) << pin.x;
    }
    EXPECT_TRUE(log().Contains("Cup not cut"));

    // The cup object's own cut is refused the same way, before the old cup is filled.
    SceneObject& cup = Create("Cup");
    cup.transform().SetPosition(kModelledCup + Vector3(0, 0.0747f, 0));
    auto& setter = cup.AddComponent<HoleSetter>();
    // Disabled, so that the explicit call below is the only cut attempted.
    setter.SetEnabled(false);
    EXPECT_FALSE(setter.MakeHole(10, 0, 10));
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(cup.transform().position(), kModelledCup + Vector3(0, 0.0747f, 0));
    EXPECT_TRUE(cup.activeSelf());
}

TEST_F(CupCutterTest, OnAGreenOfTwoPartsOnlyTheFirstIsCut) {
    // A second part: a raised board over the green's far corner, and its own triangles.
    std::vector<Vector3> v = mesh_->vertices();
    // Index of the first added vertex; the board's triangles count from here.
    const int base = static_cast<int>(v.size());
    // In world space the board covers x from 1 to 2 and z from 6 to 7, half a metre above the
    // green.
    for (const Vector3& corner : {Vector3(30, 0.5f, 30), Vector3(30, 0.5f, 40),
                                  Vector3(40, 0.5f, 30), Vector3(40, 0.5f, 40)}) {
        v.push_back(corner);
    }
    mesh_->SetVertices(v);
    std::vector<Vector2> uv = mesh_->uv();
    std::vector<Vector2> uv2 = mesh_->uv2();
    // Both sets must match the new vertex count, or Faults reports them as out of step; the added
    // entries are zero.
    uv.resize(v.size());
    uv2.resize(v.size());
    mesh_->SetUV(uv);
    mesh_->SetUV2(uv2);
    mesh_->SetSubMeshCount(2);
    // Wound to face up: the first two edges, (0, 0, 10) and (10, 0, 0), have a cross product with
    // positive y.
    const std::vector<int> board{base, base + 1, base + 2, base + 1, base + 3, base + 2};
    mesh_->SetTriangles(board, 1);
    Refresh();

    HoleMaker maker;
    ASSERT_TRUE(maker.MakeHole(Mask(), Vector3(0.33f, 0, 5.27f), 0.06f, 0.17f, 24));
    EXPECT_EQ(mesh_->subMeshCount(), 2);
    EXPECT_EQ(mesh_->GetTriangles(1), board) << "the second part as it was";
    EXPECT_NEAR(SurfaceAt(0.33f, 5.27f), -0.17f, 1e-4f);
    // The border check ignores height, so the board's sides at x = 40 and z = 40 pass it, and of
    // its four sides only those at x = 30 and z = 30 can turn up here.
    for (const std::string& fault : Faults()) {
        // A search from position 0 backwards can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(fault.rfind("edge used 1 times", 0), 0u)
            << "only the board's open edges: " << fault;
    }

    // A pin under the board is on the second part: refused, nothing changed.
    before_ = *mesh_;
    HoleMaker other;
    // This pin is at (35, 35) in cells, the middle of the board, so a ray from above meets the
    // board before the green.
    EXPECT_FALSE(other.MakeHole(Mask(), Vector3(1.5f, 0, 6.5f), 0.06f, 0.17f, 24));
    EXPECT_TRUE(log().Contains("Cup not cut: the green is not the mesh's first part"));
    EXPECT_TRUE(Untouched());
}

TEST_F(CupCutterTest, JoiningSegmentsIntoTheOuterLoop) {
    struct Case {
        const char* name;
        std::vector<int> segments;
        std::vector<int> loop;
        bool error;
    };
    // Numbers are read in pairs, start then end, and the loop lists the starts from the first pair
    // on. In {0, 1, 2, 1} no pair starts at 1, so the walk stops after 0 and logs the error. An
    // open chain is not an error: {0, 1, 1, 2} gives {0, 1}, without its last end.
    const Case cases[] = {
        {"closed", {0, 1, 1, 2, 2, 0}, {0, 1, 2}, false},
        {"out of order", {2, 0, 0, 1, 1, 2}, {2, 0, 1}, false},
        {"an edge the wrong way round", {0, 1, 2, 1}, {0}, true},
        {"open", {0, 1, 1, 2}, {0, 1}, false},
        {"empty", {}, {}, false},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a message from an earlier one is not counted.
        log().Clear();
        EXPECT_EQ(HoleMaker::JoinSegments(c.segments), c.loop) << c.name;
        EXPECT_EQ(log().Contains("Error generating outer loop: Faces down detected"), c.error)
            << c.name;
    }
}

TEST_F(CupCutterTest, ASegmentCrossesTheHoleOnlyWhenStrictlyNearerThanItsRadius) {
    HoleMaker maker;
    maker._center = Vector3(0, 0, 0);
    maker._radius = 1.0f;
    struct Case {
        Vector3 a, b;
        bool crosses;
    };
    // Distance is measured in x and z only; the heights of 5 and 7 do not matter. At z = 1 the
    // segment just touches the circle and does not count, at 0.999 it does. The third lies on a
    // line through the centre but comes no nearer than 1.5, and the last is wholly inside.
    for (const Case c : {Case{Vector3(-2, 0, 1), Vector3(2, 0, 1), false},
                         Case{Vector3(-2, 0, 0.999f), Vector3(2, 5, 0.999f), true},
                         Case{Vector3(1.5f, 0, 0), Vector3(3, 0, 0), false},
                         Case{Vector3(0.2f, 7, 0.2f), Vector3(0.3f, 7, 0.1f), true}}) {
        EXPECT_EQ(maker.SegmentHoleIntersect(c.a, c.b), c.crosses) << c.a.z;
    }
    EXPECT_TRUE(maker.TestLineCircle(Vector3(5, 0, 5), 1.0f, Vector3(4, 0, 5), Vector3(6, 0, 5)));
    EXPECT_TRUE(log().Contains("true"));
}

TEST_F(CupCutterTest, TheCupObjectCutsAtTheDaysPinWhenItStarts) {
    struct Case {
        const char* name;
        ScoreType type;
        bool testMode;
        bool plug;
        std::vector<HolesInfo> records;
        Vector3 start;  // the cup object, on the ground
        bool cuts;
        Vector3 cut;   // where the new cup is
        float oldCup;  // the surface at the modelled cup afterwards
    };
    HolesInfo pin;
    pin.flagPosX = 0.0f;
    pin.flagPosZ = 5.0f;
    // Left at its defaults, which the cutter takes as no pin for the day.
    HolesInfo noPin;
    // About 0.49 m from the modelled cup, so a cut here leaves that cup as it was.
    const Vector3 away(-0.6f, 0.0f, 4.4f);
    const Vector3 pinAt(0.0f, 0.0f, 5.0f);
    const float deep = -kModelledCupDepth;
    const float cut = -0.17f;
    // Outside course play nothing is cut unless test mode is on, which cuts where the object
    // stands. Without a pin, the object's own place is used only when plugging is off. In the test
    // mode row the new cup replaces the old one on the same spot, so the depth there goes from 0.1
    // to 0.17.
    const Case cases[] = {
        {"not course play", ScoreType::Points, false, true, {pin}, kModelledCup, false, {}, deep},
        {"the day's pin", ScoreType::Classic, false, true, {pin}, kModelledCup, true, pinAt, 0.0f},
        {"no pin, plug on",
         ScoreType::Classic,
         false,
         true,
         {noPin},
         kModelledCup,
         false,
         {},
         deep},
        {"no pin, plug off", ScoreType::Classic, false, false, {noPin}, away, true, away, deep},
        {"no record", ScoreType::Classic, false, true, {}, kModelledCup, false, {}, deep},
        {"test mode", ScoreType::Points, true, true, {pin}, kModelledCup, true, kModelledCup, cut},
    };
    const Vector3 raised(0.0f, 0.0747f, 0.0f);
    for (const Case& c : cases) {
        // A fresh green for every case.
        mesh_->SetVertices(before_.vertices());
        mesh_->SetUV(before_.uv());
        mesh_->SetUV2(before_.uv2());
        mesh_->SetTriangles(before_.triangles());
        HoleMaker::CleanMesh(*green_);
        // The round has to be in place before the step below, in which the cup object starts and
        // reads it.
        PlayCourse(c.records, c.type);
        SceneObject& cup = Create(std::string("Cup ") + c.name);
        cup.transform().SetPosition(c.start + raised);
        auto& setter = cup.AddComponent<HoleSetter>();
        setter.testMode = c.testMode;
        setter.plugHole = c.plug;
        Step();
        if (!c.cuts) {
            EXPECT_TRUE(Untouched()) << c.name;
            EXPECT_EQ(cup.transform().position(), c.start + raised) << c.name;
        } else {
            EXPECT_NEAR(SurfaceAt(c.cut.x, c.cut.z), cut, 1e-4f) << c.name;
            EXPECT_NEAR((cup.transform().position() - (c.cut + raised)).magnitude(), 0.0f, 1e-4f)
                << c.name << ": the object on the new cup, raised by its offset";
            // The cup is turned by -3.6 degrees, which reads back as 356.4.
            EXPECT_NEAR(cup.transform().eulerAngles().y, 360.0f - 3.6f, 1e-3f) << c.name;
            // After plugging, the old wall and floor remain under the fan with open edges, so the
            // full check fits only the rows that do not plug.
            if (!c.plug) {
                EXPECT_EQ(Faults(), std::vector<std::string>{}) << c.name;
            }
        }
        EXPECT_NEAR(SurfaceAt(kModelledCup.x, kModelledCup.z), c.oldCup, 1e-4f) << c.name;
        // Switched off so that this cup object takes no part in the next row's step.
        cup.SetActive(false);
    }
}

// The course scenes' own pieces: a green with its modelled cup and a hole whose cup object
// carries the cutter.
class CourseGreenTest : public testing_support::WorldTest {};

TEST_F(CourseGreenTest, ACourseHoleMovesItsCupToTheDaysPinWhenItStarts) {
    auto& round = Create("Round").AddComponent<GolfManager>();
    auto game = std::make_shared<GameInfo>();
    game->scoreType = ScoreType::Classic;
    HolesInfo record;
    record.flagPosX = 1.3f;
    record.flagPosZ = 11.2f;
    game->holesInfo = {record};
    round.gameLogic = GameLogicFactory::CreateGameLogic(ScoreType::Classic);
    round.gameLogic->Initialize(game);
    round.scoreType = ScoreType::Classic;
    round.mainMenu = false;

    Vector3 modelled(-1.0f, 0.0f, 9.0f);
    Scenes::AddCourseGreen(scene(), Vector3(0.0f, 0.0f, 10.0f), 6.0f, modelled);
    Hole& hole = Scenes::AddGreenHole(scene(), 0);
    hole.transform().SetPosition(modelled + Vector3(0.0f, 0.0747f, 0.0f));
    HoleSetter& cutter = Scenes::AddCupCutter(hole);
    const auto surface = [](float x, float z) {
        engine::RaycastHit hit;
        engine::Physics::Raycast(Vector3(x, 10.0f, z), Vector3::down(), hit, 20.0f,
                                 engine::LayerMask::GetMask("terrain"));
        return hit.point.y;
    };
    // Has to be read before the step, which moves the cup and fills this one.
    EXPECT_NEAR(surface(modelled.x, modelled.z), -0.1f, 1e-4f) << "the modelled cup";
    Step();
    // The depth comes from the cutter itself, so the test holds for whatever depth the scene
    // builder sets.
    EXPECT_NEAR(surface(1.3f, 11.2f), -cutter.depth, 1e-4f) << "cut at the pin";
    EXPECT_NEAR(surface(modelled.x, modelled.z), 0.0f, 1e-4f) << "the old cup filled";
    EXPECT_NEAR((hole.transform().position() - Vector3(1.3f, 0.0747f, 11.2f)).magnitude(), 0.0f,
                1e-4f);
}

}  // namespace
