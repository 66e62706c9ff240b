#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "competition/ClassicHoleClassificationList.h"
#include "competition/ClassificationRowData.h"
#include "engine/net/Record.h"

namespace Tarsel {

// A page of a shot-based board: the rows from `cachedOffset` in the whole board, its size and
// the asking player's place (0 when he is not on it).
struct ClassificationList {
    std::vector<ClassificationRowData> rows;
    std::int32_t numPlayers = 0;
    std::int32_t playerPos = 0;
    std::int32_t cachedOffset = 0;
};
ENGINE_RECORD(ClassificationList, rows, numPlayers, playerPos, cachedOffset);

// One row of a course-round board; `strokes` is the total as the board's scoring counts it.
struct ClassicClassificationRowData {
    std::int32_t position = 0;
    std::string nick;
    ClassicHoleClassificationList holes;
    std::int32_t strokes = 0;
    float handicap = 0.0f;
};
ENGINE_RECORD(ClassicClassificationRowData, position, nick, holes, strokes, handicap);

// A page of a course-round board, with the course type of its tournament.
struct ClassicClassificationList {
    std::vector<ClassicClassificationRowData> rows;
    std::int32_t numPlayers = 0;
    std::int32_t playerPos = 0;
    std::int32_t cachedOffset = 0;
    std::string gcType;
};
ENGINE_RECORD(ClassicClassificationList, rows, numPlayers, playerPos, cachedOffset, gcType);

// One row of the federation ranking.
struct UlvarRowData {
    std::int32_t position = 0;
    std::string userid;
    std::string nick;
    float score = 0.0f;
    float handicap = 0.0f;
};
ENGINE_RECORD(UlvarRowData, position, userid, nick, score, handicap);

// A page of the federation ranking.
struct UlvarRankingList {
    std::vector<UlvarRowData> rows;
    std::int32_t numPlayers = 0;
    std::int32_t playerPos = 0;
    std::int32_t cachedOffset = 0;
};
ENGINE_RECORD(UlvarRankingList, rows, numPlayers, playerPos, cachedOffset);

}  // namespace Tarsel
