/*
 * Formats the numbers of a stroke into text boxes and moves four of them between a minimal and an
 * extended layout. Initialize clears the panel, then the setters fill boxes as values arrive; a
 * box being active is itself the record that its value is known, and SetTotal and SetExtendedMode
 * test it. UpdateExtendedMode refreshes the cached physicsVersion and turn owner from the ball and
 * turn manager. Layout changes go through SetExtendedMode, called by the grip check in Update, by
 * the pin in FixExtendedMode and by UpdateExtendedMode.
 */
#include "shot/ShotDetails.h"

#include <cmath>

#include "core/UnitSystem.h"
#include "displays/PlayPanel.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallMeasures.h"
#include "shot/BallState.h"
#include "shot/PhysicsManager.h"
#include "shot/ShotResultGuideLines.h"

namespace Tarsel {

namespace {

// 60 / (2 * pi): 100 rad/s becomes about 955 revolutions per minute.
constexpr float kRadPerSecToRpm = 9.549296f;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

bool GripHeld() {
    return VRController::Get(VRButton::PrimaryHandTrigger, Controller::Active) ||
           VRController::Get(VRButton::SecondaryHandTrigger, Controller::Active);
}

bool IsLocalPlayerTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

BallState* GameBall() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->ball.get() : nullptr;
}

}  // namespace

ShotDetails* ShotDetails::Current() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->playPanel || !gm->playPanel->shotDetails) {
        return nullptr;
    }
    return gm->playPanel->shotDetails->GetComponent<ShotDetails>();
}

// Rounding comes before formatting, so the formatter has no half left to decide. In the default
// rounding mode 12.25 becomes 122.5, then 122, and reads 12.2.
std::string ShotDetails::Tenths(float value) {
    return engine::Format("{0:0.0}", std::nearbyint(value * 10.0f) / 10.0f);
}

std::string ShotDetails::Whole(float value) {
    return engine::Format("{0:0}", std::nearbyint(value));
}

void ShotDetails::Show(Box box, const std::string& text) {
    SetActive(boxes[box], true);
    if (texts[box]) {
        texts[box]->SetText(text);
    }
    if (graphicTexts[box]) {
        graphicTexts[box]->SetText(text);
    }
}

// The old text stays in the box; Shown returns empty for a hidden box, so it does not leak out.
void ShotDetails::Hide(Box box) {
    SetActive(boxes[box], false);
}

bool ShotDetails::IsShown(Box box) const {
    // Reads the box's own flag, so a box counts as shown even while a parent container is
    // inactive.
    return boxes[box] && boxes[box]->activeSelf();
}

std::string ShotDetails::Shown(Box box) const {
    if (!IsShown(box) || !texts[box]) {
        return {};
    }
    return texts[box]->text();
}

void ShotDetails::SetSwingData(float clubSpeed, float attackAngle, float dynamicLoft,
                               float spinLoft, bool /*remote*/) {
    Show(ClubSpeed, Whole(UnitSystem::FromSystemSpeedUnits(clubSpeed)));
    Show(AttackAngle, Tenths(attackAngle));
    Show(DynamicLoft, Tenths(dynamicLoft));
    Show(SpinLoft, Tenths(spinLoft));
}

void ShotDetails::SetLaunchData(float launchAngle, float spinRate, float spinAxis,
                                float smashFactor, bool /*remote*/) {
    Show(LaunchAngle, Tenths(launchAngle));
    Show(SpinRate, Whole(spinRate * kRadPerSecToRpm));
    Show(SpinAxis, Tenths(spinAxis));
    // Shown as a percentage: a ratio of 1.48 reads 148.
    Show(SmashFactor, Whole(smashFactor * 100.0f));
}

void ShotDetails::SetBallSpeed(float speed, const engine::Vector3& hitPosition) {
    const std::string text = Whole(UnitSystem::FromSystemSpeedUnits(speed));
    Show(BallSpeed, text);
    // Must follow Show above: SetExtendedMode refuses to open while the ball speed box is hidden.
    // For a player who pinned the extended layout, this is the call that opens it once the stroke
    // has a speed.
    UpdateExtendedMode();
    if (labelBallSpeed) {
        labelBallSpeed->transform().SetPosition(hitPosition);
    }
    if (txtLabelBallSpeed) {
        txtLabelBallSpeed->SetText(text);
    }
}

void ShotDetails::SetApex(float apex, const engine::Vector3& apexPosition) {
    const std::string text = Whole(UnitSystem::FromSystemHeightUnits(apex));
    Show(Apex, text);
    if (labelApex) {
        labelApex->transform().SetPosition(apexPosition);
    }
    if (txtLabelApex) {
        txtLabelApex->SetText(text);
    }
}

void ShotDetails::SetCarry(float carry) {
    Show(Carry, Whole(UnitSystem::FromSystemDistanceUnits(carry)));
}

void ShotDetails::SetLandingAngle(float angle, bool /*remote*/) {
    Show(LandingAngle, Tenths(angle));
}

void ShotDetails::SetCurve(float curve, bool /*remote*/) {
    Show(Curve, Whole(UnitSystem::FromSystemDistanceUnits(curve)));
}

void ShotDetails::SetTotal(float total) {
    const std::string text = Whole(UnitSystem::FromSystemDistanceUnits(total));
    // A stroke that never landed before its stop carries all the way.
    if (!IsShown(Carry)) {
        Show(Carry, text);
    }
    Show(Total, text);
    SetActive(iconKVQ, true);
    // Uses the version cached by the last UpdateExtendedMode, not a fresh reading from the ball.
    SetActive(buttonMoreInfo, physicsVersion > 0);
}

void ShotDetails::SetFaceToPath(float angle) {
    Show(FaceToPath, Tenths(angle));
}

void ShotDetails::SetSwingSchema(const engine::Vector3& clubPath, const engine::Vector3& faceDir,
                                 float lowestPoint) {
    if (guideLines) {
        guideLines->SetSwingSchema(clubPath, faceDir, lowestPoint);
    }
    // The signed angle about the vertical from the face direction to the club path; swapping the
    // two would flip the sign shown.
    SetFaceToPath(engine::Vector3::SignedAngle(faceDir, clubPath, engine::Vector3::up()));
}

// Clears the panel for a new stroke. The four flight boxes are hidden on every call, while the
// swing and launch boxes and the guide lines go only with setExtendedData, so a caller can keep
// numbers already set from the club's hit.
void ShotDetails::Initialize(bool setExtendedData) {
    UpdateExtendedMode();
    SetActive(buttonLessInfo, fixedExtended);
    for (const Box box : {BallSpeed, Apex, Carry, Total}) {
        Hide(box);
    }
    SetActive(iconKVQ, false);
    SetActive(buttonMoreInfo, false);
    if (!setExtendedData) {
        return;
    }
    for (const Box box : {ClubSpeed, AttackAngle, DynamicLoft, FaceToPath, SpinLoft, LaunchAngle,
                          SpinRate, SpinAxis, SmashFactor, LandingAngle, Curve}) {
        Hide(box);
    }
    if (guideLines) {
        guideLines->gameObject().SetActive(false);
    }
}

void ShotDetails::UpdateExtendedMode() {
    const BallState* ball = GameBall();
    physicsVersion = ball != nullptr ? ball->GetPhysicsVersion() : 0;
    localPlayerTurn = IsLocalPlayerTurn();
    // Passing true for fromUI gets past the pin check, so this call can also close the layout.
    // Without a pin it returns to minimal, and Update opens it again if a grip is still held.
    SetExtendedMode(physicsVersion > 0 && fixedExtended, true);
}

void ShotDetails::MoveBoxes(bool extended) {
    const std::array<std::pair<Box, engine::Transform*>, 4> slots{{
        {BallSpeed, extended ? slotExtBallSpeed.get() : slotMinBallSpeed.get()},
        {Apex, extended ? slotExtApex.get() : slotMinApex.get()},
        {Carry, extended ? slotExtCarry.get() : slotMinCarry.get()},
        {Total, extended ? slotExtTotal.get() : slotMinTotal.get()},
    }};
    for (const auto& [box, slot] : slots) {
        // A box whose slot is missing stays under its present parent.
        if (boxes[box] && slot != nullptr) {
            // Passing false keeps the local transform instead of the world one, and the zero
            // position then seats the box exactly on its slot.
            boxes[box]->transform().SetParent(slot, false);
            boxes[box]->transform().SetLocalPosition(engine::Vector3::zero());
        }
    }
    SetActive(minimalContainer, !extended);
    SetActive(extendedContainer, extended);
}

void ShotDetails::SetExtendedMode(bool activate, bool fromUI) {
    // Only opening needs a ball speed; closing is allowed at any time.
    if (activate && !IsShown(BallSpeed)) {
        return;
    }
    // While pinned, the grip check in Update can neither open nor close the layout.
    if (!fromUI && fixedExtended) {
        return;
    }
    // Update calls this repeatedly, so the boxes are moved only on a real change.
    if (activate == extendedMode) {
        return;
    }
    extendedMode = activate;
    MoveBoxes(activate);
}

void ShotDetails::FixExtendedMode(bool fix) {
    PhysicsManager* physics = PhysicsManager::instance();
    // Asks the physics manager for the current model rather than using physicsVersion, which is
    // cached from the ball.
    if (physics == nullptr || physics->GetPhysicsVersion() <= 0) {
        return;
    }
    SetExtendedMode(fix, true);
    // The pin is stored even if the layout could not open for lack of a ball speed;
    // UpdateExtendedMode applies it at the next SetBallSpeed if the ball's physics version is
    // above 0.
    fixedExtended = fix;
    SetActive(buttonLessInfo, fix);
}

void ShotDetails::OnKVQClicked() {
    if (physicsVersion > 0) {
        if (MenuManager* menus = MenuManager::main(); menus != nullptr && slideShowKVQ) {
            menus->Open(*slideShowKVQ);
        }
        return;
    }
    // Exactly one of the two notes is active, chosen by whose turn it was at the last
    // UpdateExtendedMode.
    SetActive(infoNoRLXLocalPlayer, localPlayerTurn);
    SetActive(infoNoRLXOtherPlayer, !localPlayerTurn);
}

void ShotDetails::Update() {
    bool wantExtended = false;
    if (GripHeld()) {
        // With the trail hidden, a held grip leaves both labels as they were but can still open
        // the extended layout.
        if (trail && trail->activeSelf()) {
            const BallState* ball = GameBall();
            const BallMeasures* measures =
                ball != nullptr ? ball->GetComponent<BallMeasures>() : nullptr;
            SetActive(labelApex, measures != nullptr && measures->hasApex());
            SetActive(labelBallSpeed, false);
        }
        wantExtended = physicsVersion > 0;
    } else {
        SetActive(labelApex, false);
        SetActive(labelBallSpeed, false);
    }
    SetExtendedMode(wantExtended, false);
}

}  // namespace Tarsel
