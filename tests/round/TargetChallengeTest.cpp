/*
 * Tests the scoring of a four-event target challenge, first through the bare points formula and
 * then through whole rounds. A round test makes a Points game, starts it and plays strokes with
 * Drive or Approach, which hit the ball and hand over to Rest; Rest puts the ball down and waits
 * for the stop event. Score, shots left and coins are read after that wait. NextEvent moves the
 * round on from Wood to Iron, Pitch and Putt in that order. Both waits compare a growing counter
 * with a value sampled beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/BallSelector.h"
#include "account/PlayerData.h"
#include "competition/RankingData.h"
#include "core/SystemConfig.h"
#include "core/UnitSystem.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "kits/CourseKit.h"
#include "platform/MaterialSelector.h"
#include "platform/ObjectSelector.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicZELK.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Vector3;
using namespace Tarsel;

// The formula is static, so it is called straight from a table, without a fixture or a running
// round.
TEST(TargetPointsTest, EachEventsFormulaCutToAWholeNumberAndClampedToItsRange) {
    struct Case {
        ClubType club;
        float d, l;
        bool outOfGreen, edition2019;
        int points;
    };
    // The Wood rows fit the first number minus 170: 184 gives 14, 216 gives 46 and is held at 45,
    // 150 gives -20 and is raised to 0. The two Iron rows at 100 differ by 0.1 in the second
    // number yet by a whole point, which shows the cut. The Putt rows at 0.3 differ only in the
    // edition flag, 35 against 15. A club outside the four events scores 0, even at 250.
    const Case cases[] = {
        {ClubType::Wood, 183.0f, 0.0f, false, false, 13},
        {ClubType::Wood, 184.0f, 0.0f, false, false, 14},
        {ClubType::Wood, 216.0f, 0.0f, false, false, 45},  // 46 clamped
        {ClubType::Wood, 150.0f, 0.0f, false, false, 0},
        {ClubType::Iron, 150.0f, 3.0f, false, false, 45},  // 47 clamped
        {ClubType::Iron, 100.0f, 5.0f, false, false, 35},
        {ClubType::Iron, 100.0f, 5.1f, false, false, 34},
        {ClubType::Pitch, 1.0f, 0.0f, true, false, 0},  // off the green
        {ClubType::Pitch, 2.0f, 0.0f, false, false, 39},
        {ClubType::Putt, 0.3f, 0.0f, false, false, 35},
        {ClubType::Putt, 0.3f, 0.0f, false, true, 15},
        {ClubType::Putt, 1.35f, 0.0f, false, false, 0},
        {ClubType::ClassicWood, 250.0f, 0.0f, false, false, 0},
    };
    for (const Case& c : cases) {
        // A failed EXPECT_EQ lets the loop go on, so the club and both numbers are printed to tell
        // the rows apart.
        EXPECT_EQ(ScoreLogicZELK::Points(c.club, c.d, c.l, c.outOfGreen, c.edition2019), c.points)
            << engine::EnumName(c.club) << " " << c.d << " " << c.l;
    }
}

// Challenges through the round's entry points, in metres; the test puts each ball where its
// flight would have ended.
class TargetChallengeTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Create("SystemConfig").AddComponent<SystemConfig>().unitSystem = DistanceUnits::Metric;
        // The callback captures this, so its handle is kept as a member of the same fixture rather
        // than in a local variable.
        stops_ = gameEvents().onStopBall.Subscribe([this] { ++stopCount_; });
        PointAtPanel();
    }
    // Both accessors dereference the cast result unchecked, so call them only once StartGame has
    // set up a Points game.
    GameLogicZELK& logic() { return *gm().GetGameLogic<GameLogicZELK>(); }
    ScoreLogicZELK& score() { return *gm().GetScoreLogic<ScoreLogicZELK>(); }
    Vector3 Hole() { return gm().hole->transform().position(); }

    // The local player sets the ball and hits it; it rests `metres` ahead of where it was hit.
    void Drive(float metres) {
        // After an earlier stroke the ball is no longer waiting, and the main action readies the
        // next one. A ball that is already waiting skips this step.
        if (!ball().IsWait()) {
            gm().OnMainAction(false);
        }
        ballSetter().SetTheBall(false);
        gm().OnClubHit();
        // The hit position is read after the set and the hit, so the offset belongs to this stroke
        // and not to the one before.
        Rest(ball().data.hitPosition + Vector3(0.0f, 0.0f, metres), "rough1");
    }
    // A pitch or putt that rests `short_` metres short of the hole, or in it.
    void Approach(float short_, const char* lie, bool holed = false, bool set = true) {
        // Pass set as false for a putt that follows a pitch: the ball must then be hit from where
        // it lies, not set anew.
        if (set) {
            if (!ball().IsWait()) {
                gm().OnMainAction(false);
            }
            ballSetter().SetTheBall(false);
        }
        gm().OnClubHit();
        // The ball rests short_ + 0.055 m before the hole's position, while the score counts
        // short_ alone: Approach(2.0f) rests at 2.055 m and is expected to give 39, the table's
        // result for 2.0.
        const Vector3 rest = Hole() - Vector3(0.0f, 0.0f, holed ? 0.0f : short_ + 0.055f);
        // The cup is added only for a holed ball, and before Rest runs the round on, so that it is
        // in place when the stop is handled.
        if (holed) {
            golftest::CourseKit::CupCollider(rest, -1);
        }
        Rest(rest, lie);
    }
    void Rest(const Vector3& rest, const char* lie) {
        golftest::CourseKit::SetMasks(ball());
        kit_.Ground(lie, rest, 0.5f);
        ball().transform().SetPosition(rest + Vector3(0.0f, 0.0213f, 0.0f));
        ball().SetStateStop(false);
        // Sampled right before the wait, so stops of earlier strokes cannot end it.
        const int before = stopCount_;
        // A failed ASSERT leaves only this helper; the failure is recorded but the calling test
        // goes on. It also needs the helper to return void.
        ASSERT_TRUE(RunUntil([&] { return stopCount_ > before; }, 100));
    }
    // Returns false if no next turn comes within the limit, so callers wrap it in ASSERT_TRUE
    // before they look at the new event.
    bool NextEvent() {
        const int before = nextTurns();
        gm().GoNextTarget();
        return RunUntil([&] { return nextTurns() > before; }, 200);
    }

    // The ball's look the player sees: the selected model's index, or 0 for the ball's own look.
    // Exactly one look is shown, and it sits on the played ball.
    int ShownLook() {
        BallSelector* models = BallSelector::Of(ball());
        EXPECT_NE(models, nullptr);
        // EXPECT_NE does not stop the function, so the null case has to leave by itself before
        // models is used.
        if (models == nullptr) {
            return -1;
        }
        // Starts at 0 if the ball's own look is on, otherwise at -1 for nothing shown. An active
        // model then replaces the value, and finding it already set is the failure: own look on
        // and model 3 active reports 0 and 3. Empty entries in the list are skipped.
        int shown = models->ballLook->enabled() ? 0 : -1;
        for (std::size_t i = 0; i < models->objects.size(); ++i) {
            const auto& model = models->objects[i];
            if (model && model->gameObject().activeSelf()) {
                EXPECT_EQ(shown, -1) << "two looks at once: " << shown << " and " << i;
                shown = static_cast<int>(i);
                EXPECT_LT(
                    (model->transform().position() - ball().transform().position()).magnitude(),
                    1e-4f);
            }
        }
        return shown;
    }

    golftest::CourseKit kit_;
    engine::Subscription stops_;
    int stopCount_ = 0;
};

TEST_F(TargetChallengeTest, FourEventsThroughTheirPointsAchievementsPrizesAndThePuttAfterAPitch) {
    auto game = MakeGame(ScoreType::Points, GameMode::Competition);
    // Two strokes let the first miss the achievement and the second both reach it and use up the
    // event.
    game->maxShots = 2;
    ASSERT_TRUE(StartGame(game));
    ASSERT_EQ(gm().clubType, ClubType::Wood);
    // Coins are checked as differences from this value, so the balance the player starts with does
    // not matter.
    const int coins = player().Ruvazo;

    // Wood: distances to the whole metre, halves to the even one.
    Drive(183.4f);
    // 183.4 counts as 183, and 183 - 170 = 13.
    EXPECT_EQ(score().currentShot.points, 13);
    EXPECT_EQ(score().currentShot.distance, 183.0f);
    EXPECT_FALSE(score().currentShot.achievement);
    Drive(216.0f);
    EXPECT_EQ(score().currentShot.points, 45);
    EXPECT_TRUE(score().currentShot.achievement);
    EXPECT_EQ(player().Ruvazo, coins + 25) << "the achievement's prize";
    EXPECT_EQ(logic().ShotsLeft(), 0);
    EXPECT_FALSE(gm().OnMainAction(false)) << "no shot left in the event";

    ASSERT_TRUE(NextEvent());
    EXPECT_EQ(gm().clubType, ClubType::Iron);
    EXPECT_EQ(score().GetShotNum(), 0) << "a new event counts its shots from 0";
    // The scene draws no target line: short of 100 m for no achievement.
    Drive(95.0f);
    Drive(90.0f);
    EXPECT_FALSE(score().GetPlayerScore(0)->bestShots[1].achievement);
    // Read back instead of worked out by hand, because the total and the ranking below need the
    // same number.
    const int ironPoints = score().GetPlayerScore(0)->bestShots[1].points;

    // Pitch: off the green nothing; on it the putt is offered within 5 m.
    ASSERT_TRUE(NextEvent());
    EXPECT_EQ(gm().clubType, ClubType::Pitch);
    // One metre from the hole, but on rough ground: the lie alone takes the points away.
    Approach(1.0f, "rough1");
    EXPECT_EQ(score().currentShot.points, 0);
    EXPECT_FALSE(score().currentShot.achievement);
    EXPECT_FALSE(logic().CanPutt());
    EXPECT_TRUE(log().Contains("Is not at green"));
    Approach(2.0f, "green");
    EXPECT_EQ(score().currentShot.points, 39);
    EXPECT_TRUE(score().currentShot.achievement);
    EXPECT_FALSE(logic().CanPutt()) << "the pitch's last shot: none left to putt with";
    EXPECT_TRUE(log().Contains("No shots left"));
    // The Iron event added nothing, so the second prize of 25 brings the gain to 50.
    EXPECT_EQ(player().Ruvazo, coins + 50);
    EXPECT_EQ(score().GetPlayerScore(0)->bestShots[2].points, 39);

    ASSERT_TRUE(NextEvent());
    EXPECT_EQ(gm().clubType, ClubType::Putt);
    Approach(0.29f, "green");
    EXPECT_EQ(score().currentShot.points, 35);
    // The holed ball beats the first putt's 35, so 45 is the Putt entry in the total and the
    // ranking.
    Approach(0.0f, "green", true);
    EXPECT_EQ(score().currentShot.points, 45);
    EXPECT_TRUE(score().currentShot.achievement);
    EXPECT_EQ(score().GetHoles(), 1);
    EXPECT_FALSE(logic().CanPutt()) << "no putt after the last event";

    EXPECT_TRUE(score().IsFinished());
    EXPECT_EQ(score().GetZelks(0), 15) << "three achievements";
    // Best shots plus the achievement bonus: 45 + 39 + 45 + 15 = 144, and the Iron points on top.
    EXPECT_EQ(score().GetTotal(0), 45 + ironPoints + 39 + 45 + 15);
    const RankingData ranking = score().GetCurrentGameRankingData(0);
    EXPECT_EQ(ranking.points, (std::vector<int>{45, ironPoints, 39, 45}));
    EXPECT_EQ(ranking.zelk, 15);
    EXPECT_EQ(ranking.achievements, (std::vector<int>{1, 0, 1, 1}));
    // The flag is written straight into the stored shot, which saves replaying the round. The
    // bonus follows at once, so it is worked out from the stored shots when asked for.
    score().GetPlayerScore(0)->bestShots[1].achievement = true;
    EXPECT_EQ(score().GetZelks(0), 45) << "all four achievements give 45, not 20";
}

TEST_F(TargetChallengeTest, APitchNearTheHoleIsPuttedOutAndThatEndsThePlayersEvent) {
    auto game = MakeGame(ScoreType::Points, GameMode::Competition);
    // Two pitches leave one stroke over, without which the putt would not be offered.
    game->maxShots = 3;
    game->initialTarget = 2;  // resumed at the pitch event
    ASSERT_TRUE(StartGame(game));
    ASSERT_EQ(gm().clubType, ClubType::Pitch);
    // The list holds the events still to come, without the current one.
    EXPECT_EQ(logic().currentClubTypes, std::vector<ClubType>{ClubType::Putt});
    const int coins = player().Ruvazo;

    Approach(5.1f, "green");
    EXPECT_FALSE(logic().CanPutt()) << "5.1 m is too far";
    Approach(4.9f, "green");
    EXPECT_TRUE(logic().CanPutt());
    gm().GoNextStroke();
    EXPECT_TRUE(logic().puttingFromPitch);
    EXPECT_EQ(gm().clubType, ClubType::Putt);
    EXPECT_EQ(logic().ShotsLeft(), 0) << "the putt ends his event";
    Approach(0.0f, "green", true, false);
    EXPECT_TRUE(score().currentShot.hole);
    EXPECT_EQ(score().GetPlayerScore(0)->bestShots[3].points, 45) << "scored in the putt's entry";
    // Counted from before the first pitch, so the two pitches and the holed putt together bring
    // one prize.
    EXPECT_EQ(player().Ruvazo, coins + 25) << "a counted game pays the achievement only";
    EXPECT_FALSE(gm().OnMainAction(false));
}

TEST_F(TargetChallengeTest, APeersPuttAndTwoNextEventRequestsAreTakenOnce) {
    auto game = MakeGame(ScoreType::Points, GameMode::Competition);
    ASSERT_TRUE(StartGame(game));
    // The peer's putt uses up the event's shots here, though no stroke was played locally.
    gm().GoPuttTheBallFromRemote();
    EXPECT_EQ(score().GetShotNum(), game->maxShots);
    gm().GoNextTarget();
    // The second request arrives while the first is still under way. Were it taken too, the round
    // would skip Iron, land on Pitch and leave one club in the list instead of two.
    gm().GoNextTargetFromRemote();
    ASSERT_TRUE(RunUntil([&] { return logic().goingNextTarget == false; }, 200));
    EXPECT_EQ(gm().clubType, ClubType::Iron);
    EXPECT_EQ(logic().currentClubTypes.size(), 2u) << "one event started, not two";
}

// The played ball stays the one ball of the round; what changes with the event's club is the
// model the player sees on it.
TEST_F(TargetChallengeTest, EachEventShowsItsBallModelOnTheOneBallInPlay) {
    auto game = MakeGame(ScoreType::Points, GameMode::Competition);
    game->maxShots = 1;
    ASSERT_TRUE(StartGame(game));
    // Kept to compare the pointer after each stroke: a swap of looks must not replace the ball
    // object itself.
    BallState* played = &ball();
    struct Event {
        ClubType club;
        int look;
    };
    // Looks and titles share one numbering, 1 to 4 in event order; 0 is left for the plain ball.
    for (const Event& event : {Event{ClubType::Wood, 1}, Event{ClubType::Iron, 2},
                               Event{ClubType::Pitch, 3}, Event{ClubType::Putt, 4}}) {
        SCOPED_TRACE(engine::EnumName(event.club));
        ASSERT_EQ(gm().clubType, event.club);
        EXPECT_EQ(ShownLook(), event.look);
        EXPECT_TRUE(gm().groundTitle->GetSelected()->activeSelf()) << "the event's title";
        EXPECT_EQ(gm().groundTitle->GetSelectedIndex(), event.look);
        // Placing the ball shows its own look again for a frame's work; the model stays the look.
        Drive(40.0f);
        EXPECT_EQ(ShownLook(), event.look);
        EXPECT_EQ(score().GetShotNum(), 1) << "the stroke of the ball shown is counted";
        EXPECT_EQ(gm().ball.get(), played);
        // Putt is the last event, so there is no next turn to wait for.
        if (event.club != ClubType::Putt) {
            ASSERT_TRUE(NextEvent());
        }
    }
}

TEST_F(TargetChallengeTest, PuttingAPitchSwapsTheModelWhereTheBallLiesAndScoresThePutt) {
    auto game = MakeGame(ScoreType::Points, GameMode::Competition);
    game->maxShots = 3;
    game->initialTarget = 2;
    ASSERT_TRUE(StartGame(game));
    ASSERT_EQ(ShownLook(), 3);
    Approach(4.9f, "green");
    ASSERT_TRUE(logic().CanPutt());
    // Taken before the swap and compared exactly afterwards: changing the model must not move the
    // ball at all.
    const Vector3 lie = ball().transform().position();
    gm().GoNextStroke();
    ASSERT_EQ(gm().clubType, ClubType::Putt);
    EXPECT_EQ(ShownLook(), 4) << "the putting ball, where the pitch stopped";
    EXPECT_EQ(ball().transform().position(), lie);
    EXPECT_TRUE(ball().IsStopped()) << "the ball is putted from where it lies";
    EXPECT_TRUE(ball().IsAtGreen());
    Approach(0.0f, "green", true, false);
    EXPECT_EQ(ShownLook(), 4);
    EXPECT_TRUE(score().currentShot.hole);
    EXPECT_EQ(score().GetPlayerScore(0)->bestShots[3].points, 45);
}

TEST_F(TargetChallengeTest, TheLinedPutterLinesThePuttingModelAndTheNextGameHasThePlainBall) {
    // The item and the game's club set carry the same name, and both are in place before
    // StartGame.
    player().Inventory.items.emplace_back("ClassicPutt", "BasicPutt", "Quorvel", "");
    auto game = MakeGame(ScoreType::Points, GameMode::Competition);
    game->clubSet = "Quorvel";
    game->initialTarget = 3;
    ASSERT_TRUE(StartGame(game));
    ASSERT_EQ(ShownLook(), 4);
    BallSelector& models = *BallSelector::Of(ball());
    EXPECT_EQ(models.objects[4]->GetComponent<MaterialSelector>()->GetSelectedIndex(), 1);

    // Started in the same scene as the challenge, so a look left over from the first game would
    // show here.
    auto range = MakeGame(ScoreType::Distance, GameMode::Practice);
    ASSERT_TRUE(StartGame(range));
    EXPECT_EQ(ShownLook(), 0) << "only the challenge swaps the ball's look";
    EXPECT_FALSE(log().Contains("Object index out of range")) << "every title is in the scene";
}

}  // namespace
