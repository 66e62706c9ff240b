#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/DropClubsInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "shot/ClubType.h"

namespace Tarsel {

class InventoryPanel;

// The drop-down list of one course club type on the inventory panel: the owned clubs, level by
// level, in the set shown; choosing an entry equips that club.
class DropClubs : public engine::Component {
public:
    ClubType type = ClubType::ClassicWood;
    // One row per level, each with a child "items" that receives the level's entries.
    std::vector<engine::Ref<engine::SceneObject>> selectable;
    // The entries, at index level position × number of sets + set position.
    std::vector<engine::Ref<engine::SceneObject>> selectableLevel2;
    engine::Ref<engine::SceneObject> selected;
    std::vector<std::shared_ptr<engine::Texture>> selectedSprites;
    engine::Ref<engine::SceneObject> panelInfo;
    engine::Ref<engine::SceneObject> rlx;
    engine::Ref<engine::SceneObject> itemsList;
    int height = 100;
    engine::Ref<InventoryPanel> inventoryPanel;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<DropClubsInfo> info;

    void Open();
    void Close();
    void UpdateList();
    void UpdateLabels();
    void UpdateInfoPanel();
    // `item` is a club type name and a level name separated by a blank.
    void Equip(const std::string& item);

private:
    void SetHeadPicture(const std::shared_ptr<engine::Texture>& picture);
};

}  // namespace Tarsel
