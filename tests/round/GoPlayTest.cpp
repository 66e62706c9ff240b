#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>

#include "engine/core/Scene.h"
#include "round/GameInfo.h"
#include "round/GameLogicDR.h"
#include "round/GameLogicGC.h"
#include "round/GameLogicLearning.h"
#include "round/GameLogicMG.h"
#include "round/GameLogicPG.h"
#include "round/GameLogicZELK.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicLearning.h"
#include "round/ScoreLogicPG.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

struct ModeCase {
    ScoreType type;
    const char* loadedScene;
    const std::type_info& logic;
    const std::type_info& score;

    friend void PrintTo(const ModeCase& mode, std::ostream* os) {
        *os << engine::EnumName(mode.type);
    }
};

class GoPlayTest : public golftest::GameFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GoPlayTest, BuildsTheModeAndReachesTheFirstTurnInALaterFrame) {
    const ModeCase& mode = GetParam();
    auto game = MakeGame(mode.type, GameMode::Competition);

    gm().GoPlay(game);

    ASSERT_NE(gm().gameLogic, nullptr);
    EXPECT_EQ(typeid(*gm().gameLogic), mode.logic);
    ASSERT_NE(gm().GetScoreLogic(), nullptr);
    EXPECT_EQ(typeid(*gm().GetScoreLogic()), mode.score);
    EXPECT_FALSE(gm().IsMainMenu());
    EXPECT_EQ(gm().GetScoreType(), mode.type);
    EXPECT_EQ(nextTurns(), 0) << "the first turn comes with the scene, never inside GoPlay";

    ASSERT_TRUE(RunUntil([&] { return nextTurns() > 0; }, 100));
    EXPECT_EQ(loader().CurrentScene(), mode.loadedScene);
    EXPECT_EQ(turns().GetCurrentTurn(), 0);
    EXPECT_TRUE(turns().IsLocalPlayerTurn());
    EXPECT_EQ(nextTurns(), 1);
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    EveryScoreType, GoPlayTest,
    ::testing::Values(
        ModeCase{ScoreType::Classic, "ForestClassic1", typeid(GameLogicGC), typeid(ScoreLogicGC)},
        ModeCase{ScoreType::Points, "ForestZELK", typeid(GameLogicZELK), typeid(ScoreLogicZELK)},
        ModeCase{ScoreType::Distance, "ForestDR", typeid(GameLogicDR), typeid(ScoreLogicDR)},
        ModeCase{ScoreType::PuttingGreen, "ForestPG", typeid(GameLogicPG), typeid(ScoreLogicPG)},
        ModeCase{ScoreType::Minigolf, "ForestMG", typeid(GameLogicMG), typeid(ScoreLogicPG)},
        ModeCase{ScoreType::Learning, "Learning", typeid(GameLogicLearning),
                 typeid(ScoreLogicLearning)}),
    [](const ::testing::TestParamInfo<ModeCase>& info) {
        return engine::EnumName(info.param.type);
    });

}  // namespace
