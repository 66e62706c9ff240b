#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/Record.h"

namespace Tarsel {

// The services' claim state of one player's reward; `numRows` 0 when he has no reward row.
struct RewardStatus {
    std::int32_t numRows = 0;
    bool rewardClaimed = false;
};
ENGINE_RECORD(RewardStatus, numRows, rewardClaimed);

// The reward parameters of a tournament.
struct RewardInfo {
    std::int32_t rewardNum = 0;
    std::int32_t minHandicapReward = 0;
    std::int32_t maxHandicapReward = 0;
    std::int32_t minReward = 0;
    std::int32_t maxReward = 0;
};
ENGINE_RECORD(RewardInfo, rewardNum, minHandicapReward, maxHandicapReward, minReward, maxReward);

// One prize of an open tournament with the tournament's current round.
struct OpenPrizes {
    std::int32_t openId = 0;
    std::int32_t id = 0;
    std::string name;
    std::string description;
    bool isReal = false;
    std::int32_t quantity = 0;
    std::int32_t position = 0;
    std::int32_t segment = 0;
    std::string currentRoundType;
    bool hasPrize = false;
};
ENGINE_RECORD(OpenPrizes, openId, id, name, description, isReal, quantity, position, segment,
              currentRoundType, hasPrize);

struct OpenPrizesList {
    std::vector<OpenPrizes> rows;
};
ENGINE_RECORD(OpenPrizesList, rows);

// One prize of a tournament board.
struct PrizeData {
    std::int32_t id = 0;
    std::string name;
    std::int32_t place = 0;
    std::string description;
    std::int32_t quantity = 0;
    bool real = false;
};
ENGINE_RECORD(PrizeData, id, name, place, description, quantity, real);

// A page of a board's prizes from `cachedOffset`; `numRows` is the whole list's size.
struct PrizesList {
    std::int32_t numRows = 0;
    std::int32_t cachedOffset = 0;
    std::vector<PrizeData> rows;
};
ENGINE_RECORD(PrizesList, numRows, cachedOffset, rows);

// One board of a phase of an open tournament: segment 0 is the scratch board, the others hold
// the handicap bands.
struct SpecialTournamentSegments {
    std::int32_t id = 0;
    std::int32_t group = 0;
    std::int32_t segment = 0;
    std::int32_t handicap = 0;
    std::int32_t handicapSup = 0;
};
ENGINE_RECORD(SpecialTournamentSegments, id, group, segment, handicap, handicapSup);

struct SpecialTournamentSegmentsList {
    std::vector<SpecialTournamentSegments> rows;
    std::int32_t groups = 0;
    std::int32_t segmentNum = 0;
    std::int32_t totalNum = 0;
};
ENGINE_RECORD(SpecialTournamentSegmentsList, rows, groups, segmentNum, totalNum);

}  // namespace Tarsel
