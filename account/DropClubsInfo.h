#pragma once

#include <string>

#include "account/ClubsInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// A club's level and carry range, in the player's unit: the scratch carry ± 5 %.
class DropClubsInfo : public engine::Component {
public:
    engine::Ref<engine::Text> txtClubLevel;
    engine::Ref<engine::Text> txtClubRange;

    void SetInfo(const std::string& level, const std::string& type);
    // The whole parts of the range's ends, in the display unit.
    static std::pair<int, int> Range(ClubType type, const std::string& level);
};

// The range text on one entry of a club list.
class DropClubsInfoRange : public engine::Component {
public:
    engine::Ref<DropClubsInfo> infoPanel;
    ClubType clubType = ClubType::ClassicWood;
    std::string level;
    std::string level2;
    engine::Ref<engine::Text> txtClubRange;

    void UpdateRange();
};

}  // namespace Tarsel
