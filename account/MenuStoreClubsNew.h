#pragma once

#include "account/MenuStoreBase.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// The club-set store: the three sets sold for ZelkFees, the two won ones, and the equip buttons
// of the six sets.
class MenuStoreClubsNew : public MenuStoreBase {
public:
    engine::Ref<engine::Button> buttonSkellan, buttonOrvind, buttonMarlock;
    engine::Ref<engine::Button> buttonVeltro, buttonQuorvel;
    engine::Ref<engine::Button> buttonEquipBasic, buttonEquipVeltro, buttonEquipQuorvel,
        buttonEquipSkellan, buttonEquipOrvind, buttonEquipMarlock;
    engine::Ref<SetTextLocalizationComponent> textEquipBasic, textEquipVeltro, textEquipQuorvel,
        textEquipSkellan, textEquipOrvind, textEquipMarlock;
    engine::Ref<engine::Text> txtHandicapVeltro, txtHandicapQuorvel;

    void Open() override;
    void UpdatePanel() override;
};

}  // namespace Tarsel
