#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/MenuBase.h"
#include "shot/ClubType.h"

namespace Tarsel {

// Opened when a target-shot practice is chosen without an equipped club of its type.
class MenuNoEquipment : public MenuBase {
public:
    // One message per club type.
    std::vector<engine::Ref<engine::SceneObject>> options;
    ClubType clubType = ClubType::Wood;

    MenuNoEquipment() {
        closePrevious = true;
        saveHistory = true;
        restoreOnStartMenu = true;
        enableBack = true;
        enableSettings = true;
        scoreTypeForMusic = ScoreType::None;
    }

    void SetType(ClubType type);
};

}  // namespace Tarsel
