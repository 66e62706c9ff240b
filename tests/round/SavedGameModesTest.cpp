#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "course/ProceduralTerrain.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Record.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicZELK.h"
#include "round/GameSaver.h"
#include "round/GameSaverGeneric.h"
#include "round/GameSaverUtil.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/SavedGameGC.h"
#include "round/SavedGameGeneric.h"
#include "round/SavedGameZELK.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicPG.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "scenes/ForestScenes.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "social/ClubHouseManager.h"
#include "tests/round/SavedGameFixture.h"

namespace {

using namespace Tarsel;

// Each mode saved in mid-game, back to the menu, and resumed from its slot.
class SavedGameModesTest : public golftest::SavedGameFixture {};

// Against three opponents: the first one's record is the saved game's own, the later ones' are
// kept beside it (not only turn index 1, or their scores would restart at zero).
TEST_F(SavedGameModesTest, EveryComputerOpponentsScoreAndPlaceComeBack) {
    auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
    game->numPlayers = 4;
    game->numBots = 3;
    ASSERT_TRUE(StartGame(game));
    // The farthest ball plays next: the local seat's stays the farthest, so the game is saved and
    // resumed on its turn (an opponent's turn would walk every opponent off at once, to its ball
    // or its waiting place).
    for (float leaves : {55.0f, 50.0f, 40.0f, 30.0f, 52.0f}) {
        Stroke(turns().IsLocalPlayerTurn(), leaves);
    }
    std::vector<std::vector<int>> cards;
    for (int turn = 0; turn < 4; ++turn) {
        cards.push_back(gm().GetScoreLogic<ScoreLogicGC>()->GetPlayerScore(turn)->strokesPerHole);
    }
    ASSERT_EQ(cards[0][0] + cards[1][0] + cards[2][0] + cards[3][0], 5);
    for (int bot = 0; bot < 3; ++bot) {
        bots().GetBot(bot).transform().SetPosition(
            engine::Vector3(7.0f + static_cast<float>(bot), 0.0f, 55.0f));
    }
    GameSaverUtil::AutoSave();  // with the opponents where they now stand
    const int current = turns().GetCurrentTurn();
    ASSERT_TRUE(turns().IsLocalPlayerTurn());

    ASSERT_TRUE(SaveExitAndResume("Classic"));
    for (int turn = 0; turn < 4; ++turn) {
        EXPECT_EQ(gm().GetScoreLogic<ScoreLogicGC>()->GetPlayerScore(turn)->strokesPerHole,
                  cards[static_cast<std::size_t>(turn)])
            << "turn " << turn;
    }
    for (int bot = 0; bot < 3; ++bot) {
        EXPECT_EQ(bots().GetBot(bot).transform().position(),
                  engine::Vector3(7.0f + static_cast<float>(bot), 0.0f, 55.0f));
    }
    EXPECT_EQ(turns().GetCurrentTurn(), current);
}

TEST_F(SavedGameModesTest, ATargetShotGameSavedInItsThirdEventResumesThere) {
    auto game = MakeGame(ScoreType::Points, GameMode::Competition);
    game->initialTarget = 2;
    ASSERT_TRUE(StartGame(game));
    ASSERT_EQ(gm().clubType, ClubType::Pitch);
    Stroke(true, 20.0f);
    SavedGameGeneric envelope;
    ASSERT_FALSE(engine::FromJsonText(GameSaverUtil::GetSavedGameEncoded("Auto"), envelope));
    SavedGameZELK record;
    ASSERT_FALSE(engine::FromJsonText(envelope.savedGame, record));
    EXPECT_EQ(record.currentEvent, 2);
    EXPECT_EQ(record.score.shotNum, 1);

    gm().clubType = ClubType::Wood;
    ASSERT_TRUE(SaveExitAndResume("Points"));
    EXPECT_EQ(gm().clubType, ClubType::Pitch);
    EXPECT_EQ(gm().GetGameLogic<GameLogicZELK>()->GetNextEvent(), static_cast<int>(ClubType::Putt));
    EXPECT_EQ(gm().GetScoreLogic<ScoreLogicZELK>()->GetPlayerScore(0)->shotNum, 1);
}

TEST_F(SavedGameModesTest, APuttingGreenResumesOnTheSameGreen) {
    world().scenes().Register("ForestPG",
                              [](engine::Scene& scene) { Scenes::BuildForestPG(scene); });
    // The green's settings are the game scene's own "ProceduralTerrainConfig".
    ASSERT_NE(engine::SceneObject::Find("ProceduralTerrainConfig"), nullptr);
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::PuttingGreen, GameMode::Competition)));
    ASSERT_TRUE(gm().proceduralTerrain);
    const ProceduralTerrain played = *gm().proceduralTerrain;
    Stroke(true, 1.0f);

    ASSERT_TRUE(SaveExitAndResume("PuttingGreen"));
    ASSERT_TRUE(gm().proceduralTerrain);
    const ProceduralTerrain& resumed = *gm().proceduralTerrain;
    EXPECT_EQ(resumed.origin, played.origin);
    EXPECT_EQ(resumed.holesPositions, played.holesPositions);
    EXPECT_EQ(resumed.preset, played.preset);
    EXPECT_EQ(resumed.greenSpeed, played.greenSpeed);
    EXPECT_EQ(gm().GetScoreLogic<ScoreLogicPG>()->GetPlayerScore(0)->strokesPerHole[0], 1);
    EXPECT_EQ(gm().GetScoreLogic<ScoreLogicPG>()->currentHole, 0);
}

TEST_F(SavedGameModesTest, AnOnlineSlotResumesOfflineWithItsScores) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    Stroke(true, 30.0f);
    GameSaverUtil::Rename("Auto", "Online");
    const int turnsBefore = nextTurns();
    ASSERT_TRUE(GameSaverUtil::LoadOffline("Online"));
    ASSERT_TRUE(RunUntil([&] { return nextTurns() > turnsBefore; }, 300));
    EXPECT_EQ(gm().GetScoreLogic<ScoreLogicGC>()->GetPlayerScore(0)->strokesPerHole[0], 1);
    Stroke(true, 10.0f);
    EXPECT_EQ(gm().GetScoreLogic<ScoreLogicGC>()->GetPlayerScore(0)->strokesPerHole[0], 2);
}

}  // namespace

namespace {

using namespace Tarsel;

// A game of a club-house tournament keeps its club house and match across a save and a resume.
TEST_F(SavedGameModesTest, AClubHouseTournamentGameBringsBackItsMatch) {
    ClubHouseManager& house = *ClubHouseManager::instance();
    house.PrepareConnection("Tournament12");
    MatchInfo match;
    match.roomName = "OC-1_1700000000";
    match.isTournament = true;
    house.SetCurrentMatchInfo(match);
    house.SetIsTournament(true);
    auto game = MakeGame(ScoreType::Classic, GameMode::Competition);
    ASSERT_TRUE(StartGame(game));
    Stroke(true, 60.0f);
    GameSaverUtil::AutoSave();
    ASSERT_TRUE(SaveExitAndResume("Classic"));
    EXPECT_EQ(house.GetCurrentMatchInfo().roomName, "OC-1_1700000000");
    EXPECT_TRUE(house.IsTournament());
}

}  // namespace
