/*
 * Drives a club through a circular swing computed from the ball position, the target and a few
 * angles. Address sets the start angle, Swing releases the motion, and FixedUpdate advances the
 * angle and places the club until the follow-through is complete. Angle 0 has the shaft pointing
 * straight down, and positive angles lie further along the path.
 */
#include "shot/ClubSwingScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "shot/Club.h"
#include "shot/LaunchMath.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;

ClubSwingScript::ClubSwingScript() {
    // Hands move before the club reads them in the same step.
    SetExecutionOrder(-100);
}

Vector3 ClubSwingScript::PathDirection() const {
    return LaunchMath::TurnAboutUp(LaunchMath::Flat(target).normalized(), pathAngle);
}

float ClubSwingScript::HeadRadius() const {
    return handRadius + (club ? club->length : 1.0f);
}

Vector3 ClubSwingScript::Pivot() const {
    const float a = attackAngle * engine::Mathf::Deg2Rad;
    const Vector3 p = PathDirection();
    const Vector3 side = Vector3::Cross(Vector3::up(), p) * sideOffset;
    const Vector3 radial = Vector3::up() * -std::cos(a) + p * std::sin(a);
    // Works back from the contact: at attackAngle the head must be at the ball. With a radius of
    // 1.7 and an attack of -5 degrees the pivot stands about 0.15 m past the ball, so the head is
    // still descending when it gets there.
    return ballPosition + side - radial * HeadRadius();
}

void ClubSwingScript::PoseAt(float angle, Vector3& position, Quaternion& rotation) const {
    const float a = angle * engine::Mathf::Deg2Rad;
    const Vector3 p = PathDirection();
    const Vector3 axis = Vector3::Cross(Vector3::up(), p);
    const Vector3 shaft = Vector3::up() * -std::cos(a) + p * std::sin(a);
    // Square to the path the face is the club's negated right axis; the face angle turns it
    // about the shaft.
    const Quaternion square = Quaternion::LookRotation(shaft, axis);
    // The square pose already contains the path angle, so only the difference is applied: face 1
    // and path 3 give -2. The sign flips below because the shaft points downwards, which reverses
    // the sense of a turn about up.
    const float turn = faceAngle - pathAngle;
    rotation = Quaternion::AngleAxis(-turn, shaft) * square;
    position = Pivot() + shaft * handRadius;
}

void ClubSwingScript::Place(float angle) {
    if (!club || !club->container) {
        return;
    }
    Vector3 position;
    Quaternion rotation;
    PoseAt(angle, position, rotation);
    club->container->SetPositionAndRotation(position, rotation);
}

void ClubSwingScript::Address() {
    angle_ = attackAngle - backswing;
    swinging_ = false;
    finished_ = false;
    if (headset) {
        const Vector3 p = PathDirection();
        headset->SetPositionAndRotation(Pivot() + Vector3::up() * 0.25f + p * 0.11f,
                                        Quaternion::LookRotation(p, Vector3::up()));
    }
    Place(angle_);
}

void ClubSwingScript::Swing() {
    // Continues from the current angle, so Address has to come first; after a finished swing the
    // next step would stop at once.
    swinging_ = true;
    finished_ = false;
}

void ClubSwingScript::FixedUpdate() {
    if (!swinging_) {
        return;
    }
    // The arc whose chord the head covers in one step at headSpeed.
    const float chord = headSpeed * engine::Time::fixedDeltaTime();
    // From chord = 2R sin(step / 2): 40 m/s over 0.02 s is 0.8 m, which at a radius of 1.7 m turns
    // about 27.2 degrees. The cap at 1 keeps asin defined for very high speeds.
    const float step =
        2.0f * std::asin(std::min(1.0f, chord / (2.0f * HeadRadius()))) * engine::Mathf::Rad2Deg;
    angle_ += step;
    if (angle_ >= attackAngle + followThrough) {
        angle_ = attackAngle + followThrough;
        swinging_ = false;
        finished_ = true;
    }
    Place(angle_);
}

}  // namespace Tarsel
