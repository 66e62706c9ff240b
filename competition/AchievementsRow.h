#pragma once

#include <array>
#include <string>

#include "competition/AchievementInfo.h"
#include "engine/core/Ref.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/SortableTableBase.h"

namespace Tarsel {

// A row of the achievements table: the name and the progress, marked when achieved.
class AchievementsRow : public SortableTableRow<AchievementInfo> {
public:
    // 0 the name, 1 the progress.
    std::array<engine::Ref<engine::Text>, 2> texts;
    // The achieved mark.
    engine::Ref<engine::SceneObject> imgLogo;

    // The row's look: selected by the player, highlighted when achieved.
    bool selected = false;
    bool highlighted = false;

    void Clean() override;
    void SetValues(int position, const AchievementInfo& achievement) override;

    std::string GetProgressText() const;
    // The row's click: the details of its achievement, in the table the row belongs to.
    void ShowAchievementDetails();

    const AchievementInfo& data() const { return _achievementData; }

private:
    AchievementInfo _achievementData;
};

}  // namespace Tarsel
