#include "competition/AchievementsTable.h"

#include <algorithm>

#include "competition/AchievementView.h"
#include "competition/AchievementsRow.h"
#include "competition/GolfAchievements.h"
#include "core/Response.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void AchievementsTable::OnEnable() {
    // The local player's records change while the screen is closed.
    cache_.clear();
    LoadData(0);
}

bool AchievementsTable::Covers(int page) const {
    const int first = page * PageSize();
    return first >= cachedOffset_ && first < cachedOffset_ + static_cast<int>(cache_.size());
}

void AchievementsTable::LoadData(int page) {
    page_ = std::max(page, 0);
    if (txtMessage) {
        txtMessage->SetText("");
    }
    if (!cache_.empty() && Covers(page_)) {
        ShowData();
        return;
    }
    GolfAchievements* achievements = GolfAchievements::instance();
    if (achievements == nullptr) {
        OnDataLoaded(false, 0, {}, 0, "Achievements are not available");
        return;
    }
    engine::Ref<AchievementsTable> self(this);
    achievements->GetList(userid, "all", "all", "all", page_ * PageSize(),
                          [self](const Response& response, const AchievementInfoList& list) {
                              if (!self) {
                                  return;
                              }
                              if (!response.IsOk()) {
                                  self->OnDataLoaded(false, 0, {}, 0, response.message);
                              } else {
                                  self->OnDataLoaded(true, list.numRows, list.rows,
                                                     list.cachedOffset);
                              }
                          });
}

void AchievementsTable::OnDataLoaded(bool ok, int numRows, const std::vector<AchievementInfo>& data,
                                     int cachedOffset, const std::string& error) {
    if (!ok) {
        cache_.clear();
        numRows_ = 0;
        cachedOffset_ = 0;
        for (auto& row : rows) {
            if (row) {
                row->Clean();
            }
        }
        if (txtMessage) {
            txtMessage->SetText(error);
        }
        return;
    }
    numRows_ = numRows;
    cachedOffset_ = cachedOffset;
    cache_ = data;
    ShowData();
}

void AchievementsTable::ShowData() {
    const int first = page_ * PageSize();
    for (int i = 0; i < PageSize(); ++i) {
        AchievementsRow* row = rows[static_cast<std::size_t>(i)].get();
        if (row == nullptr) {
            continue;
        }
        row->Clean();
        const int index = first + i - cachedOffset_;
        if (index >= 0 && index < static_cast<int>(cache_.size()) && first + i < numRows_) {
            row->SetValues(first + i + 1, cache_[static_cast<std::size_t>(index)]);
        }
    }
}

bool AchievementsTable::CanGoNext() const {
    return (page_ + 1) * PageSize() < numRows_;
}

void AchievementsTable::Next() {
    if (CanGoNext()) {
        LoadData(page_ + 1);
    }
}

void AchievementsTable::Prev() {
    if (page_ > 0) {
        LoadData(page_ - 1);
    }
}

void AchievementsTable::ShowDetails(const AchievementInfo& achievement) {
    for (auto& row : rows) {
        if (row) {
            row->selected = false;
        }
    }
    if (achievementsView) {
        achievementsView->OpenAchievement(achievement);
    }
}

}  // namespace Tarsel
