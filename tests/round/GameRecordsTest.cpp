/*
 * Pins the plain records of a round and how they survive being written to JSON and read back,
 * along with the tables that name game modes and scenes. Most tests need no world: they fill a
 * record, call it directly or pass it through the JSON functions, and compare. Reading reports
 * success as std::nullopt, so an error is any other value. The hole tests depend on two
 * numberings, one-based in the stored hole records and zero-based in the lookup methods.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/Json.h"
#include "engine/net/Record.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ShotInfo.h"
#include "round/TurnData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// The handicap is set to the hole number, so holes made here differ from one another in more than
// their name.
HolesInfo Hole(int holeNum, int par = 4) {
    HolesInfo hole;
    hole.name = "Hole " + std::to_string(holeNum);
    hole.holeNum = holeNum;
    hole.par = par;
    hole.handicap = holeNum;
    return hole;
}

TEST(GameInfoTest, DefaultRecordIsAOnePlayerCoursePractice) {
    // These defaults matter beyond a new record: a JSON text that leaves a member out reads back
    // with them.
    const GameInfo info;
    EXPECT_EQ(info.scoreType, ScoreType::Classic);
    EXPECT_EQ(info.gameMode, GameMode::Practice);
    EXPECT_EQ(info.numPlayers, 1);
    EXPECT_EQ(info.numBots, 0);
    EXPECT_EQ(info.tournamentId, 0);
    EXPECT_EQ(info.handicap, 10000);
    EXPECT_EQ(info.segments, 1);
    EXPECT_EQ(info.scoringVariant, static_cast<int>(ScoringMode::Medal));
    EXPECT_EQ(info.initialTarget, -1);
    EXPECT_EQ(info.firstTurn, -1);
    // One flag for each of the four seats; the size is part of the format, as the failing read
    // further down shows.
    EXPECT_EQ(info.kickedPlayers.size(), 4u);
    for (bool kicked : info.kickedPlayers) {
        EXPECT_FALSE(kicked);
    }
    EXPECT_TRUE(info.replayable);
    EXPECT_TRUE(info.waitForAll);
    EXPECT_TRUE(info.clubSet.empty());
    EXPECT_FALSE(info.charged);
}

TEST(GameInfoTest, SpecialHoleSetsAreAllButAllBackAndFront) {
    // Only the three ordinary sets are not special. Even None counts as special, so a caller
    // cannot take "special" to mean that a set was chosen.
    const std::vector<std::pair<HoleSet, bool>> cases{
        {HoleSet::All, false},  {HoleSet::Back, false}, {HoleSet::Front, false},
        {HoleSet::Even, true},  {HoleSet::Odd, true},   {HoleSet::Par3, true},
        {HoleSet::Par4, true},  {HoleSet::Par5, true},  {HoleSet::Special3, true},
        {HoleSet::Other, true}, {HoleSet::None, true},
    };
    for (const auto& [set, special] : cases) {
        GameInfo info;
        info.holeSet = set;
        EXPECT_EQ(info.IsSpecialHoleSet(), special) << engine::EnumName(set);
    }
}

TEST(GameInfoTest, HoleNumbersAndIndexesFollowTheOrderOfPlay) {
    GameInfo info;
    // The records hold one-based numbers while both methods speak zero-based ones: 9 finds the
    // record with holeNum 10 at index 1, and index 1 gives 9 back. The index is the place in the
    // order of play, so a round of hole 10 alone has it at index 0.
    info.holesInfo = {Hole(1), Hole(10), Hole(11)};
    EXPECT_EQ(info.GetIndexFromHoleNum(9), 1);
    EXPECT_EQ(info.GetIndexFromHoleNum(0), 0);
    EXPECT_EQ(info.GetIndexFromHoleNum(4), -1) << "a hole the round does not play";
    EXPECT_EQ(info.GetHoleNumFromIndex(1), 9);

    GameInfo back;
    back.holesInfo = {Hole(10)};
    EXPECT_EQ(back.GetHoleNumFromIndex(0), 9);
}

TEST(GameInfoTest, HoleIndexesPastTheRecordsAreRefused) {
    GameInfo info;
    info.holesInfo = {Hole(1), Hole(2)};
    // One past the end, a negative index and a record without holes all answer -1 instead of
    // reading outside the list.
    EXPECT_EQ(info.GetHoleNumFromIndex(2), -1);
    EXPECT_EQ(info.GetHoleNumFromIndex(-1), -1);
    EXPECT_EQ(GameInfo{}.GetHoleNumFromIndex(0), -1);
}

TEST(GameInfoTest, JsonRoundTripKeepsEveryField) {
    // Members whose defaults are pinned above get other values here, such as handicap 36 against
    // 10000 and replayable false against true, so a member lost on the way would come back visibly
    // wrong.
    GameInfo info;
    info.courseId = "dubai";
    info.scene = "DubaiClassic";
    info.gameMode = GameMode::Tournament;
    info.waitForAll = false;
    info.tournamentId = 12;
    info.handicapTournamentId = 13;
    info.tournamentName = "Spring Cup";
    info.scoreType = ScoreType::Points;
    info.golfCourseType = GolfCourseType::Ulvar;
    info.tournamentFee = 30;
    info.charged = true;
    info.goPlay = true;
    info.clubTypes = {ClubType::Wood, ClubType::Putt};
    info.maxShots = 5;
    info.numHoles = 3;
    info.holeSet = HoleSet::Par3;
    info.valuable = true;
    info.scratch = true;
    info.handicap = 36;
    info.segments = 2;
    info.scoringVariant = 2;
    info.distance = 3.5f;
    info.numPlayers = 3;
    info.numBots = 2;
    info.initialTarget = 1;
    info.firstTurn = 2;
    info.kickedPlayers = {false, true, false, true};
    info.spectatorMode = true;
    info.windDirection = 90.0f;
    info.windSpeed = 4.25f;
    info.playingTime = 321;
    info.clubSet = "Veltro";
    info.replayable = false;
    info.holesInfo = {Hole(16, 3), Hole(17, 5), Hole(18, 4)};

    const engine::Json json = engine::ToJson(info);
    ASSERT_TRUE(json.contains("kickedPlayers"));
    EXPECT_EQ(json["kickedPlayers"].size(), 4u);
    EXPECT_EQ(json["scoreType"], 1) << "enumerations are written as their values";

    GameInfo read;
    // Read into a fresh record, then written again: comparing the two JSON values covers the
    // members that are not checked one by one below.
    ASSERT_EQ(engine::FromJson(json, read), std::nullopt);
    EXPECT_EQ(engine::ToJson(read), json);
    // The holes are a list of records inside the record, so their number, order and contents are
    // checked directly.
    ASSERT_EQ(read.holesInfo.size(), 3u);
    EXPECT_EQ(read.holesInfo[1].holeNum, 17);
    EXPECT_EQ(read.holesInfo[2].par, 4);
    EXPECT_EQ(read.kickedPlayers, info.kickedPlayers);
}

TEST(GameInfoTest, MissingMembersKeepTheDefaultsAndWrongOnesFailTheRead) {
    GameInfo read;
    // The member the record does not know is ignored, and the ones left out keep their defaults.
    ASSERT_EQ(engine::FromJsonText(R"({"scoreType":2,"maxShots":4,"unknown":1})", read),
              std::nullopt);
    EXPECT_EQ(read.scoreType, ScoreType::Distance);
    EXPECT_EQ(read.maxShots, 4);
    EXPECT_EQ(read.handicap, 10000);
    EXPECT_EQ(read.firstTurn, -1);

    GameInfo untouched;
    EXPECT_NE(engine::FromJsonText(R"({"kickedPlayers":[true,false,true,false,true]})", untouched),
              std::nullopt)
        << "the removed-players array holds exactly four seats";
    // A number that belongs to no enumeration value fails the read instead of being stored as it
    // is.
    EXPECT_NE(engine::FromJsonText(R"({"scoreType":42})", untouched), std::nullopt);
    // The first failing text had true for seat 0, so false here shows that the refused array did
    // not reach the record.
    EXPECT_EQ(untouched.kickedPlayers[0], false);
}

// The world fixture supplies the captured log, in which the warning is looked for.
class GameInfoCountsTest : public testing_support::WorldTest {};

TEST_F(GameInfoCountsTest, PlayerCountsFromOutsideAreBroughtIntoTheSeats) {
    struct Case {
        int players, bots, wantPlayers, wantBots;
        bool warned;
    };
    // Players are held to 1 to 4, then opponents to 0 up to one less than the players, so one seat
    // stays for a person. 9 players become 4; 4 opponents among 4 players become 3; 0 players with
    // -2 opponents become 1 and 0. Valid counts pass without a warning.
    for (const Case& c : {Case{2, 1, 2, 1, false}, Case{9, 0, 4, 0, true}, Case{4, 4, 4, 3, true},
                          Case{0, -2, 1, 0, true}}) {
        // Emptied for each case, or the warning of an earlier one would count for a later one.
        log().Clear();
        GameInfo info;
        info.numPlayers = c.players;
        info.numBots = c.bots;
        info.ClampPlayerCounts();
        EXPECT_EQ(info.numPlayers, c.wantPlayers) << c.players << "/" << c.bots;
        EXPECT_EQ(info.numBots, c.wantBots) << c.players << "/" << c.bots;
        EXPECT_EQ(log().Contains("out of range"), c.warned) << c.players << "/" << c.bots;
    }
}

TEST(TurnDataTest, NewRecordAndItsJson) {
    TurnData data;
    // The nickname list has a fixed 8 places from the start, while the turn order is empty until
    // it is filled.
    EXPECT_EQ(data.playerNicks.size(), 8u);
    EXPECT_TRUE(data.turnOrder.empty());
    EXPECT_FALSE(data.isLoadedData);

    data.nCurrentPlayer = 2;
    data.nLocalPlayer = 1;
    // The order is deliberately not ascending, so a read that sorted or rebuilt it would be
    // noticed.
    data.turnOrder = {2, 0, 1};
    data.played = {true, false, true};
    data.playerNicks[1] = "Ana";
    data.firstTurn = true;
    TurnData read;
    ASSERT_EQ(engine::FromJsonText(engine::ToJsonText(data), read), std::nullopt);
    EXPECT_EQ(read.turnOrder, data.turnOrder);
    EXPECT_EQ(read.played, data.played);
    EXPECT_EQ(read.playerNicks[1], "Ana");
    EXPECT_EQ(read.nCurrentPlayer, 2);
}

TEST(ShotInfoTest, NewShotHasNothingAndPrizesKeepTheirOrder) {
    ShotInfo shot;
    // Two new shots compare equal, which the round trip below relies on when it compares whole
    // records.
    EXPECT_EQ(shot, ShotInfo{});
    EXPECT_TRUE(shot.prizes.empty());
    EXPECT_TRUE(shot.term.empty());

    shot.points = 12;
    // Two different prizes, so a swapped order would make the records unequal.
    shot.prizes = {PrizeInfo(PrizeType::Attempt1, 5), PrizeInfo(PrizeType::Achievement, 20)};
    ShotInfo read;
    ASSERT_EQ(engine::FromJsonText(engine::ToJsonText(shot), read), std::nullopt);
    EXPECT_EQ(read, shot);
}

TEST(ScoreTypeTest, IdsPutTheTargetChallengeFirst) {
    // These ids are not the enumeration values: Points is written to JSON as 1 but has id 0 here,
    // while Distance is 2 in both. Types without an id of their own share 5 with Learning, so an
    // id cannot be turned back into a type.
    const std::vector<std::pair<ScoreType, int>> ids{
        {ScoreType::Points, 0},       {ScoreType::Classic, 1},  {ScoreType::Distance, 2},
        {ScoreType::PuttingGreen, 3}, {ScoreType::Minigolf, 4}, {ScoreType::Learning, 5},
        {ScoreType::Match, 5},        {ScoreType::Medal, 5},    {ScoreType::None, 5},
    };
    for (const auto& [type, id] : ids) {
        EXPECT_EQ(GolfManager::GetScoreTypeId(type), id) << engine::EnumName(type);
    }
}

TEST(ScoreTypeTest, TextsOfTheSixModesAndNoneForTheCodes) {
    EXPECT_EQ(GolfManager::GetScoreTypeText(ScoreType::Classic), "Golf Course");
    EXPECT_EQ(GolfManager::GetScoreTypeText(ScoreType::Points), "ZELK");
    EXPECT_EQ(GolfManager::GetScoreTypeText(ScoreType::Learning), "Learning");
    // A type without a text gives an empty string rather than its member name.
    EXPECT_EQ(GolfManager::GetScoreTypeText(ScoreType::Match), "");
    EXPECT_EQ(GolfManager::GetScoreTypeText(ScoreType::None), "");
}

TEST(GolfSceneTest, MemberNamesAreTheSceneNames) {
    // Names and values convert both ways by the spelling of the member, so renaming one changes
    // the scene name it stands for.
    EXPECT_EQ(engine::EnumName(GolfScene::ForestClassic), "ForestClassic");
    EXPECT_EQ(engine::EnumName(GolfScene::DubaiClassic17), "DubaiClassic17");
    EXPECT_EQ(engine::EnumParse<GolfScene>("ForestZELK"), GolfScene::ForestZELK);
    // Pins the number as well: a member inserted before this one would shift it.
    EXPECT_EQ(static_cast<int>(GolfScene::TropicalZELK), 12);
}

}  // namespace
