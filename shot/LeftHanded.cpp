/*
 * Puts the choice of hand into effect. SetLeftHanded stores it in the player record, attaches this
 * object to that hand's controller anchor, re-places the rig, mirrors the club and the swing
 * through a negative x scale, and passes the flag to the club selector, the controller layer and
 * the avatars. Update watches the index triggers and calls SetLeftHanded to switch. The player
 * record holds the choice between calls, and a step whose manager or reference is absent is
 * skipped.
 */
#include "shot/LeftHanded.h"

#include "account/ClubSelector.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "displays/PanelSetter.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "online/AvatarManager.h"
#include "platform/VRController.h"
#include "platform/VRRigs.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ISceneInitializer.h"
#include "round/TurnManager.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"

namespace Tarsel {

namespace {

engine::Transform* Anchor(bool left) {
    VRRigs* rigs = VRRigs::instance();
    if (rigs == nullptr) {
        return nullptr;
    }
    return left ? rigs->GetLeftControllerAnchor() : rigs->GetRightControllerAnchor();
}

void MirrorX(const engine::Ref<engine::Transform>& t, bool leftHanded) {
    if (!t) {
        return;
    }
    engine::Vector3 scale = t->localScale();
    // The sign is set, not flipped, so repeated calls for the same hand give the same result. The
    // size of x becomes 1 whatever it was before.
    scale.x = leftHanded ? -1.0f : 1.0f;
    t->SetLocalScale(scale);
}

}  // namespace

// In the editor the debug flag can turn a right-handed record into a left-handed answer, but it
// can't do the reverse.
bool LeftHanded::IsLeftHanded(bool) {
    PlayerManager* pm = PlayerManager::instance();
    if (pm != nullptr && pm->GetPlayerData().LeftHanded) {
        return true;
    }
    const LeftHanded* self = instance();
    return engine::Application::isEditor() && self != nullptr && self->debugLeftHandedInEditor;
}

void LeftHanded::UpdateLeftHanded() {
    // The answer is written back through SetLeftHanded, so a hand that comes from the editor's
    // debug flag also ends up in the record and its prefs.
    SetLeftHanded(IsLeftHanded(false), false);
}

void LeftHanded::ParentTo(bool leftHanded) {
    engine::Transform* anchor = Anchor(leftHanded);
    if (anchor == nullptr || transform().parent() == anchor) {
        return;
    }
    // The local pose is read before the change of parent and restored after it, so the object
    // keeps the same offset in the new hand as it had in the old one.
    const engine::Vector3 position = transform().localPosition();
    const engine::Quaternion rotation = transform().localRotation();
    transform().SetParent(anchor, false);
    transform().SetLocalPosition(position);
    transform().SetLocalRotation(rotation);
}

void LeftHanded::SetLeftHanded(bool leftHanded, bool) {
    lastLeftHanded = leftHanded;
    engine::Log::Info(std::string("Set LeftHanded: ") + (leftHanded ? "True" : "False"));
    if (PlayerManager* pm = PlayerManager::instance()) {
        pm->GetPlayerData().LeftHanded = leftHanded;
        pm->GetPlayerData().SaveToPrefs();
    }
    if (VRController::Is6DOF()) {
        ParentTo(leftHanded);
    }
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && !gm->IsMainMenu()) {
        UpdatePosition();
    }
    SetClubScale(leftHanded);
    VRController::SetLeftHanded(leftHanded);
    // This component's own rig reference wins over the game manager's; with neither, no rig is
    // initialized.
    PlayerSetter* rig =
        playerSetter ? playerSetter.get() : (gm != nullptr ? gm->playerSetter.get() : nullptr);
    if (rig != nullptr) {
        rig->Initialize();
    }
    if (gm != nullptr && gm->avatarManager) {
        gm->avatarManager->SetLeftHanded(leftHanded);
    }
}

void LeftHanded::SetClubScale(bool leftHanded) {
    MirrorX(club, leftHanded);
    MirrorX(swing, leftHanded);
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->clubSelector) {
        gm->clubSelector->SetLeftHanded(leftHanded);
    }
}

void LeftHanded::UpdatePosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    // In these modes the scene initializer does the placing, and the rig and panel steps below are
    // skipped even when there is no initializer.
    if (gm->IsZELK() || gm->IsDrivingRange()) {
        if (gm->sceneInitializer) {
            gm->sceneInitializer->Initialize();
        }
        return;
    }
    PlayerSetter* rig = playerSetter ? playerSetter.get() : gm->playerSetter.get();
    if (rig == nullptr) {
        return;
    }
    TurnManager* tm = TurnManager::instance();
    // Without a turn manager the turn counts as local. On another player's turn the rig is handed
    // its own position in place of the serve zone's.
    const bool local = tm == nullptr || tm->IsLocalPlayerTurn();
    const engine::Vector3 zone =
        gm->serveZone ? gm->serveZone->transform().position() : rig->transform().position();
    rig->SetPositionByBallVector(local ? zone : rig->transform().position(), nullptr);
    // A practice green or mini-golf course with no distance game keeps its panel where it is.
    const GameInfo* info = gm->GetGameInfo();
    // A missing GameInfo doesn't count as a distance of zero, so the panel is set in that case.
    const bool keepsPanel = (gm->IsPuttingGreen() || gm->IsMiniGolf()) && gm->IsPractice() &&
                            info != nullptr && info->distance == 0.0f;
    if (!keepsPanel && rig->panelSetter) {
        rig->panelSetter->SetPanel(false, zone);
    }
}

void LeftHanded::Start() {
    if (!VRController::Is6DOF()) {
        return;
    }
    engine::Transform* parent = transform().parent();
    // An object already under either controller anchor stays there. One attached elsewhere goes to
    // the right anchor, whatever the record says; SetLeftHanded moves it later if needed.
    if (parent != Anchor(true) && parent != Anchor(false)) {
        ParentTo(false);
    }
}

void LeftHanded::Update() {
    PlayerManager* pm = PlayerManager::instance();
    if (pm == nullptr) {
        return;
    }
    const bool left = pm->GetPlayerData().LeftHanded;
    if (engine::Application::isEditor()) {
        // The watched button depends on the hand in play. After a switch it is the other button,
        // so holding one down switches once and not on every frame.
        const VRButton held =
            left ? VRButton::PrimaryIndexTrigger : VRButton::SecondaryIndexTrigger;
        if (VRController::Get(held, Controller::Active)) {
            SetLeftHanded(!left, false);
        }
        return;
    }
    const bool toLeft = !left;
    const RawButton other = toLeft ? RawButton::LIndexTrigger : RawButton::RIndexTrigger;
    const RawButton current = toLeft ? RawButton::RIndexTrigger : RawButton::LIndexTrigger;
    // The current hand's trigger must be released, so squeezing both changes nothing. After the
    // switch the held trigger belongs to the current hand, which prevents a switch back on the
    // next frame.
    if (VRController::Get(other, Controller::Active) &&
        !VRController::Get(current, Controller::Active)) {
        SetLeftHanded(toLeft, false);
        // SetLeftHanded attaches the object only with 6DOF tracking; this call covers the other
        // case and returns at once when the parent is already right.
        ParentTo(toLeft);
    }
}

}  // namespace Tarsel
