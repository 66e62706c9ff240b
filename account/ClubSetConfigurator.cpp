/*
 * Fills the four club lists with one entry per club and club set. Start() gathers the ClubSetInfo
 * components under this object and then calls Configure(), which needs their number to size the
 * grids. Configure() goes through the fourteen clubs, finds each one's row in the list of its
 * category and creates the entries there, with texts, picture and handlers. Each grid is stored
 * flat, row by club and column by set, and the entries and their pictures share the same index.
 */
#include "account/ClubSetConfigurator.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "presentation/InterfaceSound.h"

namespace Tarsel {

namespace {

// A club's position within its category: Drive 0 .. Wood5 2, Iron3 0 .. Iron9 6, PW 0 .. LW 2.
int PositionInCategory(int id) {
    // The ids run on through the categories, so each range subtracts its first id: Iron5 is id 5
    // and gives 2, SandWedge is 11 and gives 1. Putt, id 13, is alone in its category and gives 0.
    if (id <= 2) {
        return id;
    }
    if (id <= 9) {
        return id - 3;
    }
    return id <= 12 ? id - 10 : 0;
}

// Fills whichever label type the object carries, plain text first. A missing path or label is
// passed over, so a prefab may leave parts out.
void SetText(engine::SceneObject& entry, const char* path, const std::string& text) {
    if (engine::Transform* found = entry.transform().Find(path)) {
        if (auto* label = found->gameObject().GetComponent<engine::Text>()) {
            label->SetText(text);
        } else if (auto* rich = found->gameObject().GetComponent<engine::RichText>()) {
            rich->SetText(text);
        }
    }
}

}  // namespace

void ClubSetConfigurator::Start() {
    setsInfo.clear();
    // Inactive sets are included. Their order here becomes the column order of the grids.
    for (ClubSetInfo* set : gameObject().GetComponentsInChildren<ClubSetInfo>(true)) {
        setsInfo.emplace_back(set);
    }
    numSets = static_cast<int>(setsInfo.size());
    Configure();
}

// These names must match the members of ClassicPitchLevel and ClassicPuttLevel exactly, since
// EnumByExactName() accepts no other spelling. The woods and irons have the same names in both
// enums.
std::string ClubSetConfigurator::GetClubId(ClubId id) {
    switch (id) {
        case ClubId::PitchWedge:
            return "PW";
        case ClubId::SandWedge:
            return "SW";
        case ClubId::LobWedge:
            return "LW";
        case ClubId::Putt:
            return "BasicPutt";
        default:
            return engine::EnumName(id);
    }
}

std::string ClubSetConfigurator::GetCategoryName(int category) {
    return engine::EnumName(GetCategory(category));
}

ClubType ClubSetConfigurator::GetCategory(int category) {
    // Categories 0 to 3 are the four course types, which must stay together in ClubType from value
    // 4 on.
    return static_cast<ClubType>(category + 4);
}

void ClubSetConfigurator::Configure() {
    if (dropClubs.size() < 4 || !itemPrefab) {
        engine::Log::Warning("ClubSetConfigurator: the four lists and the entry are not set");
        return;
    }
    const auto sets = static_cast<std::size_t>(numSets);
    for (int c = 0; c < 4; ++c) {
        DropClubs& list = *dropClubs[static_cast<std::size_t>(c)];
        // One cell per club and set: 7 irons in 6 sets make 42. Assigning also drops what an
        // earlier run stored, and cells whose row is skipped below stay empty.
        const auto cells = static_cast<std::size_t>(kClubsPerCategory[c]) * sets;
        list.selectableLevel2.assign(cells, {});
        list.selectedSprites.assign(cells, nullptr);
    }
    for (int id = 0; id < 14; ++id) {
        const auto clubId = static_cast<ClubId>(id);
        // The plain club type serves directly as the list index, so it has to lie between 0 and 3;
        // GetCategory() turns it into the course type.
        const int c = static_cast<int>(ClubsInfo::GetClubTypeFromClubId(clubId));
        const int k = PositionInCategory(id);
        DropClubs& list = *dropClubs[static_cast<std::size_t>(c)];
        if (static_cast<std::size_t>(k) >= list.selectable.size() || !list.selectable[k]) {
            continue;
        }
        engine::Transform* container = list.selectable[k]->transform().Find("items");
        if (container == nullptr) {
            continue;
        }
        const std::string level = GetClubId(clubId);
        // Type and level separated by a space, the same for all sets of a club; the set's name
        // goes into the entry's DropClubsInfoRange.
        const std::string equipText = GetCategoryName(c) + " " + level;
        for (std::size_t s = 0; s < sets; ++s) {
            // A set that is gone still gets an entry, with an empty name and no picture, so the
            // later columns keep their places.
            const ClubSetInfo* set = setsInfo[s].get();
            engine::SceneObject& entry = engine::Instantiate(*itemPrefab, *container);
            entry.SetName(set != nullptr ? set->clubSetName : "");
            entry.SetActive(true);
            entry.transform().SetLocalPosition(engine::Vector3(kEntryX[c], 0.0f, 0.0f));
            entry.transform().SetLocalScale(engine::Vector3::one());
            entry.transform().SetLocalRotation(engine::Quaternion::identity());
            if (auto* range = entry.GetComponent<DropClubsInfoRange>()) {
                range->clubType = GetCategory(c);
                range->level = level;
                range->level2 = set != nullptr ? set->clubSetName : "";
                range->infoPanel = list.info;
            }
            SetText(entry, "Name/Text",
                    ClubsInfo::GetNameToShow(clubId) + " " +
                        ClubsInfo::GetClubSetNameToShow(static_cast<int>(s)));
            SetText(
                entry, "Range/txtLoft",
                std::to_string(static_cast<int>(ClubsInfo::GetLoft(clubId, 0))) + " <sup>o</sup>");
            std::shared_ptr<engine::Texture> picture;
            if (set != nullptr && static_cast<std::size_t>(id) < set->sprites.size()) {
                picture = set->sprites[static_cast<std::size_t>(id)];
            }
            if (engine::Transform* image = entry.transform().Find("Image")) {
                if (auto* shown = image->gameObject().GetComponent<engine::Image>()) {
                    shown->SetSprite(picture);
                }
            }
            if (auto* button = entry.GetComponent<engine::Button>()) {
                // The handler outlives this loop, so it holds its own copy of the text and a
                // reference it can test, in case the list is gone when the button is clicked.
                engine::Ref<DropClubs> owner = &list;
                button->onClick.AddListener([owner, equipText] {
                    if (InterfaceSound* sounds = InterfaceSound::instance()) {
                        sounds->PlaySelectClub();
                    }
                    if (owner) {
                        owner->Equip(equipText);
                    }
                });
            }
            if (auto* trigger = entry.GetComponent<engine::EventTrigger>()) {
                trigger->onPointerEnter.AddListener([] {
                    if (InterfaceSound* sounds = InterfaceSound::instance()) {
                        sounds->PlayHover();
                    }
                });
            }
            // Row times row length plus column: with 6 sets, Iron5 (row 2) in set 3 lands at 15.
            // Code that reads the grids must use the same number of sets.
            const std::size_t index = static_cast<std::size_t>(k) * sets + s;
            list.selectableLevel2[index] = &entry;
            list.selectedSprites[index] = picture;
        }
    }
}

}  // namespace Tarsel
