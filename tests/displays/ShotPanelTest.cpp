/*
 * Checks the panels that show a shot's result: the course panel, the putting and mini-golf panels,
 * a plain shot row and the distance boxes. A test sets the state a panel reads (ball lie, score
 * record, current shot, units), calls the panel's method and then reads back its texts and which
 * objects are active. The fixture builds one set of panels per test, so where a table of cases
 * drives them, an update must also clear what the case before it showed. State has to be in place
 * before the call, since no frames are run here to refresh a panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DistanceFormat.h"
#include "core/SystemConfig.h"
#include "core/UnitTexts.h"
#include "displays/ScoreDistance.h"
#include "displays/ScoreShot.h"
#include "displays/ScoreShotClassic.h"
#include "displays/ScoreShotPG.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/ObjectSelector.h"
#include "round/GameLogicFactory.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicPG.h"
#include "round/ScoreLogicZELK.h"
#include "round/ShotInfo.h"
#include "round/TurnManager.h"
#include "scenes/ShotPanels.h"
#include "shot/BallState.h"
#include "tests/displays/CourseCard.h"

namespace {

using namespace Tarsel;
using displaystest::CourseCardTest;

// The course-play shot panel as the game's builder places it under the play panel.
class ShotPanelTest : public CourseCardTest {
protected:
    // A configuration component is added only when no instance exists yet. An existing one is
    // reused, so there are not two of them holding different unit systems.
    void SetUp() override {
        CourseCardTest::SetUp();
        shots_ = Scenes::BuildShotPanels(Create("ShotPanels"));
        config_ = SystemConfig::instance();
        if (config_ == nullptr) {
            config_ = &Create("Config").AddComponent<SystemConfig>();
        }
        // The course panel's parent and the shot view are switched on because the trigger's button
        // lookup finds nothing under a hidden ancestor. The panel itself is left as built, and a
        // test that needs it visible switches it on.
        panel().gameObject().transform().parent()->gameObject().SetActive(true);
        shots_.shotView->gameObject().SetActive(true);
    }
    ScoreShotClassic& panel() { return *shots_.course; }
    // Reads the object's own flag and ignores its ancestors, so a button counts as shown even
    // while the panel above it is hidden.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object->activeSelf();
    }

    Scenes::ShotPanels shots_;
    SystemConfig* config_ = nullptr;
};

TEST_F(ShotPanelTest, ThePinDistanceReadsInTheUnitsOfTheLie) {
    struct Case {
        DistanceUnits units;
        bool onGreen;
        float distance;
        const char* text;
        const char* unit;
    };
    const Case cases[] = {
        {DistanceUnits::US, true, 0.4f, "14", "in"},
        {DistanceUnits::US, true, 5.2f, "16", "ft"},
        {DistanceUnits::Metric, true, 0.4f, "40", "cm"},
        {DistanceUnits::Metric, true, 5.4f, "5", "m"},
        {DistanceUnits::Metric, false, 80.5f, "80", "m"},
        {DistanceUnits::US, false, 81.5f, "82", "yd"},
        {DistanceUnits::US, false, 80.6f, "81", "yd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance));
        config_->unitSystem = c.units;
        ball().data.atGreen = c.onGreen;
        // Cleared because a holed ball swaps the number for the in-the-hole mark, whatever the
        // distance.
        ball().data.atHole = false;
        panel().SetPinDistanceText(c.distance);
        EXPECT_TRUE(Shown(panel().PinDistance));
        EXPECT_FALSE(Shown(panel().PinDistanceInTheHole));
        EXPECT_EQ(panel().txtPinDistance->text(), c.text);
        EXPECT_EQ(panel().txtPinUnits->text(), c.unit);
    }
    // The distance passed is still 3.0, so it is the ball's state and not a zero distance that
    // brings up the mark.
    ball().data.atHole = true;
    panel().SetPinDistanceText(3.0f);
    EXPECT_FALSE(Shown(panel().PinDistance));
    EXPECT_TRUE(Shown(panel().PinDistanceInTheHole)) << "a holed ball shows the in-the-hole mark";
}

TEST_F(ShotPanelTest, NoPinDistanceShowsOnAnotherPlayersTurn) {
    Course(2, {{4, 1}});
    turns().GetTurnData().nLocalPlayer = 0;
    turns().GetTurnData().nCurrentPlayer = 1;
    // Switched on first, so the check below proves that the update hides it and not that it was
    // hidden from the start.
    panel().PinDistance->SetActive(true);
    panel().UpdatePinDistance();
    EXPECT_FALSE(Shown(panel().PinDistance));
    EXPECT_FALSE(Shown(panel().PinDistanceInTheHole));
}

// The control shown depends on whether the ball is holed or out of bounds, on the hole and on the
// game mode. The course has two holes counted from 0, so hole 1 is the last one.
TEST_F(ShotPanelTest, TheResultShowsTheButtonOfWhatComesNext) {
    struct Case {
        const char* name;
        GameMode mode;
        int hole;
        bool holed;
        bool outOfBounds;
        const char* shown;  // the one control shown, or "" for none
        // True when the gross and net scores take the place of the distance to the hole.
        bool holedScore;
    };
    const Case cases[] = {
        {"a stroke short of the hole", GameMode::Competition, 0, false, false, "BtnNextStroke",
         false},
        {"out of bounds", GameMode::Competition, 0, false, true, "BtnTryAgain", false},
        {"holed before the last hole", GameMode::Competition, 0, true, false, "BtnNextHole", true},
        {"holed on the last hole", GameMode::Competition, 1, true, false, "OptionsFinish", true},
        // Practice plays on: neither the next hole nor the finish, and no next stroke for a ball
        // in the cup (the main action sets it again).
        {"holed on the last hole in practice", GameMode::Practice, 1, true, false, "", false},
        {"short of the last hole in practice", GameMode::Practice, 1, false, false, "BtnNextStroke",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game per case resets the score, but the panel is kept. The fourth case leaves the
        // finish options showing, so the practice case after it passes only if the update hides
        // them again.
        ScoreLogicGC& score = Course(1, {{4, 1}, {3, 2}}, ScoringMode::Medal, 0, c.mode);
        score.currentHole = c.hole;
        // Five strokes for player 0. On the par 4 of hole 0 the net text is 5 - 4 = +1, and on the
        // par 3 of hole 1 it is 5 - 3 = +2.
        score.SetShotNumHole(c.hole, 0, 5);
        if (c.holed) {
            score.GetPlayerScore(0)->holesDone = c.hole + 1;
        }
        score.currentShot.hole = c.holed;
        score.currentShot.outOfBounds = c.outOfBounds;
        panel().UpdatePanel(true, true);
        for (const auto* control : {&panel().btnNextStroke, &panel().btnTryAgain,
                                    &panel().btnNextHole, &panel().optionsFinish}) {
            // Comparing names checks the hidden controls as well. An empty expected name matches
            // none of the four, so all of them must be off.
            EXPECT_EQ(Shown(*control), (*control)->name() == c.shown) << (*control)->name();
        }
        EXPECT_EQ(panel().textStroke->text(), "5");
        EXPECT_EQ(panel().textHoleGross->gameObject().activeSelf(), c.holedScore);
        if (c.holedScore) {
            EXPECT_FALSE(panel().textHoleDistance->gameObject().activeSelf());
            EXPECT_EQ(panel().textHoleGross->text(), "5");
            EXPECT_EQ(panel().textHoleNet->text(), c.hole == 0 ? "+1" : "+2");
        }
        EXPECT_EQ(panel().textHole->text(), std::to_string(c.hole + 1));
    }
}

// LieMessage tests the flags in a fixed order: out of scene, out of course, green, first cut
// (atRough2), rough (atRough3), bunker, grass. The first six cases set neighbours in that order
// together, so swapping two neighbours in the code makes a case fail.
TEST_F(ShotPanelTest, TheLieMessageTakesTheFirstLieThatMatches) {
    struct Case {
        const char* name;
        void (*set)(BallData&);
        const char* message;
    };
    const Case cases[] = {
        {"out of the scene over all",
         [](BallData& d) { d.outOfScene = d.outOfCourse = d.atGreen = true; }, "OUT OF BOUNDS"},
        {"a hazard over the green", [](BallData& d) { d.outOfCourse = d.atGreen = true; },
         "LATERAL HAZARD"},
        {"the green over the first cut", [](BallData& d) { d.atGreen = d.atRough2 = true; },
         "GREEN"},
        {"the first cut over the rough", [](BallData& d) { d.atRough2 = d.atRough3 = true; },
         "FIRST CUT"},
        {"the rough over a bunker", [](BallData& d) { d.atRough3 = d.atBunker = true; }, "ROUGH"},
        {"a bunker over grass", [](BallData& d) { d.atBunker = d.atGrass = true; }, "BUNKER"},
        {"grass", [](BallData& d) { d.atGrass = true; }, "FAIRWAY"},
        {"nothing known", [](BallData& d) { d.atGrass = false; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A setter touches just the flags it names, so a lie shared between cases would carry
        // earlier flags over and win with the wrong message.
        BallStateBase& lie = Create("Lie").AddComponent<BallStateBase>();
        c.set(lie.data);
        EXPECT_EQ(ScoreShotClassic::LieMessage(lie), c.message);
    }
    // A score over par needs its plus sign added, which plain number formatting leaves out, and
    // level par is a letter instead of 0.
    EXPECT_EQ(ScoreShotClassic::NetText(2), "+2");
    EXPECT_EQ(ScoreShotClassic::NetText(0), "E");
    EXPECT_EQ(ScoreShotClassic::NetText(-1), "-1");
}

TEST_F(ShotPanelTest, TheTriggerPressesTheLastShownButtonUnlessPausedOrHidden) {
    Course(1, {{4, 1}});
    panel().gameObject().SetActive(true);
    // Hides the buttons whatever the builder left active. The container is then switched on again,
    // so the null result below comes from the missing buttons and not from a hidden container.
    panel().DisableControls();
    panel().controls->SetActive(true);
    EXPECT_EQ(panel().GetActiveActionButton(), nullptr) << "no button shown";
    panel().btnNextStroke->SetActive(true);
    panel().btnNextHole->SetActive(true);
    EXPECT_EQ(panel().GetActiveActionButton(), panel().btnNextHole->GetComponent<engine::Button>())
        << "the last in hierarchy order";
    // From here one condition is broken at a time and put right before the next, so a null result
    // has a single cause.
    gm().paused = true;
    EXPECT_EQ(panel().GetActiveActionButton(), nullptr) << "paused";
    gm().paused = false;
    // The controls and both buttons keep their own active flags here, so the lookup must take the
    // hidden panel above them into account.
    panel().gameObject().SetActive(false);
    EXPECT_EQ(panel().GetActiveActionButton(), nullptr) << "an ancestor is hidden";
    panel().gameObject().SetActive(true);
    panel().controls->SetActive(false);
    EXPECT_EQ(panel().GetActiveActionButton(), nullptr) << "the controls are hidden";
}

TEST_F(ShotPanelTest, ThePlayPanelsSelectedShotPanelGivesTheTriggersButton) {
    Course(1, {{4, 1}});
    engine::SceneObject& playPanelObject = Create("PlayPanelWithShots");
    const Scenes::ShotPanels shots = Scenes::BuildShotPanels(playPanelObject);
    EXPECT_EQ(ScoreShotBase::ActiveActionButtonIn(playPanelObject), nullptr) << "none selected";
    // The ScoreType value serves as the selector's index, so the enum's order and the order in
    // which the builder lists the panels must stay in step.
    shots.shotView->Select(static_cast<int>(ScoreType::Classic));
    shots.course->gameObject().SetActive(true);
    shots.course->controls->SetActive(true);
    shots.course->btnTryAgain->SetActive(true);
    EXPECT_EQ(ScoreShotBase::ActiveActionButtonIn(playPanelObject),
              shots.course->btnTryAgain->GetComponent<engine::Button>());
    // The course panel's button is still switched on. The result turns null because the lookup
    // asks the selected panel and not whichever panel has a button showing.
    shots.shotView->Select(static_cast<int>(ScoreType::PuttingGreen));
    EXPECT_EQ(ScoreShotBase::ActiveActionButtonIn(playPanelObject), nullptr)
        << "the green's panel shows no button";
}

// The row is given four of its objects and the rest stay unset, so SetValues has to cope with
// references that are missing.
TEST_F(ShotPanelTest, SetValuesWritesTheRowsTextsItHas) {
    engine::SceneObject& object = Create("ShotRow");
    auto& row = object.AddComponent<ScoreShot>();
    row.textShots = &Create("Shots").AddComponent<engine::RichText>();
    row.textPoints = &Create("Points").AddComponent<engine::RichText>();
    row.textAttempts = &Create("Attempts").AddComponent<engine::RichText>();
    row.zelk = &Create("Zelk");
    ShotInfo shot;
    shot.points = 7;
    shot.achievement = true;
    // Shot 3 with a maximum of 10 reads 3/10. Points are padded to three digits, so 7 reads 007,
    // and attempts to two, so 2 reads 02.
    row.SetValues(shot, 3, 2, 0, 10, DistanceFormat::_default, DistanceFormat::_0u1);
    EXPECT_EQ(row.textShots->text(), "3/10");
    EXPECT_EQ(row.textPoints->text(), "007");
    EXPECT_EQ(row.textAttempts->text(), "02");
    EXPECT_TRUE(row.zelk->activeSelf());
    shot.achievement = false;
    // With -1 there is no maximum to show, so the count stands alone and is padded to two digits,
    // 03.
    row.SetValues(shot, 3, 2, 0, -1, DistanceFormat::_default, DistanceFormat::_0u1);
    EXPECT_EQ(row.textShots->text(), "03");
    EXPECT_FALSE(row.zelk->activeSelf());
}

// A holed putt leads to the next hole, except on hole 0, where the start button shows. A putt that
// is short or off the green is putted again, while a mini-golf ball that went out is set again.
// Falling into another hole offers the next hole in competition, but in practice it gives the
// message and no button.
TEST_F(ShotPanelTest, TheGreensPanelOffersWhatFollowsThePutt) {
    struct Case {
        const char* name;
        ScoreType type;
        GameMode mode;
        int hole;
        void (*set)(ShotInfo&);
        bool interactive;
        const char* shown;  // "" for none
        const char* message;
    };
    const Case cases[] = {
        {"off the green", ScoreType::PuttingGreen, GameMode::Competition, 1,
         [](ShotInfo& s) { s.outOfGreen = true; }, true, "BtnPuttTheBall", "OUT OF GREEN"},
        {"off a mini-golf course", ScoreType::Minigolf, GameMode::Competition, 1,
         [](ShotInfo& s) { s.outOfBounds = true; }, true, "BtnSetTheBall", "OUT OF GREEN"},
        {"holed", ScoreType::PuttingGreen, GameMode::Competition, 1,
         [](ShotInfo& s) { s.hole = true; }, true, "BtnNextHole", "IN THE HOLE!"},
        {"holed at the first hole", ScoreType::PuttingGreen, GameMode::Competition, 0,
         [](ShotInfo& s) { s.hole = true; }, true, "BtnStartYourShot", "IN THE HOLE!"},
        {"another hole in practice", ScoreType::PuttingGreen, GameMode::Practice, 1,
         [](ShotInfo& s) { s.wrongHole = true; }, true, "", "IN THE HOLE!"},
        {"another hole", ScoreType::PuttingGreen, GameMode::Competition, 1,
         [](ShotInfo& s) { s.wrongHole = true; }, true, "BtnNextHole", ""},
        {"short of the hole", ScoreType::PuttingGreen, GameMode::Competition, 1, [](ShotInfo&) {},
         true, "BtnPuttTheBall", ""},
        {"not interactive", ScoreType::PuttingGreen, GameMode::Competition, 1, [](ShotInfo&) {},
         false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_ = golftest::MakeCourseGame(MakeGame(c.type, c.mode), 1,
                                         std::vector<displaystest::Hole>(3, {2, 1}),
                                         ScoringMode::Medal);
        // The logic is created by hand instead of by starting the game, so the manager's mode and
        // score type must be set here to agree with the game's.
        gm().gameLogic = GameLogicFactory::CreateGameLogic(c.type);
        gm().gameLogic->Initialize(game_);
        gm().mainMenu = false;
        gm().gameMode = c.mode;
        gm().scoreType = c.type;
        auto& score = *gm().GetScoreLogic<ScoreLogicPG>();
        score.numHoles = 3;
        score.Initialize();
        // The hole and the shot are written after Initialize, so the case's values stand whatever
        // Initialize puts there. The blank ShotInfo leaves the case's setter as the one source of
        // flags.
        score.currentHole = c.hole;
        score.currentShot = ShotInfo{};
        c.set(score.currentShot);
        ball().data.atBunker = false;
        ScoreShotPG& green = c.type == ScoreType::Minigolf ? *shots_.miniGolf : *shots_.green;
        green.UpdatePanel(true, c.interactive);
        for (const auto* button :
             {&green.btnStartYourShot, &green.btnNextHole, &green.btnPuttTheBall,
              &green.btnTryAgain, &green.btnSetTheBall}) {
            EXPECT_EQ((*button)->activeSelf(), (*button)->name() == c.shown) << (*button)->name();
        }
        EXPECT_EQ(green.resultMessage, c.message);
    }
}

// The distance box cuts off the fraction where the pin distance rounds: 80.6 yards read 80 here
// and 81 there, and 0.9 in feet is 0.9 x 3 = 2.7 and reads 2. A metric 0.4 is below one metre and
// reads 40 in centimetres.
TEST_F(ShotPanelTest, TheDistanceBoxWritesWholeUnitsOrTheSubUnitsBelowOne) {
    struct Case {
        DistanceUnits units;
        float distance;
        bool useFeet;
        const char* text;
        // Of the two precisions, a case checks the one that belongs to its unit system. The other
        // is there to fill the row.
        UnitTexts::UsPrecision us;
        UnitTexts::MetricPrecision metric;
    };
    using U = UnitTexts::UsPrecision;
    using M = UnitTexts::MetricPrecision;
    const Case cases[] = {
        {DistanceUnits::Metric, 0.4f, false, "40", U::Inches, M::Centimeters},
        {DistanceUnits::Metric, 12.3f, false, "12", U::Inches, M::Meters},
        {DistanceUnits::US, 0.9f, true, "2", U::Feet, M::Centimeters},
        {DistanceUnits::US, 80.6f, false, "80", U::Yards, M::Centimeters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance));
        config_->unitSystem = c.units;
        auto& text = Create("Number").AddComponent<engine::RichText>();
        engine::SceneObject& unitsObject = Create("Units");
        unitsObject.AddComponent<engine::RichText>();
        auto& units = unitsObject.AddComponent<UnitTexts>();
        ScoreDistance::SetDistance(&text, &units, c.distance, c.useFeet);
        EXPECT_EQ(text.text(), c.text);
        if (c.units == DistanceUnits::US) {
            EXPECT_EQ(units.usPrecision, c.us);
        } else {
            EXPECT_EQ(units.metricPrecision, c.metric);
        }
    }
}

TEST_F(ShotPanelTest, TheIronEventsBoxHidesAMissingLine) {
    auto& score = StartShots<ScoreLogicZELK>(ScoreType::Points, GameMode::Competition, 1);
    gm().clubType = ClubType::Iron;
    config_->unitSystem = DistanceUnits::Metric;
    engine::SceneObject& object = Create("TargetDistance");
    auto& box = object.AddComponent<ScoreDistanceZELK>();
    box.boxLine = &Create("Line");
    box.txtDistance = &Create("Number").AddComponent<engine::RichText>();
    box.txtLine = &Create("LineNumber").AddComponent<engine::RichText>();
    score.currentShot.distance = 150.4f;
    // A negative value stands for a shot without a line distance. It hides the line's box and
    // leaves the main distance alone, which reads 150 for 150.4.
    score.currentShot.distanceLine = -1.0f;
    box.UpdatePanel();
    EXPECT_FALSE(box.boxLine->activeSelf());
    EXPECT_EQ(box.txtDistance->text(), "150");
    score.currentShot.distanceLine = 3.2f;
    box.UpdatePanel();
    EXPECT_TRUE(box.boxLine->activeSelf());
    EXPECT_EQ(box.txtLine->text(), "3");
    // The line distance is still 3.2, so the box now hides because of the club and not because a
    // value is missing.
    gm().clubType = ClubType::Wood;
    box.UpdatePanel();
    EXPECT_FALSE(box.boxLine->activeSelf()) << "the line is the iron event's";
}

}  // namespace
