#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/Physics.h"
#include "online/BotManager.h"
#include "round/GolfManager.h"
#include "tests/support/BotRoundTest.h"

namespace {

using namespace Tarsel;

class FullRound : public golftest::BotRoundTest {
protected:
    // Each seat from `firstSeat` on has a card of `holes` holes, each holed in 1 to 15 strokes;
    // the strokes of those cards.
    static int CardStrokes(const Result& round, int holes, std::size_t firstSeat) {
        int strokes = 0;
        for (std::size_t seat = firstSeat; seat < round.cards.size(); ++seat) {
            EXPECT_EQ(round.cards[seat].size(), static_cast<std::size_t>(holes)) << seat;
            for (std::size_t hole = 0; hole < round.cards[seat].size(); ++hole) {
                const int gross = round.cards[seat][hole];
                EXPECT_GE(gross, 1) << "seat " << seat << " hole " << hole + 1;
                EXPECT_LE(gross, 15) << "seat " << seat << " hole " << hole + 1;
                strokes += gross;
            }
        }
        return strokes;
    }
};

// Eighteen holes of forest with three computer opponents, from GoPlay to the end of the round:
// every stroke is an opponent's club swung through the ball and flown by the arcade model.
TEST_F(FullRound, ThreeOpponentsPlayEighteenHolesOfForestToTheEndOfTheRound) {
    const Result round = PlayRound(18, 3);
    ASSERT_TRUE(round.started);
    EXPECT_EQ(BotManager::instance()->GetNumBots(), 3);
    EXPECT_EQ(round.holesPlayed, 18) << round.stalled;
    EXPECT_TRUE(round.finished);
    ASSERT_EQ(round.cards.size(), 4u);
    EXPECT_EQ(CardStrokes(round, 18, 1), round.strokes + round.penalties)
        << "every stroke on a card was a strike or a ball out of bounds";
    EXPECT_TRUE(engine::Physics::autoSimulation());
    std::printf("%d holes, 3 opponents: %d strokes in %d frames\n", round.holesPlayed,
                round.strokes, round.frames);
}

// The local player beside three opponents on the first holes of forest: each of his strokes is
// planned by the game's planner for the club he takes (putts by the roll of his last putt) and
// swung by the scripted headset through the club in his hand.
TEST_F(FullRound, TheLocalPlayerSwingsTheFirstHolesOfForestBesideThreeOpponents) {
    constexpr int kHoles = 3;
    const Result round = PlayRound(kHoles, 3, nullptr, true);
    ASSERT_TRUE(round.started);
    EXPECT_EQ(round.holesPlayed, kHoles) << round.stalled;
    ASSERT_EQ(round.cards.size(), 4u);
    EXPECT_EQ(CardStrokes(round, kHoles, 0), round.strokes + round.penalties)
        << "every stroke on a card was a strike or a ball out of bounds";
    EXPECT_TRUE(engine::Physics::autoSimulation());
    std::printf("%d holes, the local player and 3 opponents: %d strokes in %d frames\n",
                round.holesPlayed, round.strokes, round.frames);
}

// The whole round of the local player beside three opponents: eighteen holes of forest, every
// stroke of every seat through the club and the flight, each seat's card holding each hole.
TEST_F(FullRound, TheLocalPlayerSwingsEighteenHolesOfForestBesideThreeOpponents) {
    const Result round = PlayRound(18, 3, nullptr, true);
    ASSERT_TRUE(round.started);
    EXPECT_EQ(round.holesPlayed, 18) << round.stalled;
    EXPECT_TRUE(round.finished);
    ASSERT_EQ(round.cards.size(), 4u);
    EXPECT_EQ(CardStrokes(round, 18, 0), round.strokes + round.penalties)
        << "every stroke on a card was a strike or a ball out of bounds";
    EXPECT_TRUE(engine::Physics::autoSimulation());
    std::printf(
        "18 holes, the local player and 3 opponents: %d strokes and %d penalties in %d "
        "frames\n",
        round.strokes, round.penalties, round.frames);
}

}  // namespace
