#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "account/ClubSelector.h"
#include "account/ClubsInfo.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/CleanZone.h"
#include "online/ClubMovement.h"
#include "online/TrajectoryCalculator.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallSetter.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/Club.h"
#include "shot/ControllerSelector.h"
#include "shot/PlayerSetter.h"
#include "shot/Swing.h"
#include "shot/Tee.h"
#include "tests/support/BotRoundTest.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// Computer opponents in the program's own scenes: every stroke is the bot's club model swung
// through the ball, found by the club's contact and flown by the arcade model.
class BotPlay : public golftest::BotRoundTest {
protected:
    ScoreLogicGC& score() { return *gm().GetScoreLogic<ScoreLogicGC>(); }
    // A hole against one opponent, run until the opponent's first turn reaches its plan; the
    // planner, or none when that never came.
    TrajectoryCalculator* AtTheFirstPlan() {
        if (!Start(1, 1)) {
            return nullptr;
        }
        auto* planner = engine::FindObjectOfType<TrajectoryCalculator>(true);
        if (planner == nullptr || !RunUntil([&] { return planner->IsCalculating(); },
                                            static_cast<int>(30.0f / kFrame), kFrame)) {
            return nullptr;
        }
        return planner;
    }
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

// The bot's tee shot on forest 1 (a 360 m par 4) reaches the first point of the hole's plan, as
// far as a long iron flies, and rests in play. With one launch force for every club the bot's
// full swings flew 60 to 110 m, and its tee shot 94 m.
TEST_F(BotPlay, TheBotsTeeShotOnALongHoleFliesALongIronsDistance) {
    ASSERT_TRUE(Start(1, 1));
    const Vector3 tee = ball().transform().position();
    ASSERT_GT((gm().hole->transform().position() - tee).magnitude(), 300.0f);
    bool struck = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            struck = struck || ball().IsHit();
            return struck && ball().IsStopped();
        },
        static_cast<int>(120.0f / kFrame), kFrame));
    const Vector3 rest = ball().transform().position();
    const float carried = Vector3(rest.x - tee.x, 0.0f, rest.z - tee.z).magnitude();
    EXPECT_GT(carried, 150.0f);
    EXPECT_LT(carried, 230.0f);
    EXPECT_FALSE(ball().IsOut());
    EXPECT_EQ(score().GetHoleGross(0, 1), 1);
}

// A full planned swing of each of the bot's clubs comes to rest about the club's average
// distance for handicap 0 (the reach the planner sizes its shots by), a half swing well short of
// it; the driver flies farthest and the lob wedge shortest.
TEST_F(BotPlay, AFullSwingOfEachBotClubReachesItsAverageDistance) {
    TrajectoryCalculator* planner = AtTheFirstPlan();
    ASSERT_NE(planner, nullptr);
    BotNoAvatar& bot = BotManager::instance()->GetBot(0);
    planner->CancelCalculation();
    bot.CancelInvoke();
    ASSERT_FALSE(planner->samples.empty());
    TrajectoryCalculator::BallSample& sample = planner->samples.front();
    const Vector3 tee = ball().transform().position();
    // A launch of the planner's own sample ball along the hole at `share` of the club's speed.
    const auto rest = [&](Club& club, float share) {
        sample.ballState->CopyState(ball());
        sample.ball->SetActive(true);
        sample.ball->GetComponent<BallStopper>()->Unfreeze();
        const float speed = share * club.maxSpeed;
        const Vector3 v = club.GetDirWithLoftV0(Vector3::forward(), -1.0f) *
                          club.GetForceV0(SwingEval::Normal, speed);
        sample.ballSpin->enableLift = club.enableLift;
        sample.ballSpin->bSpin = club.GetBSpinV0(SwingEval::Normal, 2.0f * speed);
        sample.rb->SetVelocity(v);
        sample.ballState->SaveHitPosition();
        sample.ballState->OnClubHit();
        RunUntil([&] { return sample.ballState->IsStopped(); }, static_cast<int>(60.0f / kFrame),
                 kFrame);
        const Vector3 at = sample.ball->transform().position();
        sample.ball->SetActive(false);
        return Vector3(at.x - tee.x, 0.0f, at.z - tee.z).magnitude();
    };
    float previous = 1e9f;
    for (ClubId id : {ClubId::Drive, ClubId::Wood5, ClubId::Iron4, ClubId::Iron7, ClubId::Iron9,
                      ClubId::SandWedge, ClubId::LobWedge}) {
        SCOPED_TRACE(static_cast<int>(id));
        bot.SelectClub(id);
        Club* club = bot.SelectedClub();
        ASSERT_NE(club, nullptr);
        ASSERT_EQ(club->clubId, id);
        const float average = ClubsInfo::GetAverageDistance(id, 0);
        const float full = rest(*club, 1.0f);
        EXPECT_NEAR(full, average, average * 0.1f);
        EXPECT_LT(full, previous) << "a longer club flies farther";
        previous = full;
        const float half = rest(*club, 0.5f);
        EXPECT_GT(half, average * 0.5f);
        EXPECT_LT(half, average * 0.85f);
    }
}

// A bot whose turn is blocked once every seat has holed out asks the turns again a second later;
// that call must not outlive its hole. The next hole gives the turns itself: none is given while
// it loads, and its first turn is given once.
TEST_F(BotPlay, ABlockedTurnAtTheEndOfAHoleGivesNoTurnOnTheNextOne) {
    ASSERT_TRUE(Start(2, 1));
    auto* planner = engine::FindObjectOfType<TrajectoryCalculator>(true);
    ASSERT_NE(planner, nullptr);
    ASSERT_TRUE(RunUntil([&] { return planner->IsCalculating(); }, static_cast<int>(30.0f / kFrame),
                         kFrame));
    BotNoAvatar& bot = BotManager::instance()->GetBot(0);
    planner->CancelCalculation();
    bot.CancelInvoke();
    Step(static_cast<int>(1.0f / kFrame), kFrame);
    // The opponent holes out: nobody is left to play the hole, its turn is blocked.
    ScorePlayerDataGC* card = score().GetPlayerScore(1);
    ASSERT_NE(card, nullptr);
    card->holesDone = 1;
    gm().turnManager->NextTurn();
    ASSERT_EQ(gm().turnManager->GetCurrentTurn(), 1);
    Step(static_cast<int>(0.5f / kFrame), kFrame);

    // The local player's next-hole control, pressed while the hand points at the panel.
    engine::SceneObject& panel = PanelBeforeTheHand();
    bool started = false;
    int turnsWhileLoading = 0;
    const engine::Subscription onStarted =
        GameEvents::instance()->onGameStarted.Subscribe([&] { started = true; });
    const engine::Subscription onTurn = GameEvents::instance()->onNextTurn.Subscribe([&] {
        if (!started) {
            ++turnsWhileLoading;
        }
    });
    gm().GoNextTarget();
    engine::Destroy(panel);
    ASSERT_TRUE(RunUntil([&] { return started; }, static_cast<int>(30.0f / kFrame), kFrame));
    // The started hole announces its own first turn just before it reports the start.
    EXPECT_EQ(turnsWhileLoading, 1) << "a turn was given while the next hole loaded";
    const int afterStart = turns();
    Step(static_cast<int>(3.0f / kFrame), kFrame);
    EXPECT_EQ(turns(), afterStart) << "the first turn of the hole was given again";
    EXPECT_EQ(gm().turnManager->GetCurrentTurn(), 1);
}

// A bot's turn can move on before its ball is set (the turns asked again, a player dropping out
// online): the set-the-ball step it left waiting on the clock, or the clip already playing it,
// belongs to that turn and must not set the next seat's ball at the bot's feet.
TEST_F(BotPlay, ABallSetStepLeftFromTheBotsTurnDoesNotSetTheNextSeatsBall) {
    struct Case {
        const char* when;
        // True once the bot's turn is where the case moves it on.
        bool (*reached)(BotNoAvatar&);
    };
    const Case cases[] = {
        {"while the step waits on the clock",
         [](BotNoAvatar& bot) { return bot.IsInvoking("SetTheBall"); }},
        {"while the set-the-ball clip plays",
         [](BotNoAvatar& bot) {
             const ClubMovement* movement = bot.SelectedMovement();
             return movement != nullptr && movement->state == movement->setTheBallStateHash;
         }},
    };
    // The opponent has the honour; the local seat plays after it.
    ASSERT_TRUE(Start(1, 1, true));
    BotNoAvatar& bot = BotManager::instance()->GetBot(0);
    auto* planner = engine::FindObjectOfType<TrajectoryCalculator>(true);
    ASSERT_NE(planner, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        if (gm().turnManager->GetCurrentTurn() != 1) {
            // Back to the opponent, whose ball still waits to be set.
            gm().turnManager->NextTurn();
        }
        ASSERT_EQ(gm().turnManager->GetCurrentTurn(), 1);
        ASSERT_TRUE(ball().IsWait());
        ASSERT_TRUE(
            RunUntil([&] { return c.reached(bot); }, static_cast<int>(20.0f / kFrame), kFrame));
        ASSERT_TRUE(ball().IsWait()) << "the bot's ball is not set yet";

        // The turn goes to the local seat, whose ball waits on the tee for his own trigger.
        gm().turnManager->NextTurn();
        ASSERT_EQ(gm().turnManager->GetCurrentTurn(), 0);
        ASSERT_TRUE(ball().IsWait());
        const Vector3 waiting = ball().transform().position();
        // Past the second before the step, its clip and the address after it.
        Step(static_cast<int>(5.0f / kFrame), kFrame);
        EXPECT_TRUE(ball().IsWait()) << "the local seat's ball was set by the bot";
        EXPECT_LT((ball().transform().position() - waiting).magnitude(), 1e-4f);
        EXPECT_FALSE(planner->IsCalculating());
        EXPECT_EQ(gm().turnManager->GetCurrentTurn(), 0);
    }
}

// How long a bot waits at its ball before it acts, by lie: a ball that waits is set a second
// later, a ball on the green is addressed two to three seconds later, any other at once. Then
// the tee under a wood's first ball of the hole.
TEST_F(BotPlay, TheBotTeesItsFirstBallAndWaitsBeforeItsShotByTheLieOfTheBall) {
    // The bot's own turn first reaches its plan; from there each case starts from a bot at rest.
    TrajectoryCalculator* planner = AtTheFirstPlan();
    ASSERT_NE(planner, nullptr);
    BotNoAvatar& bot = BotManager::instance()->GetBot(0);
    ClubMovement* movement = bot.SelectedMovement();
    ASSERT_NE(movement, nullptr);
    struct Case {
        const char* lie;
        BallStateBase::State state;
        bool green;
        std::int32_t ClubMovement::*action;
        float earliest;
        float latest;
    };
    const Case cases[] = {
        {"waiting", BallStateBase::State::Wait, false, &ClubMovement::setTheBallStateHash, 1.0f,
         1.0f + kFrame},
        {"on the green", BallStateBase::State::Stop, true, &ClubMovement::prepareStateHash, 2.0f,
         3.0f + kFrame},
        {"on the fairway", BallStateBase::State::Stop, false, &ClubMovement::prepareStateHash, 0.0f,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lie);
        planner->CancelCalculation();
        bot.CancelInvoke();
        movement->PlayStand();
        ball().data.state = c.state;
        ball().data.atGreen = c.green;
        const double start = engine::Time::timeAsDouble();
        bot.Shot();
        ASSERT_TRUE(RunUntil([&] { return movement->state != movement->standStateHash; },
                             static_cast<int>(5.0f / kFrame), kFrame));
        const double waited = engine::Time::timeAsDouble() - start;
        EXPECT_EQ(movement->state, (*movement).*c.action);
        EXPECT_GE(waited, c.earliest - 1e-6);
        EXPECT_LE(waited, c.latest + 1e-6);
    }

    // On the first round of turns a wood's ball is set on a tee, any other club's on the grass.
    ASSERT_TRUE(gm().ballSetter && gm().ballSetter->tee);
    Tee& tee = *gm().ballSetter->tee;
    for (const auto& [club, teed] : {std::pair{ClubId::Wood3, true}, {ClubId::Iron5, false}}) {
        SCOPED_TRACE(static_cast<int>(club));
        planner->CancelCalculation();
        bot.CancelInvoke();
        tee.Unset();
        bot.SelectClub(club);
        ball().data.state = BallStateBase::State::Wait;
        bot.SetTheBall();
        ASSERT_TRUE(
            RunUntil([&] { return ball().IsPlaced(); }, static_cast<int>(5.0f / kFrame), kFrame));
        EXPECT_EQ(tee.IsSet(), teed);
        if (teed) {
            const Vector3 above = ball().transform().position() - tee.transform().position();
            EXPECT_LT(Vector3(above.x, 0.0f, above.z).magnitude(), 0.01f);
            EXPECT_NEAR(above.y, 0.15f, 0.01f) << "set 0.2 m over the ground, the tee at 0.05 m";
        }
    }
    planner->CancelCalculation();
}

// The developer aids: a random spectator shot toward the hole is played by the next address
// without a plan, and a bot sent away stands out of the line from the serve zone to the hole.
TEST_F(BotPlay, ASpectatorShotIsPlayedWithoutAPlanAndABotSentAwayLeavesTheLine) {
    TrajectoryCalculator* planner = AtTheFirstPlan();
    ASSERT_NE(planner, nullptr);
    BotNoAvatar& bot = BotManager::instance()->GetBot(0);
    planner->CancelCalculation();
    bot.CancelInvoke();
    Club* club = bot.SelectedClub();
    ASSERT_NE(club, nullptr);
    bot.PrepareShotSpectator(*club);
    EXPECT_TRUE(bot.simulateShot);
    EXPECT_GE(bot.simPercentForce, 0.0f);
    EXPECT_LE(bot.simPercentForce, 0.9f);
    EXPECT_GE(bot.simHitBSpin, 0.0f);
    EXPECT_LE(bot.simHitBSpin, 2.0f);
    const Vector3 planned = bot.simHitVelocity;
    bot.PrepareShot();
    EXPECT_FALSE(planner->IsCalculating()) << "a prepared shot is not planned";
    ASSERT_TRUE(RunUntil([&] { return ball().IsHit(); }, static_cast<int>(20.0f / kFrame), kFrame));
    EXPECT_FALSE(bot.simulateShot);
    EXPECT_EQ(bot.hitVelocity, planned);
    ASSERT_TRUE(
        RunUntil([&] { return ball().IsStopped(); }, static_cast<int>(60.0f / kFrame), kFrame));
    Step(static_cast<int>(3.0f / kFrame), kFrame);

    ASSERT_TRUE(bot.cleanZone && bot.playerSetter);
    const CleanZone& zone = *bot.cleanZone;
    const Vector3 out = zone.GetOutPositionFromServeZone(
        zone.GetOutPositionFromServeZone(bot.transform().position()));
    Vector3 expected;
    engine::Quaternion facing;
    bot.playerSetter->GetPositionByBallVector(out, expected, facing);
    bot.GoAway();
    ASSERT_TRUE(
        RunUntil([&] { return (bot.transform().position() - expected).magnitude() < 0.05f; },
                 static_cast<int>(10.0f / kFrame), kFrame))
        << "the bot stands " << (bot.transform().position() - expected).magnitude()
        << " m from its place out of the line";
}

struct PuttCase {
    float metres;
    int mostPutts;
};

class BotPutts : public BotPlay, public testing::WithParamInterface<PuttCase> {};

// From a few metres on the green of forest 1 the bot holes out in a few putts: each putt is
// planned by the same roll the struck ball then makes.
TEST_P(BotPutts, FromAFewMetresOnTheGreenTheBotHolesOutInAFewPutts) {
    const PuttCase c = GetParam();
    TrajectoryCalculator* planner = AtTheFirstPlan();
    ASSERT_NE(planner, nullptr);
    BotNoAvatar& bot = BotManager::instance()->GetBot(0);
    planner->CancelCalculation();
    bot.CancelInvoke();
    // The bot's tee shot came to rest on the green, short of the hole and to its side.
    const Vector3 hole = gm().hole->transform().position();
    ball().transform().SetPosition(hole + Vector3(0.6f, 0.0f, -1.0f).normalized() * c.metres);
    ball().RigidBody()->SetVelocity(Vector3::zero());
    ball().data.state = BallStateBase::State::Stop;
    ball().data.atGreen = true;
    ball().data.atGrass = false;
    gm().turnManager->NextTurn();
    int putts = 0;
    bool wasHit = false;
    const bool holed = RunUntil(
        [&] {
            if (ball().IsHit() && !wasHit) {
                ++putts;
                EXPECT_EQ(bot.selectedClub, ClubId::Putt);
            }
            wasHit = ball().IsHit();
            return score().PlayerFinishedHole(1);
        },
        static_cast<int>(120.0f / kFrame), kFrame);
    ASSERT_TRUE(holed) << "the ball rests " << (ball().transform().position() - hole).magnitude()
                       << " m from the hole after " << putts << " putts";
    EXPECT_GE(putts, 1);
    EXPECT_LE(putts, c.mostPutts);
    std::printf("CLUB PRO holed out from %.1f m in %d putts\n", c.metres, putts);
}

INSTANTIATE_TEST_SUITE_P(Lengths, BotPutts,
                         testing::Values(PuttCase{1.5f, 2}, PuttCase{4.0f, 3}, PuttCase{8.0f, 3}));

}  // namespace

namespace {

using namespace Tarsel;
using engine::Vector3;

class Planner : public golftest::BotRoundTest {};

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
