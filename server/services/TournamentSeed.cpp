/*
 * Fills the tournament tables of a new database: the tournaments, one open with its boards, and
 * the prizes of its final. Each tournament is written both as columns, which the SQL queries
 * search, and as a JSON record, which is what the client receives; both come from the same
 * SeedTournament, so they agree. The ids tie the tables together: a board names its phase, and a
 * prize names its open and its tournament. TournamentServices passes Insert along with the
 * migration that creates these tables.
 */
#include "server/services/TournamentSeed.h"

#include <string>

#include <nlohmann/json.hpp>

#include "server/Database.h"
#include "server/Statement.h"

namespace golfserver {

namespace {

using nlohmann::ordered_json;

// The source of one tournament's columns and record. courseId and holeNums go only into columns:
// the first selects the course's holes and the second is a comma list of hole numbers, where empty
// means the whole course. An openId of 0 marks a tournament outside any open.
struct SeedTournament {
    int id;
    const char* name;
    const char* scoreType;
    const char* golfCourseType;
    const char* course;
    const char* courseId;
    const char* holeNums;
    const char* club;
    int shots;
    int rewardNum;
    int minReward;
    int maxReward;
    const char* startDate;
    const char* endDate;
    int openId;
    bool isFinal;
};

// The dates are compared as text, which follows time order only because they are year first and of
// fixed width. The ended pair lies before kRunningStart, so there is a finished tournament to
// settle from the outset. The final starts at the very second in kRunningEnd, when the qualifying
// phase runs out.
constexpr const char* kEndedStart = "2020-01-01 00:00:00";
constexpr const char* kEndedEnd = "2020-01-31 23:59:59";
constexpr const char* kFinalStart = "2099-12-31 23:59:59";
constexpr const char* kFinalEnd = "2100-01-31 23:59:59";

// Every field of the tournament record, in the order the client lists them.
ordered_json Record(const SeedTournament& t) {
    // ordered_json keeps the order of insertion, so the order of these assignments is the order of
    // the fields in the stored text.
    ordered_json r;
    r["time"] = "";
    r["id"] = t.id;
    r["name"] = t.name;
    r["club"] = t.club;
    r["type"] = t.scoreType;
    r["handicap"] = 48;
    r["zelkFees"] = 0;
    r["course"] = t.course;
    r["rewardNum"] = t.rewardNum;
    r["minHandicapReward"] = 0;
    r["maxHandicapReward"] = 0;
    r["minReward"] = t.minReward;
    r["maxReward"] = t.maxReward;
    r["rewardType"] = "coins";
    r["rewardClubId"] = 0;
    r["shots"] = t.shots;
    r["attempts"] = 0;
    // The score type is wrapped in std::string because comparing two const char pointers would
    // compare addresses, not letters. The "holes" filter reads this text, so a filter value of "9"
    // finds Green Masters and Mini Forest but none of the course tournaments, which carry an empty
    // text.
    r["holes"] =
        std::string(t.scoreType) == "PuttingGreen" || std::string(t.scoreType) == "Minigolf" ? "9"
                                                                                             : "";
    r["greenSpeed"] = std::string(t.scoreType) == "PuttingGreen" ? "10" : "";
    r["greenLevel"] = std::string(t.scoreType) == "PuttingGreen" ? "Medium" : "";
    r["startDate"] = t.startDate;
    r["endDate"] = t.endDate;
    r["isClosed"] = false;
    r["isFinal"] = false;
    r["golfCourseType"] = t.golfCourseType;
    r["scoreType"] = t.scoreType;
    r["scoringVariant"] = "Medal";
    r["scratch"] = true;
    r["tiebreakType"] = "";
    r["friendsOnly"] = 0;
    r["host"] = "";
    r["cut"] = nullptr;
    r["numHoles"] = 0;
    r["holeSet"] = "All";
    r["parentTournamentId"] = 0;
    r["userid"] = "";
    r["rewardClaimed"] = false;
    r["hasPrize"] = t.openId != 0;
    r["openId"] = t.openId;
    r["scratchTournamentId"] = t.openId != 0 ? t.id : 0;
    r["handicapTournamentId"] = 0;
    r["openName"] = t.openId != 0 ? "SPECIAL OPEN DUBAI" : "";
    r["openWinners"] = 0;
    r["openWinnersHcp"] = 0;
    // These two numbers repeat the qualify_scratch and qualify_handicap of the opens row inserted
    // below. CheckState counts qualifiers by that row, so a change here alone would alter only
    // what the client is shown.
    r["qualifyScratch"] = t.openId != 0 ? 3 : 0;
    r["qualifyHandicap"] = t.openId != 0 ? 3 : 0;
    r["fee"] = t.openId != 0 ? 50 : 0;
    r["register"] = 0;
    r["handicapSup"] = 0;
    r["handicapSegment"] = 0;
    r["segments"] = t.openId != 0 ? 3 : 1;
    r["isQualifying"] = t.openId != 0;
    r["isOpenFinal"] = t.isFinal;
    r["lastTournamentType"] = t.isFinal ? "final" : (t.openId != 0 ? "qualify" : "");
    r["lastTournamentEndDate"] = "";
    r["hasRealPrizes"] = t.isFinal;
    return r;
}

}  // namespace

void TournamentSeed::Insert(Database& db) {
    // Ids 9 and 10 are skipped because boards of the qualifying phase use them. Tournament and
    // board ids are looked up side by side, so a tournament numbered 9 would be taken for the
    // board of that number.
    const SeedTournament tournaments[] = {
        {kSprintId, "Forest Sprint", "Classic", "Special", "ForestClassic", "forest", "1", "", 0, 3,
         0, 300, kRunningStart, kRunningEnd, 0, false},
        {2, "Forest Championship", "Classic", "Ulvar", "ForestClassic", "forest", "", "", 0, 5, 20,
         500, kRunningStart, kRunningEnd, 0, false},
        {3, "Zelk Targets", "Points", "None", "ForestZELK", "forest", "", "wood,iron,pitch,putt", 3,
         5, 0, 100, kRunningStart, kRunningEnd, 0, false},
        {4, "Long Drive", "Distance", "None", "ForestDR", "forest", "", "wood", 3, 4, 10, 100,
         kRunningStart, kRunningEnd, 0, false},
        {5, "Green Masters", "PuttingGreen", "None", "ForestPG", "forest", "", "putt", 0, 3, 0, 90,
         kRunningStart, kRunningEnd, 0, false},
        {6, "Mini Forest", "Minigolf", "None", "ForestMG", "forest", "", "putt", 0, 3, 0, 90,
         kRunningStart, kRunningEnd, 0, false},
        {kEndedId, "Last Winter Drive", "Distance", "None", "ForestDR", "forest", "", "wood", 3, 5,
         0, 100, kEndedStart, kEndedEnd, 0, false},
        {kQualifyingId, "Special Open Dubai Qualifying", "Classic", "Special", "ForestClassic",
         "forest", "1", "", 0, 0, 0, 0, kRunningStart, kRunningEnd, kOpenId, false},
        {kFinalId, "Special Open Dubai Final", "Classic", "Special", "ForestClassic", "forest", "1",
         "", 0, 3, 0, 0, kFinalStart, kFinalEnd, kOpenId, true},
    };
    constexpr const char* kInsert =
        "INSERT INTO tournaments (id, score_type, golf_course_type, course, course_id, hole_nums,"
        " start_date, end_date, is_closed, friends_only, host, is_qualifying, is_final, open_id,"
        " settled, record) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, '', ?, ?, ?, 0, ?)";
    for (const SeedTournament& t : tournaments) {
        // is_qualifying is set for both phases of the open, the final included: FilterList uses it
        // to tell opens from ordinary tournaments, and is_final separates the two phases. For
        // Special Open Dubai Final the pair is 1 and 1, for its qualifying phase 1 and 0.
        db.Prepare(kInsert)
            .BindAll(t.id, t.scoreType, t.golfCourseType, t.course, t.courseId, t.holeNums,
                     t.startDate, t.endDate, t.openId != 0 ? 1 : 0, t.isFinal ? 1 : 0, t.openId,
                     Record(t).dump())
            .Run();
    }
    db.Prepare(
          "INSERT INTO opens (open_id, name, current_round_type, qualify_scratch,"
          " qualify_handicap, max_places, register) VALUES (?, 'SPECIAL OPEN DUBAI', 'qualify',"
          " 3, 3, 100, 0)")
        .BindAll(kOpenId)
        .Run();
    // The qualifying phase's boards: scratch, handicap below 18, handicap above 18; the final
    // has one board.
    struct SeedBoard {
        int id, phase, segment, handicap, handicapSup;
    };
    // Segment 0 is the scratch board and shares its id with the phase. With two handicap boards,
    // BandBoard looks at handicap alone: 17.9 falls on board 9 and 18.0 on board 10, so the
    // handicapSup of 0 plays no part.
    const SeedBoard boards[] = {{kQualifyingId, kQualifyingId, 0, 0, 0},
                                {9, kQualifyingId, 1, 18, 0},
                                {10, kQualifyingId, 2, 18, 0},
                                {kFinalId, kFinalId, 0, 0, 0}};
    constexpr const char* kBoard =
        "INSERT INTO boards (board_id, phase_id, group_no, segment, handicap, handicap_sup)"
        " VALUES (?, ?, 1, ?, ?, ?)";
    for (const SeedBoard& b : boards) {
        db.Prepare(kBoard).BindAll(b.id, b.phase, b.segment, b.handicap, b.handicapSup).Run();
    }
    struct SeedPrize {
        int id, tournament, segment, place;
        const char* name;
        const char* description;
        int quantity;
        bool real;
    };
    // The prizes all hang on the final, so a page asked for by the qualifying phase's id is empty,
    // while one asked for by the open's id finds the three.
    const SeedPrize prizes[] = {
        {1, kFinalId, 0, 1, "Tour bag", "A tour bag with the open's colours", 1, true},
        {2, kFinalId, 0, 2, "Vantor Coins", "Coins for the runner-up", 500, false},
        {3, kFinalId, 0, 3, "Vantor Coins", "Coins for the third place", 200, false},
    };
    constexpr const char* kPrize =
        "INSERT INTO prizes (id, open_id, tournament_id, segment, place, name, description,"
        " quantity, is_real) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    for (const SeedPrize& p : prizes) {
        db.Prepare(kPrize)
            .BindAll(p.id, kOpenId, p.tournament, p.segment, p.place, p.name, p.description,
                     p.quantity, p.real ? 1 : 0)
            .Run();
    }
}

}  // namespace golfserver
