/*
 * Runs collider queries and collider-building tools on small scenes made in code, then compares
 * the results with numbers worked out by hand. The query tests place trigger boxes, run a step and
 * ask for closest points or for the sideways distance from the fairway, which also needs a round
 * with a ball. The generator tests build, check and remove colliders on mesh objects or trees.
 * Check reports through the log, so those tests count log lines and clear the log between phases
 * to keep earlier messages out of the counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "course/ColliderGenerator.h"
#include "course/ColliderHelper.h"
#include "course/ObstacleClearer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "online/AvatarBalls.h"
#include "online/OnlineManager.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;

// Makes a tagged trigger box centred on the given position, so it reaches half its size to each
// side. A box at x = 3 with size 2 spans x from 2 to 4, and the expected points below rely on
// that.
SceneObject& Box(const std::string& name, const Vector3& at, const Vector3& size,
                 const std::string& tag = "Untagged") {
    SceneObject& o = SceneObject::Create(name);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return o;
}

class ColliderQueriesTest : public testing_support::WorldTest {
protected:
    // A round with its ball hit from the tee at the origin down +Z.
    BallState& Ball() {
        // The fairway functions take no arguments, so the ball has to be found through the scene.
        // That is why the round is created here and pointed at the ball before a test asks for an
        // offset.
        auto& gm = Create("Round").AddComponent<GolfManager>();
        auto& ball = Create("Ball").AddComponent<BallState>();
        gm.ball = &ball;
        ball.data.hitPosition = Vector3::zero();
        ball.data.hitPositionIsValid = true;
        return ball;
    }
};

// Covers the form that takes a list of objects and the form that takes a tag. An empty list gives
// the zero vector, so a caller cannot tell that result from a real point at the origin.
TEST_F(ColliderQueriesTest, TheClosestPointIsOnTheNearestColliderFirstOfEqualsKept) {
    EXPECT_EQ(ColliderHelper::GetClosestPoint({}, Vector3(5, 5, 5)), Vector3::zero());
    SceneObject& left = Box("Left", Vector3(-3, 0, 0), Vector3(2, 2, 2), "returnPoint");
    SceneObject& right = Box("Right", Vector3(3, 0, 0), Vector3(2, 2, 2), "returnPoint");
    Step();
    // The faces at x = -2 and x = 2 are equally far from the origin, so the order of the list
    // decides. Swapping the two objects in the next check swaps the answer.
    EXPECT_EQ(ColliderHelper::GetClosestPoint({&left, &right}, Vector3::zero()), Vector3(-2, 0, 0));
    EXPECT_EQ(ColliderHelper::GetClosestPoint({&right, &left}, Vector3::zero()), Vector3(2, 0, 0));
    // From x = 10 the right box is nearest at its far face, x = 4, which is 6 away. The left box
    // comes no closer than x = -2, 12 away.
    EXPECT_EQ(ColliderHelper::GetClosestPoint(Vector3(10, 0, 0), "returnPoint"), Vector3(4, 0, 0));
    EXPECT_EQ(ColliderHelper::GetClosestPoint(Vector3(3, 0, 0), "returnPoint"), Vector3(3, 0, 0))
        << "inside: the point itself";
}

// The fairway's edges lie at x = -10 and x = 10, so a landing at x = 22 is 22 - 10 = 12 past the
// right edge and counts as positive. The same distance on the left is negative, and a landing
// between the edges gives 0.
TEST_F(ColliderQueriesTest, TheFairwayOffsetIsSignedByTheSideOfTheLineOfPlay) {
    BallState& ball = Ball();
    // A fairway 20 m wide from 50 m to 250 m.
    Box("Fairway", Vector3(0, 0, 150), Vector3(20, 2, 200), "fairwayPoint");
    Step();
    struct Case {
        const char* name;
        Vector3 landing;
        float offset;
    };
    for (const Case& c :
         {Case{"middle", Vector3(0, 0, 200), 0.0f}, Case{"12 m right", Vector3(22, 0, 200), 12.0f},
          Case{"12 m left", Vector3(-22, 0, 200), -12.0f}}) {
        SCOPED_TRACE(c.name);
        // The ball object still stands where the previous case left it, so the first offset has to
        // come from the predicted landing point and not from the ball's own position.
        ball.positionToFall = c.landing;
        EXPECT_NEAR(ColliderHelper::GetFairwayOffset(), c.offset, 1e-3f);
        ball.transform().SetPosition(c.landing);
        EXPECT_NEAR(ColliderHelper::GetPlayerFairwayOffset(), c.offset, 1e-3f);
    }
    ball.data.hitPositionIsValid = false;
    // This landing gave 12 while the hit position was valid, so the zero expected here comes from
    // the flag alone.
    ball.positionToFall = Vector3(22, 0, 200);
    EXPECT_EQ(ColliderHelper::GetFairwayOffset(), 0.0f) << "no valid hit position";
}

// With no colliders the closest point falls back to the zero vector. Measuring to that point would
// turn a landing at x = 30 into a large offset, so the absence of a fairway must be handled before
// any distance is taken.
TEST_F(ColliderQueriesTest, ACourseWithoutFairwayCollidersGivesNoOffset) {
    BallState& ball = Ball();
    ball.positionToFall = Vector3(30, 0, 200);
    EXPECT_EQ(ColliderHelper::GetFairwayOffset(), 0.0f) << "not the distance from the origin";
}

// Scenery with two mesh objects under the generator's own object.
class ColliderGeneratorTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        root_ = &Create("Scenery");
        generator_ = &root_->AddComponent<ColliderGenerator>();
        generator_->setTag = "solidObstacle";
        // The mask on the generator's own object is the template that Create copies to the mesh
        // objects. Its two values differ, so the later comparison checks their order too.
        root_->AddComponent<ArrayMask>().mask = {true, false};
        for (const char* name : {"Rock", "Wall"}) {
            SceneObject& o = SceneObject::Create(name, root_->transform());
            o.AddComponent<engine::MeshFilter>().SetSharedMesh(std::make_shared<engine::Mesh>());
            o.AddComponent<engine::MeshRenderer>();
            objects_.push_back(&o);
        }
        Step();
    }
    // Counts the log lines that start with the prefix. Giving rfind the position 0 lets it match
    // only at the start of a line, so the same words further along do not count.
    int Errors(const std::string& prefix) {
        int n = 0;
        for (const auto& line : log().messages()) {
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
    SceneObject* root_ = nullptr;
    ColliderGenerator* generator_ = nullptr;
    std::vector<SceneObject*> objects_;
};

TEST_F(ColliderGeneratorTest, CheckAfterCreateIsSilentAndAfterRemoveNamesEveryObject) {
    generator_->Check();
    EXPECT_EQ(Errors("Tag not set: "), 2);
    EXPECT_EQ(Errors("Mask not set: "), 2);

    log().Clear();
    generator_->Create();
    for (SceneObject* o : objects_) {
        EXPECT_EQ(o->tag(), "solidObstacle");
        ASSERT_NE(o->GetComponent<engine::MeshCollider>(), nullptr);
        ASSERT_NE(o->GetComponent<ArrayMask>(), nullptr);
        EXPECT_EQ(o->GetComponent<ArrayMask>()->mask, (std::vector<bool>{true, false}));
    }
    generator_->Check();
    EXPECT_EQ(Errors(""), 0);

    generator_->Remove();
    generator_->Check();
    EXPECT_EQ(Errors("Collider not set: "), 2);
    EXPECT_TRUE(log().Contains("Collider not set: Rock"));
    EXPECT_EQ(Errors("Mask not set: "), 2);
    // Create reads this mask each time it runs, so Remove must strip the children without touching
    // the root. The second Create below depends on it.
    EXPECT_NE(root_->GetComponent<ArrayMask>(), nullptr) << "the template mask stays";

    log().Clear();
    // Create passes the flag on to the colliders it makes. Turning the flag back on afterwards
    // leaves both colliders out of step with the generator, which gives one message for each.
    generator_->isEnabled = false;
    generator_->Create();
    generator_->isEnabled = true;
    generator_->Check();
    EXPECT_EQ(Errors("Collider enabled flag not set properly: "), 2);
}

TEST_F(ColliderGeneratorTest, TreesGetTheTemplatesOfTheirModelsAndLoseOnlyTheGeneratedChildren) {
    auto pineOne = std::make_shared<engine::Mesh>();
    auto pineTwo = std::make_shared<engine::Mesh>();
    auto bush = std::make_shared<engine::Mesh>();
    SceneObject& forest = Create("Forest");
    auto& tool = forest.AddComponent<ForestCollidersGenerator>();
    tool.treesContainer = &forest.transform();
    tool.sharedMeshPineTreeOne = pineOne;
    tool.sharedMeshPineTreeTwo = pineTwo;
    tool.sharedMeshBush = bush;
    SceneObject& pineTemplate = Create("PineColliders");
    pineTemplate.SetActive(false);
    tool.pineTreePrefab = &pineTemplate;
    struct Tree {
        const char* name;
        std::shared_ptr<engine::Mesh> mesh;
        int generated;
    };
    // The meshes are all default-constructed, so a tree's kind can be told only by which mesh
    // object it shares. Oak has a mesh that the tool was never given and so gets no colliders.
    const std::vector<Tree> trees{{"Pine1", pineOne, 1},
                                  {"Pine2", pineTwo, 1},
                                  {"Bush", bush, 0},
                                  {"Oak", std::make_shared<engine::Mesh>(), 0}};
    std::vector<SceneObject*> objects;
    for (const Tree& t : trees) {
        SceneObject& tree = SceneObject::Create(t.name, forest.transform());
        tree.AddComponent<engine::MeshFilter>().SetSharedMesh(t.mesh);
        SceneObject::Create("Branch", tree.transform());
        // Stands for a collider child left from before. Generate leaves it in place, so a pine
        // ends with 2 + 1 = 3 children, while Bush and Oak stay at 2.
        SceneObject::Create("Old (collider)", tree.transform());
        objects.push_back(&tree);
    }
    tool.Generate();
    for (std::size_t i = 0; i < trees.size(); ++i) {
        SCOPED_TRACE(trees[i].name);
        EXPECT_EQ(objects[i]->transform().childCount(), 2 + trees[i].generated)
            << "a bush without a template gets nothing";
    }
    EXPECT_EQ(objects[1]->transform().GetChild(2)->gameObject().name(), "PineColliders(Clone)")
        << "the second pine gets the first one's template";
    // Delete takes away the clones and also the child marked "(collider)", leaving Branch. No step
    // runs before the count, so the children have to leave the hierarchy at once.
    tool.Delete();
    for (SceneObject* tree : objects) {
        ASSERT_EQ(tree->transform().childCount(), 1);
        EXPECT_EQ(tree->transform().GetChild(0)->gameObject().name(), "Branch");
    }
}

TEST_F(ColliderGeneratorTest, FoliageIsReportedAsNoneWhateverTheDepth) {
    SceneObject& ball = Create("Body");
    auto& detection = ball.AddComponent<VegetationDetection>();
    SceneObject& sensor = Create("Sensor");
    auto& trigger = sensor.AddComponent<VegetationDetectionCollider>();
    trigger.stuckType = VegetationStuck::Near;
    trigger.vegetationDetection = &detection;
    SceneObject& leaves = Box("Leaves", Vector3::zero(), Vector3(1, 1, 1), "treeLeaves");
    SceneObject& trunk = Box("Trunk", Vector3::zero(), Vector3(1, 1, 1), "treeTrunk");
    // The callbacks are called directly, so no physics step is needed. The trunk's tag must
    // produce no report, and the leaves must report None even though the sensor is set to Near.
    trigger.OnTriggerEnter(*trunk.GetComponent<engine::Collider>());
    EXPECT_FALSE(log().Contains("Tarsel: "));
    trigger.OnTriggerEnter(*leaves.GetComponent<engine::Collider>());
    EXPECT_TRUE(log().Contains("Tarsel: None"));
}

}  // namespace
