/*
 * Checks the one-line text that describes a game. Game builds a GameInfo from a mode, a bot count
 * and a tournament id; the tests set further fields where a format reads them and compare the
 * whole string, spaces included. The base format names only the kind of game, and the GC, MG, PG
 * and ZELK formats add their own details.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displays/GameInfoTextFormat.h"
#include "displays/GameInfoTextFormatGC.h"
#include "displays/GameInfoTextFormatMG.h"
#include "displays/GameInfoTextFormatPG.h"
#include "displays/GameInfoTextFormatZELK.h"
#include "round/GameInfo.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::GameInfo;
using Tarsel::GameMode;
using Tarsel::HoleSet;

class GameInfoText : public testing_support::WorldTest {};

GameInfo Game(GameMode mode, int bots = 0, int tournament = 0) {
    GameInfo gi;
    gi.gameMode = mode;
    gi.numBots = bots;
    gi.tournamentId = tournament;
    return gi;
}

// The first match wins: an online game with 2 bots and tournament 5 reads just "Online", and an
// individual one with 1 bot and the same tournament reads "Vs. Club Pro". A competition with
// tournament id 0 matches nothing and gives an empty text.
TEST_F(GameInfoText, TheKindOfGameGoesOnlineBotsTournamentIndividualPractice) {
    const Tarsel::GameInfoTextFormat format;
    const std::vector<std::pair<GameInfo, std::string>> cases = {
        {Game(GameMode::Online, 2, 5), "Online"},
        {Game(GameMode::Individual, 1, 5), "Vs. Club Pro"},
        {Game(GameMode::Competition, 0, 5), "Tournament"},
        {Game(GameMode::Individual), "Individual"},
        {Game(GameMode::Practice), "Practice"},
        {Game(GameMode::Competition), ""},
    };
    for (const auto& [gi, text] : cases) {
        EXPECT_EQ(format.GetGameInfoText(gi), text);
    }
}

TEST_F(GameInfoText, EachModeDescribesItsGame) {
    // With no bots, the valuable flag replaces the word "Individual" in this format.
    GameInfo valuable = Game(GameMode::Individual);
    valuable.valuable = true;
    valuable.holeSet = HoleSet::Front;
    valuable.scoringVariant = 1;
    EXPECT_EQ(Tarsel::GameInfoTextFormatGC().GetGameInfoText(valuable), "Valuable MEDAL Front 9");
    valuable.valuable = false;
    valuable.holeSet = HoleSet::Par3;
    valuable.scoringVariant = 2;
    EXPECT_EQ(Tarsel::GameInfoTextFormatGC().GetGameInfoText(valuable),
              "Non-valuable STABLEFORD Special");

    // Practice leaves out the scoring word.
    GameInfo practice = Game(GameMode::Practice);
    practice.holeSet = HoleSet::All;
    EXPECT_EQ(Tarsel::GameInfoTextFormatGC().GetGameInfoText(practice), "Practice 18 holes");

    GameInfo bots = Game(GameMode::Individual, 1);
    bots.holeSet = HoleSet::Back;
    bots.scoringVariant = 0;
    EXPECT_EQ(Tarsel::GameInfoTextFormatGC().GetGameInfoText(bots), "Vs. Club Pro MATCH Back 9");

    GameInfo minigolf = Game(GameMode::Individual);
    minigolf.numHoles = 9;
    EXPECT_EQ(Tarsel::GameInfoTextFormatMG().GetGameInfoText(minigolf), "Individual MEDAL 9 Holes");
    // Without a scene green the relief is empty.
    EXPECT_EQ(Tarsel::GameInfoTextFormatPG().GetGameInfoText(minigolf),
              "Individual MEDAL 9 Holes ");

    GameInfo targets = Game(GameMode::Individual);
    // Each club type adds one letter, in list order: Wood gives W and Putt gives p.
    targets.clubTypes = {Tarsel::ClubType::Wood, Tarsel::ClubType::Putt};
    targets.maxShots = 3;
    EXPECT_EQ(Tarsel::GameInfoTextFormatZELK().GetGameInfoText(targets),
              "Individual (Wp) 3 Attempts");
}

TEST_F(GameInfoText, WithoutAGameThereIsNoDescription) {
    EXPECT_EQ(Tarsel::GameInfoTextFormat::GetGameInfoText(), "");
}

}  // namespace
