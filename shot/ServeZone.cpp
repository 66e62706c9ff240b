/*
 * Places and turns the disc a ball is served from, switches its look by mode, and decides whether
 * a target point may be served to. The Enable methods show the zone and go through SetPosition,
 * which drops it onto the terrain, resets its rotation and aims the arrow again; Update then eases
 * the rotation towards its goal. SaveHitPosition stores an offset at the hit, and the next
 * SetBallPosition on the local player's turn uses it up. The mode setters write serveMode, which
 * CanServe and IsDropTheBall read. GolfManager is looked up afresh wherever it is used and may be
 * missing.
 */
#include "shot/ServeZone.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "platform/DontShowAgainButton.h"
#include "round/GameInfo.h"
#include "round/GameLogicMG.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/LaunchMath.h"
#include "shot/LeftHanded.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {

using engine::Quaternion;
using engine::Vector3;

float Yaw(const Quaternion& q) {
    return q.eulerAngles().y;
}

// Drops pitch and roll, so a head that looks down or tilts cannot tip the zone out of level.
Quaternion YawOnly(const Quaternion& q) {
    return Quaternion::Euler(0.0f, Yaw(q), 0.0f);
}

// Without a turn manager there is nobody to take turns with, so the turn counts as local.
bool LocalTurn() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->IsLocalPlayerTurn();
}

// Falls back to the rig's own transform when it has no head camera. A non-null result also proves
// that gm and gm->playerSetter are set; SetInFrontOfPlayer relies on this when it dereferences
// them.
engine::Transform* HeadOf(GolfManager* gm) {
    if (gm == nullptr || !gm->playerSetter) {
        return nullptr;
    }
    PlayerSetter& rig = *gm->playerSetter;
    return rig.headCamera ? &rig.headCamera->transform() : &rig.transform();
}

void Hidden(const engine::Ref<DontShowAgainButton>& button) {
    if (button) {
        button->Hide();
    }
}

}  // namespace

std::string ServeZone::SurfaceTagBelow() const {
    engine::RaycastHit hit;
    // Starting 10 units up lets the ray meet ground that lies level with the zone or slightly
    // above it; a ray from the zone's own height could start under the surface.
    const Vector3 from = transform().position() + Vector3::up() * 10.0f;
    if (!engine::Physics::Raycast(from, Vector3::down(), hit, engine::Mathf::Infinity, grassMask) ||
        hit.collider == nullptr) {
        // An empty tag matches neither "green" nor "bunker", so both lie questions answer no when
        // nothing is hit.
        return {};
    }
    return hit.collider->gameObject().tag();
}

bool ServeZone::IsVisible() const {
    return container ? container->activeSelf() : visible_;
}

void ServeZone::SetVisible(bool visible) {
    // Kept even when a container exists, but IsVisible asks the container first, so a container
    // switched from elsewhere still gives the right answer.
    visible_ = visible;
    if (container) {
        container->SetActive(visible);
    }
}

void ServeZone::Show() {
    SetVisible(true);
}

void ServeZone::Hide() {
    SetVisible(false);
    // A hidden zone must not keep offering a drop. Only the mode value goes back; texture,
    // pictures and buttons wait for the next mode setter.
    if (serveMode == ServeMode::DropTheBall) {
        serveMode = ServeMode::SetTheBall;
    }
}

void ServeZone::Initialize() {
    GolfManager* gm = GolfManager::instance();
    const bool puttingPractice = gm != nullptr && gm->IsPuttingGreen() && gm->IsPractice();
    if (arrow) {
        arrow->SetActive(!puttingPractice);
    }
}

void ServeZone::SaveInitial() {
    initialPosition_ = transform().position();
    // An offset saved from an earlier hit would otherwise shift the next SetBallPosition away from
    // the ball.
    posAtBallLocalSpaceValid = false;
}

void ServeZone::SaveHitPosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball || !LocalTurn()) {
        return;
    }
    const Vector3 zone = transform().position();
    const Vector3 hit = gm->ball->GetHitPosition();
    // Height is left out because the zone is dropped onto the terrain again later. With the zone
    // at x 3, z 5 and the hit at x 2, z 5, the stored offset is (1, 0, 0).
    posAtBallLocalSpace = Vector3(zone.x - hit.x, 0.0f, zone.z - hit.z);
    posAtBallLocalSpaceValid = true;
    if (gm->playerSetter) {
        hitPlayerForward = gm->playerSetter->transform().forward();
    }
}

void ServeZone::SetBallPosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    const Vector3 ball = gm->ball->transform().position();
    Vector3 p = ball;
    // Off the local turn, or with no saved hit, the zone goes straight to the ball and a saved
    // offset stays unused.
    if (LocalTurn() && posAtBallLocalSpaceValid) {
        const float y = transform().position().y;
        // Rebuilds the saved offset at the ball's new place: offset (1, 0, 0) and a ball at x 10,
        // z 20 give x 11, z 20. The zone keeps its own height, which is also the height of the
        // pivot below, so the turn stays level.
        transform().SetPosition(
            Vector3(ball.x + posAtBallLocalSpace.x, y, ball.z + posAtBallLocalSpace.z));
        if (gm->playerSetter) {
            // The signed angle from the player's facing at the hit to the facing now. Turning the
            // zone about the ball by it keeps the zone on the same side of the player's stance.
            const float angle = Vector3::SignedAngle(
                LaunchMath::Flat(hitPlayerForward),
                LaunchMath::Flat(gm->playerSetter->transform().forward()), Vector3::up());
            transform().RotateAround(Vector3(ball.x, y, ball.z), Vector3::up(), angle);
        }
        // One hit serves one placement; a second call without a new SaveHitPosition puts the zone
        // on the ball.
        posAtBallLocalSpaceValid = false;
        p = transform().position();
    }
    // Only the position from RotateAround survives this call, since SetPosition resets the
    // rotation.
    SetPosition(p);
}

void ServeZone::AimArrow() {
    if (!arrow) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    engine::Transform* hole = gm != nullptr ? gm->GetCurrentHole() : nullptr;
    // With no current hole the arrow points left, and so it does when the hole gives no usable
    // horizontal direction, because a look rotation needs a non-zero vector.
    Vector3 direction =
        hole != nullptr ? hole->position() - transform().position() : Vector3::left();
    direction = LaunchMath::Flat(direction);
    if (direction.sqrMagnitude() < 1e-8f) {
        direction = Vector3::left();
    }
    arrow->transform().SetRotation(
        Quaternion::Euler(0.0f, Yaw(Quaternion::LookRotation(direction, Vector3::up())), 0.0f));
}

void ServeZone::SetPosition(const Vector3& position) {
    engine::RaycastHit hit;
    if (terrainMask == 0) {
        transform().SetPosition(position);
    } else if (engine::Physics::Raycast(position + Vector3::up() * kDropHeight, Vector3::down(),
                                        hit, engine::Mathf::Infinity, terrainMask)) {
        transform().SetPosition(hit.point);
    }
    // Runs even when the ray found no terrain and the position stayed. Callers that want a certain
    // facing must therefore set it after SetPosition, as SetInFrontOfPlayer does.
    transform().SetRotation(Quaternion::identity());
    AimArrow();
}

void ServeZone::SetRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
}

void ServeZone::SetInFrontOfPlayer(float separation) {
    GolfManager* gm = GolfManager::instance();
    engine::Transform* head = HeadOf(gm);
    if (head == nullptr) {
        return;
    }
    const Vector3 f = gm->playerSetter->GetForward(false);
    SetPosition(head->position() + f * separation);
    // A zero forward has no look rotation; the zone then keeps the identity rotation from
    // SetPosition.
    if (f.sqrMagnitude() > 0.0f) {
        transform().SetRotation(Quaternion::LookRotation(f, Vector3::up()));
    }
}

void ServeZone::EnablePosition(const Vector3& position) {
    Show();
    SetPosition(position);
}

void ServeZone::EnableLastShotPosition() {
    GolfManager* gm = GolfManager::instance();
    // Without a valid hit position the zone is neither moved nor shown.
    if (gm != nullptr && gm->ball && gm->ball->data.hitPositionIsValid) {
        EnablePosition(gm->ball->data.hitPosition);
    }
}

void ServeZone::EnableHolePosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return;
    }
    if (gm->IsMiniGolf()) {
        if (auto* mg = gm->GetGameLogic<GameLogicMG>(); mg != nullptr) {
            if (engine::SceneObject* course = mg->GetCurrentCourse()) {
                EnablePosition(course->transform().position());
            }
        }
        // Mini golf ends here even without a course, so it never falls through to the hole or
        // player position below.
        return;
    }
    if (gm->hole) {
        EnablePosition(gm->hole->transform().position());
    } else if (gm->playerSetter) {
        EnablePosition(gm->playerSetter->transform().position());
    }
}

void ServeZone::EnableBallPosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->ball) {
        EnablePosition(gm->ball->transform().position());
    }
}

void ServeZone::EnablePlayerPosition() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->playerSetter) {
        EnablePosition(gm->playerSetter->GetBallFrontPosition());
    }
}

void ServeZone::SetTexture(const std::shared_ptr<engine::Texture>& texture) {
    // A missing texture leaves the previous picture on the disc rather than clearing it.
    if (image && texture) {
        if (const auto& material = image->material()) {
            material->SetTexture("_BaseMap", texture);
        }
    }
}

void ServeZone::SetMode(ServeMode mode) {
    switch (mode) {
        case ServeMode::SetTheBall:
            SetModeSetTheBall();
            break;
        case ServeMode::DropTheBall:
            SetModeDropTheBall();
            break;
        case ServeMode::SelectAClub:
            SetModeSelectAClub();
            break;
        case ServeMode::OpponentTurn:
            SetModeOpponentTurn();
            break;
    }
}

void ServeZone::SetModeSetTheBall() {
    GolfManager* gm = GolfManager::instance();
    // The prompt opens only while the ball is waiting; in other ball states this mode leaves it as
    // it is.
    if (setBall && gm != nullptr && gm->ball && gm->ball->IsWait()) {
        setBall->Open();
    }
    Hidden(dropBall);
    Hidden(selectClub);
    Hidden(directionHelp);
    Hidden(topographyHelp);
    // The free putting-green and mini-golf practice lets the player set the ball anywhere
    // once the first shot counts: the zone no longer marks a place.
    bool freePractice = false;
    if (gm != nullptr && (gm->IsPuttingGreen() || gm->IsMiniGolf()) && gm->IsPractice()) {
        const GameInfo* info = gm->GetGameInfo();
        ScoreLogicBase* score = gm->GetScoreLogic();
        freePractice = info != nullptr && info->distance == 0.0f && score != nullptr &&
                       score->GetShotNum() >= 1;
    }
    // In free practice the zone's visibility, texture and set picture are left as they were. With
    // distance 0 and no shots yet the zone is still shown; from a shot count of 1 this block is
    // skipped.
    if (!freePractice) {
        Show();
        SetTexture(texSetTheBall);
        if (setPicture) {
            setPicture->SetActive(true);
        }
    }
    if (dropPicture) {
        dropPicture->SetActive(false);
    }
    serveMode = ServeMode::SetTheBall;
}

void ServeZone::SetModeDropTheBall() {
    if (dropBall) {
        dropBall->Open();
    }
    Hidden(setBall);
    Hidden(selectClub);
    Hidden(directionHelp);
    Hidden(topographyHelp);
    Show();
    SetTexture(texDropTheBall);
    if (dropPicture) {
        dropPicture->SetActive(true);
    }
    if (setPicture) {
        setPicture->SetActive(false);
    }
    serveMode = ServeMode::DropTheBall;
}

// Both pictures keep their state from the mode before; only the disc texture and the prompts
// change.
void ServeZone::SetModeSelectAClub() {
    if (selectClub) {
        selectClub->Open();
    }
    Hidden(setBall);
    Hidden(dropBall);
    Hidden(directionHelp);
    Hidden(topographyHelp);
    Show();
    SetTexture(texSelectAClub);
    serveMode = ServeMode::SelectAClub;
}

void ServeZone::SetModeOpponentTurn() {
    Show();
    SetTexture(texOpponentTurn);
    serveMode = ServeMode::OpponentTurn;
}

bool ServeZone::IsDropTheBall() const {
    return gameObject().activeInHierarchy() && serveMode == ServeMode::DropTheBall;
}

bool ServeZone::PositionAtServeZone(const Vector3& position) const {
    if (!gameObject().activeInHierarchy()) {
        return false;
    }
    // The disc's diameter is its local x scale, so a scale of 2 gives a radius of 1. A point
    // exactly on the rim counts as inside.
    const float radius = transform().localScale().x * 0.5f;
    return LaunchMath::Flat(position - transform().position()).magnitude() <= radius;
}

bool ServeZone::PlayerAtServeZone() const {
    engine::Transform* head = HeadOf(GolfManager::instance());
    return head != nullptr && PositionAtServeZone(head->position());
}

bool ServeZone::CanServe(const Vector3& target) const {
    GolfManager* gm = GolfManager::instance();
    const std::string tag = BallState::GetTagForPosition(target);
    // Practice is settled by the surface alone: neither the mode nor the distance from the zone
    // matters, but a point with no tag is refused.
    if (gm != nullptr && gm->IsPractice()) {
        return !tag.empty() && tag != "water";
    }
    // Outside practice an untagged point can still pass, unlike above. PositionAtServeZone also
    // refuses when the zone object is inactive.
    if (serveMode == ServeMode::OpponentTurn || !PositionAtServeZone(target) || tag == "water") {
        return false;
    }
    // A negative id means the target belongs to no hole.
    if (gm != nullptr && gm->IsMiniGolf() && GameLogicMG::GetHoleIdAtPosition(target) < 0) {
        return false;
    }
    // In classic play a ball lying in a bunker may only be served to another bunker point.
    if (gm != nullptr && gm->IsClassic() && gm->ball && gm->ball->IsAtBunker() && tag != "bunker") {
        return false;
    }
    return true;
}

void ServeZone::Update() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu()) {
        return;
    }
    engine::Transform* head = HeadOf(gm);
    if (head == nullptr) {
        return;
    }
    const Quaternion current = transform().rotation();
    // Starting from the current rotation means that a case without a usable direction below leaves
    // the zone still.
    Quaternion goal = current;
    if (isOpponentZone) {
        goal = YawOnly(head->rotation());
    } else if (!PositionAtServeZone(head->position())) {
        // While the player stands outside, the zone turns to face the head. The length test skips
        // a direction too short to define a rotation.
        const Vector3 toHead = LaunchMath::Flat(head->position() - transform().position());
        if (toHead.sqrMagnitude() > 1e-8f) {
            goal = Quaternion::LookRotation(toHead, Vector3::up());
        }
    } else if (engine::Transform* hole = gm->GetCurrentHole()) {
        // With the head inside, the zone faces square to the line to the hole, on the side chosen
        // by handedness. For a hole along +z, Cross(h, up) gives -x for right-handed play, and the
        // swapped order gives +x for left-handed play.
        const Vector3 h = (hole->position() - transform().position()).normalized();
        const Vector3 f = LeftHanded::IsLeftHanded(false) ? Vector3::Cross(Vector3::up(), h)
                                                          : Vector3::Cross(h, Vector3::up());
        if (f.sqrMagnitude() > 1e-8f) {
            goal = YawOnly(Quaternion::LookRotation(f, Vector3::up()));
        }
    }
    // Each call covers a fixed share of the remaining turn, not scaled by frame time. At the
    // default 0.1 a gap of 40 degrees closes by about 4 on the first call, then by less each time.
    transform().SetRotation(Quaternion::Lerp(current, goal, rotationSpeed));
}

// Returns mode and texture to their starting state, so a zone enabled again does not come back in
// an old drop or opponent mode.
void ServeZone::OnDisable() {
    SetTexture(texSetTheBall);
    serveMode = ServeMode::SetTheBall;
}

}  // namespace Tarsel
