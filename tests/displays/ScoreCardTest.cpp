/*
 * Checks the classic score card: where its columns stand, which rows show, and what text and
 * colour a cell gets in match, medal and stableford play. Course() sets up a game from holes given
 * as par and handicap, Play() enters gross strokes for a hole, and Initialize() or UpdatePanel()
 * then writes the card from that score. Scores and handicaps therefore have to be in place before
 * the card is refreshed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "displays/ScoreClassicColumn.h"
#include "displays/ScoreCurrentClassic.h"
#include "displays/ScoreNamesGC.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "round/TurnManager.h"
#include "tests/displays/CourseCard.h"

namespace {

using namespace Tarsel;
using displaystest::CourseCardTest;

class ScoreCardTest : public CourseCardTest {
protected:
    ScoreCurrentClassic& front() { return *panels_.cardFront; }
    ScoreCurrentClassic& back() { return *panels_.cardBack; }
    static std::string Cell(const ScoreClassicColumn& column, int player) {
        return column.txtScores[static_cast<std::size_t>(player)]->text();
    }
    // An exact match with pure green, the colour that marks strokes on a hole still in play.
    static bool Green(const ScoreClassicColumn& column, int player) {
        return column.txtScores[static_cast<std::size_t>(player)]->color() ==
               engine::Color(0.0f, 1.0f, 0.0f);
    }
    int ShownColumns(const ScoreCurrentClassic& card) const {
        int shown = 0;
        for (const auto& column : card.columns) {
            shown += column->gameObject().activeSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(ScoreCardTest, AShortPageStartsFurtherRightAndIsCentred) {
    Course(1, {{4, 1}, {4, 2}, {3, 3}, {5, 4}, {4, 5}});
    ScoreCurrentClassic& card = front();
    card.Initialize();
    const float sep = card.holeSeparation;
    // Five of nine columns leave four slots free, so the first hole moves right by 4 separations.
    // The container then moves back by half of that, 2 separations, which puts the middle of the
    // short row where the middle of a full row is. The labels take the slot left of the first hole
    // and the total the slot right of the last.
    const float x0 = card.hole1posX + 4.0f * sep;
    EXPECT_EQ(ShownColumns(card), 5);
    EXPECT_FLOAT_EQ(card.columns[0]->gameObject().transform().localPosition().x, x0);
    EXPECT_FLOAT_EQ(card.columns[4]->gameObject().transform().localPosition().x, x0 + 4.0f * sep);
    EXPECT_FLOAT_EQ(card.labels->gameObject().transform().localPosition().x, x0 - sep);
    EXPECT_FLOAT_EQ(card.totalColumn->gameObject().transform().localPosition().x, x0 + 5.0f * sep);
    EXPECT_FLOAT_EQ(card.columnsContainer->localPosition().x, -2.0f * sep);
    EXPECT_EQ(card.columns[2]->txtHole->text(), "3");
    EXPECT_EQ(card.columns[2]->txtPar->text(), "3");
    EXPECT_EQ(card.columns[3]->txtHandicap->text(), "4");
    EXPECT_EQ(card.totalColumn->txtPar->text(), "20");
    EXPECT_EQ(card.totalColumn->txtHandicap->text(), "") << "the total's head stays empty";
}

TEST_F(ScoreCardTest, ANineHoleGameHasNoSecondPageAndAFullFirstOne) {
    Course(1, std::vector<displaystest::Hole>(9, {4, 1}));
    front().Initialize();
    back().Initialize();
    EXPECT_EQ(ShownColumns(front()), 9);
    EXPECT_EQ(ShownColumns(back()), 0);
    EXPECT_FLOAT_EQ(front().columnsContainer->localPosition().x, 0.0f);
}

TEST_F(ScoreCardTest, TheSecondPageOfEighteenHolesHoldsTheBackNine) {
    ScoreLogicGC& score = Course(1, std::vector<displaystest::Hole>(18, {4, 1}));
    // Holes are passed by index, so 9 is the hole numbered 10, the first of the back page. A last
    // argument of false leaves the hole in play.
    Play(score, 9, {6});
    Play(score, 10, {3}, false);
    back().Initialize();
    EXPECT_EQ(ShownColumns(back()), 9);
    EXPECT_EQ(back().columns[0]->txtHole->text(), "10");
    // Just the first character is compared, since this test does not set the player's handicap and
    // stars may follow the strokes.
    EXPECT_EQ(Cell(*back().columns[0], 0).substr(0, 1), "6");
    EXPECT_TRUE(back().IsHoleInThisPage(9));
    EXPECT_FALSE(back().IsHoleInThisPage(8));
    EXPECT_FALSE(front().IsHoleInThisPage(9));
}

TEST_F(ScoreCardTest, RowsAndHeightsFollowTheNumberOfPlayers) {
    Course(2, {{4, 1}, {4, 2}});
    front().Initialize();
    const ScoreClassicColumn& column = *front().columns[0];
    EXPECT_TRUE(column.txtScores[1]->gameObject().activeSelf());
    EXPECT_FALSE(column.txtScores[2]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(column.background->fillAmount(), column.startFill + column.rowFill * 2.0f);
    EXPECT_FLOAT_EQ(column.gameObject().transform().localPosition().y,
                    column.startPosY + column.rowSeparation * 2.0f);
    const ScoreNamesGC& names = *front().labels;
    EXPECT_EQ(names.names[0]->text(), turns().GetPlayerNickByTurn(0));
    EXPECT_FALSE(names.names[2]->gameObject().activeSelf());
}

// Two players on two holes, the first with a stroke on each hole: hole 1 closed, hole 2 in play
// (the first player holed out, the second not), or both closed when `finished`.
struct CellCase {
    ScoringMode variant;
    std::vector<int> hole1;  // gross of both players on hole 1
    bool finished;           // every player has completed hole 2
    // One text per player, in turn order, for hole 1, hole 2 and the total column.
    std::vector<std::string> closedCells, playCells, totals;
    bool playGreen;
};

class ScoreCardCellTest : public ScoreCardTest, public testing::WithParamInterface<CellCase> {};

TEST_P(ScoreCardCellTest, CellsAndTotalsOfEachVariant) {
    const CellCase c = GetParam();
    // Handicap 2 over holes of handicap 1, 2 and 3 gives the first player one stroke on the first
    // two, hence the single star in those cells.
    player().Handicap = 2.0f;
    ScoreLogicGC& score = Course(2, {{4, 1}, {3, 2}, {5, 3}}, c.variant, 1);
    Play(score, 0, c.hole1);
    Play(score, 1, {3, c.finished ? 4 : 2}, false);
    // The first player has holed out in both situations; it is the second player's holesDone that
    // decides whether hole 2 counts as closed.
    score.GetPlayerScore(0)->holesDone = 2;
    if (c.finished) {
        score.GetPlayerScore(1)->holesDone = 2;
    }
    front().Initialize();
    const ScoreClassicColumn& closed = *front().columns[0];
    const ScoreClassicColumn& play = *front().columns[1];
    const ScoreClassicColumn& later = *front().columns[2];
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(Cell(closed, p), c.closedCells[static_cast<std::size_t>(p)]) << p;
        EXPECT_EQ(Cell(play, p), c.playCells[static_cast<std::size_t>(p)]) << p;
        EXPECT_EQ(Cell(*front().totalColumn, p), c.totals[static_cast<std::size_t>(p)]) << p;
        EXPECT_EQ(Cell(later, p), "") << "a hole not reached is empty";
        EXPECT_FALSE(Green(closed, p));
        EXPECT_EQ(Green(play, p), c.playGreen);
    }
}

// Hole 2 has par 3. Medal totals take in the hole in play: 5 + 3 less 2 strokes is 6, against 4 +
// 2 = 6. Match and stableford totals wait until the hole is closed, so they stay at 0 and 2. Once
// closed, stableford gives a net 2 three points and a 4 one point, for totals of 2 + 3 = 5 and 2 +
// 1 = 3.
INSTANTIATE_TEST_SUITE_P(
    Variants, ScoreCardCellTest,
    testing::Values(
        // Hole 1 halved (nets 0 and 0): both show 0 with their stars.
        CellCase{ScoringMode::Match, {5, 4}, false, {"0*", "0"}, {"3*", "2"}, {"0", "0"}, true},
        // Hole 1 won by the first player; hole 2 closed, won by the first as well.
        CellCase{ScoringMode::Match, {4, 5}, true, {"1*", "0"}, {"1*", "0"}, {"2", "0"}, false},
        CellCase{ScoringMode::Medal, {5, 4}, false, {"5*", "4"}, {"3*", "2"}, {"6", "6"}, true},
        CellCase{ScoringMode::Medal, {5, 4}, true, {"5*", "4"}, {"3*", "4"}, {"6", "8"}, false},
        // Stableford: strokes in green while the hole is in play, then the points in white.
        CellCase{
            ScoringMode::Stableford, {5, 4}, false, {"2*", "2"}, {"3*", "2"}, {"2", "2"}, true},
        CellCase{
            ScoringMode::Stableford, {5, 4}, true, {"2*", "2"}, {"3*", "1"}, {"5", "3"}, false}));

TEST_F(ScoreCardTest, TotalsBeforeTheFirstStroke) {
    player().Handicap = 0.0f;
    for (ScoringMode variant : {ScoringMode::Match, ScoringMode::Medal, ScoringMode::Stableford}) {
        Course(2, {{4, 1}, {4, 2}}, variant, 1);
        front().Initialize();
        // With no strokes played, medal has no total to show, while the other two start from a
        // real score of 0.
        const std::string expected = variant == ScoringMode::Medal ? "" : "0";
        EXPECT_EQ(Cell(*front().totalColumn, 0), expected) << engine::EnumName(variant);
        EXPECT_EQ(Cell(*front().columns[0], 0), "0") << "the hole in play shows its strokes";
    }
}

TEST_F(ScoreCardTest, UpdatePanelRewritesTheHoleInPlayAndTheTotals) {
    player().Handicap = 0.0f;
    ScoreLogicGC& score = Course(1, {{4, 1}, {4, 2}});
    front().Initialize();
    // Played after Initialize(), so the new texts can come from UpdatePanel() alone.
    Play(score, 0, {2}, false);
    front().UpdatePanel();
    EXPECT_EQ(Cell(*front().columns[0], 0), "2");
    EXPECT_TRUE(Green(*front().columns[0], 0));
    EXPECT_EQ(Cell(*front().totalColumn, 0), "2");
}

TEST_F(ScoreCardTest, ColumnTexts) {
    Course(1, {{4, 1}});
    ScoreClassicColumn& column = *front().columns[0];
    // The column is driven directly, without Initialize(). Strokes received become stars after the
    // gross: 5 with 2 gives 5**.
    column.SetValues(0, 5, 2, false);
    EXPECT_EQ(Cell(column, 0), "5**");
    column.SetValues(0, 5, -1, false);
    EXPECT_EQ(Cell(column, 0), "5") << "strokes given back show no star here";
    column.SetHoleHandicap(0);
    EXPECT_EQ(column.txtHandicap->text(), "");
    column.SetHoleHandicap(7);
    EXPECT_EQ(column.txtHandicap->text(), "7");
    column.SetAsTotal(0, 0, 0, false);
    EXPECT_EQ(Cell(column, 0), "");
    // A total is shown net, 12 - 3 = 9, and a total without strokes as an empty cell.
    column.SetAsTotal(0, 12, 3, false);
    EXPECT_EQ(Cell(column, 0), "9");
    column.ClearValues(0);
    EXPECT_EQ(Cell(column, 0), "");
    column.SetValues(7, 1, 0, true);  // a row the column does not have: nothing happens
    EXPECT_EQ(ScoreClassicColumn::FormatNetScore(2), "+2");
    EXPECT_EQ(ScoreClassicColumn::FormatNetScore(0), "E");
    EXPECT_EQ(ScoreClassicColumn::FormatNetScore(-1), "-1");
}

}  // namespace
