#pragma once

#include "competition/TournamentRecords.h"
#include "platform/SortableTableBase.h"

namespace Tarsel {

// The prizes of one board of a tournament, a page at a time.
class TournamentPrizesTable : public SortableTable<PrizeData> {
public:
    int tournamentId = 0;
    int handicapSegment = 0;

    void LoadData(const std::string& order, int page) override;
};

}  // namespace Tarsel
