#pragma once

#include <string>
#include <vector>

#include "account/DropClubs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "platform/NumberAnimation.h"

namespace Tarsel {

// The equipment panel of the main menu and of the round: the animated counters of the three
// currencies, the store button and the club selectors of the store and of the inventory.
class InventoryPanel : public engine::Component {
public:
    engine::Ref<NumberAnimation> numRuvazo;
    engine::Ref<NumberAnimation> numBucks;
    engine::Ref<NumberAnimation> numZelkFees;
    engine::Ref<engine::SceneObject> storeClubSelectors;
    engine::Ref<engine::SceneObject> inventoryClubSelectors;
    engine::Ref<engine::SceneObject> dummyPanel;
    engine::Ref<engine::SceneObject> btnStore;
    engine::Ref<engine::SceneObject> activeInfoPanel;
    // The club type tabs of the in-round store.
    engine::Ref<engine::Toggle> toggleWood;
    engine::Ref<engine::Toggle> toggleIron;
    engine::Ref<engine::Toggle> togglePitch;
    engine::Ref<engine::Toggle> togglePutt;
    // The course club lists: wood, iron, wedge and putter.
    std::vector<engine::Ref<DropClubs>> dropClubsClassic;
    // The list whose entries are open.
    engine::Ref<DropClubs> activeDrop;

    void OnEnable() override;

    void UpdatePanel() { _update(true); }
    // The store's selectors in the main menu, the inventory's in a round.
    void Initialize();
    void InGameStore(bool active);
    // Equips the best owned club: of every course type for an empty `type`, else of the course
    // family of the target-shot type named.
    void ForceBestClub(const std::string& type);
    void UpdateLabels();

    void _update(bool animate);
};

}  // namespace Tarsel
