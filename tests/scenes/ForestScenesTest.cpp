/*
 * Loads Forest scenes and checks that the player rig ends up on the offset belonging to the
 * player's hand and the scene's start-up index. Start writes the handedness and round settings
 * into the shared managers before loading, because Initialize runs inside the load callback. The
 * test body then compares positions. Both hands run in one test, so the second load begins with
 * the rig where the first left it.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/PlayerData.h"
#include "engine/core/Find.h"
#include "engine/math/Vector3.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/SceneInitializer.h"
#include "scenes/GameScenes.h"
#include "shot/ClubType.h"
#include "shot/PlayerOffset.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The first four fields are inputs; index is the expected result, though Start also uses it to set
// mainMenu.
struct SceneStart {
    const char* scene;
    ScoreType scoreType;
    ClubType clubType;
    int hole;
    int index;  // the start-up index the scene is started with
};

// The build's own Forest scenes, started behind the managers by the scene start-up alone.
class ForestScenesTest : public golftest::GameFixture,
                         public ::testing::WithParamInterface<SceneStart> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Scenes::RegisterGameScenes(world().scenes());
    }

    SceneInitializer& Start(bool leftHanded) {
        player().LeftHanded = leftHanded;
        const SceneStart& start = GetParam();
        gm().scoreType = start.scoreType;
        gm().clubType = start.clubType;
        // ForestClassic also has index 0, but its Classic score type makes this false; only the
        // plain Forest row gives true.
        gm().mainMenu = start.index == 0 && start.scoreType == ScoreType::None;
        // The load callback fills this local by reference, and its turning non-null ends the wait
        // below.
        SceneInitializer* initializer = nullptr;
        loader().LoadScene(
            start.scene,
            [&] {
                initializer = engine::FindObjectOfType<SceneInitializer>();
                initializer->Initialize();
            },
            start.hole);
        EXPECT_TRUE(RunUntil([&] { return initializer != nullptr; }, 200));
        return *initializer;
    }
};

// A left-handed player stands at the scene's left-handed position for the event being played,
// never where the previous scene left the rig.
TEST_P(ForestScenesTest, EachHandPlaysFromItsOwnPositionOfTheStartIndex) {
    const auto index = static_cast<std::size_t>(GetParam().index);
    for (bool left : {false, true}) {
        SceneInitializer& initializer = Start(left);
        ASSERT_EQ(SceneInitializer::StartIndex(), GetParam().index);
        const auto& offsets = left ? initializer.playerLeftOffsets : initializer.playerOffsets;
        // Guards the indexing below: index 4 needs at least five offsets for that hand.
        ASSERT_LT(index, offsets.size()) << (left ? "left-handed" : "right-handed");
        EXPECT_EQ(playerOffset().transform().position(), offsets[index]->transform().position())
            << (left ? "left-handed" : "right-handed");
        EXPECT_EQ(initializer.playerOffsets.size(), initializer.playerLeftOffsets.size())
            << "one position per hand for every start-up index";
    }
}

// The ForestZELK rows differ only in club, which alone moves the expected index: Wood 1, Iron 2,
// Putt 4.
INSTANTIATE_TEST_SUITE_P(
    BuildScenes, ForestScenesTest,
    ::testing::Values(SceneStart{"Forest", ScoreType::None, ClubType::Wood, 0, 0},
                      SceneStart{"ForestClassic", ScoreType::Classic, ClubType::Wood, 2, 0},
                      SceneStart{"ForestDR", ScoreType::Distance, ClubType::Wood, 0, 0},
                      SceneStart{"ForestPG", ScoreType::PuttingGreen, ClubType::Putt, 0, 0},
                      SceneStart{"ForestMG", ScoreType::Minigolf, ClubType::Putt, 0, 0},
                      SceneStart{"ForestZELK", ScoreType::Points, ClubType::Wood, 0, 1},
                      SceneStart{"ForestZELK", ScoreType::Points, ClubType::Iron, 0, 2},
                      SceneStart{"ForestZELK", ScoreType::Points, ClubType::Putt, 0, 4}),
    [](const ::testing::TestParamInfo<SceneStart>& info) {
        // Test names must be unique within the suite, so the index separates the ForestZELK rows:
        // ForestZELK10, ForestZELK20 and ForestZELK40, the last digit being the hole.
        return std::string(info.param.scene) + std::to_string(info.param.index) +
               std::to_string(info.param.hole);
    });

}  // namespace
