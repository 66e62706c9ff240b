#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "account/ClubSelector.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/TrajectoryCalculator.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/Club.h"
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

namespace {

using namespace Tarsel;
using engine::Vector3;

class Planner : public golftest::BotRound {};

// The generated fairway is flat: the planner's choice is the resting sample nearest the target,
// and the same launch given to the game ball comes to rest where that sample did.
TEST_F(Planner, OnTheFlatFairwayPicksTheSampleNearestTheTargetAndTheBallStopsThere) {
    ASSERT_TRUE(Start(1, 1));
    // The planner alone, with the club in the rig's hand.
    BotManager::instance()->ClearBots();
    Step(2, kFrame);
    auto* planner = engine::FindObjectOfType<TrajectoryCalculator>(true);
    Club* club = gm().clubSelector ? gm().clubSelector->GetSelectedClub() : nullptr;
    ASSERT_NE(planner, nullptr);
    ASSERT_NE(club, nullptr);
    const Vector3 start = ball().transform().position();
    planner->targetPosition = start + Vector3(0.0f, 0.0f, 60.0f);
    std::optional<TrajectoryCalculator::SampleResult> chosen;
    planner->Calculate(*club, [&](const TrajectoryCalculator::SampleResult& r) { chosen = r; });
    EXPECT_FALSE(engine::Physics::autoSimulation()) << "the world is stepped by the planner";
    ASSERT_TRUE(RunUntil([&] { return chosen.has_value(); }, 100000, kFrame));
    EXPECT_TRUE(engine::Physics::autoSimulation());
    ASSERT_EQ(static_cast<int>(planner->samples.size()), planner->numSamples);

    float nearest = 1e9f;
    for (const auto& sample : planner->samples) {
        const BallState& s = *sample.ballState;
        if (!s.IsOut() && !s.IsAtBunker()) {
            nearest =
                std::min(nearest, (s.transform().position() - planner->targetPosition).magnitude());
        }
    }
    EXPECT_FLOAT_EQ((chosen->stopPosition - planner->targetPosition).magnitude(), nearest);
    // The driver is the wrong club for 60 m; its samples still reach within half the way.
    EXPECT_LT(nearest, 30.0f) << "one of the samples lands near a 60 m target";

    // The chosen launch on the game ball.
    ball().gameObject().SetActive(true);
    ball().transform().SetPosition(start);
    ball().data.state = BallStateBase::State::Stop;
    ball().SaveHitPosition();
    if (auto* spin = ball().GetComponent<BallSpin>()) {
        spin->enableLift = club->enableLift;
        spin->bSpin = chosen->hitBSpin;
        spin->error = 0.0f;
    }
    ball().RigidBody()->SetVelocity(chosen->hitVelocity);
    ball().transform().SetPosition(start + chosen->hitVelocity * engine::Time::fixedDeltaTime());
    ball().OnClubHit();
    ASSERT_TRUE(
        RunUntil([&] { return ball().IsStopped(); }, static_cast<int>(60.0f / kFrame), kFrame));
    EXPECT_LT((ball().transform().position() - chosen->stopPosition).magnitude(), 2.0f)
        << "planned " << chosen->stopPosition.z << " m, rests at "
        << ball().transform().position().z;
}

}  // namespace
