#pragma once

#include <string>

#include "competition/ClassificationLists.h"
#include "engine/core/Ref.h"
#include "platform/SortableTableBase.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// The server-paged federation ranking; the service finds the local player by his user id.
class UlvarClassificationSortableTable : public SortableTable<UlvarRowData> {
public:
    engine::Ref<engine::RichText> txtPlayer;
    engine::Ref<engine::RichText> txtPosition;

    void LoadData(const std::string& order, int page) override;
    void OnFindPlayerClicked();
    int playerPosition() const { return _playerPosition; }

private:
    int _playerPosition = 0;
};

}  // namespace Tarsel
