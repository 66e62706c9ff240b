#pragma once

#include <string>
#include <vector>

#include "competition/TournamentRecords.h"

namespace Tarsel {

// The boards of an open tournament's phase: the scratch board and its handicap bands.
class TournamentSegmentsInfo {
public:
    std::vector<SpecialTournamentSegments> segmentIds;
    int segmentNum = 0;
    int totalNum = 0;

    void SetData(const SpecialTournamentSegmentsList& list);
    // "Scratch", or the band of a handicap board; empty for an index outside the boards.
    std::string GetSegmentName(int index) const;
    int Count() const { return static_cast<int>(segmentIds.size()); }
};

}  // namespace Tarsel
