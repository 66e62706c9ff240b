#pragma once

#include <string>

#include "competition/RankingData.h"
#include "engine/net/Record.h"

namespace Tarsel {

// One player's line of a ranking table as the ranking service sends it.
struct ClassificationRowData {
    std::string userid;
    std::string nick;
    float handicap = 0.0f;
    RankingData ranking;
};
ENGINE_RECORD(ClassificationRowData, userid, nick, handicap, ranking);

}  // namespace Tarsel
