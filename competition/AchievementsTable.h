#pragma once

#include <string>

#include "competition/AchievementInfo.h"
#include "competition/AchievementView.h"
#include "competition/AchievementsRow.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "platform/SortableTableBase.h"

namespace Tarsel {

// The paged table of a player's achievements (empty userid: the local player's). It loads when
// it is enabled; a list with every record (cachedOffset 0) serves all pages from memory.
class AchievementsTable : public SortableTable<AchievementInfo> {
public:
    engine::Ref<AchievementView> achievementsView;
    // Shows why the load failed (inside the table's error message).
    engine::Ref<engine::RichText> txtMessage;

    std::string userid;
    int achievementId = -1;

    void LoadData(const std::string& order, int page) override;
    void ShowDetails(const AchievementInfo& achievement);
};

}  // namespace Tarsel
