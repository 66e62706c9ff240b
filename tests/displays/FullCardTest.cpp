/*
 * Checks the full score card of a course game: its hole rows, totals, title, page buttons and thru
 * text, and the text version printed from it. A test builds a round with Course, enters strokes
 * with Play and calls Show, then reads the labels as plain strings. When strokes are added after
 * that, Show is called again before the next reading. Rows count from 0 within the page on view,
 * while the texts in them are real hole numbers, so row 0 can read 1 or 10.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "displays/ScoreCardText.h"
#include "displays/ScoreFullGC.h"
#include "engine/core/SceneObject.h"
#include "round/TurnManager.h"
#include "tests/displays/CourseCard.h"

namespace {

using namespace Tarsel;
using displaystest::CourseCardTest;

class FullCardTest : public CourseCardTest {
protected:
    ScoreFullGC& card() { return *panels_.fullCard; }
    static std::string At(const std::vector<engine::Ref<engine::RichText>>& texts, int i) {
        return texts[static_cast<std::size_t>(i)]->text();
    }
    // The real hole numbers (1-based) of the game's holes, par 3 each.
    void RealHoles(ScoreLogicGC& score, const std::vector<int>& holeNums) {
        // Only the hole numbers change here; par and index stay as Course set them. The list must
        // not be longer than holesInfo, because the index is not checked. The score logic is given
        // the holes after the loop, once the new numbers are in place.
        for (std::size_t i = 0; i < holeNums.size(); ++i) {
            game_->holesInfo[i].holeNum = holeNums[i];
        }
        score.SetCourseInfo(game_->holesInfo);
    }
};

TEST_F(FullCardTest, ASpecialHoleSetShowsEveryRealHoleOfThePageGreyingTheOnesNotPlayed) {
    player().Handicap = 0.0f;
    ScoreLogicGC& score = Course(1, {{3, 4}, {3, 8}, {3, 12}}, ScoringMode::Medal, 0,
                                 GameMode::Competition, HoleSet::Par3);
    // Game holes 0, 1 and 2 become real holes 3, 7 and 12. On the front page rows 2 and 6 are
    // therefore in play and the other seven are grey. Hole 12 belongs to the back page, so the par
    // total is 3 + 3 = 6.
    RealHoles(score, {3, 7, 12});
    Play(score, 0, {3});
    Play(score, 1, {0}, false);
    card().Show(0);
    EXPECT_TRUE(card().gameObject().activeSelf());
    EXPECT_EQ(card().currentPage, 0);
    EXPECT_EQ(At(card().txtHole, 0), "<color=grey><s>1</s></color>");
    EXPECT_EQ(At(card().txtPar, 0), "<color=grey>-</color>");
    EXPECT_EQ(At(card().txtHandicap, 1), "<color=grey>-</color>");
    EXPECT_EQ(At(card().txtHole, 2), "3");
    EXPECT_EQ(At(card().txtPar, 2), "3");
    EXPECT_EQ(At(card().txtHandicap, 6), "8");
    EXPECT_EQ(At(card().txtGross, 0), "");
    EXPECT_EQ(At(card().txtGross, 2), "3");
    EXPECT_EQ(At(card().txtNet, 2), "3");
    EXPECT_EQ(At(card().txtStableford, 2), "2");
    EXPECT_EQ(At(card().txtGross, 6), "") << "the hole in play has no score yet";
    EXPECT_EQ(card().txtTotalPar->text(), "6") << "the two par 3s of the front page";
    EXPECT_EQ(card().txtTitle->text(), " Front 9");
    EXPECT_TRUE(card().btnBack->gameObject().activeSelf());
    EXPECT_FALSE(card().btnFront->gameObject().activeSelf());
    EXPECT_EQ(card().txtThru->text(), "E");
    EXPECT_TRUE(card().arrows[0]->activeSelf());
    EXPECT_FALSE(card().arrows[1]->activeSelf());
}

TEST_F(FullCardTest, ANineHoleBackGameShowsOnePageWithoutButtons) {
    ScoreLogicGC& score = Course(1, std::vector<displaystest::Hole>(9, {4, 1}), ScoringMode::Medal,
                                 0, GameMode::Competition, HoleSet::Back);
    RealHoles(score, {10, 11, 12, 13, 14, 15, 16, 17, 18});
    card().Show(0);
    // Page -1 marks a game that fits on one page. Both buttons stay hidden, and SwitchPage must
    // leave the value alone instead of flipping it to a front or back page that does not exist.
    EXPECT_EQ(card().currentPage, -1);
    EXPECT_EQ(At(card().txtHole, 0), "10");
    EXPECT_EQ(At(card().txtHole, 8), "18");
    EXPECT_FALSE(card().btnFront->gameObject().activeSelf());
    EXPECT_FALSE(card().btnBack->gameObject().activeSelf());
    card().SwitchPage();
    EXPECT_EQ(card().currentPage, -1) << "a single page does not switch";
}

TEST_F(FullCardTest, TotalsAndThruWaitForStrokesAndACompletedHole) {
    player().Handicap = 9.0f;
    ScoreLogicGC& score = Course(1, {{4, 1}, {4, 2}, {3, 3}});
    card().Show(0);
    EXPECT_EQ(card().txtTotalPar->text(), "11");
    // The indices 1, 2 and 3 all lie within a handicap of 9, so each hole gets one stroke and the
    // total is 3.
    EXPECT_EQ(card().txtTotalStroke->text(), "3");
    EXPECT_EQ(At(card().txtStroke, 0), "*");
    for (auto* total : {card().txtTotalGross.get(), card().txtTotalNet.get(),
                        card().txtTotalStableford.get(), card().txtThru.get()}) {
        EXPECT_EQ(total->text(), "");
    }
    // Strokes on the first hole, not holed: the gross total is still empty (the hole is not on
    // the card yet) and the thru never reads a score.
    Play(score, 0, {2}, false);
    card().Show(0);
    EXPECT_EQ(card().txtThru->text(), "");
    Play(score, 0, {4});
    card().Show(0);
    EXPECT_EQ(card().txtTotalGross->text(), "4");
    EXPECT_EQ(card().txtTotalNet->text(), "3");
    // Four strokes less the one received make a net 3 on a par 4, hence one under.
    EXPECT_EQ(card().txtThru->text(), "-1");
}

TEST_F(FullCardTest, EighteenHolesSwitchBetweenTheNines) {
    ScoreLogicGC& score = Course(1, std::vector<displaystest::Hole>(18, {4, 1}));
    // Index 10 is the eleventh hole. The stroke there puts play on the second nine, so Show opens
    // page 1 instead of page 0.
    Play(score, 10, {5}, false);
    card().Show(0);
    EXPECT_EQ(card().currentPage, 1);
    EXPECT_EQ(card().txtTitle->text(), " Back 9");
    EXPECT_EQ(At(card().txtHole, 0), "10");
    card().SwitchPage();
    EXPECT_EQ(card().currentPage, 0);
    EXPECT_EQ(At(card().txtHole, 0), "1");
}

TEST_F(FullCardTest, ACardOpenedInTheRoundClosesWhenThePlayerLooksAway) {
    Course(1, {{4, 1}});
    card().Show(0);
    Step();
    EXPECT_FALSE(card().gameObject().activeSelf());
    EXPECT_FALSE(card().arrows[0]->activeSelf());
    // The flag is set before Show and the same Step follows, so it alone accounts for the card
    // staying open this time.
    card().isFinal = true;
    card().Show(0);
    Step();
    EXPECT_TRUE(card().gameObject().activeSelf()) << "the end-of-game card stays open";
}

// The printed card reads the card's own cells: each row against the score records.
TEST_F(FullCardTest, TheTextCardShowsTheRecordsOfEveryPlayer) {
    player().Handicap = 0.0f;
    ScoreLogicGC& score = Course(2, {{4, 5}, {4, 9}, {3, 1}}, ScoringMode::Medal, 1);
    Play(score, 0, {5, 4});
    Play(score, 1, {4, 3});
    Play(score, 2, {2, 0}, false);
    const std::string text = ScoreCardText::Write(card());
    EXPECT_FALSE(card().gameObject().activeSelf()) << "printing leaves the card as it was";
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Each player takes nine lines, so two players give 18. The assertion ends the test on a short
    // text before lines up to index 17 are read.
    ASSERT_EQ(lines.size(), 18u) << text;
    EXPECT_EQ(lines[0], "Player 1: " + turns().GetPlayerNickByTurn(0));
    EXPECT_EQ(lines[1], "  Hole          1    2    3  Total");
    EXPECT_EQ(lines[2], "  Par           4    4    3     11");
    EXPECT_EQ(lines[3], "  Index         5    9    1");
    for (int p = 0; p < 2; ++p) {
        const std::size_t first = static_cast<std::size_t>(p) * 9;
        std::ostringstream gross;
        gross << "  Gross     ";
        int sum = 0;
        for (int h = 0; h < 2; ++h) {
            gross << "    " << score.GetHoleGross(h, p);
            sum += score.GetHoleGross(h, p);
        }
        // The unfinished third hole leaves its five columns blank. With the total's seven columns
        // that makes eleven spaces and one digit, which lines up only while the sum is below 10;
        // here the sums are 9 and 7.
        gross << "           " << sum;
        EXPECT_EQ(lines[first + 5], gross.str()) << text;
    }
    // Two finished holes have a par of 8: 5 + 4 = 9 gives +1 and 4 + 3 = 7 gives -1. The 2 strokes
    // on the open third hole do not count.
    EXPECT_EQ(lines[8], "  Thru      +1");
    EXPECT_EQ(lines[17], "  Thru      -1");
}

}  // namespace
