#pragma once

#include <string>
#include <vector>

#include "account/ClubSetInfo.h"
#include "account/ClubsInfo.h"
#include "account/DropClubs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// Builds the entries of the four club lists of the inventory panel once, from the club
// catalogue and the club sets found under it.
class ClubSetConfigurator : public engine::Component {
public:
    static constexpr int kClubsPerCategory[4] = {3, 7, 3, 1};
    static constexpr float kEntryX[4] = {90.0f, 35.0f, 35.0f, 50.0f};

    // Wood, iron, wedge and putter lists.
    std::vector<engine::Ref<DropClubs>> dropClubs;
    // The entry template: "Name"/"Text", "Range"/"txtLoft", "Image", a button and a range text.
    engine::Ref<engine::SceneObject> itemPrefab;
    int numSets = 0;
    std::vector<engine::Ref<ClubSetInfo>> setsInfo;

    void Start() override;
    void Configure();

    // The level name of a club: "PW", "SW", "LW", "BasicPutt" for the wedges and the putter.
    static std::string GetClubId(ClubId id);
    static std::string GetCategoryName(int category);
    static ClubType GetCategory(int category);
};

}  // namespace Tarsel
