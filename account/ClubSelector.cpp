/*
 * Turns an inventory item into the club a rig holds: the visible model, the swing values and the
 * ball's look. SelectClub() takes a given item, while UpdateClub() fetches the equipped one for
 * the round's club type; both show a holder, record type, level and item, apply the values and
 * finish with UpdateBall(). The recorded item must be in place before that last step, because
 * IsVarrowline() reads it. The remaining methods adjust position, handedness, colliders and scale,
 * mostly by walking the objects from LevelObjects().
 */
#include "account/ClubSelector.h"

#include <cstddef>

#include "account/ClubsInfo.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "online/AvatarColliders.h"
#include "online/AvatarManager.h"
#include "platform/DontShowAgainButton.h"
#include "platform/MaterialSelector.h"
#include "platform/ObjectSelector.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubModelTable.h"

namespace Tarsel {

namespace {

// Relies on the enum's order: the course types stand from ClassicWood onwards.
bool IsCourse(ClubType type) {
    return static_cast<int>(type) >= static_cast<int>(ClubType::ClassicWood);
}

// Accepts null and may return null, so a chain of selectors can stop at whichever link is missing.
ObjectSelector* SelectorOf(engine::SceneObject* object) {
    return object != nullptr ? object->GetComponent<ObjectSelector>() : nullptr;
}

engine::SceneObject* FirstChild(engine::SceneObject& object) {
    engine::Transform& t = object.transform();
    return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
}

}  // namespace

// Only the local player's rig is adjusted to the tracking of the controller; the other rigs keep
// their positions.
void ClubSelector::Start() {
    if (!isLocalPlayerClub) {
        return;
    }
    if (VRController::Is6DOF()) {
        SetZeroPosition();
        SetYTweak(0.0f);
    } else {
        Set3DOF();
    }
}

// Hides the holders first, so a type without a holder leaves no model visible rather than the
// previous one.
void ClubSelector::ShowHolder(ClubType type) {
    for (const auto& holder : clubTypes) {
        if (holder) {
            holder->SetActive(false);
        }
    }
    const auto index = static_cast<std::size_t>(type);
    if (index < clubTypes.size() && clubTypes[index]) {
        clubTypes[index]->SetActive(true);
    }
}

void ClubSelector::ApplyClubValues(ClubType type, const Item* item) {
    if (!club) {
        return;
    }
    // A course club is identified by the item's level. Target-shot types, and a call without an
    // item, get one club per type through ClubClassicToZelk().
    const ClubId id = IsCourse(type) && item != nullptr
                          ? ClubsInfo::GetClubId(type, item->level)
                          : ClubsInfo::GetClubIdForZELK(PlayerData::ClubClassicToZelk(type));
    ClubModelTable::ApplyTo(*club, id);
}

void ClubSelector::SelectClub(const Item& item, bool notify, bool local) {
    // An unknown type name returns before anything changes, so the previous club stays shown and
    // recorded.
    const auto type = EnumByExactName<ClubType>(item.type);
    if (!type) {
        engine::Log::Warning("SelectClub: '" + item.type + "' is not a club type");
        return;
    }
    const int level = PlayerData::GetClubLevel(*type, &item);
    ShowHolder(*type);
    const auto holderIndex = static_cast<std::size_t>(*type);
    if (!item.level2.empty() && level >= 0 && holderIndex < clubTypes.size()) {
        const auto set = EnumByExactName<ClubLevel2>(item.level2);
        // Walks holder, level object, its entry 0, then the set model. For a ClassicIron item with
        // level Iron5 and set Skellan, the level is 2 and the set is 3. An unknown set name still
        // selects the level but leaves the set model as it was.
        if (ObjectSelector* levels = SelectorOf(clubTypes[holderIndex].get())) {
            engine::Ref<engine::SceneObject> levelObject = levels->Select(level);
            if (ObjectSelector* first = SelectorOf(levelObject.get())) {
                engine::Ref<engine::SceneObject> sets = first->Select(0);
                if (ObjectSelector* models = SelectorOf(sets.get()); models != nullptr && set) {
                    models->Select(static_cast<int>(*set));
                }
            }
        }
    }
    // Recorded before the round and the avatars are told, so that whatever they read from this
    // selector is already the new club.
    clubType = *type;
    clubLevel = level;
    clubItem = item;
    ApplyClubValues(*type, &item);
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr) {
        // The round keeps the mapped type, while clubType here stays the item's own type.
        gm->clubType = PlayerData::ClubClassicToZelk(*type);
    }
    clubSelected = true;
    if (notify) {
        if (gm != nullptr) {
            gm->OnClubSelected();
        }
        if (helpSelectClub) {
            helpSelectClub->gameObject().SetActive(false);
        }
    }
    // The avatars are told even without notify, which governs only the round and the help.
    if (isLocalPlayerClub && gm != nullptr && gm->avatarManager) {
        gm->avatarManager->OnClubSelected();
    }
    if (zeroTweak && club && club->offsetTweak) {
        club->offsetTweak->SetLocalPosition(engine::Vector3::zero());
        club->offsetTweak->SetLocalRotation(engine::Quaternion::identity());
    }
    UpdateBall(local);
}

// Unlike SelectClub(), this neither sets clubSelected nor tells the round or the avatars. Without
// a round it falls back to Wood.
void ClubSelector::UpdateClub() {
    GolfManager* gm = GolfManager::instance();
    const ClubType type = gm != nullptr ? gm->clubType : ClubType::Wood;
    std::optional<Item> item;
    if (PlayerManager* players = PlayerManager::instance()) {
        item = players->GetPlayerData().GetEquippedClub(type);
    }
    int level = 0;
    if (item) {
        const auto named = EnumByExactName<ClubLevel>(item->level);
        // A level name that is not a ClubLevel counts as Basic, 0.
        level = named ? static_cast<int>(*named) : 0;
    } else {
        engine::Log::Warning("No hay palo en el inventario para este modo");
    }
    ShowHolder(type);
    clubType = type;
    clubLevel = level;
    clubItem = item;
    // With no equipped item the holder is still shown and the club still gets the values of its
    // type.
    ApplyClubValues(type, item ? &*item : nullptr);
    if (gm != nullptr && !gm->mainMenu) {
        // Switched off and on so that the models under it start again.
        gameObject().SetActive(false);
        gameObject().SetActive(true);
    }
    UpdateBall(false);
}

Club* ClubSelector::GetSelectedClub() const {
    return club.get();
}

ClubSelector* ClubSelector::GetCurrentPlayerClubSelector() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return nullptr;
    }
    // A round without a turn manager counts as the local player's turn. The result can be null,
    // for instance when there is no player object in turn.
    if (!gm->turnManager || gm->turnManager->IsLocalPlayerTurn()) {
        return gm->clubSelector.get();
    }
    engine::SceneObject* player = gm->turnManager->GetCurrentPlayerObject();
    return player != nullptr ? player->GetComponentInChildren<ClubSelector>(true) : nullptr;
}

bool ClubSelector::IsVarrowline() const {
    return clubItem && (clubItem->type == "Putt" || clubItem->type == "ClassicPutt") &&
           (clubItem->level2 == "Veltro" || clubItem->level2 == "Quorvel");
}

void ClubSelector::UpdateBall(bool local) {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    const bool localTurn = !gm->turnManager || gm->turnManager->IsLocalPlayerTurn();
    // With local set, the turn alone decides. Otherwise this selector must be the one of the
    // player in turn, or another rig's club would change the shared ball's look.
    if (local ? !localTurn : GetCurrentPlayerClubSelector() != this) {
        return;
    }
    BallState& ball = *gm->ball;
    const bool line = IsVarrowline();
    if (auto* look = ball.GetComponent<MaterialSelector>()) {
        look->Select(line ? 1 : 0);
    }
    if (line) {
        ball.RotateBall(false);
    }
    ball.UpdateTrail();
}

void ClubSelector::EnableAvatarColliders(bool enable) {
    for (engine::SceneObject* level : LevelObjects()) {
        for (AvatarColliders* colliders : level->GetComponentsInChildren<AvatarColliders>(true)) {
            colliders->EnableAvatarColliders(enable);
        }
    }
}

// Skips the holders before ClassicWood and leaves out empty entries, so callers can use the
// pointers without a test. Hidden levels are included, which lets an adjustment reach clubs
// selected later.
std::vector<engine::SceneObject*> ClubSelector::LevelObjects() const {
    std::vector<engine::SceneObject*> levels;
    for (std::size_t t = static_cast<std::size_t>(ClubType::ClassicWood); t < clubTypes.size();
         ++t) {
        if (ObjectSelector* selector = SelectorOf(clubTypes[t].get())) {
            for (const auto& level : selector->objects) {
                if (level) {
                    levels.push_back(level.get());
                }
            }
        }
    }
    return levels;
}

void ClubSelector::Set6DOF() {
    SetZeroPosition();
    SetYTweak(0.0f);
}

void ClubSelector::Set3DOF() {
    SetYTweak(-0.05f);
    const auto putt = static_cast<std::size_t>(ClubType::Putt);
    if (putt < clubTypes.size() && clubTypes[putt]) {
        if (engine::SceneObject* model = FirstChild(*clubTypes[putt])) {
            // The parent of the holder's first child is the holder itself, so this sets the Putt
            // holder's height to 0 and keeps its x and z.
            if (engine::Transform* parent = model->transform().parent()) {
                engine::Vector3 p = parent->localPosition();
                p.y = 0.0f;
                parent->SetLocalPosition(p);
            }
        }
    }
}

// Moves the level objects themselves, whereas SetYTweak() moves the first child below each; the
// two do not overwrite one another.
void ClubSelector::SetZeroPosition() {
    for (engine::SceneObject* level : LevelObjects()) {
        level->transform().SetLocalPosition(engine::Vector3::zero());
    }
}

void ClubSelector::SetYTweak(float y) {
    for (engine::SceneObject* level : LevelObjects()) {
        if (engine::SceneObject* first = FirstChild(*level)) {
            engine::Vector3 p = first->transform().localPosition();
            p.y = y;
            first->transform().SetLocalPosition(p);
        }
    }
}

void ClubSelector::SetLeftHanded(bool left) {
    for (engine::SceneObject* level : LevelObjects()) {
        engine::SceneObject* first = FirstChild(*level);
        if (first == nullptr) {
            continue;
        }
        engine::Transform& sets = first->transform();
        // The set models are the children of the level's first child. The hidden ones get the look
        // too, so changing the set later keeps the handedness.
        for (int i = 0; i < sets.childCount(); ++i) {
            if (auto* look = sets.GetChild(i)->gameObject().GetComponent<MaterialSelector>()) {
                look->Select(left ? 1 : 0);
            }
        }
    }
}

void ClubSelector::UpdateScales(int physicsVersion) {
    if (!club) {
        return;
    }
    // Versions of 0 and below use the club's reset scale; from 1 on the club works out its scale.
    if (physicsVersion <= 0) {
        club->ResetScale();
    } else {
        club->UpdateScale();
    }
}

}  // namespace Tarsel
