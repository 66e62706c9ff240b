/*
 * Checks how objects standing between the player's eye and what must stay visible are hidden and
 * later restored. A check gathers obstacles near the watched objects, narrows them to a pyramid
 * from the eye to a base, and switches off their renderers and colliders; the next check brings
 * back what no longer stands in the way. Course play adds rays towards the hole and a separate
 * pass over boards. The cases move an obstacle between two calls of CheckObstacles and compare its
 * flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/ObstacleClearer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "online/AvatarBalls.h"
#include "online/OnlineManager.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;

constexpr int kObstacleLayer = 10;
constexpr const char* kTag = "treeTrunk";

// A course hole seen from the eye at the origin: a clearing volume reaching to a base 10 m ahead
// (4 m square), the panel watched at the base, and box obstacles on the obstacle layer.
class ObstacleClearerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        SceneObject& eye = Create("Eye");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        SceneObject& volume = Create("Volume");
        volume.AddComponent<engine::MeshFilter>();
        auto& collider = volume.AddComponent<engine::MeshCollider>();
        collider.SetConvex(true);
        collider.SetIsTrigger(true);
        // The collider starts disabled; the case itself never switches it on.
        collider.SetEnabled(false);
        mesh_ = &volume.AddComponent<ObstacleClearerMesh>();
        // Entry 0 stands for the eye and has no transform. The four base corners therefore take
        // indices 1 to 4, matching the vertex order of the mesh.
        mesh_->verticesTransforms.emplace_back(nullptr);
        for (const Vector3& corner :
             {Vector3(-2, 2, 10), Vector3(2, 2, 10), Vector3(2, -2, 10), Vector3(-2, -2, 10)}) {
            SceneObject& point = Create("Base");
            point.transform().SetParent(&volume.transform(), false);
            point.transform().SetLocalPosition(corner);
            mesh_->verticesTransforms.emplace_back(&point.transform());
        }
        panel_ = &Create("Panel");
        panel_->transform().SetPosition(Vector3(0, 0, 10));
        clearer_ = &Create("Clearer").AddComponent<ObstacleClearer>();
        clearer_->tagToCheck = kTag;
        clearer_->obstaclesMask = 1 << kObstacleLayer;
        clearer_->obstacleClearerMesh = mesh_;
        // Both lists are matched by index: the null entry means the eye, with a radius of 4 m, and
        // the panel has a radius of 1.5 m.
        clearer_->objectsToClear = {nullptr, &panel_->transform()};
        clearer_->radiusList = {4.0f, 1.5f};
        Step();
    }

    SceneObject& Obstacle(const std::string& name, const Vector3& at,
                          const std::string& tag = kTag) {
        SceneObject& o = Create(name);
        o.SetTag(tag);
        o.SetLayer(kObstacleLayer);
        o.transform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
        o.AddComponent<engine::MeshRenderer>();
        return o;
    }
    // Shown and Solid read the renderer and the collider separately, because some rules switch off
    // one and leave the other.
    static bool Shown(const SceneObject& o) {
        return o.GetComponent<engine::Renderer>()->enabled();
    }
    static bool Solid(const SceneObject& o) {
        return o.GetComponent<engine::Collider>()->enabled();
    }

    // Puts the round into course play with a hole 100 m straight ahead. The clearer is not handed
    // this manager, so merely creating it changes what later checks do.
    GolfManager& CoursePlay() {
        auto& gm = Create("Round").AddComponent<GolfManager>();
        gm.scoreType = ScoreType::Classic;
        SceneObject& hole = Create("Hole");
        hole.transform().SetPosition(Vector3(0, 0, 100));
        gm.hole = &hole;
        return gm;
    }

    ObstacleClearerMesh* mesh_ = nullptr;
    ObstacleClearer* clearer_ = nullptr;
    SceneObject* panel_ = nullptr;
};

TEST_F(ObstacleClearerTest, TheVolumeRunsFromTheEyeToTheFourBasePoints) {
    mesh_->CalculateMesh();
    ASSERT_EQ(mesh_->vertices.size(), 5u);
    EXPECT_EQ(mesh_->vertices[0], Vector3::zero()) << "the eye";
    EXPECT_EQ(mesh_->vertices[3], Vector3(2, -2, 10));
    // The first four triangles are the sides, fanned out from the eye, and the last two close the
    // base. The base corners run in the opposite order so that its faces also point outwards.
    EXPECT_EQ(mesh_->triangles,
              (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 3, 2, 1, 4, 3, 1}));
    EXPECT_EQ(mesh_->uvs, std::vector<engine::Vector2>(5, engine::Vector2(0, 1)));
}

TEST_F(ObstacleClearerTest, AnObstacleInTheVolumeIsHiddenUntilTheNextCheckFindsItGone) {
    SceneObject& tree = Obstacle("Tree", Vector3(0, 0, 2));
    // It is about 3.6 m from the eye, within the 4 m radius. At z = 2 the pyramid reaches only 0.4
    // m to each side, though, and the box begins at x = 2.75.
    SceneObject& aside = Obstacle("Aside", Vector3(3, 0, 2));
    clearer_->CheckObstacles();
    EXPECT_FALSE(Shown(tree));
    EXPECT_FALSE(Solid(tree));
    EXPECT_TRUE(Shown(aside)) << "near the eye but outside the volume";
    EXPECT_TRUE(Solid(aside));

    // Now about 6.3 m from the eye, the tree is outside the radius as well, so the check no longer
    // meets it and has to restore it from what it hid before.
    tree.transform().SetPosition(Vector3(6, 0, 2));
    clearer_->CheckObstacles();
    EXPECT_TRUE(Shown(tree));
    EXPECT_TRUE(Solid(tree));
}

TEST_F(ObstacleClearerTest, AnUntaggedObstacleGetsItsColliderBackAtTheNextCheck) {
    SceneObject& bush = Obstacle("Bush", Vector3(0, 0, 2), "Untagged");
    clearer_->CheckObstacles();
    EXPECT_FALSE(Shown(bush));
    EXPECT_FALSE(Solid(bush));
    bush.transform().SetPosition(Vector3(6, 0, 2));
    clearer_->CheckObstacles();
    EXPECT_TRUE(Shown(bush));
    EXPECT_TRUE(Solid(bush)) << "a ball must not fly through it for good";
}

TEST_F(ObstacleClearerTest, AnArrayMaskHidesForItsWatchedObjectsAndDisablesForAll) {
    struct Case {
        const char* name;
        Vector3 at;
        bool shown;
    };
    // Near the eye only (watched 0), near the panel only (watched 1).
    for (const Case& c :
         {Case{"eye", Vector3(0, 0, 2), false}, Case{"panel", Vector3(0, 0, 9.5f), true}}) {
        SCOPED_TRACE(c.name);
        SceneObject& board = Obstacle(std::string("Board_") + c.name, c.at);
        // The mask has one entry for each watched object: true hides the board for the eye, false
        // leaves it visible for the panel. The collider goes off in both cases.
        board.AddComponent<ArrayMask>().mask = {true, false};
        clearer_->CheckObstacles();
        EXPECT_EQ(Shown(board), c.shown);
        EXPECT_FALSE(Solid(board));
        // The board is removed and a step run, so the next case does not find it still in the
        // volume.
        engine::Destroy(board);
        Step();
    }
}

TEST_F(ObstacleClearerTest, ATrunkChildFollowsTheTreesVisibility) {
    SceneObject& tree = Create("Pine");
    tree.SetTag(kTag);
    tree.SetLayer(kObstacleLayer);
    tree.transform().SetPosition(Vector3(0, 0, 3));
    tree.AddComponent<engine::BoxCollider>().SetSize(Vector3(1, 1, 1));
    SceneObject& crown = SceneObject::Create("Crown", tree.transform());
    auto& crownRenderer = crown.AddComponent<engine::MeshRenderer>();
    // The trunk sits two levels down and is not put on the obstacle layer, so its collider can
    // change only through the tree above it.
    SceneObject& trunk = SceneObject::Create("Trunk", crown.transform());
    auto& trunkCollider = trunk.AddComponent<engine::BoxCollider>();

    clearer_->CheckObstacles();
    EXPECT_FALSE(crownRenderer.enabled()) << "a tree without its own renderer hides its children";
    EXPECT_FALSE(trunkCollider.enabled());
    tree.transform().SetPosition(Vector3(8, 0, 3));
    clearer_->CheckObstacles();
    EXPECT_TRUE(crownRenderer.enabled());
    EXPECT_TRUE(trunkCollider.enabled());
}

TEST_F(ObstacleClearerTest, BoardsGetTheirOwnPassOnlyWhenAskedOrAfterTheFirstRoundOfCoursePlay) {
    // A board out of the way, hidden earlier: only a pass over the boards shows it again.
    SceneObject& board = Obstacle("Board", Vector3(6, 0, 2), ObstacleClearer::kPublicityTag);
    auto hideBoard = [&] { board.GetComponent<engine::Renderer>()->SetEnabled(false); };
    hideBoard();
    clearer_->CheckObstacles();
    EXPECT_FALSE(Shown(board)) << "no pass over the boards by default";

    clearer_->forceNext = true;
    clearer_->CheckObstacles();
    EXPECT_TRUE(Shown(board));
    EXPECT_FALSE(clearer_->forceNext) << "for one check";

    GolfManager& gm = CoursePlay();
    auto& turns = Create("Turns").AddComponent<TurnManager>();
    gm.turnManager = &turns;
    // The board pass stays off while firstTurn is set. Clearing it below is enough to start the
    // pass, without forceNext.
    turns.turnData.firstTurn = true;
    hideBoard();
    clearer_->CheckObstacles();
    EXPECT_FALSE(Shown(board)) << "during the first round";
    turns.turnData.firstTurn = false;
    clearer_->CheckObstacles();
    EXPECT_TRUE(Shown(board)) << "after it";
}

TEST_F(ObstacleClearerTest, InCoursePlayWhatStandsWithinEightMetresOnTheLineToTheHoleIsHidden) {
    struct Case {
        float z;
        bool hidden;
    };
    CoursePlay();
    // With no watched objects left the volume hides nothing, so any change must come from the rays
    // towards the hole.
    clearer_->objectsToClear.clear();
    // The bushes stand at 5 m and 9 m. The second one's near face is at 8.75 m, still beyond the 8
    // m reach.
    for (const Case& c : {Case{5.0f, true}, Case{9.0f, false}}) {
        SCOPED_TRACE(c.z);
        SceneObject& bush = Obstacle("Bush", Vector3(0, 0, c.z), "Untagged");
        clearer_->CheckObstacles();
        EXPECT_EQ(Shown(bush), !c.hidden);
        EXPECT_TRUE(Solid(bush)) << "the rays leave colliders on";
        engine::Destroy(bush);
        Step();
    }
}

}  // namespace
