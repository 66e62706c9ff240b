/*
 * Plays canned hits from the keyboard, singly or as a list. Prepare sets up the ball and club and
 * schedules the rest by delayed calls: the state is copied into `values`, the swing is ended, then
 * SimulateHit passes `values` to the club. In a run, the ball's stop leads to the next Prepare
 * until the list is used up. `index` and `running` carry the run between these callbacks, so a
 * ball stop outside a run changes nothing.
 */
#include "shot/tuning/DebugHit.h"

#include "account/DropClubs.h"
#include "account/InventoryPanel.h"
#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/Keyboard.h"
#include "presentation/CameraFlexible.h"
#include "presentation/CameraSM.h"
#include "round/GameEvents.h"
#include "round/GolfManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"
#include "shot/Club.h"
#include "shot/tuning/DebugCanvas.h"

namespace Tarsel {

namespace {

BallState* GameBall() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->ball.get() : nullptr;
}

}  // namespace

void DebugHit::OnEnable() {
    if (GameEvents* events = GameEvents::instance()) {
        // The handler is held by the event, so it goes through a checked Ref instead of using
        // `this` directly.
        engine::Ref<DebugHit> self = this;
        stops_ = events->onStopBall.Subscribe([self] {
            if (self) {
                self->OnStopBall();
            }
        });
    }
}

void DebugHit::OnDisable() {
    stops_ = engine::Subscription();
}

void DebugHit::Update() {
    if (running) {
        CountCameraShot();
    }
    engine::xr::Keyboard& keys = engine::xr::CurrentKeyboard();
    if (keys.GetKeyDown(static_cast<int>(engine::xr::KeyCode::J))) {
        SimulateHit();
        // The delay leaves the debug values on the club for a second after the launch before they
        // are cleared.
        Invoke("_resetDebugValues", 1.0f, [this] { ResetDebugValues(); });
    }
    if (keys.GetKeyDown(static_cast<int>(engine::xr::KeyCode::K))) {
        StartRun();
    }
    if (keys.GetKeyDown(static_cast<int>(engine::xr::KeyCode::L))) {
        Prepare(debugState);
    }
    if (keys.GetKeyDown(static_cast<int>(engine::xr::KeyCode::H))) {
        if (const BallState* ball = GameBall()) {
            const engine::Vector3 p = ball->transform().position();
            engine::Log::Info(
                "Testing: ballpos: " +
                engine::FormatInvariant("({0:0.00}, {1:0.00}, {2:0.00})", p.x, p.y, p.z));
        }
    }
}

void DebugHit::SimulateHit() {
    Club* club = DebugCanvas::SelectedClub();
    if (club == nullptr) {
        engine::Log::Warning("DebugHit: no club to hit with");
        return;
    }
    // The club takes the hit from its own debug fields, so they must all be written before
    // DebugApplyForceV0 is called.
    club->debugVel = values.speed;
    club->debugForcedPitch = values.spin;
    club->debugLateralAngle = values.lateralAngle;
    club->debugAttackAngle = values.attackAngle;
    club->debugOtherDirection = values.otherDirection;
    engine::Vector3 direction = values.direction;
    GolfManager* gm = GolfManager::instance();
    // Without a hole or a ball the state's own direction stands. The height difference is kept: a
    // hole at (3, 0, 4) from the ball gives (0.6, 0, 0.8), while a raised one tilts the direction
    // upwards.
    if (values.directionToHole && gm != nullptr) {
        const BallState* ball = GameBall();
        if (engine::Transform* hole = gm->GetCurrentHole(); hole != nullptr && ball != nullptr) {
            direction = (hole->position() - ball->transform().position()).normalized();
        }
    }
    club->debugDirection = direction;
    club->DebugApplyForceV0(true, true);
    if (values.shotTimeScale != 0.0f) {
        engine::Time::SetTimeScale(values.shotTimeScale);
    }
}

void DebugHit::ResetDebugValues() {
    if (Club* club = DebugCanvas::SelectedClub()) {
        club->debugVel = club->debugForcedPitch = club->debugLateralAngle = 0.0f;
        club->debugAttackAngle = 0.0f;
        club->debugDirection = club->debugOtherDirection = engine::Vector3::zero();
    }
}

// With the default timing, the state is copied and the swing triggered at 2 s, the swing ends at 4
// s and the hit follows at 4.5 s. Without a ball or a game nothing is scheduled.
void DebugHit::Prepare(const HitTestState& state) {
    BallState* ball = GameBall();
    GolfManager* gm = GolfManager::instance();
    if (ball == nullptr || gm == nullptr) {
        engine::Log::Warning("DebugHit: no game to play the test in");
        return;
    }
    ball->SetStateWait();
    if (gm->ballSetter) {
        gm->ballSetter->SetTheBall(false);
    }
    if (BallStopper* stopper = ball->GetComponent<BallStopper>()) {
        stopper->StopEnable();
    }
    if (state.changeBallPosition) {
        // The body and the transform both get the spot, so that physics and scene agree on where
        // the ball is.
        if (engine::Rigidbody* body = ball->RigidBody()) {
            body->SetPosition(state.ballPosition);
        }
        ball->transform().SetPosition(state.ballPosition);
    }
    ball->gameObject().SetActive(true);
    gm->GoNextStroke();
    PrepareClub(state);
    // The view in use when the state starts counts as shot 1. Remembering its camera state below
    // keeps CountCameraShot from counting it a second time.
    shotCount = 1;
    cameraCount = index + 1;
    if (CameraSM* cameras = engine::FindObjectOfType<CameraSM>()) {
        lastCameraState_ = cameras->GetCurrentState();
    }
    // The state is captured by value because the call runs after Prepare has returned and its
    // reference may no longer hold. `values` keeps the copy afterwards, so a later "j" repeats
    // this hit.
    Invoke("_copyState", kPrepareTime, [this, state] {
        values = state;
        if (Club* club = DebugCanvas::SelectedClub()) {
            if (auto* animator =
                    club->gameObject().GetComponentInParent<engine::anim::Animator>()) {
                animator->SetTrigger("endPrepare");
            }
        }
    });
    // The club is looked up when the call fires, so the trigger goes to whichever club is selected
    // by then.
    Invoke("_endHit", kPrepareTime + kSwingTime, [] {
        if (Club* club = DebugCanvas::SelectedClub()) {
            if (auto* animator =
                    club->gameObject().GetComponentInParent<engine::anim::Animator>()) {
                animator->SetTrigger("endHit");
            }
        }
    });
    // SimulateHit reads `values`, so this has to come after the copy above.
    Invoke("_applyHit", kPrepareTime + kSwingTime + timeToApplyHit, [this] {
        SimulateHit();
        Invoke("_resetDebugValues", 1.0f, [this] { ResetDebugValues(); });
    });
    ShowText();
}

void DebugHit::PrepareClub(const HitTestState& state) {
    GolfManager* gm = GolfManager::instance();
    // An empty name keeps the club in hand. The selected club is fetched only after Equip, so that
    // the steps below work on the new one.
    if (!state.clubName.empty() && gm != nullptr && gm->inventoryPanel &&
        !gm->inventoryPanel->dropClubsClassic.empty() && gm->inventoryPanel->dropClubsClassic[0]) {
        gm->inventoryPanel->dropClubsClassic[0]->Equip(state.clubName);
    }
    Club* club = DebugCanvas::SelectedClub();
    if (club == nullptr) {
        return;
    }
    if (club->ballTarget) {
        club->ballTarget->gameObject().SetActive(true);
    }
    club->transform().SetLocalPosition(clubOffset);
    if (club->container) {
        club->container->SetLocalPosition(engine::Vector3::zero());
    }
    if (auto* animator = club->gameObject().GetComponentInParent<engine::anim::Animator>()) {
        animator->Play("Prepare");
    }
}

void DebugHit::CountCameraShot() {
    CameraSM* cameras = engine::FindObjectOfType<CameraSM>();
    CameraSMState* state = cameras != nullptr ? cameras->GetCurrentState() : nullptr;
    // Polled each frame of a run, so only a change of state counts. Going from the initial state
    // to A, to B and back to the initial state takes the count from 1 to 3, as the return is not a
    // shot.
    if (state == lastCameraState_) {
        return;
    }
    lastCameraState_ = state;
    if (state != nullptr && state != cameras->initialState) {
        ++shotCount;
        ShowText();
    }
}

std::string DebugHit::RunText() const {
    const CameraFlexible* flexible = engine::FindObjectOfType<CameraFlexible>();
    // Without a CameraFlexible in the scene the zoom reads 0.
    return engine::FormatInvariant("Camera {0}    Shot {1}    Zoom {2:0.00}", cameraCount,
                                   shotCount, flexible != nullptr ? flexible->currentZoom : 0.0f);
}

void DebugHit::ShowText() {
    if (debugText) {
        debugText->SetText(RunText());
    }
}

void DebugHit::StartRun() {
    if (hitList.empty()) {
        return;
    }
    // Pressing "k" during a run goes back to the first state.
    index = 0;
    running = true;
    if (testCamera) {
        testCamera->SetActive(true);
        // Placed before LookAt, since the aim depends on where the camera stands.
        testCamera->transform().SetPosition(testCameraPosition);
        if (panelObject) {
            testCamera->transform().LookAt(*panelObject);
        }
    }
    Prepare(hitList.front());
}

void DebugHit::OnStopBall() {
    if (!running) {
        return;
    }
    // A state whose time scale is 0 keeps the one in force, so without this it would play at the
    // previous state's speed.
    engine::Time::SetTimeScale(1.0f);
    Invoke("_changeShot", timeToChangeShot, [this] {
        // With three states the index goes 0, 1, 2; the stop after the third raises it to 3, which
        // ends the run and puts the index back to 0.
        if (++index < static_cast<int>(hitList.size())) {
            Prepare(hitList[static_cast<std::size_t>(index)]);
            return;
        }
        index = 0;
        running = false;
        if (testCamera) {
            testCamera->SetActive(false);
        }
        ResetDebugValues();
    });
}

}  // namespace Tarsel
