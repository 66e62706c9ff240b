// The ball's lie and geometry: the hole and the ground under it, the green state, the distances
// and directions to the hole, and the check of a pose that is not finite.
#include "shot/BallState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include "core/UnitSystem.h"
#include "core/VectorUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "shot/BallLimiter.h"
#include "shot/BallMeasures.h"
#include "shot/BallRay.h"
#include "shot/BallUtils.h"

namespace Tarsel {

namespace {

// Null while there is no manager; each caller here tests for that and has its own fallback answer.
GolfManager* Gm() {
    return GolfManager::instance();
}

std::string VectorText(const engine::Vector3& v) {
    return Vantor::VectorUtil::VectorToString(v);
}

// One NaN or infinite component is enough to fail the whole vector.
bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

// ---- lie and geometry ----

bool BallState::IsAtHole(bool forceCheck) const {
    // Without forceCheck this is the stored flag, as fresh as the last CheckHole or copied record.
    if (!forceCheck) {
        return data.atHole;
    }
    engine::RaycastHit hit;
    // Starting 1 above the ball with a reach of 2, the ray ends 1 below it. That is far looser
    // than the reach used by GetHoleIdAtPosition.
    const engine::Vector3 from = transform().position() + engine::Vector3::up();
    return BallRay::Cast(gameObject(), from, 2.0f, ballMask, hit) &&
           hit.collider->gameObject().CompareTag("hole");
}

bool BallState::CheckHole() {
    // A waiting or placed ball is not measured again: the stored flag is returned and holeId stays
    // untouched.
    if (data.state == State::Wait || data.state == State::Placed) {
        return data.atHole;
    }
    data.holeId = GetHoleIdAtPosition();
    // The two negative answers differ. With -2 there is no cup, so the flag is cleared and holeId
    // is stored as -1. With -1 there is a cup without a usable number, so the ball still counts as
    // holed, also with holeId -1.
    if (data.holeId < -1) {
        data.atHole = false;
        data.holeId = -1;
    } else {
        data.atHole = true;
    }
    return data.atHole;
}

int BallState::GetHoleIdAtPosition() const {
    engine::RaycastHit hit;
    // The ray starts 0.1 above the ball's position and is 0.125 long, so it reaches just 0.025
    // below it. A ball passing higher over a cup is not counted as in it.
    const engine::Vector3 from = transform().position() + engine::Vector3::up() * 0.1f;
    if (!BallRay::Cast(gameObject(), from, 0.125f, ballMask, hit) ||
        !hit.collider->gameObject().CompareTag("hole")) {
        return -2;
    }
    // The cup's number is its name from the sixth character on ("Hole_3").
    const std::string& name = hit.collider->gameObject().name();
    // A name of five characters or fewer has nothing after the prefix; the test also keeps substr
    // within the text.
    if (name.size() <= 5) {
        return -1;
    }
    const std::string_view digits = std::string_view(name).substr(5);
    int id = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The whole remainder must be one number: "Hole_12" gives 12, while "Hole_3b" stops at the b
    // and gives -1. A number too large for int also gives -1.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return -1;
    }
    return id;
}

engine::RaycastHit BallState::GetGround() const {
    engine::RaycastHit hit;
    // The ray starts at the ball's own position without a lift, so a surface above that point is
    // not found.
    if (!BallRay::Cast(gameObject(), transform().position(), engine::Mathf::Infinity, hazardMask,
                       hit)) {
        return engine::RaycastHit{};
    }
    return hit;
}

void BallState::UpdateSurfaceNormal() {
    engine::RaycastHit hit;
    // On a miss within 1 unit the previous normal stays, so surfaceNormal can describe an earlier
    // spot.
    if (lieRays.Cast(gameObject(), transform().position(), 1.0f, terrainMask, hit)) {
        surfaceNormal = hit.normal;
    }
}

void BallState::UpdateGreenState() {
    terrainCollider = nullptr;
    // A ball in the air has no surface lie, but outOfCourse and outOfScene keep what the last
    // contact decided.
    if (!data.touchingGround) {
        data.atGreen = data.atGrass = data.atRough2 = data.atRough3 = data.atBunker = false;
        return;
    }
    const engine::Vector3 position = transform().position();
    const engine::SceneObject& self = gameObject();
    bool lateralHazard = false;
    engine::RaycastHit hit;
    // The search starts 50 above so that water standing over the ball is found as well. The first
    // hit must itself be on the water layer: terrain met first means the water is covered, and
    // does not count.
    const bool water = lieRays.Cast(self, position + engine::Vector3::up() * 50.0f,
                                    engine::Mathf::Infinity, waterMask, hit) &&
                       hit.collider->gameObject().layer() == kWaterLayer;
    bool obstacle = false;
    // Skipped once water is found, since either result makes the lie a lateral hazard. The start 2
    // above the ball also catches obstacles slightly over it.
    if (!water && lieRays.Cast(self, position + engine::Vector3::up() * 2.0f,
                               engine::Mathf::Infinity, hazardMask, hit)) {
        const engine::SceneObject& other = hit.collider->gameObject();
        obstacle = other.layer() == kLateralHazardLayer || other.CompareTag("water") ||
                   other.CompareTag("solidObstacle") || other.CompareTag("panelObstacle");
    }
    // All five flags are cleared before at most one is set below, so a lie from the previous
    // contact cannot linger beside the new one.
    data.atGreen = data.atGrass = data.atRough2 = data.atRough3 = data.atBunker = false;
    if (water || obstacle) {
        lateralHazard = true;
    } else if (lieRays.Cast(self, position + engine::Vector3::up(), engine::Mathf::Infinity,
                            grassMask, hit)) {
        // Uses its own hit variable, so the surface found by the ray above is still the one read
        // next.
        UpdateSurfaceNormal();
        terrainCollider = hit.collider;
        const engine::SceneObject& surface = hit.collider->gameObject();
        if (surface.CompareTag("green")) {
            data.atGreen = true;
        } else if (surface.CompareTag("rough1") || surface.CompareTag("tee")) {
            // The tee shares the flag of "rough1", which GetTurfZone answers as Fairway; "rough2"
            // becomes FirstCut and "rough3" Rough.
            data.atGrass = true;
        } else if (surface.CompareTag("rough2")) {
            data.atRough2 = true;
        } else if (surface.CompareTag("rough3")) {
            data.atRough3 = true;
        } else if (surface.CompareTag("bunker")) {
            data.atBunker = true;
        } else if (surface.CompareTag("lateralHazard")) {
            lateralHazard = true;
        }
    }
    // The green-speed tool gets the surface flags but leaves the out-of-play flags alone.
    if (stimpmeterMode) {
        return;
    }
    GolfManager* gm = Gm();
    if (gm != nullptr && gm->IsClassic()) {
        // A lateral hazard sets outOfCourse and leaves outOfScene as it was. A known surface
        // clears both, so a ball that bounces back into play is in again.
        if (lateralHazard) {
            data.outOfCourse = true;
        } else if (data.atGreen || data.atGrass || data.atRough2 || data.atRough3 ||
                   data.atBunker) {
            data.outOfCourse = false;
            data.outOfScene = false;
        } else {
            // Reached when no surface was found or its tag is not one of those above: the ball is
            // out of the scene as well.
            data.outOfCourse = true;
            data.outOfScene = true;
        }
        return;
    }
    // Elsewhere first cut and rough are out of the playing area too.
    if (lateralHazard || !(data.atGreen || data.atGrass || data.atBunker)) {
        data.outOfCourse = true;
    }
}

std::array<bool, 5> BallState::SimulatePosition() const {
    // Works on a local result and leaves the ball's record alone, so it can be asked at any time.
    // The flags are not exclusive here, unlike in UpdateGreenState.
    std::array<bool, 5> lie{false, false, false, false, false};
    engine::RaycastHit hit;
    if (!BallRay::Cast(gameObject(), transform().position(), engine::Mathf::Infinity, grassMask,
                       hit)) {
        return lie;
    }
    const engine::SceneObject& surface = hit.collider->gameObject();
    if (surface.CompareTag("green")) {
        // Green counts as playable too, and so does a bunker below; first cut and rough do not.
        lie[0] = lie[1] = true;
    } else if (surface.CompareTag("rough1") || surface.CompareTag("tee")) {
        lie[1] = true;
    } else if (surface.CompareTag("rough2")) {
        lie[2] = true;
    } else if (surface.CompareTag("rough3")) {
        lie[3] = true;
    } else if (surface.CompareTag("bunker")) {
        lie[1] = lie[4] = true;
    }
    return lie;
}

std::string BallState::GetTagForPosition(const engine::Vector3& point) {
    engine::RaycastHit hit;
    // Bits 4 and 16 together make the mask 65552. Casting at both layers at once lets terrain that
    // lies over water be hit first and hide it.
    const int waterOrTerrain = (1 << kWaterLayer) | (1 << kTerrainLayer);
    if (!engine::Physics::Raycast(point + engine::Vector3::up() * 10.0f, engine::Vector3::down(),
                                  hit, engine::Mathf::Infinity, waterOrTerrain)) {
        return "";
    }
    if (hit.collider->gameObject().CompareTag("water")) {
        return "water";
    }
    // The second ray starts at the point itself, without the lift of 10, and sees only layer 24,
    // where the tagged surfaces are.
    if (!engine::Physics::Raycast(point, engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                  1 << kSurfaceTagLayer)) {
        return "";
    }
    return hit.collider->gameObject().tag();
}

void BallState::UpdatePositionToFall() {
    BallUtils* predictor = GetComponent<BallUtils>();
    // Without the predictor component the result is the zero vector, which cannot be told apart
    // from a predicted fall at the origin.
    positionToFall =
        predictor != nullptr ? predictor->ApproximatePositionToFall() : engine::Vector3::zero();
}

bool BallState::GetLandInGreen() const {
    engine::RaycastHit hit;
    // Tests the stored fall position, so its answer is as current as the last UpdatePositionToFall
    // or SetPositionToFall. The lift of 10 keeps the start above ground near that point.
    return BallRay::Cast(gameObject(), positionToFall + engine::Vector3::up() * 10.0f,
                         engine::Mathf::Infinity, grassMask, hit) &&
           hit.collider->gameObject().CompareTag("green");
}

float BallState::GetAngleToCurrentHole() const {
    GolfManager* gm = Gm();
    engine::Transform* hole = gm != nullptr ? gm->GetCurrentHole() : nullptr;
    const engine::Rigidbody* body = RigidBody();
    if (hole == nullptr || body == nullptr) {
        return 0.0f;
    }
    engine::Vector3 toHole = hole->position() - transform().position();
    engine::Vector3 velocity = body->velocity();
    // Both vectors are flattened, so the angle compares headings alone: the slope to the hole and
    // the ball's climb do not affect it. The sign tells to which side of the hole the ball is
    // moving.
    toHole.y = 0.0f;
    velocity.y = 0.0f;
    return engine::Vector3::SignedAngle(toHole, velocity, engine::Vector3::up());
}

engine::Vector3 BallState::GetDirectionToCurrentHole() const {
    GolfManager* gm = Gm();
    engine::Transform* hole = gm != nullptr ? gm->GetCurrentHole() : nullptr;
    if (hole == nullptr) {
        return engine::Vector3::zero();
    }
    const engine::Rigidbody* body = RigidBody();
    // Not normalised and with the height difference included, so its length is the straight
    // distance to the hole. The rigid body's position is preferred, with the transform as
    // fallback.
    return hole->position() - (body != nullptr ? body->position() : transform().position());
}

float BallState::GetVelocity() const {
    const engine::Rigidbody* body = RigidBody();
    return body != nullptr ? body->velocity().magnitude() : 0.0f;
}

float BallState::GetVerticalVelocity() const {
    const engine::Rigidbody* body = RigidBody();
    return body != nullptr ? body->velocity().y : 0.0f;
}

float BallState::GetDistanceHole(bool converted) const {
    GolfManager* gm = Gm();
    if (gm == nullptr || !gm->hole) {
        return -1.0f;
    }
    const engine::Vector3 hole = gm->hole->transform().position();
    const engine::Vector3 ball = transform().position();
    const float dx = hole.x - ball.x;
    const float dz = hole.z - ball.z;
    // Height is ignored. With dx 3 and dz 4 the centre is 5 away and the result is 4.945; at 0.03
    // from the centre the difference is negative and becomes 0.
    const float metres = std::max(std::sqrt(dx * dx + dz * dz) - kCupRadius, 0.0f);
    return converted ? UnitSystem::FromSystemDistanceUnits(metres) : metres;
}

float BallState::GetDistanceLine() const {
    const BallMeasures* measures = GetComponent<BallMeasures>();
    return measures != nullptr ? measures->GetDistanceLine() : -1.0f;
}

float BallState::GetDistanceOrigin(bool convert) const {
    // Unlike GetDistanceHole this counts the height difference, and it measures from centre to
    // centre.
    const float metres = engine::Vector3::Distance(data.hitPosition, transform().position());
    return convert ? UnitSystem::FromSystemDistanceUnits(metres) : metres;
}

bool BallState::IsUnderTerrain() const {
    const BallLimiter* limiter = Limiter();
    // A ball without a limiter answers false, and SetUponTerrain does nothing for it.
    return limiter != nullptr && limiter->IsUnderTerrain();
}

void BallState::SetUponTerrain() {
    if (BallLimiter* limiter = Limiter()) {
        limiter->SetUponTerrain(false);
    }
}

void BallState::CheckValidTransform(bool setStop) {
    const engine::Vector3 position = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    // Position and rotation are remembered together, so the stored pair comes from one moment at
    // which both were finite.
    if (Finite(position) && Finite(rotation)) {
        lastValidPos = position;
        lastValidRot = rotation;
        return;
    }
    engine::Rigidbody* body = RigidBody();
    // Read before the pose is replaced, both for the log and for the finite tests further down.
    const engine::Vector3 velocity = body != nullptr ? body->velocity() : engine::Vector3();
    const engine::Vector3 angular = body != nullptr ? body->angularVelocity() : engine::Vector3();
    engine::Log::Error(
        "Invalid position. Trying to recover. State: " + std::string(engine::EnumName(data.state)) +
        " LastPos: " + VectorText(lastValidPos) +
        " LastRot: " + Vantor::VectorUtil::QuaternionToString(lastValidRot) +
        " Vel: " + VectorText(velocity) + " AngVel: " + VectorText(angular));
    // The offset is at most 0.05 sideways, with the circle's y used along z, and 0.02 upwards.
    // From (10, 2, 5) with c = (0.6, -0.4) the ball is put at (10.03, 2.02, 4.98).
    const engine::Vector2 c = world().random().insideUnitCircle();
    const engine::Vector3 recovered(lastValidPos.x + 0.05f * c.x, lastValidPos.y + 0.02f,
                                    lastValidPos.z + 0.05f * c.y);
    transform().SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    // The ball restarts with the identity rotation; lastValidRot serves just the log message here.
    transform().SetPositionAndRotation(recovered, engine::Quaternion::identity());
    if (body != nullptr) {
        // A non-finite velocity would carry the ball straight back to an invalid position.
        if (!Finite(velocity)) {
            body->SetVelocity(engine::Vector3::zero());
        }
        // Each velocity is judged separately, so a finite one survives the recovery and the ball
        // keeps moving with it.
        if (!Finite(angular)) {
            body->SetAngularVelocity(engine::Vector3::zero());
        }
    }
    if (error1Obj) {
        error1Obj->SetActive(true);
    }
    // Comes last, so the stop is handled with the ball already at a finite position. It goes in as
    // a local stop and follows the usual rules of SetStateStop.
    if (setStop) {
        SetStateStop(false);
    }
}

}  // namespace Tarsel
