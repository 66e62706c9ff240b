#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

struct AchievementInfo;

// The detail panel of one achievement.
class AchievementView : public engine::Component {
public:
    engine::Ref<engine::RichText> txtName;
    engine::Ref<engine::RichText> txtType;
    engine::Ref<engine::RichText> txtDescription;
    engine::Ref<engine::RichText> txtPrize;
    // Hidden when the panel first opens.
    engine::Ref<engine::SceneObject> info;

    void OpenAchievement(const AchievementInfo& achievement);
    void SetTypeText(const AchievementInfo& achievement);
};

}  // namespace Tarsel
