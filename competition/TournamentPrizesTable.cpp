/*
 * Loads one page of a board's prizes, using the tournament id and segment that the owner sets
 * beforehand. The reply goes back to the base table together with the request it answers.
 */
#include "competition/TournamentPrizesTable.h"

#include "competition/PrizesDB.h"
#include "engine/core/Log.h"

namespace Tarsel {

void TournamentPrizesTable::LoadData(const std::string& order, int page) {
    engine::Log::Info("Prizes LoadData");
    // The base call comes first because lastRequest() is read right after it, and the offset and
    // the reply both use that request.
    SortableTableBase::LoadData(order, page);
    const PageRequest request = lastRequest();
    engine::Ref<TournamentPrizesTable> self(this);
    PrizesDB::GetAllByTournamentId(
        tournamentId, handicapSegment, GetPageOffset(request.page),
        [self, request](const Response& response, const PrizesList& list) {
            if (!self) {
                return;
            }
            // A failed reply and an empty list are reported alike: not loaded, with zero rows.
            if (!response.IsOk() || list.rows.empty()) {
                self->OnDataLoaded(request, false, 0, {}, 0);
                return;
            }
            self->OnDataLoaded(request, true, list.numRows, list.rows, list.cachedOffset);
        });
}

}  // namespace Tarsel
