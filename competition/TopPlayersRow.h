#pragma once

#include <array>

#include "competition/RecordsListData.h"
#include "engine/core/Ref.h"
#include "platform/SortableTableBase.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// A row of the top players: place, nick, eagles, albatrosses, condors, wins, longest shot and
// handicap.
class TopPlayersRow : public SortableTableRow<RecordsRowData> {
public:
    static constexpr std::size_t kFields = 8;
    std::array<engine::Ref<engine::RichText>, kFields> texts;

    void SetValues(int position, const RecordsRowData& data) override;
};

}  // namespace Tarsel
