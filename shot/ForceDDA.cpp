/*
 * Both corrections work on the flat line from the ball to the predicted landing. They choose a new
 * distance along it, multiply the body's velocity by one factor so that its direction is kept, and
 * store the ground found there in the ball's positionToFall. CorrectByDDA goes for the hole when
 * CanReachHole(0) holds and looks for good ground otherwise. The change of distance is capped by
 * allowedError times the level, and a miss can add ddaIncrement to that level.
 */
#include "shot/ForceDDA.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/DDAManager.h"
#include "shot/LaunchMath.h"

namespace Tarsel {

namespace {

using engine::Vector3;

// Below this the landing is at the hit point: there is no distance to scale.
constexpr float kMinDistance = 0.01f;

// A finite, non-negative speed factor; anything else leaves the launch alone.
bool ScaleVelocity(engine::Rigidbody& body, float factor) {
    if (!std::isfinite(factor) || factor < 0.0f) {
        return false;
    }
    const Vector3 v = body.velocity() * factor;
    // A finite factor can still overflow a component, so the product is tested before it reaches
    // the body. On false the callers leave positionToFall as it was.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
        return false;
    }
    body.SetVelocity(v);
    return true;
}

}  // namespace

bool ForceDDA::CheckConditions() {
    return FullShotConditions();
}

bool ForceDDA::BadPrediction() {
    return FullShotBadPrediction();
}

void ForceDDA::CorrectByDDA() {
    if (CanReachHole(0.0f)) {
        TryToHitGreen();
    } else {
        AvoidLateralHazard();
    }
}

void ForceDDA::TryToHitGreen() {
    engine::Rigidbody* body = BallBody();
    if (!ball || !dda || body == nullptr) {
        return;
    }
    const Vector3 b = ball->transform().position();
    const Vector3 p = dda->PositionToFall();
    const float dp = LaunchMath::Flat(p - b).magnitude();
    const float dh = LaunchMath::Flat(HolePosition() - b).magnitude();
    if (dp < kMinDistance) {
        return;
    }
    const Vector3 u = LaunchMath::Flat(p - b) / dp;
    const float level = GetDDALevel();
    // The shift is the distance error, cut to the cap, and it goes toward the hole: with dp 90, dh
    // 100 and a cap of 6, target is 96.
    const float e = std::min(std::fabs(dh - dp), allowedError * level);
    const float target = dp + e * (dh - dp >= 0.0f ? 1.0f : -1.0f);
    // Without drag, range grows with the square of launch speed, hence the root: 96 / 90 gives a
    // factor of about 1.033.
    if (!ScaleVelocity(*body, std::sqrt(target / dp))) {
        return;
    }
    Vector3 ground;
    std::string tag;
    if (dda->TestPoint(b + u * target, ground, tag)) {
        ball->positionToFall = ground;
    }
    // This judges the prediction from before the correction: the level changes only when that
    // landing was off the hole's distance by more than averageGreenRadious.
    if (!overrideDDALevel && (dp < dh - averageGreenRadious || dp > dh + averageGreenRadious)) {
        SetDDALevel(ddaLevel_ + ddaIncrement);
    }
}

void ForceDDA::AvoidLateralHazard() {
    engine::Rigidbody* body = BallBody();
    if (!ball || !dda || body == nullptr) {
        return;
    }
    const Vector3 b = ball->transform().position();
    const Vector3 p = dda->PositionToFall();
    const float dp = LaunchMath::Flat(p - b).magnitude();
    if (dp < kMinDistance) {
        return;
    }
    const Vector3 u = LaunchMath::Flat(p - b) / dp;
    const float a = AverageDistance();
    Vector3 ground;
    std::string tag;
    // A step of zero or less would never reach the limit. With dp 150, an average of 170, a cap of
    // 12 and steps of 5, the probes lie 0, 5 and 10 beyond the landing, and the first good one
    // ends the search.
    if (a > dp && testStepSize > 0.0f) {
        const float limit = std::min(a - dp, allowedError * GetDDALevel());
        for (float s = 0.0f; s < limit; s += testStepSize) {
            const Vector3 q = Vector3(p.x, 0.0f, p.z) + u * s;
            if (dda->TestPoint(q, ground, tag) && !DDAManager::IsBadTag(tag)) {
                if (ScaleVelocity(*body, LaunchMath::Flat(q - b).magnitude() / dp)) {
                    ball->positionToFall = ground;
                }
                return;
            }
        }
    }
    // Reached when no probe found good ground: the level changes only if the point a full
    // allowedError beyond the landing is good.
    if (!overrideDDALevel && dda->TestPoint(b + u * (dp + allowedError), ground, tag) &&
        !DDAManager::IsBadTag(tag)) {
        SetDDALevel(ddaLevel_ + ddaIncrement);
    }
}

}  // namespace Tarsel
