/*
 * Checks the panels around the score table: which shot events a display in the score selector
 * receives, when the ranking view changes mode, and how the info strip and the full card write the
 * player's handicap. A display put into the selector by hand has to be there before
 * ScorePanel::Initialize(), which initializes it and settles whether it gets distance events.
 * Decimal texts depend on the current culture, so it is set before the refresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "displays/GameInfoTextFormat.h"
#include "displays/IScoreCurrentTable.h"
#include "displays/PlayerInfo.h"
#include "displays/PlayerInfoPanel.h"
#include "displays/ScoreCurrentRowBase.h"
#include "displays/ScoreCurrentTableBase.h"
#include "displays/ScoreFullGC.h"
#include "displays/ScorePanel.h"
#include "displays/ScoreRanking.h"
#include "engine/core/Culture.h"
#include "engine/core/SceneObject.h"
#include "platform/ObjectSelector.h"
#include "tests/displays/CourseCard.h"

namespace {

using namespace Tarsel;
using displaystest::CourseCardTest;

// A display that notes the shot events it is given, in order.
class SpyTable : public PanelBase, public IScoreCurrentTable {
public:
    void Initialize() override { calls.push_back("Initialize"); }
    void UpdatePanel() override { calls.push_back("UpdatePanel"); }
    void UpdateShotDistanceForCurrentPlayer() override { calls.push_back("ShotDistance"); }
    void UpdatePinDistanceForCurrentPlayer() override { calls.push_back("PinDistance"); }
    void UpdateShots() override { calls.push_back("UpdateShots"); }
    std::vector<std::string> calls;
};

class ScorePanelTest : public CourseCardTest {
protected:
    ObjectSelector& selector() { return *panels_.scorePanel->scoreSelector; }
    ScorePanel& panel() { return *panels_.scorePanel; }
};

TEST_F(ScorePanelTest, ShotEventsReachADistanceDisplayShotBeforePin) {
    Course(1, {{4, 1}});
    // The spy stands in the course-play entry in place of the hole table.
    selector().objects[0] = &Create("SpyEntry");
    // A component that is both a panel and an IScoreCurrentTable gets the distance calls; the next
    // test adds a plain PanelBase as the contrast.
    SpyTable& entry = selector().objects[0]->AddComponent<SpyTable>();
    panel().Initialize();
    panel().SetTheBall();
    panel().OnStopBall();
    panel().UpdatePanel();
    // The whole list is compared, so a repeated or additional call fails as much as a wrong order
    // does.
    EXPECT_EQ(entry.calls, (std::vector<std::string>{"Initialize", "UpdateShots", "ShotDistance",
                                                     "PinDistance", "UpdatePanel"}));
}

TEST_F(ScorePanelTest, ADisplayWithoutDistanceColumnsGetsNoShotEvents) {
    Course(1, {{4, 1}});
    selector().objects[0] = &Create("PlainEntry");
    selector().objects[0]->AddComponent<PanelBase>();
    panel().Initialize();
    EXPECT_EQ(panel().distancePanel, nullptr);
    // distancePanel is null at this point, so both events have to pass without using it; finishing
    // without a crash is the check.
    panel().SetTheBall();
    panel().OnStopBall();
}

TEST_F(ScorePanelTest, TheBaseTableShowsADashForEveryRowsLastDistance) {
    Course(2, {{4, 1}}, ScoringMode::Medal, 1);
    engine::SceneObject& object = Create("BaseTable");
    auto& table = object.AddComponent<ScoreCurrentTableBase>();
    // Three rows for two players: Initialize() has to hide the spare one while the first two get a
    // dash as their last distance.
    for (int i = 0; i < 3; ++i) {
        auto& row = Create("Row" + std::to_string(i)).AddComponent<ScoreCurrentRowBase>();
        row.txtLastDistance = &Create("Last").AddComponent<engine::RichText>();
        row.txtNick = &Create("Nick").AddComponent<engine::RichText>();
        table.playerRows.emplace_back(&row);
    }
    table.Initialize();
    EXPECT_EQ(table.playerRows[0]->txtLastDistance->text(), "-");
    EXPECT_EQ(table.playerRows[1]->txtLastDistance->text(), "-");
    EXPECT_FALSE(table.playerRows[2]->gameObject().activeSelf());
}

TEST_F(ScorePanelTest, TheRankingViewSwitchesOnlyInTheShotModesOutsidePractice) {
    struct Case {
        ScoreType type;
        GameMode mode;
        bool switches;
    };
    for (const Case& c : {Case{ScoreType::Classic, GameMode::Competition, false},
                          Case{ScoreType::PuttingGreen, GameMode::Competition, false},
                          Case{ScoreType::Minigolf, GameMode::Competition, false},
                          Case{ScoreType::Points, GameMode::Practice, false},
                          Case{ScoreType::Points, GameMode::Competition, true},
                          Case{ScoreType::Distance, GameMode::Individual, true}}) {
        Course(1, {{4, 1}});
        gm().scoreType = c.type;
        gm().gameMode = c.mode;
        // Practice serves as a marker: a switch sets Competition, even in an Individual game, so a
        // mode still at Practice means ShowRanking() left it alone.
        panel().ranking->mode = GameMode::Practice;
        panel().ShowRanking();
        EXPECT_EQ(panel().ranking->mode == GameMode::Competition, c.switches)
            << engine::EnumName(c.type) << " " << engine::EnumName(c.mode);
    }
}

TEST_F(ScorePanelTest, TheInfoStripSplitsADecimalCommaAndHidesTheHoleOnceFinished) {
    ScoreLogicGC& score = Course(1, {{4, 7}, {5, 3}});
    PlayerInfoPanel& strip = *panels_.courseInfo;
    struct Case {
        const char* culture;
        float handicap;
        std::string text;
    };
    // es-ES writes 12.5 with a comma; the strip turns it into a point and opens a smaller size for
    // the digit after it. With a decimal point the text stays whole, and 12.0 has no fraction to
    // split in either culture.
    for (const Case& c : {Case{"es-ES", 12.5f, "12.<size=70%>5"}, Case{"en-US", 12.5f, "12.5"},
                          Case{"es-ES", 12.0f, "12"}, Case{"en-US", 12.0f, "12"}}) {
        engine::Culture::SetCurrent(engine::Culture::FromName(c.culture));
        player().Handicap = c.handicap;
        strip.UpdatePanel();
        EXPECT_EQ(strip.txtHandicap->text(), c.text) << c.culture << " " << c.handicap;
    }
    EXPECT_EQ(strip.txtPlayer->text(), player().Nick);
    EXPECT_EQ(strip.txtHole->text(), "1");
    EXPECT_EQ(strip.txtPar->text(), "4");
    EXPECT_EQ(strip.txtHoleHandicap->text(), "7");
    EXPECT_EQ(strip.txtPinPosition->text(), "1");
    // The strip names the game the way its saved game is described.
    EXPECT_FALSE(strip.txtGameInfo->text().empty());
    EXPECT_EQ(strip.txtGameInfo->text(), GameInfoTextFormat::GetGameInfoText());
    Play(score, 1, {5});
    // Two holes done out of two ends the round for this player, and the strip then has no current
    // hole to describe.
    score.GetPlayerScore(0)->holesDone = 2;
    strip.UpdatePanel();
    EXPECT_FALSE(strip.holeInfo->activeSelf());
}

// The strip's line describes the game in play, by its mode's formatter.
TEST_F(ScorePanelTest, TheInfoStripDescribesTheGameInPlay) {
    // The text's Front 9 comes from HoleSet::Front and not from the count of holes, which is two
    // here.
    Course(2, {{4, 7}, {5, 3}}, ScoringMode::Stableford, 1, GameMode::Individual, HoleSet::Front);
    PlayerInfoPanel& strip = *panels_.courseInfo;
    strip.UpdatePanel();
    EXPECT_EQ(strip.txtGameInfo->text(), "Vs. Club Pro STABLEFORD Front 9");
    EXPECT_EQ(strip.txtGameInfo->text(), GameInfoTextFormat::GetGameInfoText());
}

TEST_F(ScorePanelTest, TheFullCardsLabelShowsTheLocalPlayerWhenItOpens) {
    Course(1, {{4, 1}});
    engine::Culture::SetCurrent(engine::Culture::FromName("es-ES"));
    player().Handicap = 7.5f;
    panels_.fullCard->isFinal = true;
    // Show() has to bring the name and handicap up to date itself, as the test makes no
    // UpdatePanel() call; the comma culture gives the same split text as on the strip.
    panels_.fullCard->Show(0);
    EXPECT_EQ(panels_.playerInfo->txtPlayer->text(), player().Nick);
    EXPECT_EQ(panels_.playerInfo->txtHandicap->text(), "7.<size=70%>5");
}

}  // namespace
