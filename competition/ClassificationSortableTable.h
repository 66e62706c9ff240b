#pragma once

#include <string>

#include "competition/ClassificationRowData.h"
#include "engine/core/Ref.h"
#include "platform/SortableTableBase.h"

namespace engine {
class RichText;
}

namespace Tarsel {

class ClassificationMenu;

// The server-paged ranking of a shot-based tournament: the service sends a window of the board
// from the page asked, and the local player's place, which he can jump to.
class ClassificationSortableTable : public SortableTable<ClassificationRowData> {
public:
    engine::Ref<engine::RichText> txtPlayer;
    engine::Ref<engine::RichText> txtPosition;
    engine::Ref<ClassificationMenu> classificationMenu;
    engine::Ref<engine::RichText> txtTitleWood;
    engine::Ref<engine::RichText> txtTitleIron;
    engine::Ref<engine::RichText> txtTitlePitch;
    engine::Ref<engine::RichText> txtTitlePutt;
    engine::Ref<engine::RichText> txtTitleZelk;

    void LoadData(const std::string& order, int page) override;
    void OnFindPlayerClicked();
    // A driving-range board keeps best distances in system units: shown in the player's unit,
    // rounded, as both the distance and the total.
    static void ConvertDrivingRangePoints(std::vector<ClassificationRowData>& rows);
    int playerPosition() const { return _playerPosition; }

private:
    int _playerPosition = 0;
};

}  // namespace Tarsel
