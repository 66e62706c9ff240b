/*
 * Checks the score panel's displays for target shots and the driving range: the strip of event
 * tabs, the info strip, the player table and the result row. A test starts the scoring logic for a
 * game type, writes the player records, events and current club straight into it, and then calls
 * Initialize or UpdatePanel to carry them into the displays. Clubs double as event numbers, so a
 * ClubType value indexes tabs, shots, columns and icons alike. Records must be filled before the
 * display is refreshed, because it is the refresh that turns them into texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displays/PlayerInfoPanelZELK.h"
#include "displays/ScoreCurrentTableZELK.h"
#include "displays/ScoreCurrentZELK.h"
#include "displays/ScorePanel.h"
#include "displays/ScoreShotZELK.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/ObjectSelector.h"
#include "round/GolfManager.h"
#include "round/PrizeInfo.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "scenes/ShotPanels.h"
#include "shot/ClubType.h"
#include "tests/displays/CourseCard.h"

namespace {

using namespace Tarsel;
using displaystest::CourseCardTest;

// The target-shot and driving-range displays of the score panel as the game's builder places
// them in the entries of their score types.
class TargetTabsTest : public CourseCardTest {
protected:
    template <class Display>
    Display& Entry(ScoreType type) {
        // The selector keeps one entry per score type at the index of the enum's value, so
        // reordering ScoreType without the builder would fetch the wrong display.
        engine::SceneObject& entry =
            *panels_.scorePanel->scoreSelector->objects[static_cast<std::size_t>(type)];
        return *entry.GetComponent<Display>();
    }
    ScoreCurrent& strip() { return *panels_.targetTabs; }
    static float X(const engine::Component& c) { return c.transform().localPosition().x; }
};

// Tabs are packed from the right in steps of 52, starting from the bonus box at 460. With n
// events, the one at place i stands at 460 - 52 x (n - i). For Iron and Putt this gives 460 - 104
// = 356 and 460 - 52 = 408, so hidden events leave no gap.
TEST_F(TargetTabsTest, TheLastEventStandsNextToTheBonusBoxAndTheCurrentOneIsEnabled) {
    using C = ClubType;
    struct Case {
        std::vector<ClubType> events;
        ClubType current;
        std::vector<float> x;  // by ClubType; 0 for a hidden tab
    };
    const Case cases[] = {
        {{C::Wood, C::Iron, C::Pitch, C::Putt}, C::Iron, {252.0f, 304.0f, 356.0f, 408.0f}},
        {{C::Iron, C::Putt}, C::Putt, {0.0f, 356.0f, 0.0f, 408.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events.size());
        StartShots<ScoreLogicZELK>(ScoreType::Points, GameMode::Competition, 1);
        game_->clubTypes = c.events;
        gm().clubType = c.current;
        // Reads the events and the current club set just above, so it has to come after them. The
        // strip is the same object in both cases, and the second must hide the tabs for Wood and
        // Pitch that the first one showed.
        strip().Initialize();
        EXPECT_EQ(X(*strip().zelk), 460.0f);
        EXPECT_TRUE(strip().zelk->gameObject().activeSelf());
        for (int k = 0; k < 4; ++k) {
            ScoreShotSmall& tab = *strip().shots[static_cast<std::size_t>(k)];
            const float x = c.x[static_cast<std::size_t>(k)];
            EXPECT_EQ(tab.gameObject().activeSelf(), x != 0.0f) << k;
            if (x != 0.0f) {
                EXPECT_EQ(X(tab), x) << k;
                // Checked for visible tabs only, since the enabled state of a hidden one does not
                // matter here.
                EXPECT_EQ(tab.isEnabled, k == static_cast<int>(c.current)) << k;
            }
        }
    }
}

// Enabling and disabling shift the texts relative to where they stand, so a repeated call must do
// nothing or the texts would drift.
TEST_F(TargetTabsTest, ATabMovesItsTextsOnceEachWay) {
    StartShots<ScoreLogicZELK>(ScoreType::Points, GameMode::Competition, 1);
    ScoreShotSmall& tab = *strip().shots[0];
    const float y = tab.textAnchor->localPosition().y;
    tab.SetEnabled();
    EXPECT_FLOAT_EQ(tab.textAnchor->localPosition().y, y) << "already enabled";
    tab.SetDisabled();
    tab.SetDisabled();
    // Two calls to SetDisabled move the anchor down by 13.2 once. Without the guard it would stand
    // 26.4 lower.
    EXPECT_FLOAT_EQ(tab.textAnchor->localPosition().y, y - 13.2f);
    EXPECT_FALSE(tab.textShots->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(tab.textPoints->color().r, 0.82f);
    tab.SetEnabled(true);
    tab.SetEnabled(true);
    EXPECT_FLOAT_EQ(tab.textAnchor->localPosition().y, y);
    EXPECT_TRUE(tab.textShots->gameObject().activeSelf());
}

TEST_F(TargetTabsTest, TheBonusBoxAndTheCurrentTabShowTheCurrentPlayersShots) {
    auto& score = StartShots<ScoreLogicZELK>(ScoreType::Points, GameMode::Competition, 1);
    game_->clubTypes = {ClubType::Wood, ClubType::Iron};
    game_->maxShots = 5;
    gm().clubType = ClubType::Iron;
    ScoreDataZELK& record = *score.GetPlayerScore(0);
    // The achievement flags are set on the best shots of events 0 and 1, which is why the first
    // two icons light up and the third stays dark.
    record.bestShots[0].achievement = true;
    record.bestShots[1].achievement = true;
    record.bestShots[1].points = 30;
    record.currentShots[1].points = 30;
    record.shotNum = 2;
    strip().Initialize();
    // Pads the total by hand to the three digits of the box, which holds for totals below 100.
    EXPECT_EQ(strip().zelk->textZelks->text(), (score.GetCurrentZelks() < 10 ? "00" : "0") +
                                                   std::to_string(score.GetCurrentZelks()));
    EXPECT_TRUE(strip().zelk->zelkIcons[0]->activeSelf());
    EXPECT_TRUE(strip().zelk->zelkIcons[1]->activeSelf());
    EXPECT_FALSE(strip().zelk->zelkIcons[2]->activeSelf());
    EXPECT_EQ(strip().shots[1]->textPoints->text(), "030");
    // The strip shows the bare count even though the game allows five shots; the form with a
    // maximum belongs to other displays.
    EXPECT_EQ(strip().shots[1]->textShots->text(), "02");
}

// The range has one tab in place of a strip. Its points field carries the best shot, 212, and a
// count that was not set still reads 00 instead of staying blank.
TEST_F(TargetTabsTest, TheRangeTabShowsTheBestShotAndTheShotCount) {
    auto& score = StartShots<ScoreLogicDR>(ScoreType::Distance, GameMode::Competition, 1);
    ScoreDataDR& record = *score.GetPlayerScore(0);
    record.bestShot.points = 212;
    record.shotNum = 3;
    ScoreCurrentDR& range = *panels_.rangeTab;
    range.Initialize();
    EXPECT_EQ(range.shot->textShots->text(), "03");
    EXPECT_EQ(range.shot->textPoints->text(), "212");
    EXPECT_EQ(range.shot->textAttempts->text(), "00");
}

TEST_F(TargetTabsTest, TheStripShowsTheEventAndTheDistanceBoxAfterTheFirstShot) {
    auto& score = StartShots<ScoreLogicZELK>(ScoreType::Points, GameMode::Competition, 1);
    gm().clubType = ClubType::Pitch;
    PlayerInfoPanelZELK& info = *panels_.targetInfo;
    info.Initialize();
    info.UpdatePanel();
    EXPECT_TRUE(info.eventPanel->activeSelf());
    // Index 2 is Pitch, the current event.
    EXPECT_TRUE(info.eventIconSelector->objects[2]->activeSelf());
    EXPECT_EQ(info.txtZelkEvent->GetText(), "Pitch");
    EXPECT_FALSE(info.lastDistance->gameObject().activeSelf()) << "no shot yet";
    // The shot count is what brings up the distance box, so it is raised together with a distance
    // for the box to show.
    score.GetPlayerScore(0)->shotNum = 1;
    score.currentShot.distance = 7.0f;
    info.UpdatePanel();
    EXPECT_TRUE(info.lastDistance->gameObject().activeSelf());
    EXPECT_EQ(info.lastDistance->txtDistance->text(), "7");

    // The same info strip is used again after the game type changes, so Initialize has to hide the
    // event part that the target game had switched on.
    StartShots<ScoreLogicDR>(ScoreType::Distance, GameMode::Competition, 1);
    info.Initialize();
    EXPECT_FALSE(info.eventPanel->activeSelf()) << "the range has no events";
}

// Three players cover the three forms of the attempts text. Player 0 has no shot and is not on
// turn, which gives a blank. Player 1 is on turn with no shot yet, and the attempt about to be
// played counts, so it reads 1/5. Player 2 has 7 shots recorded, which are held at the maximum and
// read 5/5.
TEST_F(TargetTabsTest, ThePlayerTableShowsAttemptsBonusAndTheEventsPlayed) {
    auto& score = StartShots<ScoreLogicZELK>(ScoreType::Points, GameMode::Competition, 3);
    game_->clubTypes = {ClubType::Wood, ClubType::Iron};
    game_->maxShots = 5;
    gm().clubType = ClubType::Iron;
    turns().GetTurnData().nCurrentPlayer = 1;
    score.GetPlayerScore(2)->shotNum = 7;
    ScoreDataZELK& first = *score.GetPlayerScore(0);
    first.currentShots[0].points = 40;
    first.currentShots[0].achievement = true;
    panels_.scorePanel->Initialize();
    auto& table = Entry<ScoreCurrentTableZELK>(ScoreType::Points);
    // The table stores its rows by their base type, and the cast gives access to the event columns
    // that this kind of row adds.
    auto row = [&table](int p) {
        return static_cast<ScoreCurrentRowZELK*>(
            table.playerRows[static_cast<std::size_t>(p)].get());
    };
    EXPECT_EQ(row(0)->txtAttempts->text(), "") << "no shot and not on turn";
    EXPECT_EQ(row(1)->txtAttempts->text(), "1/5") << "on turn";
    EXPECT_EQ(row(2)->txtAttempts->text(), "5/5") << "capped";
    EXPECT_EQ(row(0)->txtScores[0]->text(), "40") << "an event before the current one";
    EXPECT_TRUE(row(0)->iconAchievements[0]->activeSelf());
    EXPECT_EQ(row(0)->txtScores[1]->text(), "") << "the current event has no score yet";
    // Iron is in the game, so its column shows even while its score is blank. The column of an
    // event outside the game is hidden.
    EXPECT_TRUE(row(0)->columnScores[1]->activeSelf());
    EXPECT_FALSE(row(0)->columnScores[2]->activeSelf()) << "an event not played";
    EXPECT_TRUE(row(0)->txtLastDistanceLine->gameObject().activeSelf()) << "the iron event";
    EXPECT_EQ(row(0)->txtLastDistance->text(), "-");
    EXPECT_TRUE(row(1)->turnInfo->activeSelf());
    EXPECT_FALSE(row(0)->turnInfo->activeSelf());
    // Zero is a real result and keeps its plus sign, while a negative value blanks the text.
    row(0)->SetZELK(0);
    EXPECT_EQ(row(0)->txtZelk->text(), "+0");
    row(0)->SetZELK(-1);
    EXPECT_EQ(row(0)->txtZelk->text(), "");
    row(0)->SetZELK(15);
    EXPECT_EQ(row(0)->txtZelk->text(), "+15");
}

// The range uses the same table class as the target game, so whatever belongs to events or bonuses
// has to be switched off: the four score columns, their headers, the two bonus columns and the
// line distance.
TEST_F(TargetTabsTest, TheRangesTableShowsOnlyAttemptsAndDistances) {
    StartShots<ScoreLogicDR>(ScoreType::Distance, GameMode::Competition, 1);
    gm().clubType = ClubType::Wood;
    panels_.scorePanel->Initialize();
    auto& table = Entry<ScoreCurrentTableZELK>(ScoreType::Distance);
    auto& row = static_cast<ScoreCurrentRowZELK&>(*table.playerRows[0]);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(row.columnScores[static_cast<std::size_t>(k)]->activeSelf()) << k;
        EXPECT_FALSE(table.eventHeaders[static_cast<std::size_t>(k)]->activeSelf()) << k;
    }
    EXPECT_FALSE(row.columnsZelk[0]->activeSelf());
    EXPECT_FALSE(row.columnsZelk[1]->activeSelf());
    EXPECT_FALSE(row.txtLastDistanceLine->gameObject().activeSelf()) << "not the iron";
    // No shot is recorded yet, but the single player is on turn, so the attempt to come counts as
    // 1.
    EXPECT_EQ(row.txtAttempts->text(), "1/" + std::to_string(game_->maxShots));
}

TEST_F(TargetTabsTest, TheResultRowShowsTheShotItsPrizesAndWhatComesNext) {
    const Scenes::ShotPanels shots = Scenes::BuildShotPanels(Create("ShotPanels"));
    ScoreShotMain& result = *shots.targets->result;
    // The game has to exist before the panel is initialized below, because the panel takes its
    // scoring data from it.
    auto& score = StartShots<ScoreLogicZELK>(ScoreType::Points, GameMode::Competition, 1);
    game_->maxShots = 3;
    gm().clubType = ClubType::Iron;
    score.GetPlayerScore(0)->shotNum = 1;
    score.currentShot.points = 12;
    score.currentShot.outOfBounds = true;
    // Three prizes are listed, but the first two slots fill and the third stays hidden. The
    // Attempt1 prize between the achievements must not push the second achievement out of its
    // slot.
    score.currentShot.prizes = {PrizeInfo(PrizeType::Achievement, 25),
                                PrizeInfo(PrizeType::Attempt1, 10),
                                PrizeInfo(PrizeType::Achievement, 25)};
    shots.targets->Initialize();
    shots.targets->UpdatePanel(true, true);
    EXPECT_EQ(result.textGameMode->text(), "IRON COMPETITION");
    EXPECT_EQ(result.textPoints->text(), "012");
    EXPECT_EQ(result.textShots->text(), "1/3");
    EXPECT_TRUE(result.buttonNextAttempt->activeSelf());
    EXPECT_FALSE(result.buttonTryAgain->activeSelf());
    EXPECT_TRUE(result.distanceLine->activeSelf()) << "the iron event";
    EXPECT_FALSE(result.attempts->activeSelf()) << "the putt event's";
    EXPECT_EQ(result.outOfBounds->text(), "OUT OF BOUNDS");
    EXPECT_EQ(result.resultMessage, "OUT OF BOUNDS");
    EXPECT_TRUE(result.prizeObjects[0]->gameObject().activeSelf());
    EXPECT_TRUE(result.prizeObjects[1]->gameObject().activeSelf()) << "the second achievement";
    EXPECT_FALSE(result.prizeObjects[2]->gameObject().activeSelf());
    // Looks for one fragment of the markup, so the rest of the prize text can change without
    // failing the test.
    EXPECT_NE(result.textPrize[0]->GetText().find("index=1>"), std::string::npos);

    StartShots<ScoreLogicDR>(ScoreType::Distance, GameMode::Practice, 1);
    ScoreShotMain& range = *shots.range->result;
    // The range has its own panel and result row, so nothing from the target game above carries
    // over into these checks.
    shots.range->Initialize();
    shots.range->UpdatePanel(true, true);
    EXPECT_EQ(range.textGameMode->text(), "DRIVING RANGE");
    EXPECT_FALSE(range.textPoints->gameObject().activeSelf());
    EXPECT_TRUE(range.buttonTryAgain->activeSelf()) << "practice";
    // Without a maximum the count is padded to two digits, where the competition above reads 1/3.
    EXPECT_EQ(range.textShots->text(), "00") << "no maximum in practice";
}

}  // namespace
