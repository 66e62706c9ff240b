/*
 * Steers a rolling putt by rewriting its body's velocity each frame and adapts the strength of
 * that help to how putts end. OnClubHit stores the start and resets the closest-approach record,
 * LateUpdate updates the record and then corrects the velocity, and OnStopBall weighs the record
 * through MissMeasure to move the level. The strike must be handled before the roll is tracked,
 * and the stop before another strike overwrites the record.
 */
#include "shot/PuttDDA.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/LaunchMath.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {

using engine::Vector3;

}  // namespace

// A missing turn manager counts as the local player's turn, but a missing club, game manager or
// player setter turns the help off.
bool PuttDDA::CheckConditions() {
    TurnManager* tm = TurnManager::instance();
    const Club* club = SelectedClub();
    GolfManager* gm = GolfManager::instance();
    return (tm == nullptr || tm->IsLocalPlayerTurn()) && club != nullptr && club->puttMode &&
           gm != nullptr && gm->playerSetter && gm->playerSetter->IsAtGreen();
}

void PuttDDA::OnClubHit() {
    if (!ball) {
        return;
    }
    shotPosition = ball->transform().position();
    shotDistance = Vector3::Distance(shotPosition, HolePosition());
    minDistanceToHole = 10000.0f;
    velocityAtMinDistanceToHole = 0.0f;
    positionAtMinDistanceToHole = shotPosition;
}

void PuttDDA::LateUpdate() {
    engine::Rigidbody* body = BallBody();
    if (!ball || body == nullptr || !ball->IsHit() || !CheckConditions()) {
        return;
    }
    const Vector3 position = ball->transform().position();
    const Vector3 toHole = HolePosition() - position;
    const float d = toHole.magnitude();
    Vector3 v = body->velocity();
    const float speed = v.magnitude();
    // Recorded before the early returns below, so slow, distant or receding balls still update the
    // closest approach.
    if (d < minDistanceToHole) {
        minDistanceToHole = d;
        positionAtMinDistanceToHole = position;
        velocityAtMinDistanceToHole = speed;
    }
    if (speed <= 0.1f || d <= 0.0f || d >= maxRadius) {
        return;
    }
    const Vector3 n = toHole / d;
    if (Vector3::Dot(n, v) <= 0.0f) {
        return;
    }
    const float level = GetDDALevel();
    const float dt = engine::Time::deltaTime();
    // Largest turn this frame, in degrees: factor 1, level 1 and a 0.02 s frame allow 0.02
    // degrees.
    const float maxTurn = directionFactor * level * dt;
    const float angle = Vector3::Angle(v, n);
    if (angle > 0.0f) {
        const float t = std::min(1.0f, maxTurn / angle);
        v = Vector3::Slerp(v, n * speed, t).normalized() * speed;
    }
    float m = speed;
    const bool outOfBand =
        m > averageVelocity * velocityMargin || m < averageVelocity * (2.0f - velocityMargin);
    // A putt from the cup itself has no distance to weigh the help by.
    if (outOfBand && shotDistance > 0.0f) {
        // The min keeps the share from going negative when the ball is farther out than it
        // started. Halfway to the cup the share is 0.5, and its fourth power only 0.0625, so the
        // speed help comes mostly near the hole.
        const float share = 1.0f - std::min(shotDistance, d) / shotDistance;
        const float weight = level * velocityFactor * std::pow(share, 4.0f) * dt;
        m = engine::Mathf::Lerp(m, averageVelocity, weight);
    }
    const Vector3 result = v.normalized() * m;
    if (std::isfinite(result.x) && std::isfinite(result.y) && std::isfinite(result.z)) {
        body->SetVelocity(result);
    }
}

float PuttDDA::MissMeasure() const {
    const float fast = averageVelocity * velocityMargin;
    const float slow = averageVelocity * (2.0f - velocityMargin);
    float speedError = 0.0f;
    if (velocityAtMinDistanceToHole > fast) {
        speedError = velocityAtMinDistanceToHole - fast;
    } else if (velocityAtMinDistanceToHole < slow) {
        // Short of the band: the speed the putt lacked at its closest approach.
        speedError = slow - velocityAtMinDistanceToHole;
    }
    const Vector3 hole = HolePosition();
    const Vector3 line = LaunchMath::Flat(hole - shotPosition);
    const Vector3 taken = LaunchMath::Flat(positionAtMinDistanceToHole - shotPosition);
    const float angle = line.sqrMagnitude() > 0.0f && taken.sqrMagnitude() > 0.0f
                            ? Vector3::Angle(line, taken)
                            : 0.0f;
    // With the default band of 0.8 to 1.2, passing at speed 1.5 and 45 degrees off line gives 0.3
    // + 0.5 = 0.8.
    return speedError + angle / 90.0f;
}

void PuttDDA::OnStopBall() {
    if (!ball) {
        return;
    }
    // Tested first, so a holed putt lowers the level however fast it arrived.
    if (ball->CheckHole()) {
        SetDDALevel(ddaLevel_ - ddaIncrement);
        return;
    }
    if (allowedError < MissMeasure()) {
        SetDDALevel(ddaLevel_ + ddaIncrement);
    }
}

}  // namespace Tarsel
