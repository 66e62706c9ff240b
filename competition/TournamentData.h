#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/net/Record.h"

namespace Tarsel {

// The kind of list the tournament menu shows; its names travel to the services.
ENGINE_ENUM(TournamentType, "Tarsel.TournamentType", GolfCourseFast, GolfCourseHCP, GolfCourseOpen,
            Points, Distance, PuttingGreen, Minigolf)
// Where a player stands in a phase of an open tournament, as the sign-up service answers it.
ENGINE_ENUM(SpecialTournamentStatus, "Tarsel.SpecialTournamentStatus", Available, NotInscribed,
            NotQualified, Complete, Qualified)
ENGINE_ENUM(DifficultyLevel, "Tarsel.DifficultyLevel", Hard, Medium, Easy)

// One tournament as the tournament services send it. Fields the client does not read are kept so
// that a record read and written again loses nothing.
struct TournamentData {
    std::string time;
    std::int32_t id = 0;
    std::string name;
    std::string club;
    std::string type;
    std::int32_t handicap = 0;
    std::int32_t zelkFees = 0;
    std::string course;
    std::int32_t rewardNum = 0;
    std::int32_t minHandicapReward = 0;
    std::int32_t maxHandicapReward = 0;
    std::int32_t minReward = 0;
    std::int32_t maxReward = 0;
    std::string rewardType;
    std::int32_t rewardClubId = 0;
    std::int32_t shots = 0;
    std::int32_t attempts = 0;
    std::string holes;
    std::string greenSpeed;
    std::string greenLevel;
    std::string startDate;
    std::string endDate;
    bool isClosed = false;
    bool isFinal = false;
    std::string golfCourseType;
    std::string scoreType;
    std::string scoringVariant;
    bool scratch = false;
    std::string tiebreakType;
    std::int32_t friendsOnly = 0;
    std::string host;
    std::optional<std::int32_t> cut;
    std::int32_t numHoles = 0;
    std::string holeSet;
    std::int32_t parentTournamentId = 0;
    std::string userid;
    bool rewardClaimed = false;
    bool hasPrize = false;
    std::int32_t openId = 0;
    std::int32_t scratchTournamentId = 0;
    std::int32_t handicapTournamentId = 0;
    std::string openName;
    std::int32_t openWinners = 0;
    std::int32_t openWinnersHcp = 0;
    std::int32_t qualifyScratch = 0;
    std::int32_t qualifyHandicap = 0;
    std::int32_t fee = 0;
    std::int32_t register_ = 0;
    std::int32_t handicapSup = 0;
    std::int32_t handicapSegment = 0;
    std::int32_t segments = 0;
    bool isQualifying = false;
    bool isOpenFinal = false;
    std::string lastTournamentType;
    std::string lastTournamentEndDate;
    bool hasRealPrizes = false;
};
// "register" is a word of the language, so that one field is listed by hand under its key.
[[maybe_unused]] constexpr auto EngineJsonRecordFields(::engine::RecordTag<TournamentData>) {
    return std::tuple_cat(
        std::make_tuple(ENGINE_RECORD_FIELDS(
            TournamentData, time, id, name, club, type, handicap, zelkFees, course, rewardNum,
            minHandicapReward, maxHandicapReward, minReward, maxReward, rewardType, rewardClubId,
            shots, attempts, holes, greenSpeed, greenLevel, startDate, endDate, isClosed, isFinal,
            golfCourseType, scoreType, scoringVariant, scratch, tiebreakType, friendsOnly, host,
            cut, numHoles, holeSet, parentTournamentId, userid, rewardClaimed, hasPrize, openId,
            scratchTournamentId, handicapTournamentId, openName, openWinners, openWinnersHcp,
            qualifyScratch, qualifyHandicap, fee)),
        std::make_tuple(::engine::MakeRecordField("register", &TournamentData::register_)),
        std::make_tuple(ENGINE_RECORD_FIELDS(TournamentData, handicapSup, handicapSegment, segments,
                                             isQualifying, isOpenFinal, lastTournamentType,
                                             lastTournamentEndDate, hasRealPrizes)));
}
ENGINE_RECORD_COMMON(TournamentData);

// The reply of the tournament list services, in the order the carousel shows them.
struct TournamentDataList {
    std::vector<TournamentData> rows;
};
ENGINE_RECORD(TournamentDataList, rows);

}  // namespace Tarsel
