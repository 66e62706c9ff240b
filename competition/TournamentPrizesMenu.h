#pragma once

#include "competition/TournamentData.h"
#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace Tarsel {

class TournamentPrizesTable;
class TournamentSegmentsInfo;
class TournamentSegmentsSelector;

// The goods of a tournament with real prizes, board by board.
class TournamentPrizesMenu : public MenuBase {
public:
    engine::Ref<TournamentPrizesTable> table;
    engine::Ref<TournamentSegmentsSelector> selector;

    void OpenPrizesTable(const TournamentData& data);
    void OnSegmentUpdated(const TournamentSegmentsInfo& segment, int index);
};

}  // namespace Tarsel
