/*
 * Ties the paged table to its menu: the menu's tournament id serves as the board, 0 without a
 * menu, and its scoring is copied before each load for the rows to read.
 */
#include "competition/SpecialClassificationSortableTable.h"

#include "engine/core/Log.h"

namespace Tarsel {

int SpecialClassificationSortableTable::Board() const {
    return specialClassificationMenu ? specialClassificationMenu->TournamentId() : 0;
}

void SpecialClassificationSortableTable::BeforeLoad() {
    engine::Log::Error("Page: " + std::to_string(lastRequest().page));
    if (specialClassificationMenu) {
        scoring = specialClassificationMenu->Scoring();
    }
}

}  // namespace Tarsel
