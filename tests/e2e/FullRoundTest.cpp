#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/Physics.h"
#include "online/BotManager.h"
#include "round/GolfManager.h"
#include "tests/support/BotRound.h"

namespace {

using namespace Tarsel;

class FullRound : public golftest::BotRound {};

// Eighteen holes of forest with three computer opponents, from GoPlay to the end of the round:
// every stroke is an opponent's club swung through the ball and flown by the arcade model.
TEST_F(FullRound, ThreeOpponentsPlayEighteenHolesOfForestToTheEndOfTheRound) {
    const Result round = PlayRound(18, 3);
    ASSERT_TRUE(round.started);
    EXPECT_EQ(BotManager::instance()->GetNumBots(), 3);
    EXPECT_EQ(round.holesPlayed, 18);
    EXPECT_TRUE(round.finished);
    ASSERT_EQ(round.cards.size(), 4u);
    int strokes = 0;
    for (std::size_t seat = 1; seat < round.cards.size(); ++seat) {
        ASSERT_EQ(round.cards[seat].size(), 18u);
        for (int hole = 0; hole < 18; ++hole) {
            const int gross = round.cards[seat][static_cast<std::size_t>(hole)];
            EXPECT_GE(gross, 1) << "seat " << seat << " hole " << hole + 1;
            EXPECT_LE(gross, 15) << "seat " << seat << " hole " << hole + 1;
            strokes += gross;
        }
    }
    EXPECT_EQ(strokes, round.strokes) << "every stroke on a card was a strike";
    EXPECT_TRUE(engine::Physics::autoSimulation());
    std::printf("%d holes, 3 opponents: %d strokes in %d frames\n", round.holesPlayed,
                round.strokes, round.frames);
}

}  // namespace
