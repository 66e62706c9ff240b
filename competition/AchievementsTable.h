#pragma once

#include <string>
#include <vector>

#include "competition/AchievementInfo.h"
#include "competition/AchievementView.h"
#include "competition/AchievementsRow.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/ui/RichText.h"

namespace Tarsel {

struct Response;

// The paged table of a player's achievements (empty userid: the local player's). It loads when
// it is enabled; a list with every record (cachedOffset 0) serves all pages from memory.
class AchievementsTable : public engine::Component {
public:
    engine::Ref<AchievementView> achievementsView;
    // The rows of one page; their number is the page size.
    std::vector<engine::Ref<AchievementsRow>> rows;
    // Shows the load's error message.
    engine::Ref<engine::RichText> txtMessage;

    std::string userid;
    int achievementId = -1;

    void OnEnable() override;

    void LoadData(int page);
    void OnDataLoaded(bool ok, int numRows, const std::vector<AchievementInfo>& data,
                      int cachedOffset, const std::string& error = {});
    bool CanGoNext() const;
    void Next();
    void Prev();
    void ShowDetails(const AchievementInfo& achievement);

    int page() const { return page_; }
    int numRows() const { return numRows_; }
    int PageSize() const { return static_cast<int>(rows.size()); }

private:
    void ShowData();
    bool Covers(int page) const;

    int page_ = 0;
    int numRows_ = 0;
    int cachedOffset_ = 0;
    std::vector<AchievementInfo> cache_;
};

}  // namespace Tarsel
