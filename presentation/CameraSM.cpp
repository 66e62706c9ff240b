/*
 * Directs the flexible camera by feeding its current shot state: round events are forwarded to it,
 * and Update tests the ball's flight and surroundings against the state's links and limits. A
 * state that reacts comes back through CameraSMState::Go into ChangeState, which replaces the
 * current state and clears the values kept for one shot. Checks later in the same frame then work
 * with the new state. Several checks compare with values stored by the previous Update, so their
 * order and the places where those values are stored matter.
 */
#include "presentation/CameraSM.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/CameraFlexible.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

const engine::Vector3 kDown{0.0f, -1.0f, 0.0f};

std::string Flag(const char* what, bool value) {
    return std::string(what) + (value ? " <color=green>TRUE</color>" : " <color=red>FALSE</color>");
}

bool ColliderTagged(const engine::RaycastHit& hit, std::string_view tag) {
    return hit.collider != nullptr && hit.collider->gameObject().CompareTag(tag);
}

// The tag of what a straight-down ray meets, or nothing.
bool TagBelow(const engine::Vector3& from, int mask, std::string* tag) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, kDown, hit, engine::Mathf::Infinity, mask) ||
        hit.collider == nullptr) {
        // On a miss `tag` keeps its old content, so callers test the result before they read it.
        return false;
    }
    *tag = hit.collider->gameObject().tag();
    return true;
}

float BallSpeed(BallState& ball) {
    engine::Rigidbody* body = ball.RigidBody();
    // A ball without a rigidbody counts as standing still, which satisfies the checks for a slow
    // ball.
    return body != nullptr ? body->velocity().magnitude() : 0.0f;
}

}  // namespace

CameraFlexible* CameraSM::Flexible() {
    return GetComponent<CameraFlexible>();
}

void CameraSM::OnGameStarted() {
    if (initialState == nullptr) {
        return;
    }
    // State methods reach the camera through their machine, so the link to it is set before the
    // state becomes current.
    initialState->SetStateMachine(this);
    ChangeState(initialState);
}

void CameraSM::OnPlaceBall() {
    if (CameraSMState* state = GetCurrentState()) {
        state->OnPlaceBall();
    }
}

void CameraSM::OnClubHit() {
    if (CameraSMState* state = GetCurrentState()) {
        state->OnClubHit();
    }
}

void CameraSM::OnStopBall() {
    if (CameraSMState* state = GetCurrentState()) {
        state->OnStopBall();
    }
}

void CameraSM::OnNextTurn() {
    if (CameraSMState* state = GetCurrentState()) {
        state->OnNextTurn();
    }
}

void CameraSM::OnNextStroke() {
    if (CameraSMState* state = GetCurrentState()) {
        state->OnNextStroke();
    }
}

void CameraSM::ChangeState(CameraSMState* state) {
    if (state == nullptr) {
        return;
    }
    engine::Log::Info("Testing: change to " + state->name);
    // Runs before SetCurrentState, while the outgoing state is still the current one.
    if (CameraFlexible* flexible = Flexible()) {
        flexible->SavePreviousAndReset();
    }
    SetCurrentState(state);
    textCamera = "Camera Shot: " + GetCurrentState()->name;
    // maxHeight, previousVelY and randPropVar feed the descent check in Update and belong to a
    // single shot. Clearing randomProportionGiven makes the next state draw its own random share.
    maxHeight = 0.0f;
    previousVelY = 0.0f;
    randPropVar = 0.0f;
    randomProportionGiven = false;
    _cameraOutOfGreen = false;
    _highestPointSet = false;
}

// Compares the ball's height above ground with that of the previous call and then stores it, so it
// may be called only once a frame. With 5.0 stored and 4.8 measured it answers true; a second call
// in that frame would compare 4.8 with 4.8 and answer false. A stopped ball never counts as
// falling.
bool CameraSM::BallFalling() {
    GolfManager* gm = GolfManager::instance();
    BallState* ball = gm != nullptr ? gm->ball.get() : nullptr;
    if (ball == nullptr) {
        return false;
    }
    _currentDistanceToGround = ball->GetGround().distance;
    bool falling = _currentDistanceToGround < _lastFrameDistanceToGround && !ball->IsStopped();
    _lastFrameDistanceToGround = _currentDistanceToGround;
    _distanceToGround = _currentDistanceToGround;
    return falling;
}

// Works like BallFalling, on the distance to the hole: each call replaces the stored distance, so
// the answer always refers to the previous call.
bool CameraSM::BallGoingAway() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return false;
    }
    _currentDistanceToHole = gm->GetDistanceToHoleFromBall();
    bool away = _currentDistanceToHole > _lastFrameDistanceToHole;
    _lastFrameDistanceToHole = _currentDistanceToHole;
    return away;
}

// The length of the cross product is the distance to the line only if the direction has length 1.
// Direction (0, 0, 1) from the origin and point (3, 0, 4) give (0, 3, 0), so 3. The line runs both
// ways: a point at (3, 0, -4) is also 3 away, although it lies behind.
float CameraSM::DistanceToLine(const engine::Vector3& normalizedDirection,
                               const engine::Vector3& origin, const engine::Vector3& point) {
    return engine::Vector3::Cross(normalizedDirection, point - origin).magnitude();
}

void CameraSM::TimePassed() {
    CameraSMState* state = GetCurrentState();
    // A state without this link simply stays current when its time is up.
    if (state != nullptr && state->onSecondsPassed != nullptr) {
        state->onSecondsPassed->SetStateMachine(this);
        ChangeState(state->onSecondsPassed);
    }
}

// Uses the manager and the ball without testing them; Update has done so before the call. The
// readouts start as FALSE on each call and are raised by what is found.
void CameraSM::BallReferences() {
    GolfManager* gm = GolfManager::instance();
    BallState& ball = *gm->ball;
    nearGreen = Flag("Near green", false);
    nearBunker = Flag("Near bunker", false);
    nearRough = Flag("Near rough", false);
    outOfCourse = Flag("Out of course", false);
    cameraGreen = Flag("Camera at green", false);
    const engine::Vector3 b = ball.transform().position();
    bool green = false;
    bool bunker = false;
    // The sphere has a radius of 0.25 by default, so a ball at the edge between green and bunker
    // can meet both, which is the case reported to OnGreenBunker below.
    for (const engine::RaycastHit& hit : engine::Physics::SphereCastAll(
             b, _ballReferencesRadius, kDown, engine::Mathf::Infinity, courseMask)) {
        green = green || ColliderTagged(hit, "green");
        bunker = bunker || ColliderTagged(hit, "bunker");
    }
    if (green) {
        nearGreen = Flag("Near green", true);
    }
    if (bunker) {
        nearBunker = Flag("Near bunker", true);
    }
    if (ball.IsAtRough2() || ball.IsAtRough3()) {
        nearRough = Flag("Near rough", true);
    }
    std::string tag;
    if (TagBelow(b, courseMask, &tag) && tag == "green") {
        // What is kept is the camera's position, not the ball's, taken while the ball is straight
        // above the green.
        _lastValidPosition = transform().position();
    }
    if (TagBelow(transform().position(), courseMask, &tag)) {
        if (tag == "green") {
            cameraGreen = Flag("Camera at green", true);
        } else if (CameraSMState* s = GetCurrentState()) {
            // Raised for any tag other than green under the camera; a ray that meets nothing
            // raises no event.
            s->OnGreenLimits();
        }
    }
    if (green && bunker) {
        if (CameraSMState* s = GetCurrentState()) {
            s->OnGreenBunker();
        }
    }
}

void CameraSM::Update() {
    GolfManager* gm = GolfManager::instance();
    // The calls below rely on this guard: BallReferences and the checks use the ball and the
    // current state without testing them again.
    if (gm == nullptr || !gm->ball || GetCurrentState() == nullptr) {
        return;
    }
    BallState& ball = *gm->ball;
    CameraFlexible* flexible = Flexible();
    // Read once, so a change of state during this frame does not alter it for the later checks.
    // Without a CameraFlexible it stays 0 and the checks with a minimum time do not fire unless
    // that minimum is negative.
    const float clock = flexible != nullptr ? flexible->timePassed : 0.0f;
    // Looked up anew at each use, because each check may have replaced the state. A pointer kept
    // from the top of the method would test the old state's links.
    auto state = [this] { return GetCurrentState(); };
    const engine::Vector3 b = ball.transform().position();
    engine::SceneObject* hole = gm->hole.get();

    // 1. What lies under the ball and the camera.
    BallReferences();

    // 2. Heading into a bunker: the same bunker under the ball and where its travel meets ground.
    if (state()->onGoingToBunker != nullptr) {
        engine::RaycastHit ahead;
        if (engine::Physics::Raycast(b, ball.direction, ahead, engine::Mathf::Infinity,
                                     terrainMask)) {
            // The comparison goes by tag. A sphere of radius 1 looks below the ball, and a
            // narrower one of 0.25 looks below the point where its direction meets the terrain.
            engine::RaycastHit under;
            engine::RaycastHit there;
            if (engine::Physics::SphereCast(b, 1.0f, kDown, under, engine::Mathf::Infinity,
                                            courseMask) &&
                engine::Physics::SphereCast(ahead.point, 0.25f, kDown, there,
                                            engine::Mathf::Infinity, courseMask) &&
                under.collider != nullptr && there.collider != nullptr &&
                under.collider->gameObject().tag() == there.collider->gameObject().tag() &&
                ColliderTagged(under, "bunker")) {
                state()->OnGoingToBunker();
            }
        }
    }

    // 3. Out of course: restarts its target every frame while the ball stays out.
    if (ball.IsOutOfCourse() && state()->onOut != nullptr) {
        state()->onOut->SetStateMachine(this);
        ChangeState(state()->onOut);
    }

    // 4. Distance to the hole.
    if (clock > state()->minTimeToChange && hole != nullptr) {
        const float d = (hole->transform().position() - b).magnitude();
        if (BallSpeed(ball) < state()->maxSpeedToChange) {
            if (d <= state()->distanceToChange && state()->onLessDistanceToHole != nullptr) {
                state()->OnLessDistanceToHole();
            } else if (state()->onMoreDistanceToHole != nullptr) {
                state()->OnMoreDistanceToHole();
            }
        }
    }

    // 5. Falling from high up.
    if (BallFalling() && _currentDistanceToGround > state()->heightLimit) {
        state()->OnBallFalling();
    }

    // 6. Off the green.
    std::string tag;
    // The ray has to meet something: a ball with no course below it does not count as off the
    // green here.
    if (state()->onOutsideGreen != nullptr && TagBelow(b, courseMask, &tag) && tag != "green") {
        state()->OnOutsideGreen();
    }

    // 7. The hole near the ball's line of travel.
    if (state()->onCloserPredictedDistance != nullptr && hole != nullptr) {
        const float e =
            DistanceToLine(ball.direction.normalized(), b, hole->transform().position());
        // Uses the same distanceToChange as the check on the distance to the hole, here as the
        // largest gap between the hole and the straight line of travel.
        if (e < state()->distanceToChange) {
            state()->OnCloserPredictedDistance();
        }
    }

    // 8. Travelling away from the hole's direction.
    if (state()->onAngleToHole != nullptr && hole != nullptr) {
        engine::Vector3 step = ball.direction;
        engine::Vector3 toHole = hole->transform().position() - b;
        // Taken before the heights are removed, so it is the full distance to the hole. Below 0.1
        // (0.01 squared) the direction to the hole means little and the angle is ignored.
        const float sqrToHole = toHole.sqrMagnitude();
        step.y = 0.0f;
        toHole.y = 0.0f;
        // With both heights at 0 this is the angle seen from above: travel along x with the hole
        // along z gives 90 degrees, however steeply the ball climbs.
        const float a = engine::Vector3::Angle(step.normalized(), toHole.normalized());
        if (sqrToHole > 0.01f && a > state()->angleToChange) {
            state()->OnAngleToHole();
        }
    }

    // 9. Moving away from the hole.
    if (state()->onGettingFurther != nullptr && hole != nullptr) {
        const float v = BallSpeed(ball);
        const engine::Vector3 h = hole->transform().position();
        // Squared distances give the same order without a square root: 10.2 now against 10 before
        // is 104.04 against 100. The fixed 0.1 keeps a ball almost at rest from triggering this
        // when minSpeedToChange is lower.
        if (v > state()->minSpeedToChange &&
            (h - b).sqrMagnitude() > (h - previousBallPosition).sqrMagnitude() && v > 0.1f) {
            state()->OnGettingFurther();
        }
    }

    // 10 and 11. The ball against the camera.
    const engine::Vector3 c = transform().position();
    // Both distances are measured to the camera's present position, so only the ball's own
    // movement counts, not the camera's.
    if (state()->onCameraFurther != nullptr &&
        (b - c).sqrMagnitude() > (previousBallPosition - c).sqrMagnitude()) {
        state()->OnCameraFurther();
    }
    // 36 is 6 squared, so the event fires when the ball is closer than 6 units to the camera.
    if (state()->onCameraTooClose != nullptr && (b - c).sqrMagnitude() < 36.0f) {
        state()->OnCameraTooClose();
    }

    // 12. Over the green, for a shot that started on it.
    if (state()->onGreen != nullptr &&
        TagBelow(b + engine::Vector3(0.0f, 20.0f, 0.0f), courseMask, &tag) && tag == "green") {
        state()->OnGreen();
    }

    // 13. No course under the predicted landing point.
    if (state()->onGoingOut != nullptr) {
        engine::RaycastHit hit;
        // Starting 20 above the predicted point lets the ray meet the course even if that point
        // lies somewhat below the surface. Here the miss is the signal.
        if (!engine::Physics::Raycast(ball.positionToFall + engine::Vector3(0.0f, 20.0f, 0.0f),
                                      kDown, hit, engine::Mathf::Infinity, courseMask)) {
            state()->OnBallGoingOut();
        }
    }

    // 14. Coming down close to the ground.
    if (state()->onBallCloseToGround != nullptr) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(b, kDown, hit, engine::Mathf::Infinity, terrainMask) &&
            hit.distance < state()->groundDistance && ball.direction.y < 0.0f) {
            state()->OnBlallCloseToGround();
        }
    }

    // 15. Come down to a share of the apex height.
    engine::Rigidbody* body = ball.RigidBody();
    const float velY = body != nullptr ? body->velocity().y : 0.0f;
    if (state()->onDescendProportion != nullptr && clock > state()->minTimeToChange &&
        velY < 0.0f) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(b, kDown, hit, engine::Mathf::Infinity, terrainMask)) {
            const float h = hit.distance;
            // previousVelY is stored only while the ball descends, so a value of 0 or more marks
            // the first such frame of the shot, and the height there stands for the apex.
            if (previousVelY >= 0.0f) {
                maxHeight = h;
            }
            if (maxHeight > 0.0f) {
                // Drawn once per shot. A new draw each frame would move the threshold about while
                // the ball comes down.
                if (!randomProportionGiven && state()->heightProportionAddVaraibility > 0.0f) {
                    randPropVar = engine::World::Current().random().Range(
                        0.0f, state()->heightProportionAddVaraibility);
                    randomProportionGiven = true;
                }
                // With a maxHeight of 20, a proportion of 0.5 and a random share of 0.1, the
                // change comes once the ball is below 12, since 12 / 20 is 0.6.
                if (h / maxHeight < state()->heightProportionToChange + randPropVar) {
                    state()->OnDescendProportion();
                }
            }
        }
        previousVelY = velY;
    }

    // 16. Slow enough.
    if (state()->onSlowEnough != nullptr && BallSpeed(ball) < state()->slowBallSpeedToChange) {
        state()->OnSlowEnough();
    }

    // 17. A ball high for the length of its shot.
    if (state()->onHighBall != nullptr && flexible != nullptr) {
        const float g = ball.GetGround().distance;
        const float s = (flexible->bouncePosition - flexible->hitPosition).magnitude();
        // Height above ground as a share of the distance from hit to bounce: 30 up on a shot of
        // 100 gives 0.3, which exceeds a factor of 0.25.
        if (g / s > state()->heightDistanceFactor) {
            state()->OnHighBall();
        }
    }

    // Stored last, because the checks on moving away from the hole and from the camera need the
    // position of the previous frame.
    previousBallPosition = b;
}

}  // namespace Tarsel
