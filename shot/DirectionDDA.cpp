/*
 * Turns the launch sideways so that the ball lands nearer the line to its target. The angle
 * between predicted landing and target, seen from the ball, is scaled by a factor for the
 * predicted surface and by the help level. The velocity is then rotated and the expected landing
 * moved to match, which the manager reads afterwards. If the new landing is still bad, the stored
 * level may rise.
 */
#include "shot/DirectionDDA.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/DDAManager.h"
#include "shot/LaunchMath.h"

namespace Tarsel {

namespace {

using engine::Vector3;

constexpr float kMinDistance = 0.01f;

}  // namespace

bool DirectionDDA::CheckConditions() {
    return FullShotConditions();
}

bool DirectionDDA::BadPrediction() {
    return FullShotBadPrediction();
}

// Aims at the hole when the ball is due on the green or the club has averageGreenRadious to spare
// beyond it; otherwise at a return point near the landing.
Vector3 DirectionDDA::GetTargetPosition() const {
    if ((dda && dda->PredictedAt(greenTag)) || CanReachHole(-averageGreenRadious)) {
        return HolePosition();
    }
    return dda ? dda->GetDesiredTarget() : HolePosition();
}

float DirectionDDA::GetCorrectionFactor() const {
    const std::string tag = dda ? dda->GetPredictedTag() : std::string();
    // Surfaces not listed below, and a missing prediction, keep this factor. A predicted landing
    // on the tee gets no correction at all.
    float k = correctionFactorOut;
    if (tag == greenTag) {
        k = correctionFactorGreen;
    } else if (tag == fairwayTag) {
        k = correctionFactorFairway;
    } else if (tag == firstcutTag) {
        k = correctionFactorFirstCut;
    } else if (tag == teeTag) {
        k = 0.0f;
    }
    return k * GetDDALevel();
}

void DirectionDDA::CorrectByDDA() {
    engine::Rigidbody* body = BallBody();
    if (!ball || !dda || body == nullptr) {
        return;
    }
    const Vector3 b = ball->transform().position();
    const Vector3 p = dda->PositionToFall();
    const Vector3 t = GetTargetPosition();
    const float dp = LaunchMath::Flat(p - b).magnitude();
    const float dt = LaunchMath::Flat(t - b).magnitude();
    // Without a landing or a target apart from the ball there is no angle to turn by.
    if (dp < kMinDistance || dt < kMinDistance) {
        return;
    }
    const Vector3 to = LaunchMath::Flat(t - b) / dt;
    const Vector3 from = LaunchMath::Flat(p - b) / dp;
    // Both directions are flattened first, so this is a pure heading error in degrees, with the
    // sign telling which way to turn.
    const float alpha = Vector3::SignedAngle(from, to, Vector3::up());
    const float size = std::fabs(alpha);
    float k = GetCorrectionFactor();
    // Beyond the allowed error the help fades linearly, reaching zero at 90 degrees. With 30
    // allowed, an error of 60 and k = 0.36, k becomes 0.36 * 30 / 60 = 0.18 and the turn 10.8
    // degrees. The second test keeps the divisor above zero.
    if (size > allowedError && allowedError < 90.0f) {
        k = k * (90.0f - allowedError - (size - allowedError)) / (90.0f - allowedError);
    }
    const float c = (alpha >= 0.0f ? 1.0f : -1.0f) * size * k;
    if (!std::isfinite(c)) {
        return;
    }
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(c, Vector3::up());
    // Rotating about the vertical keeps both the speed and the climb of the shot.
    body->SetVelocity(turn * body->velocity());
    engine::Log::Info("DDAdistance: " + engine::ToString(ddaLevel_) +
                      " override: " + engine::ToString(GetDDALevel()) + " predictedAngle: " +
                      engine::ToString(size) + " correctionFactor: " + engine::ToString(k) +
                      " correctionAngle: " + engine::ToString(c));
    const Vector3 landing = b + turn * LaunchMath::Flat(p - b);
    Vector3 ground;
    std::string tag;
    // When no terrain is found under the turned landing, the ball keeps its earlier one.
    if (dda->TestPoint(landing, ground, tag)) {
        ball->positionToFall = ground;
    }
    // The level rises only if the target itself lies on good ground, since stronger help toward a
    // bad target would gain nothing.
    if (!overrideDDALevel && DDAManager::IsBadTag(tag)) {
        Vector3 targetGround;
        std::string targetTag;
        if (dda->TestPoint(b + to * dt, targetGround, targetTag) &&
            !DDAManager::IsBadTag(targetTag)) {
            SetDDALevel(ddaLevel_ + ddaIncrement);
        }
    }
}

}  // namespace Tarsel
