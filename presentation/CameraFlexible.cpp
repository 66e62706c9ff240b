/*
 * Carries out one camera shot at a time, rebuilding position, aim and field of view every late
 * update. LateUpdate copies the shot of a new state, then StartAndEndPositions and AimPoints
 * resolve its references into world points, FreePlacement or PivotPlacement places the camera from
 * them, and Zoom sets the lens. All steps share timePassed as the clock for their blends.
 * SavePreviousAndReset is the handover between shots: it keeps the old position, aim and zoom and
 * clears the clock and the values cached per shot.
 */
#include "presentation/CameraFlexible.h"

#include <algorithm>
#include <exception>
#include <string>

#include "course/ColliderHelper.h"
#include "engine/anim/SmoothDamp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "presentation/CameraSM.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/PlayerOffset.h"
#include "shot/ServeZone.h"

namespace Tarsel {

namespace {

using engine::Vector3;

const Vector3 kUp = Vector3::up();
const Vector3 kDown{0.0f, -1.0f, 0.0f};

Vector3 Turn(const Vector3& v, float degrees) {
    return engine::Quaternion::AngleAxis(degrees, kUp) * v;
}

Vector3 Horizontal(Vector3 v) {
    v.y = 0.0f;
    return v.normalized();
}

// A zero duration counts as finished, so the blend jumps to its end value instead of dividing by
// zero. One second into a four second move gives 0.25.
float Share(float t, float duration) {
    return duration != 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
}

// A missing manager counts as the menu, so code that has passed this test may use the manager
// without checking it again.
bool InMenu() {
    GolfManager* gm = GolfManager::instance();
    return gm == nullptr || gm->IsMainMenu();
}

BallState* Ball() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->ball.get() : nullptr;
}

}  // namespace

void CurrentBallFollower::Update() {
    BallState* ball = Ball();
    if (ball != nullptr && ball->IsHit()) {
        transform().SetPosition(ball->transform().position());
    }
}

engine::Camera* CameraFlexible::CameraComponent() {
    return GetComponent<engine::Camera>();
}

// The marker gets its place from the follower's Update, not here.
void CameraFlexible::CheckLastBallHit() {
    if (!lastBallHit) {
        engine::SceneObject& marker = gameObject().scene()->CreateObject("lastBallHit");
        marker.AddComponent<CurrentBallFollower>();
        lastBallHit = &marker;
    }
}

// Names are numbered from 0 and the scan stops at the first gap: with points 0, 1 and 3 in the
// scene, only 0 and 1 are used. Positions are copied, so a point moved later needs another call.
void CameraFlexible::UpdateFixedPoints() {
    fixedPoints.clear();
    for (int i = 0;; ++i) {
        engine::SceneObject* point =
            engine::SceneObject::Find(std::string(kFixedPointPrefix) + std::to_string(i));
        if (point == nullptr) {
            break;
        }
        fixedPoints.push_back(point->transform().position());
    }
}

void CameraFlexible::OnGameStarted() {
    if (!cameraSM) {
        cameraSM = GetComponent<CameraSM>();
    }
    UpdateFixedPoints();
    // The old marker still holds a place from the earlier game; clearing the reference lets
    // CheckLastBallHit create a new one on demand.
    if (lastBallHit) {
        engine::Destroy(*lastBallHit);
        lastBallHit = nullptr;
    }
    returnPointColliders = ColliderHelper::ReturnPoints();
}

// Fixes both ends of the span that DistanceTravelled measures. bouncePosition also answers the
// firstBounce reference until the next hit.
void CameraFlexible::OnHitBall() {
    if (BallState* ball = Ball()) {
        bouncePosition = ball->positionToFall;
        hitPosition = ball->transform().position();
    }
}

// Has to run before the next shot is first placed, because placement overwrites the transform and
// lastTo that are saved here. LateUpdate does not restart the clock on a new state, so the blends
// of a new shot depend on this reset.
void CameraFlexible::SavePreviousAndReset() {
    dirOffsetCalculated = false;
    endDirOffsetCalculated = false;
    angleIterations = 0;
    previousFrom = transform().position();
    previousTo = lastTo;
    timePassed = 0.0f;
    firstToRecorded = false;
    noOutPositionFound = false;
    _fairwayOffset = false;
    currentAngle = currentShot.initialAngle;
    previousZoom = currentZoom;
}

// Compares squared distances, which order the points the same way without a square root. The
// earlier point wins a tie, and an empty list gives the world origin.
Vector3 CameraFlexible::ClosestPointToPosition(const Vector3& position) const {
    Vector3 best = Vector3::zero();
    float bestDistance = engine::Mathf::Infinity;
    for (const Vector3& point : fixedPoints) {
        const float d = (point - position).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = point;
        }
    }
    return best;
}

// References whose object is absent resolve to the world origin. The ball is read from the marker,
// not from the live object, so this can create the marker as a side effect.
Vector3 CameraFlexible::PositionFromPositionReference(PositionReference reference) {
    if (InMenu()) {
        return Vector3::zero();
    }
    GolfManager* gm = GolfManager::instance();
    switch (reference) {
        case PositionReference::ball:
            CheckLastBallHit();
            return lastBallHit->transform().position();
        case PositionReference::player:
            if (gm->playerOffset && gm->playerOffset->player) {
                return gm->playerOffset->player->position();
            }
            return Vector3::zero();
        case PositionReference::hole:
            return gm->hole ? gm->hole->transform().position() : Vector3::zero();
        case PositionReference::previousFrom:
            return previousFrom;
        case PositionReference::firstBounce:
            return bouncePosition;
        case PositionReference::closestFixedCamera:
            return fixedPoint;
        case PositionReference::serveZone:
            return gm->serveZone ? gm->serveZone->transform().position() : Vector3::zero();
        case PositionReference::currentClosestPoint:
            return currentClosestPoint;
        case PositionReference::previousTo:
            return previousTo;
    }
    return transform().position();
}

// Returns false and leaves `out` untouched for an empty list, so the caller's earlier value
// stands. Each entry weighs the same and repeats count: ball, ball, hole gives a point one third
// of the way from the ball to the hole.
bool CameraFlexible::Average(const std::vector<PositionReference>& references, Vector3& out) {
    if (references.empty()) {
        return false;
    }
    Vector3 sum = Vector3::zero();
    for (PositionReference reference : references) {
        sum = sum + PositionFromPositionReference(reference);
    }
    out = sum / static_cast<float>(references.size());
    return true;
}

Vector3 CameraFlexible::BallStep() const {
    BallState* ball = Ball();
    return ball != nullptr ? ball->direction : Vector3::zero();
}

void CameraFlexible::StartAndEndPositions() {
    // A fixed reference is resolved once, on the frame where LateUpdate has seen a new state;
    // other shots follow their references every frame.
    if (currentShot.fixedReference && !firstFrame) {
        return;
    }
    if (currentShot.previousFrom) {
        initialFrom = previousFrom;
    } else {
        Average(currentShot.fromReferences, initialFrom);
    }
    if (currentShot.movingFrom) {
        Average(currentShot.endFromReferences, endFrom);
    }
    firstFrame = false;
}

// Must run before FreePlacement in each frame: that method turns initialTo in place, and without a
// fresh value here the turn would add up from frame to frame.
void CameraFlexible::AimPoints() {
    // Mean distance of the references from their centre: two points 10 apart give 5. It is called
    // only after Average has succeeded, so the list is not empty and the division is valid.
    auto spread = [this](const std::vector<PositionReference>& refs, const Vector3& centre) {
        float sum = 0.0f;
        for (PositionReference reference : refs) {
            sum += (PositionFromPositionReference(reference) - centre).magnitude();
        }
        return sum / static_cast<float>(refs.size());
    };
    if (currentShot.previousTo) {
        initialTo = previousTo;
    } else if (Average(currentShot.toReferences, initialTo)) {
        referenceDifference = 0.0f;
        if (currentShot.zoomRelativeToTargetDifference) {
            referenceDifference = spread(currentShot.toReferences, initialTo);
        }
    }
    // For a moving aim, the spread of the end references replaces that of the start ones, so Zoom
    // frames the final group throughout the shot.
    if (currentShot.movingTo && Average(currentShot.endToReferences, endTo)) {
        referenceDifference = 0.0f;
        if (currentShot.zoomRelativeToTargetDifference) {
            referenceDifference = spread(currentShot.endToReferences, endTo);
        }
    }
}

void CameraFlexible::FreePlacement(float dt) {
    if (InMenu()) {
        return;
    }
    const CameraShot& s = currentShot;
    const float t = timePassed;
    Vector3 d = initialTo - initialFrom;
    const Vector3 dBeforeTurn = d;
    const float lengthBeforeTurn = d.magnitude();
    float a = s.initialAngle;
    if (s.angleChangeTime > 0.0f) {
        a = s.initialAngle + (s.endAngle - s.initialAngle) * Share(t, s.angleChangeTime);
    }
    currentAngle = a;
    // Swings the aim around the start point: from the origin, a target at (0, 0, 10) turned by 90
    // degrees goes to (10, 0, 0). `d` itself stays unturned, so the camera's own offset still
    // follows the original line and the turn only pans the view.
    initialTo = initialFrom + Turn(d, a);
    if (!firstToRecorded) {
        firstTo = initialTo;
        firstToRecorded = true;
    }
    if (s.ballDirection) {
        d = BallStep();
    }
    float ox = s.fromOffset.x;
    float ex = s.endFromOffset.x;
    if (s.checkFairway) {
        // Once a positive fairway offset is seen, the flag holds until SavePreviousAndReset, so
        // the camera keeps to the mirrored side even if the offset changes sign during the shot.
        if (!_fairwayOffset && ColliderHelper::GetFairwayOffset() > 0.0f) {
            _fairwayOffset = true;
        }
        if (_fairwayOffset) {
            ox = -s.fromOffset.x;
            ex = -s.endFromOffset.x;
        }
    }
    Vector3 f;
    if (s.previousFrom) {
        f = previousFrom;
    } else {
        // The direction is normally taken once per shot; otherwise the offset would swing around
        // the start point as the references move.
        if (!dirOffsetCalculated || s.alwaysUpdatingRef) {
            noYDir = Horizontal(d);
            dirOffsetCalculated = true;
        }
        Vector3 o;
        if (s.offsetProportionalToDistance) {
            // A length of 100 with a ratio of -0.1 puts the camera 10 behind the start point. The
            // fixed height is added below in both modes.
            o = noYDir * (lengthBeforeTurn * s.ratioOffsetDistance);
        } else {
            o = noYDir * s.fromOffset.z + Turn(noYDir, 90.0f) * ox;
        }
        f = initialFrom + o + kUp * s.fromOffset.y;
    }
    Vector3 aim;
    if (s.previousTo) {
        aim = previousTo;
    } else {
        aim = initialTo;
        if (!s.ballDirection) {
            Vector3 moved = aim + dBeforeTurn.normalized() * s.toOffset.z;
            // toOffset.z is a distance along the line of sight, while toOffset.x is an angle in
            // degrees that turns this displacement about the target. With z = 10 and x = 90 the
            // aim lies 10 to the side; with z = 0 the angle has nothing to turn.
            if (s.toOffset.z != 0.0f) {
                moved = aim + Turn(moved - aim, s.toOffset.x);
            }
            aim = moved + kUp * s.toOffset.y;
        }
    }
    const Vector3 e = s.endBallDirection ? BallStep() : endTo - endFrom;
    if (s.movingFrom) {
        if (!endDirOffsetCalculated || s.alwaysUpdatingRef) {
            endNoYDir = Horizontal(e);
            endDirOffsetCalculated = true;
        }
        Vector3 eo;
        if (s.endOffsetProportionalToDistance) {
            eo = endNoYDir * ((endTo - endFrom).magnitude() * s.ratioOffsetDistance);
        } else {
            eo = endNoYDir * s.endFromOffset.z + Turn(endNoYDir, 90.0f) * ex;
        }
        const Vector3 fe = endFrom + eo + kUp * s.endFromOffset.y;
        // Both ends are worked out anew each frame and blended by elapsed share, so the move still
        // arrives at the end point when the references shift on the way.
        f = f + (fe - f) * Share(t, s.fromMovementDuration);
    }
    if (s.movingTo) {
        Vector3 ae = endTo + e.normalized() * s.endToOffset.z;
        if (s.endToOffset.z != 0.0f) {
            ae = endTo + Turn(ae - endTo, s.endToOffset.x);
        }
        ae = ae + kUp * s.endToOffset.y;
        aim = aim + (ae - aim) * Share(t, s.toMovementDuration);
    }
    from = f;
    to = aim;
    if (s.noOut) {
        // `from` must already be assigned here, because GetValidPosition reads the member as well
        // as its argument.
        from = GetValidPosition(from);
    }
    if (s.fromSmoothness != 0.0f) {
        // fromVelocity carries the damping speed from one frame to the next, so it has to outlive
        // the call.
        transform().SetPosition(engine::anim::SmoothDamp(transform().position(), from, fromVelocity,
                                                         s.fromSmoothness, dt));
    } else {
        transform().SetPosition(from);
    }
    // Comes after the move and before LookAt, so the view direction is computed from the corrected
    // height.
    DistanceToFloor();
    // Limits the turn of the aim in degrees per second; dt must be positive because it divides. A
    // turn of 6 degrees in 0.1 s is 60 per second, so with a maximum of 30 the aim goes only half
    // of the way from the last one.
    if (s.limitedToRotation && dt > 0.0f) {
        const float r = Vector3::Angle(lastTo - from, to - from) / dt;
        if (r > s.maxRotation && r != 0.0f) {
            to = lastTo + (to - lastTo) * std::clamp(s.maxRotation / r, 0.0f, 1.0f);
        }
    }
    if (s.postLookAt) {
        // The marker replaces the computed aim, and storing it in lastTo lets the next shot start
        // from what was really in view.
        CheckLastBallHit();
        lastTo = lastBallHit->transform().position();
        transform().LookAt(lastTo);
    } else if (s.toSmoothness == 0.0f) {
        transform().LookAt(to);
        lastTo = to;
    } else {
        lastTo = engine::anim::SmoothDamp(lastTo, to, toVelocity, s.toSmoothness, dt);
        transform().LookAt(lastTo);
    }
}

// Works from the live ball and the level line from it to the hole, not from the shot's references.
// The two offsets are blended over fromMovementDuration without damping, and the view stays on the
// hole.
void CameraFlexible::PivotPlacement() {
    GolfManager* gm = GolfManager::instance();
    BallState* ball = Ball();
    if (ball == nullptr || gm == nullptr) {
        return;
    }
    const CameraShot& s = currentShot;
    const Vector3 b = ball->transform().position();
    const Vector3 h = gm->hole ? gm->hole->transform().position() : Vector3::zero();
    const Vector3 k = Horizontal(h - b);
    const Vector3 side = Turn(k, 90.0f);
    const Vector3 start = b + k * s.fromOffset.z + side * s.fromOffset.x + kUp * s.fromOffset.y;
    const Vector3 end =
        b + k * s.endFromOffset.z + side * s.endFromOffset.x + kUp * s.endFromOffset.y;
    transform().SetPosition(start + (end - start) * Share(timePassed, s.fromMovementDuration));
    DistanceToFloor();
    transform().LookAt(h);
}

void CameraFlexible::Zoom() {
    const CameraShot& s = currentShot;
    float z = s.previousZoom ? previousZoom : s.initialZoom;
    const float distance = (to - from).magnitude();
    // The first mode that applies wins: spread of the targets, then distance, then the timed
    // change. The zero tests avoid a division by zero and let the next mode take over. With a
    // factor of 0.001, a spread of 5 gives a zoom of 200, and a wider spread gives a smaller zoom.
    if (s.zoomRelativeToTargetDifference && s.zoomFactor != 0.0f && referenceDifference != 0.0f) {
        z = 1.0f / (s.zoomFactor * referenceDifference);
    } else if (s.zoomRelativeToTargetDistance && distance != 0.0f && s.zoomFactor != 0.0f) {
        z = distance * s.zoomFactor;
    } else if (s.zoomChangeDuration != 0.0f) {
        z = z + (s.endZoom - z) * Share(timePassed, s.zoomChangeDuration);
    }
    currentZoom = z;
    if (z != 0.0f) {
        if (engine::Camera* camera = CameraComponent()) {
            // Zoom and field of view are inverse: 200 gives 40 degrees and 400 gives 20. A zoom of
            // 0 leaves the lens as it was.
            camera->fieldOfView = 8000.0f / z;
        }
    }
}

void CameraFlexible::DistanceToFloor() {
    const Vector3 p = transform().position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p + kUp * 100.0f, kDown, hit, engine::Mathf::Infinity,
                                  terrainMask)) {
        return;
    }
    // Height of the camera above the ground, negative when it is below. The ray starts 100 higher
    // so that it can meet ground above the camera. With a margin of 2, a height of 0.5 is raised
    // by 1.5, and a buried camera is set 2 above the hit point.
    const float c = hit.distance - 100.0f;
    if (c < 0.0f) {
        transform().SetPosition(Vector3(p.x, hit.point.y + secureMargin, p.z));
    } else if (c < secureMargin) {
        transform().SetPosition(Vector3(p.x, p.y + (secureMargin - c), p.z));
    }
}

Vector3 CameraFlexible::GetValidPosition(const Vector3& position) {
    engine::Log::Error("No out position");
    // A found position is reused until SavePreviousAndReset clears the flag, which keeps the
    // camera from jumping between candidates during a shot.
    if (noOutPositionFound) {
        return _lastValidShot;
    }
    const Vector3 q = ColliderHelper::GetClosestPoint(returnPointColliders, from);
    Vector3 result = q;
    // Walks from the wanted position to the closest rail point in steps of half a percent, both
    // ends included, and takes the first sample over accepted ground. If none qualifies, the rail
    // point itself is returned and the flag stays false, so the next call searches again.
    for (int i = 0; i <= 200; ++i) {
        const float s = static_cast<float>(i) * 0.005f;
        const Vector3 c = position + (q - position) * s;
        iteratTestPos.push_back(c);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(c + kUp * 20.0f, kDown, hit, engine::Mathf::Infinity,
                                      courseMask) ||
            hit.collider == nullptr) {
            continue;
        }
        const std::string& tag = hit.collider->gameObject().tag();
        if (tag != "rough2" && tag != "rough1" && tag != "green" && tag != "bunker") {
            continue;
        }
        const Vector3 w = Horizontal(q - c);
        engine::RaycastHit ground;
        // The accepted sample is pushed correctionFactor further toward the rail point, then set
        // 10.2 above the terrain found there. This applies even when the wanted position was
        // already over accepted ground.
        if (engine::Physics::Raycast(c + w * correctionFactor + kUp * 20.0f, kDown, ground,
                                     engine::Mathf::Infinity, terrainMask)) {
            result = ground.point + kUp * 10.2f;
            noOutPositionFound = true;
            break;
        }
    }
    _lastValidShot = result;
    engine::Log::Error("GetValidPosition: (" + std::to_string(result.x) + ", " +
                       std::to_string(result.y) + ", " + std::to_string(result.z) + ")");
    return result;
}

void CameraFlexible::LateUpdate() {
    try {
        if (!cameraSM) {
            cameraSM = GetComponent<CameraSM>();
        }
        CameraSMState* state = cameraSM ? cameraSM->GetCurrentState() : nullptr;
        // The shot is copied only when the state changes, so later edits to the state's shot have
        // no effect on the one running. With no current state, the last shot goes on.
        if (state != nullptr && state != _lastState) {
            angleIterations = 0;
            firstFrame = true;
            _lastState = state;
            currentShot = state->shot;
            // An initial zoom of 0 keeps the zoom reached so far.
            if (currentShot.initialZoom != 0.0f) {
                currentZoom = currentShot.initialZoom;
            }
        }
        if (_lastState != nullptr) {
            const float dt = engine::Time::deltaTime();
            if (BallState* ball = Ball()) {
                currentClosestPoint = ClosestPointToPosition(ball->transform().position());
            }
            StartAndEndPositions();
            AimPoints();
            if (state != nullptr && state->useCameraPivot) {
                PivotPlacement();
            } else {
                FreePlacement(dt);
            }
            Zoom();
            // The clock advances after placement, so a freshly reset shot draws its first frame at
            // time 0, at the start of its timed blends.
            timePassed += dt;
        }
        // Tested last, so the frame is fully placed before the state's link can fire.
        if (state != nullptr && timePassed >= state->secondsToChange) {
            state->OnSecondsPassed();
        }
    } catch (const std::exception& e) {
        // An exception ends only this frame's work; the next late update tries again.
        engine::Log::Error(std::string("ERROR: ") + e.what());
    }
}

}  // namespace Tarsel
