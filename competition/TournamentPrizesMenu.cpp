/*
 * Shows the prizes of a tournament one board at a time and keeps the prize table in step with the
 * board selector. Opening seeds the table with the tournament's own id and segment. Later the
 * selector reports board changes through a callback, which points the table at the new board and
 * reloads it.
 */
#include "competition/TournamentPrizesMenu.h"

#include "competition/TournamentPrizesTable.h"
#include "competition/TournamentSegmentsInfo.h"
#include "competition/TournamentSegmentsSelector.h"
#include "platform/MenuManager.h"

namespace Tarsel {

void TournamentPrizesMenu::OpenPrizesTable(const TournamentData& data) {
    engine::Ref<TournamentPrizesMenu> self(this);
    if (selector) {
        // The callback is set before SetTournament, so an update raised during that call already
        // finds its listener.
        selector->onSegmentUpdated = [self](const TournamentSegmentsInfo& segment, int index) {
            if (self) {
                self->OnSegmentUpdated(segment, index);
            }
        };
        selector->SetTournament(data.id);
    }
    // The ids are in place before the menu opens, so a load started by opening asks for this
    // tournament.
    if (table) {
        table->tournamentId = data.id;
        table->handicapSegment = data.handicapSegment;
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    } else {
        Open();
    }
}

void TournamentPrizesMenu::OnSegmentUpdated(const TournamentSegmentsInfo& segment, int index) {
    // An index outside the list, such as 3 with three boards or a negative one, leaves the current
    // rows standing.
    if (!table || index < 0 || index >= segment.Count()) {
        return;
    }
    const SpecialTournamentSegments& board = segment.segmentIds[static_cast<std::size_t>(index)];
    // Both keys must change before ReloadTable, because LoadData reads them from the table when it
    // builds its request.
    table->tournamentId = board.id;
    table->handicapSegment = board.segment;
    table->CleanRows();
    table->ReloadTable();
}

}  // namespace Tarsel
