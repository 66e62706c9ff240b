#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "competition/GolfCourseType.h"
#include "course/HoleSet.h"
#include "course/HolesInfo.h"
#include "engine/net/Record.h"
#include "round/GameCodes.h"
#include "shot/ClubType.h"

namespace Tarsel {

// The set-up and state of one game. The fields are the keys of its JSON form, in this order.
struct GameInfo {
    // Kicked players are kept by turn index in a fixed array, so a game has at most this many.
    static constexpr int kMaxPlayers = 4;

    GameInfo() = default;
    GameInfo(const GameInfo&) = default;
    GameInfo& operator=(const GameInfo&) = default;
    virtual ~GameInfo() = default;

    std::string courseId;
    std::string scene;
    GameMode gameMode = GameMode::Practice;
    bool waitForAll = true;
    std::int32_t tournamentId = 0;
    std::int32_t handicapTournamentId = 0;
    std::string tournamentName;
    ScoreType scoreType = ScoreType::Classic;
    GolfCourseType golfCourseType = GolfCourseType::RoundV;
    std::int32_t tournamentFee = 0;
    bool charged = false;
    bool goPlay = false;
    std::vector<ClubType> clubTypes;
    std::int32_t maxShots = 0;
    std::int32_t numHoles = 0;
    HoleSet holeSet = HoleSet::All;
    bool valuable = false;
    bool scratch = false;
    std::int32_t handicap = 10000;
    std::int32_t segments = 1;
    std::int32_t scoringVariant = 1;
    float distance = 0.0f;
    std::int32_t numPlayers = 1;
    std::int32_t numBots = 0;
    std::int32_t initialTarget = -1;
    std::int32_t firstTurn = -1;
    std::array<bool, kMaxPlayers> kickedPlayers{};
    bool spectatorMode = false;
    float windDirection = 0.0f;
    float windSpeed = 0.0f;
    std::int32_t playingTime = 0;
    std::string clubSet;
    bool replayable = true;
    std::vector<HolesInfo> holesInfo;

    // A hole set other than All, Back and Front.
    bool IsSpecialHoleSet() const;
    // The zero-based real hole number of entry `index` of `holesInfo`; -1 past the records.
    int GetHoleNumFromIndex(int index) const;
    // The first index whose record has the one-based number `holeNum` + 1; -1 when none.
    int GetIndexFromHoleNum(int holeNum) const;
    // Players less the computer opponents that the opponent manager holds.
    int GetNumRealPlayers() const;
    // A record from outside (a saved game, a match offer) may name more players than the fixed
    // arrays hold: the counts are brought into range and a warning is logged.
    void ClampPlayerCounts();
    // A record from outside may also name a hole count its hole records cannot play: with hole
    // records, a count below 1 or above them becomes their number (a warning is logged). False
    // when the count cannot be fitted: a hole-by-hole game with no records and no hole to play.
    bool FitHoleCount();
};
ENGINE_RECORD(GameInfo, courseId, scene, gameMode, waitForAll, tournamentId, handicapTournamentId,
              tournamentName, scoreType, golfCourseType, tournamentFee, charged, goPlay, clubTypes,
              maxShots, numHoles, holeSet, valuable, scratch, handicap, segments, scoringVariant,
              distance, numPlayers, numBots, initialTarget, firstTurn, kickedPlayers, spectatorMode,
              windDirection, windSpeed, playingTime, clubSet, replayable, holesInfo);

}  // namespace Tarsel
