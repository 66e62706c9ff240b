#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "tests/support/BotRound.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// Computer opponents in the program's own scenes: every stroke is the bot's club model swung
// through the ball, found by the club's contact and flown by the arcade model.
class BotPlay : public golftest::BotRound {
protected:
    ScoreLogicGC& score() { return *gm().GetScoreLogic<ScoreLogicGC>(); }
};

// Seeded: the same opponent plays the same strokes.
TEST_F(BotPlay, ABotPlaysTheFirstHoleOfForestFromTeeToCup) {
    // The local player leaves the hole to the opponent, who has the honour.
    ASSERT_TRUE(Start(1, 1));
    ASSERT_EQ(BotManager::instance()->GetNumBots(), 1);
    BotNoAvatar& bot = BotManager::instance()->GetBot(0);
    EXPECT_EQ(bot.nick, "CLUB PRO");
    EXPECT_EQ(bot.id, 1);
    const Vector3 hole = gm().hole->transform().position();
    int strikes = 0;
    bool wasHit = false;
    float nearest = 1e9f;
    const bool holed = RunUntil(
        [&] {
            if (ball().IsHit() && !wasHit) {
                ++strikes;
            }
            wasHit = ball().IsHit();
            if (ball().IsStopped()) {
                nearest = std::min(nearest, (ball().transform().position() - hole).magnitude());
            }
            return score().PlayerFinishedHole(1);
        },
        static_cast<int>(600.0f / kFrame), kFrame);
    ASSERT_TRUE(holed) << "the ball rests " << nearest << " m from the hole";
    // Every stroke was a strike of the bot's club and is on its card; a 360 m par 4 takes the
    // opponent a few strokes, never a stroke for nothing.
    EXPECT_EQ(score().GetHoleGross(0, 1), strikes);
    EXPECT_GE(strikes, 2);
    EXPECT_LE(strikes, 12);
    EXPECT_TRUE(ball().IsAtHole());
    EXPECT_EQ(engine::Physics::autoSimulation(), true) << "no plan left running";
    std::printf("CLUB PRO holed forest 1 in %d strokes\n", strikes);
}

}  // namespace
