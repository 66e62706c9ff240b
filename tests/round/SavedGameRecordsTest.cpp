/*
 * Writes saved-game records of five modes as JSON, reads them back, and checks that good ones
 * return whole and unfit ones are refused. FillCommon sets the part the modes share and ModeCases
 * adds each mode's own, giving text. Envelope wraps that text together with a mode, and
 * GameSaverGeneric unwraps it and returns a pointer to the base SavedGame. Rewrite turns that
 * pointer back into text through its concrete type, so a round trip is a comparison of two
 * strings. The refusal tests damage a good record in one place, or pass broken text or a wrong
 * mode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Json.h"
#include "engine/net/Record.h"
#include "round/GameSaverDR.h"
#include "round/GameSaverFactory.h"
#include "round/GameSaverGC.h"
#include "round/GameSaverGeneric.h"
#include "round/GameSaverMG.h"
#include "round/GameSaverPG.h"
#include "round/GameSaverZELK.h"
#include "round/SavedGameGeneric.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// The common part as a game of two players (one computer opponent) in mid-round leaves it.
void FillCommon(SavedGame& sg, ScoreType mode, int holes) {
    // Many members get values other than zero or empty, so that one lost in reading changes the
    // rewritten text.
    sg.description = "Golf Course";
    sg.gameInfo.scoreType = mode;
    sg.gameInfo.gameMode = GameMode::Competition;
    sg.gameInfo.numPlayers = 2;
    sg.gameInfo.numBots = 1;
    sg.gameInfo.numHoles = holes;
    sg.gameInfo.valuable = true;
    sg.gameInfo.charged = true;
    // Hole numbers in the list start at 1, while currentHole counts from 0. With no holes, as in
    // Distance and Points, the list stays empty.
    for (int h = 1; h <= holes; ++h) {
        HolesInfo hole;
        hole.holeNum = h;
        hole.par = 4;
        sg.gameInfo.holesInfo.push_back(hole);
    }
    sg.gameInfo.clubTypes = {ClubType::Wood, ClubType::Iron, ClubType::Pitch, ClubType::Putt};
    sg.playerId = 0;
    // The turn members have to agree: seat 1, the opponent, is to play, and seat 0 has already
    // played. The order names each of the two seats once.
    sg.currentTurn = 1;
    sg.playersHcp = {12.5f, 0.0f};
    sg.ball.data.state = BallStateBaseState::Stop;
    sg.ball.data.atGreen = true;
    sg.ball.active = true;
    sg.ball.pos = engine::Vector3(1.5f, 0.02f, 80.25f);
    // A unit rotation: 0.6 squared plus 0.8 squared is 1.
    sg.ball.rot = engine::Quaternion(0.0f, 0.6f, 0.0f, 0.8f);
    // Index 1 is the opponent's seat. The list needs no resizing, because a default record already
    // holds four dummy balls.
    sg.dummyBalls[1].pos = engine::Vector3(-3.0f, 0.0f, 60.0f);
    sg.dummyBalls[1].dummyActive = true;
    // Type and level have to name a real club, or the whole record is refused on reading.
    sg.club = Item("ClassicIron", "Iron7", "Quorvel", "");
    sg.clubSelected = true;
    sg.ballDistance = 0.22f;
    sg.playerPos = engine::Vector3(1.0f, 0.0f, 79.5f);
    sg.serveZonePos = engine::Vector3(0.0f, 0.0f, 2.0f);
    sg.serveMode = ServeMode::DropTheBall;
    sg.serveVisible = true;
    sg.turnData.nCurrentPlayer = 1;
    sg.turnData.turnOrder = {0, 1};
    sg.turnData.played = {true, false};
    // One entry, to match the single computer opponent in numBots.
    sg.bots.push_back({engine::Vector3(4.0f, 0.0f, 58.0f), engine::Quaternion::identity()});
}

// Serves any score record with these members. Reset comes first because it sizes the stroke list;
// `holes` must be at least 1, or there is no entry 0 to write.
template <class Record>
void FillStrokes(Record& score, int holes, int strokesOnFirst) {
    score.Reset(holes);
    score.strokesPerHole[0] = strokesOnFirst;
    score.holesDone = 1;
}

// The writer returns text, not a record, because each mode has its own record type. A call builds
// the record anew, so tests can't disturb each other.
struct ModeCase {
    ScoreType mode;
    std::function<std::string()> write;
};

// Classic has to stay first: the test of unfit records takes entry 0 as its good record and wraps
// it as Classic.
std::vector<ModeCase> ModeCases() {
    return {
        {ScoreType::Classic,
         [] {
             SavedGameGC sg;
             FillCommon(sg, ScoreType::Classic, 5);
             // The last of five holes, counted from zero; 5 is therefore the first value past the
             // round.
             sg.currentHole = 4;
             FillStrokes(sg.score, 5, 5);
             sg.score.advantagePerHole = {1, 0, 1, 0, 1};
             FillStrokes(sg.scoreBot, 5, 4);
             return engine::ToJsonText(sg);
         }},
        {ScoreType::PuttingGreen,
         [] {
             SavedGamePG sg;
             FillCommon(sg, ScoreType::PuttingGreen, 3);
             sg.origin = engine::Vector2(4711.5f, 12.25f);
             // One position for each of the three holes.
             sg.holesPos = {{3, 7}, {12, 20}, {25, 4}};
             sg.orography = 2;
             sg.greenSpeed = 9;
             sg.currentHole = 1;
             FillStrokes(sg.score, 3, 2);
             FillStrokes(sg.scoreBot, 3, 3);
             return engine::ToJsonText(sg);
         }},
        {ScoreType::Minigolf,
         [] {
             SavedGameMG sg;
             FillCommon(sg, ScoreType::Minigolf, 3);
             sg.currentHole = 2;
             FillStrokes(sg.score, 3, 1);
             return engine::ToJsonText(sg);
         }},
        {ScoreType::Distance,
         [] {
             SavedGameDR sg;
             // This mode has no holes, so its progress is a count of shots and there is no current
             // hole to set.
             FillCommon(sg, ScoreType::Distance, 0);
             sg.score.shotNum = 2;
             sg.score.bestShot.distance = 212.5f;
             sg.scoreBot.shotNum = 1;
             return engine::ToJsonText(sg);
         }},
        {ScoreType::Points,
         [] {
             SavedGameZELK sg;
             FillCommon(sg, ScoreType::Points, 0);
             sg.currentEvent = 2;
             sg.puttingFromPitch = true;
             sg.score.shotNum = 1;
             sg.score.bestShots[1].points = 40;
             sg.score.attemptNum = 3;
             return engine::ToJsonText(sg);
         }},
    };
}

// The mode and the record are not compared here, which lets a test build an envelope whose mode
// contradicts its content.
std::string Envelope(ScoreType mode, const std::string& record) {
    SavedGameGeneric envelope;
    envelope.scoreType = mode;
    envelope.savedGame = record;
    return engine::ToJsonText(envelope);
}

// Writes the record back as its mode's record type.
std::string Rewrite(ScoreType mode, const SavedGame& sg) {
    // The casts are to references, so a record of the wrong type throws and fails the test instead
    // of being written in part.
    switch (mode) {
        case ScoreType::Classic:
            return engine::ToJsonText(dynamic_cast<const SavedGameGC&>(sg));
        case ScoreType::PuttingGreen:
            return engine::ToJsonText(dynamic_cast<const SavedGamePG&>(sg));
        case ScoreType::Minigolf:
            return engine::ToJsonText(dynamic_cast<const SavedGameMG&>(sg));
        case ScoreType::Distance:
            return engine::ToJsonText(dynamic_cast<const SavedGameDR&>(sg));
        case ScoreType::Points:
            return engine::ToJsonText(dynamic_cast<const SavedGameZELK&>(sg));
        default:
            // Empty text equals no written record, so a mode without a case here would fail the
            // comparison.
            return {};
    }
}

class SavedGameRecordsTest : public testing_support::WorldTest {};

TEST_F(SavedGameRecordsTest, EveryModesRecordReadsBackWholeThroughItsEnvelope) {
    for (const ModeCase& c : ModeCases()) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        const std::string written = c.write();
        std::unique_ptr<SavedGame> read =
            GameSaverGeneric().GetSavedGameFromString(Envelope(c.mode, written));
        ASSERT_NE(read, nullptr);
        // Comparing the texts covers the members that are written, without naming them one by one.
        EXPECT_EQ(Rewrite(c.mode, *read), written);
        EXPECT_EQ(read->gameInfo.scoreType, c.mode);
        // The log is not cleared between modes, so an error from an earlier one would still show
        // here.
        EXPECT_TRUE(log().errors().empty());
    }
}

TEST_F(SavedGameRecordsTest, ParsingRestartsAtTheSavedHoleOrEvent) {
    struct Case {
        ScoreType mode;
        int initialTarget;
    };
    // The expected targets are the saved hole or event of each mode's record: 4, 1, 2 and 2.
    // Distance saves neither and keeps -1.
    for (const Case& c : {Case{ScoreType::Classic, 4}, Case{ScoreType::PuttingGreen, 1},
                          Case{ScoreType::Minigolf, 2}, Case{ScoreType::Points, 2},
                          Case{ScoreType::Distance, -1}}) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        std::string written;
        for (const ModeCase& m : ModeCases()) {
            if (m.mode == c.mode) {
                written = m.write();
            }
        }
        // No case expects -2, so a target that was never assigned could not pass.
        int target = -2;
        // The mode's own saver takes the bare record; the envelope is for the generic one.
        switch (c.mode) {
            case ScoreType::Classic:
                target = GameSaverGC().ParseData(written)->gameInfo.initialTarget;
                break;
            case ScoreType::PuttingGreen:
                target = GameSaverPG().ParseData(written)->gameInfo.initialTarget;
                break;
            case ScoreType::Minigolf:
                target = GameSaverMG().ParseData(written)->gameInfo.initialTarget;
                break;
            case ScoreType::Points:
                target = GameSaverZELK().ParseData(written)->gameInfo.initialTarget;
                break;
            default:
                target = GameSaverDR().ParseData(written)->gameInfo.initialTarget;
                break;
        }
        EXPECT_EQ(target, c.initialTarget);
    }
}

TEST_F(SavedGameRecordsTest, MissingMembersReadAsCompleteDefaultRecords) {
    // A record written before the club house existed: no match, no dummy balls, no bots.
    const std::string text =
        R"({"gameInfo":{"scoreType":0,"numHoles":3,"holesInfo":[{},{},{}]},"currentHole":1})";
    // The three empty hole objects agree with numHoles, so the record is sparse but still fit to
    // load.
    std::unique_ptr<SavedGame> read =
        GameSaverGeneric().GetSavedGameFromString(Envelope(ScoreType::Classic, text));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->IsTournamentMatch());
    // An absent match has to read as an empty object and not as null, so that code can look up
    // members in it.
    EXPECT_TRUE(read->matchInfo.is_object());
    // There is one dummy ball for each possible seat, even though the text names none.
    EXPECT_EQ(read->dummyBalls.size(), 4u);
    EXPECT_TRUE(read->bots.empty());
    EXPECT_EQ(read->room, "");
    EXPECT_FALSE(read->playOffline);
    EXPECT_EQ(dynamic_cast<SavedGameGC&>(*read).currentHole, 1);
}

TEST_F(SavedGameRecordsTest, OnlyTheFiveModesHaveASaver) {
    for (ScoreType mode : {ScoreType::Classic, ScoreType::Points, ScoreType::Distance,
                           ScoreType::PuttingGreen, ScoreType::Minigolf}) {
        EXPECT_NE(GameSaverFactory::CreateGameSaver(mode), nullptr) << engine::EnumName(mode);
    }
    for (ScoreType mode :
         {ScoreType::Learning, ScoreType::Match, ScoreType::Medal, ScoreType::None}) {
        // A mode without a saver gives null, so callers have to check the result before using it.
        EXPECT_EQ(GameSaverFactory::CreateGameSaver(mode), nullptr) << engine::EnumName(mode);
    }
}

// Every fault gives no record and an error line: nothing of it is offered or applied.
TEST_F(SavedGameRecordsTest, AnUnfitRecordIsRefusedWhole) {
    const std::string good = ModeCases()[0].write();
    // Parses the good text again for every edit, so a case carries its own fault and none from the
    // cases before it.
    auto edit = [&](const std::function<void(engine::Json&)>& change) {
        engine::Json json = engine::ParseJson(good).value;
        change(json);
        return Envelope(ScoreType::Classic, engine::DumpJson(json));
    };
    struct Case {
        const char* what;
        std::string text;
        // A fragment to be found in the logged line, so the rest of the message may change freely.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"scoreType\":0,", "parse error"},
        {"an envelope of no mode", Envelope(ScoreType::Learning, good), "No saved games"},
        {"a record that is not JSON", Envelope(ScoreType::Classic, "[1,"), "parse error"},
        {"a record of another mode", Envelope(ScoreType::Minigolf, good), "another mode"},
        {"a ball in no state", edit([](engine::Json& j) { j["ball"]["data"]["state"] = 7; }),
         "state"},
        {"a turn order naming a seat twice", edit([](engine::Json& j) {
             // Seat 1 stands twice and seat 0 is missing, though the length still fits two
             // players.
             j["turnData"]["turnOrder"] = {1, 1};
         }),
         "twice"},
        {"a local turn that is no seat", edit([](engine::Json& j) { j["playerId"] = 3; }),
         "no seat"},
        {"an impossible stroke count",
         edit([](engine::Json& j) { j["score"]["strokesPerHole"][0] = 500; }), "score"},
        {"an opponent's impossible record",
         edit([](engine::Json& j) { j["scoreBot"]["holesDone"] = 40; }), "opponent"},
        {"a hole past the round", edit([](engine::Json& j) { j["currentHole"] = 5; }), "hole 5"},
        {"more players than seats", edit([](engine::Json& j) { j["gameInfo"]["numPlayers"] = 9; }),
         "players"},
        {"a member of the wrong type", edit([](engine::Json& j) { j["currentHole"] = "four"; }),
         "currentHole"},
        {"a serve mode of none", edit([](engine::Json& j) { j["serveMode"] = 12; }), "ServeMode"},
        {"a club in hand of no type", edit([](engine::Json& j) { j["club"]["type"] = "Hammer"; }),
         "no club type"},
        {"a course club of no level", edit([](engine::Json& j) {
             // The type is a known one, which leaves the level as the only fault.
             j["club"] = {{"type", "ClassicIron"}, {"level", "Iron12"}};
         }),
         "no level"},
        {"a club of no set", edit([](engine::Json& j) {
             // Type and level are both good here, so the refusal must come from level2.
             j["club"] = {{"type", "ClassicIron"}, {"level", "Iron7"}, {"level2", "Plastic"}};
         }),
         "no club set"},
        {"a club in hand that is no record", edit([](engine::Json& j) { j["club"] = 7; }), "club"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the count of errors below would include the lines of earlier cases.
        log().Clear();
        EXPECT_EQ(GameSaverGeneric().GetSavedGameFromString(c.text), nullptr);
        // One fault gives exactly one error line. The assertion also stops the test before entry 0
        // of an empty list is read.
        ASSERT_EQ(log().errors().size(), 1u);
        EXPECT_NE(log().errors()[0].find(c.error), std::string::npos) << log().errors()[0];
    }
}

TEST_F(SavedGameRecordsTest, ATargetShotEventOutsideTheGameIsRefused) {
    SavedGameZELK sg;
    FillCommon(sg, ScoreType::Points, 0);
    // The values just outside the range on either side: events run from 0 to 3.
    for (int event : {-1, 4}) {
        sg.currentEvent = event;
        EXPECT_EQ(GameSaverZELK().GetSavedGameFromString(engine::ToJsonText(sg)), nullptr) << event;
    }
    sg.currentEvent = 3;
    // The same record loads once its event is in range, so nothing else in it caused the refusals
    // above.
    EXPECT_NE(GameSaverZELK().GetSavedGameFromString(engine::ToJsonText(sg)), nullptr);
}

}  // namespace
