#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "shot/ClubType.h"

namespace Tarsel {

class InventoryPanel;

// The club sets of one course club level: an entry per set (each with its range text), shown
// for the sets the player owns at that level.
class DropClubsLevel : public engine::Component {
public:
    ClubType type = ClubType::ClassicWood;
    engine::Ref<engine::SceneObject> buyMore;
    std::vector<engine::Ref<engine::SceneObject>> selectable;
    engine::Ref<engine::SceneObject> itemsList;
    int width = 200;
    engine::Ref<InventoryPanel> inventoryPanel;
    // The level listed, taken from the first entry.
    std::string _level;

    void UpdateList();
    // `item` is a club type name, a level name and optionally a club set name, separated by
    // blanks.
    void Equip(const std::string& item);
};

}  // namespace Tarsel
