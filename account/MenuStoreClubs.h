#pragma once

#include "account/MenuStoreBase.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "shot/ClubType.h"

namespace Tarsel {

// The club store of one club type: a grid of the type's clubs, by level and set, each with its
// prices while it is not owned and its mark once it is.
class MenuStoreClubs : public MenuStoreBase {
public:
    ClubType type = ClubType::Wood;
    // Parents whose children, in grid-cell order, are the prices and the owned marks.
    engine::Ref<engine::SceneObject> ruvazo;
    engine::Ref<engine::SceneObject> bucks;
    engine::Ref<engine::SceneObject> checkMarks;

    // Opened during a game it stays out of the menu history.
    void Open() override;
    void Close() override;
    void UpdatePanel() override;
    void enableItem(int id, bool enable);
};

}  // namespace Tarsel
