/*
 * Assembles a scene's start-up component by hand and checks what Initialize() passes on to the
 * rest of the game. From the manager's menu flag, score type and club it derives one start index,
 * which selects the scene variant, terrain physics, ambience, materials and player position
 * together. It also hands the hole, target, cameras, course map and generated green to the objects
 * that use them. The tests set the manager's state first, because Initialize() reads it, and may
 * call it repeatedly on one component. The last tests cover the variant of the component used for
 * generated greens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "course/CourseMap.h"
#include "course/CourseMapConfig.h"
#include "course/CourseMapScaler.h"
#include "course/Hole.h"
#include "course/ProceduralTerrain.h"
#include "displays/PlayPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "platform/MaterialSelector.h"
#include "platform/ObjectSelector.h"
#include "presentation/AudioSelector.h"
#include "presentation/CameraManager.h"
#include "round/GolfManager.h"
#include "round/SceneInitializer.h"
#include "round/SceneInitializerPG.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using engine::SceneObject;
using engine::Vector3;

// A scene's start-up component built by hand: five scene variants, five right-handed and
// left-handed positions, and a main hole.
class SceneStartTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SceneObject& root = Create("SceneInitializer");
        init_ = &root.AddComponent<SceneInitializer>();
        SceneObject& variants = Create("Variants");
        auto& selector = variants.AddComponent<ObjectSelector>();
        // The start index runs from 0 to 4, so every list gets five entries. The right-handed
        // positions have x = 0 and the left-handed ones x = 1.
        for (int i = 0; i < 5; ++i) {
            selector.objects.emplace_back(
                &SceneObject::Create("Variant" + std::to_string(i), variants.transform()));
            init_->playerOffsets.emplace_back(Offset("Right", i, 0.0f));
            init_->playerLeftOffsets.emplace_back(Offset("Left", i, 1.0f));
        }
        init_->objectSelectors.emplace_back(&selector);
        init_->physicsSelectors.emplace_back(&Create("Terrain").AddComponent<PhysicsSelector>());
        SceneObject& hole = Create("MainHole");
        hole.transform().SetPosition(Vector3(0.0f, 0.0f, 150.0f));
        init_->holes.emplace_back(&hole);
        init_->targetPoint = &Create("Target");
    }
    // The position encodes the entry: x gives the side and z is ten times the index. A player
    // found at x = 1, z = 30 therefore took left-handed position 3.
    PlayerOffset* Offset(const char* side, int index, float x) {
        SceneObject& object = Create(std::string(side) + std::to_string(index));
        object.transform().SetPosition(Vector3(x, 0.0f, 10.0f * static_cast<float>(index)));
        return &object.AddComponent<PlayerOffset>();
    }
    // Puts the manager into a running game. It clears the menu flag, so a test that wants the menu
    // has to set that flag after this call.
    void InGame(ScoreType type, ClubType club = ClubType::Wood) {
        gm().mainMenu = false;
        gm().scoreType = type;
        gm().clubType = club;
    }
    // Scans from 0 and returns the first active variant. The -1 for none active matches no
    // expected index, so it fails the comparison.
    int ActiveVariant() const {
        const auto& objects = init_->objectSelectors.front()->objects;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]->activeSelf()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    SceneInitializer* init_ = nullptr;
};

TEST_F(SceneStartTest, TheStartIndexIsTheClubTypePlusOneOnlyInTheTargetShotChallenge) {
    struct Case {
        bool menu;
        ScoreType type;
        ClubType club;
        int index;
    };
    // Iron has the value 1 and gives 1 + 1 = 2, and Putt has 3 and gives 4. In the menu, or with
    // the Distance type, the club is ignored and the index is 0.
    const Case cases[] = {
        {false, ScoreType::Points, ClubType::Iron, 2},
        {false, ScoreType::Points, ClubType::Putt, 4},
        {true, ScoreType::Points, ClubType::Iron, 0},
        {false, ScoreType::Distance, ClubType::Iron, 0},
    };
    for (const Case& c : cases) {
        InGame(c.type, c.club);
        // This has to follow InGame(), which would otherwise reset the flag and turn the menu case
        // into a game.
        gm().mainMenu = c.menu;
        // The same component is initialised for every case, so each call must also undo the
        // selection left by the one before.
        init_->Initialize();
        EXPECT_EQ(ActiveVariant(), c.index) << engine::EnumName(c.type);
        EXPECT_EQ(init_->physicsSelectors.front()->selected, c.index);
        EXPECT_EQ(playerOffset().transform().position().z, 10.0f * static_cast<float>(c.index));
        // Position 1 is chosen in none of the cases. The positions serve only as places to copy
        // from, so their objects are switched off.
        EXPECT_FALSE(init_->playerOffsets[1]->gameObject().activeSelf()) << "offsets switched off";
    }
}

TEST_F(SceneStartTest, TheAmbienceMaterialsAndFogFollowTheStartUp) {
    SceneObject& ambienceObject = Create("Ambience");
    auto& ambience = ambienceObject.AddComponent<AudioSelector>();
    // Empty entries are enough here, since only the selected index is read back.
    ambience.objects.resize(5);
    init_->audioSelector = &ambience;
    SceneObject& look = Create("Look");
    // The material selector acts on the renderer of its own object, so the renderer is needed for
    // the shared material checked below.
    look.AddComponent<engine::MeshRenderer>();
    auto& materials = look.AddComponent<MaterialSelector>();
    for (int i = 0; i < 5; ++i) {
        materials.objects.emplace_back(
            std::make_shared<engine::Material>("Variant" + std::to_string(i)));
    }
    init_->materialSelectors.emplace_back(&materials);

    // Both values are tried to show that the global fog setting copies enableFog. Pitch has the
    // value 2, so the start index is 3 on both passes.
    for (const bool fog : {false, true}) {
        init_->enableFog = fog;
        InGame(ScoreType::Points, ClubType::Pitch);
        init_->Initialize();
        EXPECT_EQ(engine::GraphicsSettings::fog(), fog);
        EXPECT_EQ(ambience.selected(), 3);
        EXPECT_EQ(materials.selected(), 3);
        EXPECT_EQ(look.GetComponent<engine::MeshRenderer>()->sharedMaterial()->name(), "Variant3");
    }
}

TEST_F(SceneStartTest, ALeftHandedPlayerTakesTheLeftPositions) {
    player().LeftHanded = true;
    init_->Initialize();
    EXPECT_EQ(playerOffset().transform().position().x, 1.0f);
    // The club alone decides here: Pitch gives position 2 + 1 = 3, at z = 30, although no
    // target-shot game was set up.
    init_->SetOffsetForZELK(ClubType::Pitch);
    EXPECT_EQ(playerOffset().transform().position().z, 30.0f);
}

TEST_F(SceneStartTest, TheScenesHoleTargetAndTerrainGoToTheManager) {
    init_->Initialize();
    EXPECT_EQ(gm().hole.get(), init_->holes.front().get());
    EXPECT_EQ(gm().targetPoint.get(), init_->targetPoint.get());
    EXPECT_EQ(gm().terrainPhysicsSelector.get(), init_->physicsSelectors.front().get());
    EXPECT_EQ(gm().sceneInitializer.get(), init_) << "registered when created";
}

TEST_F(SceneStartTest, AStartUpWithoutHolesLeavesTheMainHoleAsItWas) {
    SceneObject& previous = Create("PreviousHole");
    // A known hole is put in place first, so the test can tell "left alone" from "cleared". An
    // empty hole list is valid input for the start-up.
    gm().hole = &previous;
    init_->holes.clear();
    init_->Initialize();
    EXPECT_EQ(gm().hole.get(), &previous);
}

TEST_F(SceneStartTest, TheCoursesMapIsShownOnlyWithItsSettings) {
    // The map is switched on beforehand, so finding it off proves that Initialize() hid it.
    playPanel().courseMap->SetActive(true);
    init_->Initialize();
    EXPECT_FALSE(playPanel().courseMap->activeSelf());

    // The settings are looked up on the start-up component's own object. They are read during
    // Initialize(), so a second call is needed once they have been added.
    auto& config = init_->gameObject().AddComponent<CourseMapConfig>();
    config.scale = 0.004f;
    config.maxZoom = 2.5f;
    init_->Initialize();
    EXPECT_TRUE(playPanel().courseMap->activeSelf());
    EXPECT_EQ(gm().courseMap->scale, 0.004f);
    EXPECT_EQ(gm().courseMap->scaler->maxScale, 2.5f);
}

TEST_F(SceneStartTest, TheCamerasAndTheCurrentHoleGoToTheCameraManager) {
    SceneObject& container = Create("SceneCameras");
    init_->camerasContainer = &container;
    init_->cameraDemo = &Create("Demo");
    init_->cameraPitch = &Create("Pitch");
    SceneObject& holeObject = Create("Hole1");
    // The current hole is found by its tag and not through the component's hole list. Its camera
    // then fills the Hole slot of the camera manager, where the numeric value of CameraType is the
    // index.
    holeObject.SetTag(SceneInitializer::kCurrentHoleTag);
    auto& hole = holeObject.AddComponent<Hole>();
    hole.holeCamera = &Create("HoleCamera");
    init_->Initialize();
    EXPECT_EQ(cameras().sceneCamerasContainer.get(), &container);
    EXPECT_EQ(cameras().gameCameras[static_cast<int>(CameraType::Demo)].get(),
              init_->cameraDemo.get());
    EXPECT_EQ(cameras().gameCameras[static_cast<int>(CameraType::Pitch)].get(),
              init_->cameraPitch.get());
    EXPECT_EQ(cameras().gameCameras[static_cast<int>(CameraType::Hole)].get(),
              hole.holeCamera.get());
}

TEST_F(SceneStartTest, AGeneratedGreenTakesTheMenusSettingsAndLeavesTheNextOneRandom) {
    // The settings the putting-green menus keep for the next green, in the game's scene.
    SceneObject* configObject = SceneObject::Find(SceneInitializer::kTerrainConfigName);
    ASSERT_NE(configObject, nullptr);
    auto& config = *configObject->GetComponent<ProceduralTerrain>();
    // With the random flags off, the preset and hole positions below are taken over by the scene's
    // terrain. Initialize() then turns the flags on again and empties the hole list, so these
    // settings serve one green only.
    config.randomOrigin = false;
    config.randomHoles = false;
    config.origin = engine::Vector2(12.0f, 34.0f);
    config.preset = 2;
    config.holesPositions = {TerrainCell{3, 4}};
    SceneObject& green = Create("Green");
    // The generated mesh is shown through this filter, which must end up sharing the terrain's own
    // mesh.
    green.AddComponent<engine::MeshFilter>();
    auto& terrain = green.AddComponent<ProceduralTerrain>();
    init_->proceduralTerrain = &terrain;
    init_->Initialize();
    EXPECT_EQ(gm().proceduralTerrain.get(), &terrain);
    ASSERT_NE(terrain.mesh(), nullptr) << "the green was generated";
    EXPECT_EQ(green.GetComponent<engine::MeshFilter>()->sharedMesh(), terrain.mesh());
    EXPECT_EQ(terrain.preset, 2);
    EXPECT_EQ(terrain.holesPositions, (std::vector<TerrainCell>{{3, 4}}));
    EXPECT_TRUE(config.randomOrigin);
    EXPECT_TRUE(config.randomHoles);
    EXPECT_TRUE(config.holesPositions.empty());
}

TEST_F(SceneStartTest, DynamicObjectsFollowThePlayersPosition) {
    SceneObject& dynamic = Create("DynamicObjects");
    init_->dynamicObjects = &dynamic.transform();
    // Wood has the value 0, so the start index is 1 and the player stands at z = 10. The dynamic
    // objects must move to that same point.
    InGame(ScoreType::Points, ClubType::Wood);
    init_->Initialize();
    EXPECT_EQ(dynamic.transform().position(), Vector3(0.0f, 0.0f, 10.0f));
}

TEST_F(SceneStartTest, TheGeneratedGreensStartUpHasNoSceneHoles) {
    auto& green = Create("GreenStart").AddComponent<SceneInitializerPG>();
    EXPECT_EQ(gm().sceneInitializer.get(), &green) << "the last created registers";
    // This start-up treats a request for scene holes as a programming error and throws, instead of
    // returning an empty list.
    EXPECT_THROW(green.GetHoles(), std::logic_error);
    // There is nothing to compare after these two calls. The test passes if neither throws,
    // although the component has no positions to select from.
    green.Initialize();
    green.SetOffsets(3);
}

TEST_F(SceneStartTest, TheGeneratedGreenPlaysTheMenusAmbienceOrTheGames) {
    auto& green = Create("GreenStart").AddComponent<SceneInitializerPG>();
    auto& ambience = Create("Ambience").AddComponent<AudioSelector>();
    ambience.objects.resize(2);
    green.audioSelector = &ambience;
    // The ambience needs just two entries here: 0 for the menu and 1 for a game. The club plays no
    // part in the choice.
    for (const auto& [menu, entry] : {std::pair{true, 0}, std::pair{false, 1}}) {
        gm().mainMenu = menu;
        green.Initialize();
        EXPECT_EQ(ambience.selected(), entry) << (menu ? "menu" : "game");
    }
}

}  // namespace
