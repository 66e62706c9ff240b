#include "account/ClubSelector.h"

#include "engine/core/SceneObject.h"
#include "round/GolfManager.h"
#include "shot/Club.h"

namespace Tarsel {

Club* ClubSelector::GetSelectedClub() const {
    const GolfManager* gm = GolfManager::instance();
    const ClubType type = gm != nullptr ? gm->clubType : ClubType::Wood;
    const int index =
        static_cast<int>(type) > 3 ? static_cast<int>(type) - 4 : static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(clubObjects.size()) || !clubObjects[index]) {
        return nullptr;
    }
    engine::SceneObject& object = *clubObjects[index];
    if (Club* club = object.GetComponent<Club>()) {
        return club;
    }
    return object.GetComponentInChildren<Club>(true);
}

}  // namespace Tarsel
