/*
 * Checks the score table of a hole-by-hole round: its header, thru texts, turn marker, handicaps,
 * strokes and distances. Each test sets up a round through Course, directly or through Game, then
 * initializes the score panel, which switches on the table and fills its rows. Scores are entered
 * with Play or written straight into the score logic, and the texts change only once the table is
 * updated or initialized again. In a list given to Play the position is the player and 0 means not
 * holed out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "core/SystemConfig.h"
#include "displays/ScoreFullGC.h"
#include "displays/ScoreHoleGC.h"
#include "displays/ScorePanel.h"
#include "displays/ScorePlayerRowGC.h"
#include "engine/core/Culture.h"
#include "engine/core/SceneObject.h"
#include "online/OnlineManager.h"
#include "platform/ObjectSelector.h"
#include "round/TurnManager.h"
#include "shot/ServeZone.h"
#include "tests/displays/CourseCard.h"

namespace {

using namespace Tarsel;
using displaystest::CourseCardTest;

class HoleTableTest : public CourseCardTest {
protected:
    // The hole table is the selector's first object; the second stays inactive in course play.
    ScoreHoleGC& table() {
        return *panels_.scorePanel->scoreSelector->objects[0]->GetComponent<ScoreHoleGC>();
    }
    // The table keeps its rows under a more general type, so the cast is needed to reach the GC
    // texts. It relies on the row existing and being a ScorePlayerRowGC.
    ScorePlayerRowGC& row(int p) {
        return *dynamic_cast<ScorePlayerRowGC*>(
            table().playerRows[static_cast<std::size_t>(p)].get());
    }
    std::string thru(int p) { return row(p).txtThru->text(); }
    std::string header() { return table().txtThruHeader->text(); }
    // Par 4, 3, 5; the local player against a computer opponent, both off scratch.
    ScoreLogicGC& Game(ScoringMode variant) {
        player().Handicap = 0.0f;
        ScoreLogicGC& score = Course(2, {{4, 1}, {3, 2}, {5, 3}}, variant, 1);
        // The panel is initialized after the round is set up, because it picks the table and fills
        // the rows from that round.
        panels_.scorePanel->Initialize();
        return score;
    }
};

TEST_F(HoleTableTest, TheScorePanelPicksTheHoleTableInCoursePlay) {
    Game(ScoringMode::Medal);
    EXPECT_EQ(panels_.scorePanel->scoreCurrent.get(), &table());
    EXPECT_EQ(panels_.scorePanel->distancePanel, &table());
    EXPECT_TRUE(table().gameObject().activeSelf());
    EXPECT_FALSE(panels_.scorePanel->scoreSelector->objects[1]->activeSelf());
}

TEST_F(HoleTableTest, MedalThruMovesAsSoonAsOnePlayerHasHoledOut) {
    ScoreLogicGC& score = Game(ScoringMode::Medal);
    EXPECT_EQ(header(), "Thru");
    EXPECT_EQ(thru(0), "") << "no hole completed: blank, never a score";

    // Player 0 needs 5 on the par 4, which is one over; player 1 is still playing. In medal play
    // that is enough to move the header to "Thru 1".
    Play(score, 0, {5, 0});
    table().UpdatePanel();
    EXPECT_EQ(header(), "Thru 1");
    EXPECT_EQ(thru(0), "<color=#CC0000>+1</color>");
    EXPECT_EQ(thru(1), "") << "the opponent has not holed out and there is no hole before";
    EXPECT_EQ(row(0).txtGross->text(), "5");

    // The first hole is now complete, the opponent's 3 on par 4 giving -1. Initializing on the
    // second hole keeps that result on show.
    Play(score, 0, {5, 3});
    Play(score, 1, {2, 2}, false);
    table().Initialize();
    EXPECT_EQ(header(), "Thru 1") << "the new hole: the thru of the hole before";
    EXPECT_EQ(thru(1), "<color=#00CC00>-1</color>");

    // Only player 0 finishes the second hole: 8 strokes against a par of 7 is +1. The header moves
    // to 2 while the opponent still shows the result after one hole.
    score.GetPlayerScore(0)->holesDone = 2;
    score.SetShotNumHole(1, 0, 3);
    table().UpdatePanel();
    EXPECT_EQ(header(), "Thru 2");
    EXPECT_EQ(thru(0), "<color=#CC0000>+1</color>") << "5 and 3 on par 4 and 3";
    EXPECT_EQ(thru(1), "<color=#00CC00>-1</color>") << "keeps the thru of the hole before";
}

// A match hole is decided by comparing scores, so nothing shows while one is missing. Once it is 5
// against 4, the opponent has won one hole and the rows read 0 and 1.
TEST_F(HoleTableTest, MatchThruMovesOnlyWhenEveryPlayerHasHoledOut) {
    ScoreLogicGC& score = Game(ScoringMode::Match);
    Play(score, 0, {5, 0});
    table().UpdatePanel();
    EXPECT_EQ(header(), "Thru");
    EXPECT_EQ(thru(0), "");
    Play(score, 0, {5, 4});
    table().UpdatePanel();
    EXPECT_EQ(header(), "Thru 1");
    EXPECT_EQ(thru(0), "<color=#000000>0");
    EXPECT_EQ(thru(1), "<color=#000000>1");
}

TEST_F(HoleTableTest, TheTurnMarkerShowsWhoPlaysWhileTheHoleIsOpen) {
    ScoreLogicGC& score = Game(ScoringMode::Medal);
    // Seat 1 is to play, so only its marker is lit. Once both have 4 the marker goes out, although
    // the current player is unchanged.
    turns().turnData.nCurrentPlayer = 1;
    table().UpdatePanel();
    EXPECT_FALSE(row(0).turnInfo->activeSelf());
    EXPECT_TRUE(row(1).turnInfo->activeSelf());
    Play(score, 0, {4, 4});
    table().UpdatePanel();
    EXPECT_FALSE(row(1).turnInfo->activeSelf()) << "every player has holed out";
}

// Medal colours over par red and under par green, with E for level. Match prints a bare count in
// black with no closing tag, and a negative count leaves just the opening tag.
TEST_F(HoleTableTest, ThruTextsOfEachVariant) {
    struct Case {
        ScoringMode variant;
        int thru;
        std::string text;
    };
    for (const Case& c : {Case{ScoringMode::Medal, 3, "<color=#CC0000>+3</color>"},
                          Case{ScoringMode::Medal, -2, "<color=#00CC00>-2</color>"},
                          Case{ScoringMode::Medal, 0, "<color=#000000>E</color>"},
                          Case{ScoringMode::Stableford, 1, "<color=#CC0000>+1</color>"},
                          Case{ScoringMode::Match, 0, "<color=#000000>0"},
                          Case{ScoringMode::Match, 2, "<color=#000000>2"},
                          Case{ScoringMode::Match, -1, "<color=#000000>"}}) {
        // The round is rebuilt for each case because the row formats the number by the scoring
        // variant in play.
        Game(c.variant);
        row(0).SetThru(c.thru);
        EXPECT_EQ(thru(0), c.text) << engine::EnumName(c.variant) << " " << c.thru;
    }
    // A negative stroke count gives a single red star; a positive one gives a star per stroke.
    EXPECT_EQ(ScoreFullGC::GetStrokeText(-1), "<color=red>*</color>");
    EXPECT_EQ(ScoreFullGC::GetStrokeText(0), "");
    EXPECT_EQ(ScoreFullGC::GetStrokeText(2), "**");
}

TEST_F(HoleTableTest, RowsShowTheSeatsInTheGameWithTheirHandicaps) {
    player().Handicap = 12.5f;
    Course(3, {{4, 1}}, ScoringMode::Medal, 1);
    // Seat 1 leaves before the panel is initialized. Its row is hidden and the third player stays
    // in row 2 instead of moving up.
    game_->kickedPlayers[1] = true;
    panels_.scorePanel->Initialize();
    EXPECT_TRUE(row(0).gameObject().activeSelf());
    EXPECT_FALSE(row(1).gameObject().activeSelf()) << "left the game";
    EXPECT_TRUE(row(2).gameObject().activeSelf());
    EXPECT_FALSE(row(3).gameObject().activeSelf()) << "more rows than players";
    EXPECT_EQ(row(0).txtHandicap->text(), "12.5") << "the local player's";
    EXPECT_EQ(row(2).txtHandicap->text(), "0") << "a computer opponent's";
    EXPECT_EQ(row(0).txtLastDistance->text(), "-") << "no shot yet";
    EXPECT_EQ(row(0).txtStrokes->text(), "*") << "one stroke received on stroke index 1";

    // The decimal separator follows the current culture, so 12.5 becomes "12,5"; a whole handicap
    // shows no decimals. Each change needs a new Initialize to reach the row.
    engine::Culture::SetCurrent(engine::Culture::FromName("es-ES"));
    panels_.scorePanel->Initialize();
    EXPECT_EQ(row(0).txtHandicap->text(), "12,5");
    player().Handicap = 12.0f;
    panels_.scorePanel->Initialize();
    EXPECT_EQ(row(0).txtHandicap->text(), "12");
}

TEST_F(HoleTableTest, OnlineEveryRowShowsTheHandicapTheOnlineLayerHolds) {
    Course(2, {{4, 1}});
    // The nicks in the turn data match those in the online list, and each row shows the handicap
    // listed with its nick.
    turns().turnData.playerNicks[0] = "Ana";
    turns().turnData.playerNicks[1] = "Bo";
    online().playerInfo = {{"Ana", 18.0f}, {"Bo", 7.5f}};
    gm().gameMode = GameMode::Online;
    panels_.scorePanel->Initialize();
    EXPECT_EQ(row(0).txtNick->text(), "Ana");
    EXPECT_EQ(row(0).txtHandicap->text(), "18");
    EXPECT_EQ(row(1).txtHandicap->text(), "7.5");
}

TEST_F(HoleTableTest, DistancesInBothUnitSystems) {
    Game(ScoringMode::Medal);
    Create("Cup").SetTag("currentHole");
    // The cup stands 150 m from the serve zone, which is the distance to the pin before any
    // stroke.
    engine::SceneObject::FindWithTag("currentHole")
        ->transform()
        .SetPosition(serveZone().transform().position() + engine::Vector3(0.0f, 0.0f, 150.0f));
    auto& config = Create("SystemConfig").AddComponent<SystemConfig>();
    // Yards and inches are cut, not rounded: 120 m is 131.2 yards, and 0.5 m is 19.7 inches but
    // reads "19 in". Short distances change to the smaller unit, and a negative one means no shot
    // and gives a dash.
    struct Case {
        DistanceUnits units;
        std::string pin, last, near;
    };
    for (const Case& c : {Case{DistanceUnits::Metric, "150 m", "120 m", "50 cm"},
                          Case{DistanceUnits::US, "164 yd", "131 yd", "19 in"}}) {
        config.unitSystem = c.units;
        table().Initialize();
        EXPECT_EQ(row(0).txtToThePin->text(),
                  "TO THE PIN  <voffset=-4><color=#FFC100><size=160%>" + c.pin)
            << "before the first stroke: from the serve zone to the hole";
        row(0).SetLastDistance(120.0f);
        EXPECT_EQ(row(0).txtLastDistance->text(), c.last);
        row(0).SetLastDistance(0.5f);
        EXPECT_EQ(row(0).txtLastDistance->text(), c.near);
        row(0).SetLastDistance(-1.0f);
        EXPECT_EQ(row(0).txtLastDistance->text(), "-");
    }
}

}  // namespace
