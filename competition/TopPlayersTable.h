#pragma once

#include <string>
#include <vector>

#include "competition/RecordsListData.h"
#include "core/Response.h"
#include "engine/core/Ref.h"
#include "platform/SortableTableBase.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// The top players of the records, of this week or of all time, optionally among friends only.
// Places beyond the limit are not shown.
class TopPlayersTable : public SortableTable<RecordsRowData> {
public:
    enum class DateRange { all = 0, week = 1 };

    engine::Ref<engine::RichText> txtPlayer;
    engine::Ref<engine::RichText> txtPosition;
    engine::Ref<engine::RichText> txtDateFrom;
    engine::Ref<engine::RichText> txtDateTo;
    engine::Ref<engine::RichText> txtRange;

    int playerPosition = 0;
    DateRange range = DateRange::week;
    bool friendsOnly = false;
    int playersLimit = 1000;

    void LoadData(const std::string& order, int page) override;
    void OnShowRangeClicked(const std::string& rangeName);
    void OnFriendsOnlyClicked(bool checked);
    void OnFindPlayerClicked();
    // The 1-based index of the player's row; 0 when he has none.
    static int GetPlayerPosition(const std::string& player,
                                 const std::vector<RecordsRowData>& rows);

private:
    void OnLoaded(const PageRequest& request, DateRange asked, const Response& response,
                  const RecordsListData& list);
};

}  // namespace Tarsel
