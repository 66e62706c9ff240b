#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "course/CloudManager.h"
#include "course/ColliderHelper.h"
#include "course/CourseUtils.h"
#include "course/Hole.h"
#include "course/SceneryEffects.h"
#include "course/ShadowProjector.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "round/GolfLoader.h"
#include "round/SceneInitializer.h"
#include "scenes/CourseHoles.h"
#include "scenes/CourseLayers.h"
#include "scenes/GameScenes.h"
#include "shot/BallState.h"
#include "shot/ClubType.h"
#include "shot/PhysicsSelector.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Vector3;
using Tarsel::Scenes::CourseHoles;
using Tarsel::Scenes::CourseLayers;

class CourseHoleScenes : public testing_support::WorldTest {
protected:
    void SetUp() override {
        CourseLayers::Configure();
        Tarsel::Scenes::RegisterGameScenes(world().scenes());
    }

    // Loads the scene as the loader does, by its path, alone.
    bool Load(const std::string& name) {
        const std::string path = Tarsel::GolfLoader::GetPathForSceneName(name, false);
        if (world().scenes().RegisteredName(path) != name) {
            ADD_FAILURE() << name << " is not found under " << path;
            return false;
        }
        auto op = world().scenes().LoadAsync(path);
        return RunUntil([&] { return op->isDone(); }, 10) && !op->failed();
    }

    static std::set<std::string> Tags() {
        std::set<std::string> tags;
        for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
            tags.insert(collider->gameObject().tag());
        }
        return tags;
    }

    // The tag of the first lie surface straight below `at`, or "" when there is none.
    static std::string LieAt(const Vector3& at) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(at + Vector3(0.0f, 5.0f, 0.0f), Vector3::down(), hit, 20.0f,
                                      1 << CourseLayers::kSurface)) {
            return "";
        }
        return hit.collider->gameObject().tag();
    }
};

TEST_F(CourseHoleScenes, EveryHoleOfEveryCourseLoadsWithATeeAGreenWithACupAndTheLies) {
    int scenes = 0;
    int withWater = 0;
    for (const auto& course : CourseHoles::Courses()) {
        const std::string base = Tarsel::CourseUtils::CourseIdToSceneName(course.courseId);
        for (int hole = course.firstHole; hole <= course.lastHole; ++hole) {
            const std::string name = base + std::to_string(hole);
            SCOPED_TRACE(name);
            ASSERT_TRUE(Load(name));
            ++scenes;
            auto* initializer = engine::FindObjectOfType<Tarsel::SceneInitializer>();
            ASSERT_NE(initializer, nullptr);
            ASSERT_EQ(initializer->holes.size(), 1u);
            ASSERT_FALSE(initializer->playerOffsets.empty());
            auto* cup = initializer->holes[0]->GetComponent<Tarsel::Hole>();
            ASSERT_NE(cup, nullptr);
            EXPECT_EQ(cup->holeId, hole);
            EXPECT_TRUE(cup->flag);
            const Vector3 pin = cup->transform().position();
            const Vector3 tee = initializer->playerOffsets[0]->transform().position();

            EXPECT_EQ(LieAt(tee), "tee");
            EXPECT_EQ(LieAt(pin + Vector3(0.0f, 0.0f, -2.0f)), "green");
            EXPECT_EQ(LieAt(Vector3(0.0f, 0.0f, pin.z * 0.4f)), "rough1");
            // The cup collider lies in the cup, below the green's hole in the terrain.
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(pin + Vector3(0.0f, 1.0f, 0.0f), Vector3::down(),
                                                 hit, 2.0f, 1 << CourseLayers::kCup,
                                                 engine::QueryTriggerInteraction::Collide));
            EXPECT_EQ(hit.collider->gameObject().tag(), "hole");
            EXPECT_EQ(hit.collider->gameObject().name(), "Hole_" + std::to_string(hole));
            EXPECT_LT(hit.point.y, pin.y - 0.05f);
            EXPECT_FALSE(engine::Physics::Raycast(pin + Vector3(0.0f, 1.0f, 0.0f), Vector3::down(),
                                                  1.05f, 1 << CourseLayers::kTerrain))
                << "the terrain has a hole at the cup";

            const std::set<std::string> tags = Tags();
            for (const char* tag : {"tee", "rough1", "rough2", "rough3", "green", "bunker",
                                    "terrain", "treeTrunk", "treeLeaves", "holeHelper", "hole"}) {
                EXPECT_TRUE(tags.count(tag)) << tag;
            }
            withWater += static_cast<int>(tags.count("water"));
        }
    }
    EXPECT_EQ(scenes, 18 * 3 + 3);
    // Ponds are drawn by the hole's seed: many holes have one, not all.
    EXPECT_GT(withWater, scenes / 4);
    EXPECT_LT(withWater, scenes);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

TEST_F(CourseHoleScenes, TheHoleFollowsItsRecordAndTheSameRecordGivesTheSameHole) {
    Tarsel::HolesInfo par3;
    par3.holeNum = 3;
    par3.par = 3;
    par3.handicap = 17;
    par3.distanceMen = 155;
    Tarsel::HolesInfo par5 = par3;
    par5.par = 5;
    par5.handicap = 1;
    par5.distanceMen = 505;

    struct Built {
        CourseHoles::Layout layout;
        std::vector<std::string> objects;
    };
    const auto build = [&](const std::string& course, int hole, const Tarsel::HolesInfo& record) {
        engine::Scene& scene =
            world().scenes().Create(course + std::to_string(hole) + std::to_string(record.par));
        Built built;
        built.layout = CourseHoles::Build(scene, course, hole, record);
        for (engine::SceneObject* root : scene.GetRootObjects()) {
            built.objects.push_back(root->name() + "@" +
                                    std::to_string(root->transform().position().x) + "," +
                                    std::to_string(root->transform().position().z));
        }
        return built;
    };
    const Built a = build("forest", 3, par3);
    const Built again = build("forest", 3, par3);
    EXPECT_EQ(a.objects, again.objects);
    EXPECT_EQ(a.layout.cup.z, 155.0f);

    const Built longer = build("forest", 3, par5);
    EXPECT_EQ(longer.layout.cup.z, 505.0f);
    // The harder hole has the narrower fairway.
    EXPECT_LT(longer.layout.fairwayHalfWidth, a.layout.fairwayHalfWidth);

    const Built otherCourse = build("quenby", 3, par3);
    EXPECT_NE(otherCourse.objects, a.objects);
}

TEST_F(CourseHoleScenes, EveryOtherSceneOfTheGameLoadsWithItsStartUpComponent) {
    for (const char* name :
         {"Forest", "Tropical", "ForestClassic", "QuenbyClassic", "TropicalClassic", "DubaiClassic",
          "DubaiClassic17", "ForestDR", "ForestPG", "PGProcedural", "ForestMG", "ForestZELK",
          "TropicalZELK", "Learning"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(name));
        EXPECT_NE(engine::FindObjectOfType<Tarsel::SceneInitializer>(), nullptr);
    }
    // The 17th of Dubai is also the target range: a position for every club type.
    ASSERT_TRUE(Load("DubaiClassic17"));
    EXPECT_EQ(engine::FindObjectOfType<Tarsel::SceneInitializer>()->playerOffsets.size(), 5u);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

// Each course green carries its height picture: a grid draped over the terrain below it, whose
// material is told the green's height range.
TEST_F(CourseHoleScenes, TheGreensTopographyLiesOnTheTerrainWithItsHeightRange) {
    ASSERT_TRUE(Load("ForestClassic3"));
    engine::SceneObject* topography = engine::SceneObject::Find("Topography");
    ASSERT_NE(topography, nullptr);
    const auto* filter = topography->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter != nullptr && filter->sharedMesh());
    int checked = 0;
    for (const Vector3& v : filter->sharedMesh()->vertices()) {
        const Vector3 world = topography->transform().TransformPoint(v);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(world + Vector3(0.0f, 20.0f, 0.0f), Vector3::down(),
                                             hit, 40.0f, 1 << CourseLayers::kTerrain));
        EXPECT_NEAR(world.y, hit.point.y + 0.01f, 1e-3f);
        ++checked;
    }
    EXPECT_GT(checked, 100);
    const auto& material = topography->GetComponent<engine::MeshRenderer>()->material();
    EXPECT_TRUE(material->HasFloat("_maxHeight"));
    EXPECT_GE(material->GetFloat("_maxHeight"), 0.0f);
}

TEST_F(CourseHoleScenes, TheTerrainKeepsItsGroundUnderEveryClubType) {
    // The round selects the terrain's physics entry by the club type of each stroke.
    ASSERT_TRUE(Load("ForestClassic5"));
    auto* selector = engine::FindObjectOfType<Tarsel::PhysicsSelector>();
    ASSERT_NE(selector, nullptr);
    const auto* collider = selector->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    for (int type = 0; type <= static_cast<int>(Tarsel::ClubType::ClassicPutt); ++type) {
        selector->Select(type);
        ASSERT_NE(collider->sharedMaterial(), nullptr) << type;
        EXPECT_EQ(collider->sharedMaterial()->name, "Terrain") << type;
    }
    EXPECT_FALSE(log().Contains("out of range"));
}

}  // namespace

namespace {

// The sky and the projected shadow of a generated hole, seen by a camera standing on its tee.
TEST_F(CourseHoleScenes, TheHolesCloudsAreDrawnForEachCameraAndItsShadowFallsOnTheGround) {
    ASSERT_TRUE(Load("ForestClassic3"));
    auto* clouds = engine::FindObjectOfType<Tarsel::CloudManager>();
    ASSERT_NE(clouds, nullptr);
    // The hole replaced the fixture's scene: the camera goes into the hole's own.
    auto& eyes = engine::SceneObject::Create("Eyes").AddComponent<engine::Camera>();
    eyes.transform().SetPosition(Vector3(0.0f, 1.6f, 0.0f));
    Step();
    int drawn = 0;
    for (const auto& draw : engine::RenderPipeline::Of(world()).frameDraws()) {
        drawn += draw.camera.get() == &eyes && draw.layer == Tarsel::CloudManager::kCloudLayer;
        // The clouds stay at least a few hundred metres off.
        if (draw.camera.get() == &eyes) {
            EXPECT_GT((draw.matrix.GetPosition() - eyes.transform().position()).magnitude(),
                      100.0f);
        }
    }
    EXPECT_EQ(drawn, static_cast<int>(clouds->_clouds.size()));
    EXPECT_GT(drawn, 0);

    auto* shadow = engine::FindObjectOfType<Tarsel::ShadowProjector>();
    ASSERT_NE(shadow, nullptr);
    ASSERT_TRUE(shadow->_lightCamera);
    EXPECT_EQ(shadow->_lightCamera->cullingMask & (1 << CourseLayers::kTerrain), 0)
        << "the casters are everything but the ground";
    const auto* projector = shadow->GetComponent<engine::Projector>();
    ASSERT_NE(projector, nullptr);
    EXPECT_TRUE(projector->Receives(CourseLayers::kTerrain));
    EXPECT_FALSE(projector->Receives(CourseLayers::kObstacle));
    EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), shadow->_shadowTex);
}

class PondScenes : public CourseHoleScenes {
protected:
    // The first forest hole with a pond, or "" when none has one.
    std::string FindHoleWithPond() {
        for (int hole = 1; hole <= 18; ++hole) {
            const std::string name = "ForestClassic" + std::to_string(hole);
            if (!Load(name)) {
                return "";
            }
            if (engine::FindObjectOfType<Tarsel::ShoalManager>(true) != nullptr) {
                return name;
            }
        }
        return "";
    }

    // Loads `name` with the world's generator started from `seed`, the pond's fish left out
    // when `withFish` is false, and runs past the fish's first new goals; then the world
    // generator's next draws.
    std::vector<std::uint32_t> SharedDrawsAfter(const std::string& name, bool withFish) {
        world().random().InitState(1234);
        auto subscription = world().scenes().sceneLoaded.Subscribe(
            [withFish](engine::Scene&, engine::LoadSceneMode) {
                if (!withFish) {
                    for (auto* shoal : engine::FindObjectsOfType<Tarsel::ShoalManager>(true)) {
                        shoal->SetEnabled(false);
                    }
                }
            });
        EXPECT_TRUE(Load(name));
        Step(static_cast<int>(6.0f / kFrame));
        std::vector<std::uint32_t> draws;
        for (int i = 0; i < 4; ++i) {
            draws.push_back(world().random().NextUInt());
        }
        return draws;
    }

    static std::vector<Vector3> FishPositions() {
        std::vector<Vector3> positions;
        if (auto* shoal = engine::FindObjectOfType<Tarsel::ShoalManager>()) {
            for (const auto& fish : shoal->allFish) {
                positions.push_back(fish->transform().position());
            }
        }
        return positions;
    }
};

// A ball lost in a pond comes back to the nearest point of the hole's return points: on the
// fairway, out of the water, on the pond's side of the fairway. Without them the ball was left
// in the water and every stroke from there went into it again. The cameras' rails hold the
// whole hole, tee and green included.
// A ball lost in a pond comes back to the nearest point of the hole's return points, the
// fairway: out of the water, on the pond's side. Without them the ball was left in the water and
// every stroke from there went into it again. The cameras' rails hold the whole hole, tee and
// green included.
TEST_F(PondScenes, ABallInThePondReturnsToTheFairwayAndTheCamerasKeepTheWholeHole) {
    int ponds = 0;
    for (int hole = 1; hole <= 18; ++hole) {
        const std::string name = "ForestClassic" + std::to_string(hole);
        ASSERT_TRUE(Load(name));
        SCOPED_TRACE(name);
        const auto rails = engine::SceneObject::FindGameObjectsWithTag("returnCamera");
        ASSERT_EQ(rails.size(), 1u);
        const engine::Bounds whole = rails.front()->GetComponent<engine::BoxCollider>()->bounds();
        // The cup's marker stands over the green.
        const Vector3 cup =
            engine::SceneObject::FindGameObjectsWithTag("hole").front()->transform().position();
        EXPECT_TRUE(whole.Contains(Vector3::zero()) && whole.Contains(Vector3(cup.x, 0.0f, cup.z)));
        auto* shoal = engine::FindObjectOfType<Tarsel::ShoalManager>(true);
        if (shoal == nullptr) {
            continue;
        }
        ++ponds;
        const engine::Bounds water =
            shoal->transform().parent()->gameObject().GetComponent<engine::BoxCollider>()->bounds();
        const Vector3 c = water.center;
        const Vector3 e = water.extents * 0.9f;
        for (const Vector3& lost : {Vector3(c.x, 0.0f, c.z), Vector3(c.x - e.x, 0.0f, c.z - e.z),
                                    Vector3(c.x + e.x, 0.0f, c.z + e.z)}) {
            ASSERT_EQ(Tarsel::BallState::GetTagForPosition(lost), "water");
            const Vector3 back = Tarsel::ColliderHelper::GetClosestPoint(lost, "returnPoint");
            const std::string lie = Tarsel::BallState::GetTagForPosition(back + Vector3::up());
            EXPECT_TRUE(lie == "rough1" || lie == "bunker")
                << "dropped at " << back.x << ", " << back.z << " on \"" << lie << "\"";
            EXPECT_GT(back.x * c.x, 0.0f) << "on the pond's side of the fairway";
        }
    }
    EXPECT_GT(ponds, 0) << "no forest hole has a pond";
}

TEST_F(PondScenes, APondsFishSwimInItsWaterOverTheGround) {
    const std::string name = FindHoleWithPond();
    ASSERT_FALSE(name.empty()) << "no forest hole has a pond";
    Step();
    auto* shoal = engine::FindObjectOfType<Tarsel::ShoalManager>();
    ASSERT_NE(shoal, nullptr);
    engine::SceneObject& pond = shoal->transform().parent()->gameObject();
    EXPECT_EQ(pond.tag(), "water");
    ASSERT_TRUE(shoal->terrain) << "the fish keep over the hole's height field";
    const engine::Bounds water = pond.GetComponent<engine::BoxCollider>()->bounds();
    ASSERT_EQ(shoal->allFish.size(), 6u);
    for (const auto& fish : shoal->allFish) {
        ASSERT_TRUE(fish);
        const Vector3 at = fish->transform().position();
        SCOPED_TRACE(fish->name());
        EXPECT_GT(at.x, water.min().x);
        EXPECT_LT(at.x, water.max().x);
        EXPECT_GT(at.z, water.min().z);
        EXPECT_LT(at.z, water.max().z);
        EXPECT_GE(at.y + 1e-4f, shoal->SampleHeight(at));
        EXPECT_LE(at.y, static_cast<float>(shoal->waterLevel));
        EXPECT_EQ(fish->GetComponent<Tarsel::Shoal>()->water.get(), &pond);
        EXPECT_EQ(fish->scene(), pond.scene()) << "the fish go with the hole";
    }
}

TEST_F(PondScenes, TheFishDrawNothingFromTheSharedGeneratorAndTheSameHoleHasTheSameFish) {
    const std::string name = FindHoleWithPond();
    ASSERT_FALSE(name.empty()) << "no forest hole has a pond";
    const std::vector<std::uint32_t> withFish = SharedDrawsAfter(name, true);
    const std::vector<Vector3> fish = FishPositions();
    ASSERT_EQ(fish.size(), 6u);
    EXPECT_EQ(SharedDrawsAfter(name, false), withFish)
        << "lies, weather and the opponents draw the same with or without the fish";
    EXPECT_TRUE(FishPositions().empty());
    SharedDrawsAfter(name, true);
    EXPECT_EQ(FishPositions(), fish);
}

}  // namespace
