/*
 * Takes the ball through the stroke cycle of waiting, placed, hit and stopped, and records what it
 * lies on. OnPlaceBall shows the ball, its first ground contact settles it through SetStateStop,
 * OnClubHit starts the stroke, and a later SetStateStop ends it and hands the result to the round
 * through NotifyStop. The physics callbacks keep the contact flags in data up to date, and
 * ClearLie resets most of them between strokes. State changes are passed on to sibling components
 * such as the stopper, spin and trail, and to the remote controller. A sample ball skips most of
 * this reporting and calls onStopBall instead.
 */
#include "shot/BallState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "account/ClubSelector.h"
#include "core/UnitSystem.h"
#include "core/VectorUtil.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "online/BallRemoteController.h"
#include "round/EventManager.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallBounce.h"
#include "shot/BallLimiter.h"
#include "shot/BallMeasures.h"
#include "shot/BallParticles.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallRay.h"
#include "shot/BallSetter.h"
#include "shot/BallSpin.h"
#include "shot/BallStopper.h"
#include "shot/BallStopperRoughPG.h"
#include "shot/BallTrail.h"
#include "shot/BallUtils.h"
#include "shot/Club.h"
#include "shot/ClubType.h"
#include "shot/DDAManager.h"

namespace Tarsel {

namespace {

// Mass of the aerodynamic model's ball when the ball carries no BallSpecs of its own.
constexpr float kAerodynamicBallMass = 0.0459f;
// The stopper's drag during an arcade stroke; the aerodynamic model has its own air.
constexpr float kArcadeStopperDrag = 0.05f;

GolfManager* Gm() {
    return GolfManager::instance();
}

// No round manager counts as the main menu: nothing is reported and nothing is turned.
bool InMainMenu() {
    GolfManager* gm = Gm();
    return gm == nullptr || gm->IsMainMenu();
}

// Without a turn manager this device counts as in control, so a lone ball can still be stopped and
// turned here.
bool HasLocalControl() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->HasLocalControl();
}

bool IsOnline() {
    GolfManager* gm = Gm();
    return gm != nullptr && gm->IsOnline();
}

bool IsLocalPlayerTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

int CurrentTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm != nullptr ? tm->GetCurrentTurn() : 0;
}

// The surfaces a ball rolls on: their contacts count as ground contacts.
bool IsGround(const engine::SceneObject& object) {
    return object.CompareTag("terrain") || object.CompareTag("panelObstacle") ||
           object.CompareTag("solidObstacle");
}

bool IsTee(const engine::SceneObject& object) {
    return object.name() == "Tee";
}

std::string VectorText(const engine::Vector3& v) {
    return Vantor::VectorUtil::VectorToString(v);
}

}  // namespace

BallLimiter* BallState::Limiter() const {
    return GetComponent<BallLimiter>();
}

// ---- stroke cycle ----

void BallState::Initialize() {
    // Only part of the flags is reset here; atHole, holeId and stopNotified follow in SetStateWait
    // below.
    data.hitPositionIsValid = false;
    data.touchingGround = false;
    data.atPond = false;
    data.atGreen = false;
    data.atRough2 = false;
    data.atRough3 = false;
    data.atBunker = false;
    data.outOfCourse = false;
    data.outOfScene = false;
    data.atGrass = true;
    // Starts the motion tracking afresh, so the next FixedUpdate does not take a jump from the old
    // place as the ball's direction.
    prevPos = transform().position();
    if (BallMeasures* measures = GetComponent<BallMeasures>(); measures != nullptr && !isSample) {
        measures->Restart();
    }
    SetStateWait();
    GolfManager* gm = Gm();
    // With false the ball stays in the Wait state just set; the call only clears the trail and the
    // hole flag.
    if (gm != nullptr && gm->clubType == ClubType::Putt) {
        InitializePutt(false);
    }
    if (BallStopperRoughPG* brake = GetComponent<BallStopperRoughPG>()) {
        brake->SetEnabled(gm != nullptr && gm->IsPuttingGreen());
    }
    if (BallStopper* stopper = GetComponent<BallStopper>()) {
        stopper->StopEnable();
    }
}

// With stop set, the state changes directly and not through SetStateStop, so no stroke is
// reported.
void BallState::InitializePutt(bool stop) {
    if (stop) {
        data.state = State::Stop;
    }
    if (!isSample) {
        DisableTrail();
    }
    data.atHole = false;
}

// Takes the ball out of play and hides it until OnPlaceBall shows it again. Clearing stopNotified
// lets the next stroke report its stop, and a report still pending from the last one is dropped.
void BallState::SetStateWait() {
    data.stopNotified = false;
    CancelStopReport();
    gameObject().SetActive(false);
    data.state = State::Wait;
    data.atHole = false;
    data.holeId = -1;
    data.touchingGround = false;
    // What follows concerns the round and the other players, which know nothing of a sample ball.
    if (isSample) {
        return;
    }
    if (BallTrail* trail = GetComponent<BallTrail>()) {
        trail->OnWaitBall();
    }
    GolfManager* gm = Gm();
    // InMainMenu is also true without a round manager, so gm can be used here without a check of
    // its own.
    if (!InMainMenu() && gm->ddaManager) {
        gm->ddaManager->OnWaitBall();
    }
    SendControl(State::Wait);
    if (gm != nullptr && IsLocalPlayerTurn() && gm->wristMessage) {
        gm->wristMessage->SetActive(false);
    }
}

// Resets the lie before a placement or a stroke and allows the next stop to be reported. atGrass,
// stayingAtGround, the tree flags and the hit position stay as they are. The last matters for a
// hit: BallSpinV2 pulls backspin towards the position saved before the stroke.
void BallState::ClearLie() {
    data.atPond = false;
    data.touchingGround = false;
    data.atGreen = false;
    data.atRough2 = false;
    data.atRough3 = false;
    data.atBunker = false;
    data.atHoleHelper = false;
    data.atHole = false;
    data.outOfCourse = false;
    data.outOfScene = false;
    data.onTee = false;
    data.stopNotified = false;
    data.holeId = -1;
}

void BallState::OnPlaceBall() {
    CancelStopReport();
    ClearLie();
    // The saved position belongs to the previous spot. It becomes valid again when SaveHitPosition
    // is called on the stopped ball.
    data.hitPositionIsValid = false;
    data.atGrass = true;
    // A ball hidden in the cup or by a replay is shown again where it is placed.
    if (engine::MeshRenderer* look = GetComponent<engine::MeshRenderer>();
        look != nullptr && !look->enabled()) {
        look->SetEnabled(true);
    }
    gameObject().SetActive(true);
    if (BallSpin* spin = GetComponent<BallSpin>()) {
        spin->OnPlaceBall();
    }
    if (BallStopper* stopper = GetComponent<BallStopper>()) {
        stopper->OnPlaceBall();
    }
    if (BallTrail* trail = GetComponent<BallTrail>(); trail != nullptr && !isSample) {
        trail->OnPlaceBall();
    }
    if (!InMainMenu()) {
        RotateBall(true);
    }
    SendControl(State::Placed);
    if (BallMeasures* measures = GetComponent<BallMeasures>()) {
        measures->OnPlaceBall();
    }
    // In this state the next ground contact settles the ball through SetStateStop instead of
    // counting as a bounce of a stroke.
    data.state = State::Placed;
}

void BallState::OnClubHit() {
    // A holed ball cannot be struck until it has been placed or set waiting again.
    if (data.atHole) {
        return;
    }
    if (BallParticles* particles = GetComponent<BallParticles>()) {
        particles->OnClubHit();
    }
    data.state = State::Hit;
    // This also clears touchingGround, so BallSpinV2 takes its flight branch unless a contact
    // callback sets the flag again.
    ClearLie();
    if (BallStopper* stopper = GetComponent<BallStopper>()) {
        stopper->OnPoleHit();
    }
    // A stimpmeter roll gets no launch spin and is not announced. A sample ball gets the spin, so
    // that it flies like a real one, but leaves trail, measures and network alone.
    if (!stimpmeterMode) {
        if (BallSpin* spin = GetComponent<BallSpin>()) {
            spin->OnPoleHit();
        }
        if (!isSample) {
            if (BallTrail* trail = GetComponent<BallTrail>()) {
                trail->OnPoleHit();
            }
            UpdatePositionToFall();
            GolfManager* gm = Gm();
            if (gm != nullptr && gm->ddaManager) {
                gm->ddaManager->OnClubHit();
            }
            SendControl(State::Hit);
            if (BallMeasures* measures = GetComponent<BallMeasures>()) {
                measures->OnClubHit();
            }
        }
    }
    LogGameState("OnClubHit", CurrentTurn());
}

void BallState::SetStateStop(bool remote) {
    // Only the side that controls the ball stops it: this device for its own turn, the network
    // for the others'.
    if (!stimpmeterMode && HasLocalControl() == remote) {
        return;
    }
    // Once a stop has been reported, further calls do nothing until ClearLie or SetStateWait
    // clears the flag.
    if (data.stopNotified) {
        return;
    }
    if (BallStopper* stopper = GetComponent<BallStopper>()) {
        stopper->StopEnable();
    }
    if (!stimpmeterMode && !InMainMenu()) {
        // With false only a putter with the alignment line turns the ball; otherwise it keeps the
        // rotation it rolled to.
        RotateBall(false);
    }
    // The old state is kept because the test at the end needs it. A ball going from Placed to Stop
    // has merely settled and is not reported unless it is in the hole; one going from Hit to Stop
    // has finished a stroke.
    const State previous = data.state;
    data.state = State::Stop;
    SetUponTerrain();
    data.touchingGround = true;
    UpdateGreenState();
    // Has to come before the test below, which reads atHole.
    CheckHole();
    if (previous == State::Hit || remote || data.atHole) {
        NotifyStop(remote);
    }
}

void BallState::NotifyStop(bool remote) {
    if (stimpmeterMode || data.stopNotified || InMainMenu()) {
        return;
    }
    // Set before any callback runs, so a stop requested from within one is not reported twice.
    data.stopNotified = true;
    if (isSample) {
        if (onStopBall) {
            onStopBall(*this);
        }
        return;
    }
    // Marks the time between the stop and the end of its report. _notifyStop clears it when the
    // round has been told, CancelStopReport when the report is dropped.
    if (GolfManager* gm = Gm(); gm->ballSetter) {
        gm->ballSetter->afterStopWait = true;
    }
    if (remote) {
        _notifyStop(true);
    } else {
        // A local stop is reported after a delay, a remote one at once. CancelStopReport finds the
        // pending call by this name, so the two strings must stay the same.
        Invoke("_notifyStopCheck", kStopReportDelay, [this] { _notifyStopCheck(); });
    }
}

void BallState::CancelStopReport() {
    // A report still waiting belongs to a stroke the round has moved past: it must not score it.
    if (!IsInvoking("_notifyStopCheck")) {
        return;
    }
    CancelInvoke("_notifyStopCheck");
    if (GolfManager* gm = Gm(); gm != nullptr && gm->ballSetter) {
        gm->ballSetter->afterStopWait = false;
    }
}

// Tells the round that the stroke is over. Measures and the DDA manager are told before
// GolfManager::OnStopBall, and the trail fades after it.
void BallState::_notifyStop(bool remote) {
    GolfManager* gm = Gm();
    // A remote stop came from the network, so it is not sent out again.
    if (!remote) {
        SendControl(State::Stop);
    }
    if (BallMeasures* measures = GetComponent<BallMeasures>()) {
        measures->OnStopBall();
    }
    if (gm != nullptr && gm->wristMessage) {
        gm->wristMessage->SetActive(false);
    }
    // Read once, so that both log entries describe the player of this stroke even if the round
    // moves on to another turn in between.
    const int turn = CurrentTurn();
    LogGameState("OnStopBall(pre)", turn);
    if (gm != nullptr && gm->ddaManager) {
        gm->ddaManager->OnStopBall();
    }
    if (gm != nullptr) {
        gm->OnStopBall();
    }
    if (BallTrail* trail = GetComponent<BallTrail>()) {
        trail->FadeAway();
    }
    if (gm != nullptr && gm->ballSetter) {
        gm->ballSetter->afterStopWait = false;
    }
    LogGameState("OnStopBall(post)", turn);
}

// Sends the stop to the other side only; the local round, measures and trail are not told.
void BallState::_notifyStopRemote() {
    SendControl(State::Stop);
}

void BallState::DisableObject() {
    DisableTrail();
    gameObject().SetActive(false);
}

void BallState::DisableTrail() {
    if (BallTrail* trail = GetComponent<BallTrail>(); trail != nullptr && !isSample) {
        trail->ClearTrail();
    }
}

// Takes effect only on a stopped ball, so a call during flight cannot overwrite the place the
// stroke was played from.
void BallState::SaveHitPosition() {
    if (data.state != State::Stop) {
        return;
    }
    data.hitPosition = transform().position();
    data.hitPositionIsValid = true;
}

// Gives the ball its resting rotation. With the alignment line it is turned to the hole whatever
// rotateBasic says; otherwise it changes only when rotateBasic is set.
void BallState::RotateBall(bool rotateBasic) {
    // Online, only the side in control turns the ball.
    if (IsOnline() && !HasLocalControl()) {
        return;
    }
    // A putter with the alignment line lays the ball's printed line across the line to the
    // hole.
    const ClubSelector* selector = ClubSelector::GetCurrentPlayerClubSelector();
    if (!stimpmeterMode && selector != nullptr && selector->IsVarrowline()) {
        GolfManager* gm = Gm();
        engine::Transform* hole = gm != nullptr ? gm->GetCurrentHole() : nullptr;
        // Set first, so the ball has a defined rotation when there is no hole to align to.
        transform().SetRotation(engine::Quaternion::identity());
        if (hole != nullptr) {
            const engine::Vector3 toHole = (hole->position() - transform().position()).normalized();
            // With the hole towards +z this gives +x. If the hole is straight above or below, the
            // product is zero and offers no direction to look along, hence the length test.
            const engine::Vector3 across = engine::Vector3::Cross(engine::Vector3::up(), toHole);
            if (across.sqrMagnitude() > 0.0f) {
                transform().SetRotation(
                    engine::Quaternion::LookRotation(across, engine::Vector3::up()));
            }
        }
        return;
    }
    if (rotateBasic) {
        // Starting from identity makes the quarter turn give the same pose each time instead of
        // adding up.
        transform().SetLocalRotation(engine::Quaternion::identity());
        transform().Rotate(engine::Vector3(0.0f, 0.0f, 90.0f), true);
    }
}

// Switches all parts that depend on the flight model together: 0 selects the arcade model, any
// other version the aerodynamic one. Material, mass, stopper drag and predictor have to match, or
// the ball would fly differently from its prediction.
void BallState::SetPhysicsVersion(std::int32_t version) {
    BallStateBase::SetPhysicsVersion(version);
    const bool aerodynamic = version != 0;
    // Index 0 is the arcade material, 1 the aerodynamic one. An empty entry leaves the collider's
    // material unchanged.
    const auto& material = ballMaterials[aerodynamic ? 1 : 0];
    if (engine::Collider* collider = GetComponent<engine::Collider>(); collider && material) {
        collider->SetSharedMaterial(material);
    }
    if (engine::Rigidbody* body = RigidBody()) {
        const BallSpecs* ballSpecs = GetComponent<BallSpecs>();
        // BallSpinV2 divides its forces by the mass of the same BallSpecs, so the body and the
        // flight step agree.
        const float aerodynamicMass = ballSpecs != nullptr ? ballSpecs->mass : kAerodynamicBallMass;
        body->SetMass(aerodynamic ? aerodynamicMass : 1.0f);
    }
    if (BallStopper* stopper = GetComponent<BallStopper>()) {
        // BallSpinV2 already applies air drag, and a second drag from the stopper would brake the
        // ball twice.
        stopper->frictionAir = aerodynamic ? 0.0f : kArcadeStopperDrag;
    }
    if (BallUtils* predictor = GetComponent<BallUtils>()) {
        predictor->calculationType = aerodynamic ? BallUtils::CALCULATION_TYPE::STEP_GENERIC
                                                 : BallUtils::CALCULATION_TYPE::STEP;
    }
}

// Does nothing on a ball without a remote controller, so callers need not ask whether the round is
// online.
void BallState::SendControl(State state) const {
    if (remoteController) {
        remoteController->SendControlData(state, false);
    }
}

void BallState::ReportBounce() const {
    GolfManager* gm = Gm();
    if (gm != nullptr && gm->eventManager) {
        gm->eventManager->OnBallBounces();
    }
}

// ---- game-state log and developer shots ----

void BallState::LogGameState(const std::string& ev, int turn) const {
    // Builds one entry of many lines. Managers and components may be absent: their values then
    // appear as a dash, 0, -1 or empty text.
    if (!logState || isSample) {
        return;
    }
    GolfManager* gm = Gm();
    TurnManager* tm = TurnManager::instance();
    ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    // Only a classic round that is not practice has the per-hole record. In other modes the hole
    // reads -1/0 and the grossAll list is 0;0;0;0.
    const bool courseScores = gm != nullptr && gm->IsClassic() && !gm->IsPractice();
    ScoreLogicGC* course = courseScores ? dynamic_cast<ScoreLogicGC*>(score) : nullptr;
    const engine::Rigidbody* body = RigidBody();
    const BallSpin* spin = GetComponent<BallSpin>();
    const engine::Collider* collider = GetComponent<engine::Collider>();
    const engine::SceneObject* player = tm != nullptr ? tm->GetPlayerObjectByTurn(turn) : nullptr;

    std::string line = "ballEvent: " + ev;
    line += "\n   nick:" + (tm != nullptr ? tm->GetPlayerNickByTurn(turn) : std::string());
    line += "(" + std::to_string(turn) +
            ")\n   gross:" + std::to_string(score != nullptr ? score->GetShotNum(turn) : 0);
    const ScorePlayerDataGC* record = course != nullptr ? course->GetPlayerScore(turn) : nullptr;
    line += "\n   hole:" + std::to_string(record != nullptr ? record->holesDone : -1) + "/" +
            std::to_string(course != nullptr ? course->GetCurrentHole() + 1 : 0);
    line += "\n   playerPos:" +
            (player != nullptr ? VectorText(player->transform().position()) : std::string("-"));
    line += "\n   ballPos:" + VectorText(transform().position());
    line += "\n   ballVel:" + (body != nullptr ? VectorText(body->velocity()) : std::string("-"));
    line += "\n   ballSpin:" + (spin != nullptr
                                    ? engine::FormatInvariant("{0};{1}", spin->bSpin, spin->error)
                                    : std::string("-"));
    line += "\n   collider:" +
            std::string(collider != nullptr && collider->enabled() ? "True" : "False");
    // The flags are joined without separators, so their order is the only key to reading them:
    // hole, green, grass, rough 2, rough 3, bunker, pond, hole helper, out of course, out of
    // scene.
    line += std::string("\n   flags:") + btis(data.atHole) + btis(data.atGreen) +
            btis(data.atGrass) + btis(data.atRough2) + btis(data.atRough3) + btis(data.atBunker) +
            btis(data.atPond) + btis(data.atHoleHelper) + btis(data.outOfCourse) +
            btis(data.outOfScene);
    line += "\n   state:" + std::string(engine::EnumName(data.state));
    const BallTrail* trail = GetComponent<BallTrail>();
    line += "\n   trail:" + std::string(trail == nullptr               ? "-"
                                        : trail->IsNormalTrailActive() ? "True"
                                                                       : "False");
    std::string club = "-";
    if (player != nullptr) {
        // Names the first enabled club found on the player; the dash remains when there is none.
        for (const Club* candidate : player->GetComponentsInChildren<Club>(false)) {
            if (candidate->isActiveAndEnabled()) {
                club = std::string(engine::EnumName(candidate->clubId));
                break;
            }
        }
    }
    line += "\n   club:" + club;
    // Asked again rather than taken from the parameter: in the entry written after the stop the
    // round may already be on the next turn.
    const int current = CurrentTurn();
    line += "\n   nextPlayer:" + (tm != nullptr ? tm->GetCurrentPlayerNick() : std::string()) +
            "(" + std::to_string(current) + ")\n   grossAll:";
    // Lists four player slots, with the separator before every one but the first, as in 3;4;0;0.
    for (int p = 0; p < 4; ++p) {
        const int gross =
            course != nullptr ? course->GetShotNumHole(course->GetCurrentHole(), p) : 0;
        line += (p > 0 ? ";" : "") + std::to_string(gross);
    }
    engine::Log::Info(line);
}

// Sets up a fixed shot and starts it through the round's OnClubHit. The ball is moved before
// SaveHitPosition, so that the new place is saved, which happens only if the ball is in the Stop
// state.
void BallState::TestShotError1() {
    transform().SetPosition(engine::Vector3(-368.0f, 16.6f, -34.5f));
    if (engine::Rigidbody* body = RigidBody()) {
        body->SetVelocity(engine::Vector3(-4.8f, -0.1f, 3.2f));
    }
    SaveHitPosition();
    if (GolfManager* gm = Gm()) {
        gm->OnClubHit();
    }
}

void BallState::TestShotError2() {
    transform().SetPosition(engine::Vector3(-77.4f, 23.1f, 25.1f));
    if (engine::Rigidbody* body = RigidBody()) {
        body->SetVelocity(engine::Vector3(-48.9f, 16.2f, -7.9f));
    }
    if (BallSpin* spin = GetComponent<BallSpin>()) {
        // These two values feed the arcade spin, so they have to be set before the stroke starts.
        spin->bSpin = 0.2f;
        spin->error = 0.02519234f;
    }
    SaveHitPosition();
    if (GolfManager* gm = Gm()) {
        gm->OnClubHit();
    }
}

// ---- engine callbacks ----

void BallState::FixedUpdate() {
    // Runs before the position is read, so that direction is worked out from the checked
    // transform.
    CheckValidTransform(true);
    const engine::Vector3 position = transform().position();
    // The way covered in one fixed step, not a unit vector: 5 m/s at a step of 0.02 s gives a
    // length of 0.1 m.
    direction = position - prevPos;
    prevPos = position;
}

void BallState::LateUpdate() {
    CheckValidTransform(true);
}

void BallState::OnCollisionEnter(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject();
    if (other == nullptr) {
        return;
    }
    if (IsTee(*other)) {
        data.onTee = true;
        if (engine::Rigidbody* body = RigidBody()) {
            body->SetFreezeRotation(true);
        }
    }
    if (IsGround(*other)) {
        // Each new contact starts the count again, so a bouncing ball does not count as staying on
        // the ground.
        stayFrames = 0;
        data.stayingAtGround = false;
        data.touchingGround = true;
        UpdateGreenState();
        if (BallStopper* stopper = GetComponent<BallStopper>()) {
            // True stands for a fresh landing; OnCollisionStay passes false while the contact
            // lasts.
            stopper->UpdateStopState(true);
        }
        if (!stimpmeterMode) {
            ReportBounce();
        }
        if (data.state == State::Placed) {
            SetStateStop(false);
        } else if (data.state == State::Hit) {
            // Replaces the landing speed but keeps the direction, before the bounce is worked out.
            // A value of 0 leaves the speed alone.
            if (stimpmeterMode && stimpmeterLandingSpeed != 0.0f) {
                if (engine::Rigidbody* body = RigidBody()) {
                    body->SetVelocity(body->velocity().normalized() * stimpmeterLandingSpeed);
                }
            }
            if (BallBounce* bounce = GetComponent<BallBounce>()) {
                bounce->UpdateBounce(collision);
            }
        }
    }
    // A trunk is reported as a bounce but is not ground: it neither settles a placed ball nor sets
    // touchingGround.
    if (other->CompareTag("treeTrunk")) {
        data.atTreeTrunk = true;
        ReportBounce();
    }
}

void BallState::OnCollisionStay(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject();
    if (other == nullptr) {
        return;
    }
    if (IsTee(*other)) {
        data.onTee = true;
    }
    if (!IsGround(*other)) {
        return;
    }
    if (stimpmeterMode) {
        const float speed = GetVelocity();
        if (speed > 0.1f) {
            engine::Log::Error("speed: " + engine::FormatInvariant("{0}", speed));
        }
    }
    // With minStayFrames at 3, the third stay callback after a landing sets the flag. BallSpinV2
    // waits for it before it applies turf forces.
    if (++stayFrames >= minStayFrames) {
        data.stayingAtGround = true;
    }
    // Set again on each callback, because ClearLie, or leaving one of two touching ground objects,
    // may have cleared it during the contact.
    data.touchingGround = true;
    UpdateGreenState();
    if (BallStopper* stopper = GetComponent<BallStopper>()) {
        stopper->UpdateStopState(false);
    }
}

void BallState::OnCollisionExit(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject();
    if (other == nullptr) {
        return;
    }
    if (IsTee(*other)) {
        data.onTee = false;
    }
    if (IsGround(*other)) {
        // Leaving the ground also ends the count, so the next contact has to last the full number
        // of frames again.
        stayFrames = 0;
        data.stayingAtGround = false;
        data.touchingGround = false;
        UpdateGreenState();
    }
    if (other->CompareTag("treeTrunk")) {
        data.atTreeTrunk = false;
    }
}

void BallState::OnTriggerEnter(engine::Collider& other) {
    if (InMainMenu()) {
        return;
    }
    const engine::SceneObject& volume = other.gameObject();
    if (volume.CompareTag("holeHelper")) {
        data.atHoleHelper = true;
    } else if (volume.CompareTag("sceneBounds")) {
        // The flags are set before the stop, so that whatever reacts to the stop already sees the
        // ball as out. A ball out of the scene is out of the course too.
        data.outOfScene = true;
        data.outOfCourse = true;
        data.atBunker = false;
        SetStateStop(false);
        DisableTrail();
    } else if (volume.CompareTag("treeLeaves")) {
        data.atTreeLeaves = true;
    } else if (volume.name() == "HitCollider" && IsLocalPlayerTurn()) {
        // The hit volume starts a stroke only on the device whose player has the turn.
        if (Club* club = Club::GetCurrentPlayerClub()) {
            club->OnBallHit();
        }
    }
}

void BallState::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag("treeLeaves")) {
        return;
    }
    // Measured to the origin of the leaves' object, not to the nearest leaf.
    distanceToBush =
        engine::Vector3::Distance(transform().position(), other.transform().position());
    if (logState) {
        engine::Log::Info("distanceToBush: " + engine::FormatInvariant("{0}", distanceToBush));
    }
}

void BallState::OnTriggerExit(engine::Collider& other) {
    if (InMainMenu()) {
        return;
    }
    const engine::SceneObject& volume = other.gameObject();
    if (volume.CompareTag("holeHelper")) {
        data.atHoleHelper = false;
    } else if (volume.CompareTag("treeLeaves")) {
        // Leaves count as a bounce when the ball comes out of them, not when it enters.
        ReportBounce();
        data.atTreeLeaves = false;
        engine::Rigidbody* body = RigidBody();
        if (body == nullptr) {
            return;
        }
        // Leaving the leaves turns the ball a little, at the same speed.
        const engine::Vector3 velocity = body->velocity();
        const float f = treeLeavesDeviationFactor;
        // A factor of 0.1 gives bounds of 0.9 and 1.1. With r = (1.1, 1, 0.9), the direction (0.6,
        // 0, 0.8) becomes (0.66, 0, 0.72), or about (0.68, 0, 0.74) once normalized; multiplying
        // by the old speed then keeps 20 m/s at 20. A factor of 0 leaves the path unchanged.
        const engine::Vector3 r = Vantor::VectorUtil::Random(1.0f - f, 1.0f + f);
        const engine::Vector3 turned = engine::Vector3::Scale(r, velocity.normalized());
        body->SetVelocity(turned.normalized() * velocity.magnitude());
    }
}

}  // namespace Tarsel
