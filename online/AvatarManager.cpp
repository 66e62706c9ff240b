/*
 * Relays the local player's actions and attributes to his networked player object, which is looked
 * up afresh on each call, so no pointer outlives the object. Calls fall into two groups: turn
 * actions, tee and clips go through OnlineAvatar and need an online game, while attributes and
 * shot figures go through GetAvatar and need only the object. The id, physics version and time
 * scale are also kept here, even when there is no object to receive them. UpdateAttributes reads
 * the current settings and sends them again through the same setters.
 */
#include "online/AvatarManager.h"

#include "account/ClubSelector.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "online/OnlineManager.h"
#include "online/OnlinePlayerBase.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/LeftHanded.h"
#include "shot/PhysicsManager.h"

namespace Tarsel {

// Without a GolfManager the game counts as offline, so the turn actions are dropped.
bool AvatarManager::Online() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->IsOnline();
}

// Null has three causes: no OnlineManager, no player object in it yet, or a player object without
// the OnlinePlayerBase component. Callers test for null and don't need to know which it was.
OnlinePlayerBase* AvatarManager::GetAvatar() const {
    OnlineManager* online = OnlineManager::instance();
    return online != nullptr && online->player ? online->player->GetComponent<OnlinePlayerBase>()
                                               : nullptr;
}

OnlinePlayerBase* AvatarManager::OnlineAvatar() const {
    return Online() ? GetAvatar() : nullptr;
}

// Sent through OnlineAvatar, like the other turn actions below: offline the call ends here even if
// a player object exists.
void AvatarManager::GoNextStroke(const engine::Vector3& position) {
    if (OnlinePlayerBase* p = OnlineAvatar()) {
        p->GoNextStroke(position);
    }
}

void AvatarManager::GoNextTarget() {
    if (OnlinePlayerBase* p = OnlineAvatar()) {
        p->GoNextTarget();
    }
}

void AvatarManager::GoPlayAgain() {
    if (OnlinePlayerBase* p = OnlineAvatar()) {
        p->GoPlayAgain();
    }
}

void AvatarManager::GoPuttTheBall() {
    if (OnlinePlayerBase* p = OnlineAvatar()) {
        p->GoPuttTheBall();
    }
}

void AvatarManager::SetTee(bool set, const engine::Vector3& position) {
    if (OnlinePlayerBase* p = OnlineAvatar()) {
        p->SetTee(set, position);
    }
}

void AvatarManager::PlayClip(const std::string& clipName, int type, bool force) {
    if (OnlinePlayerBase* p = OnlineAvatar()) {
        p->PlayClip(clipName, type, force);
    }
}

// The scale is stored before the lookup, so the field holds the latest value even while no player
// object exists.
void AvatarManager::SetFastForward(float scale) {
    timeScale = scale;
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetFastForward(scale);
    }
}

// The id is kept locally in either case; only the announcement depends on the object.
void AvatarManager::SetId(int avatarId) {
    id = avatarId;
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetId(avatarId);
    }
}

void AvatarManager::SetLeftHanded(bool leftHanded) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetLeftHanded(leftHanded);
    }
}

void AvatarManager::SetPhysicsVersion(int version) {
    physicsVersion = version;
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetPhysicsVersion(version);
    }
}

void AvatarManager::ShowAvatar(bool show) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->ShowAvatar(show);
    }
}

void AvatarManager::OnGripUpdated() {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->UpdateGrip();
    }
}

// Takes the club from the round's selector instead of an argument, so it can be called at any time
// to announce the current choice.
void AvatarManager::OnClubSelected() {
    OnlinePlayerBase* p = GetAvatar();
    GolfManager* gm = GolfManager::instance();
    if (p == nullptr || gm == nullptr || !gm->clubSelector) {
        return;
    }
    // The condition tests whether the optional holds an item. With no club selected nothing is
    // sent, and the last announced club stands.
    if (const std::optional<Item>& item = gm->clubSelector->GetSelectedItem()) {
        p->SelectClub(*item);
    }
}

void AvatarManager::OnControllerMode(bool /*controllerMode*/) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->UpdateControllerMode();
    }
}

void AvatarManager::SetApex(float apex, const engine::Vector3& position) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetApex(apex, position);
    }
}

void AvatarManager::SetCarry(float carry, const engine::Vector3& position) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetCarry(carry, position);
    }
}

void AvatarManager::SetFaceToPath(float faceToPath) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetFaceToPath(faceToPath);
    }
}

void AvatarManager::SetSwingData(float clubSpeed, float attackAngle, float dynamicLoft,
                                 float spinLoft) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetSwingData(clubSpeed, attackAngle, dynamicLoft, spinLoft);
    }
}

void AvatarManager::SetLaunchData(float launchAngle, float spinRate, float spinAxis,
                                  float smashFactor) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetLaunchData(launchAngle, spinRate, spinAxis, smashFactor);
    }
}

void AvatarManager::SetCurve(float curve) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetCurve(curve);
    }
}

void AvatarManager::SetLandingAngle(float angle) {
    if (OnlinePlayerBase* p = GetAvatar()) {
        p->SetLandingAngle(angle);
    }
}

// Leaves at once without a player object, so the stored id and physics version are not touched in
// that case. The values come from the managers and preferences, not from the fields of this class.
void AvatarManager::UpdateAttributes() {
    if (GetAvatar() == nullptr) {
        return;
    }
    TurnManager* turns = TurnManager::instance();
    // Seat 0 stands in when there is no TurnManager.
    SetId(turns != nullptr ? turns->GetLocalPlayerTurn() : 0);
    SetLeftHanded(LeftHanded::IsLeftHanded());
    if (PhysicsManager* physics = PhysicsManager::instance()) {
        SetPhysicsVersion(physics->GetPhysicsVersion());
    }
    // The preference defaults to 0, so a player who never set it is announced with a hidden
    // avatar; only the exact value 1 shows it.
    ShowAvatar(engine::World::Current().prefs().GetInt("avatarToggle", 0) == 1);
    OnGripUpdated();
    OnClubSelected();
    // The argument has no effect here, since OnControllerMode ignores it.
    OnControllerMode(false);
}

}  // namespace Tarsel
