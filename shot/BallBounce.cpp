/*
 * Replaces the ball's velocity and spin at a contact with the result of a crater bounce model.
 * UpdateBounce feeds Compute the contact normal, the incoming velocity, the spin and the turf
 * zone, then writes the result back to the body and the spin component. Compute works in a frame
 * with the normal up and the travel along +z, tilts that frame by a crater angle, chooses between
 * slipping and rolling, and rotates the rebound back.
 */
#include "shot/BallBounce.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;

int BallBounce::Index(TurfZone zone) {
    // Out-of-range zones take the nearest end: 9 becomes 6.
    return std::clamp(static_cast<int>(zone), 0, 6);
}

void BallBounce::Start() {
    Bind();
}

void BallBounce::Bind() {
    if (!ballState_) {
        ballState_ = GetComponent<BallState>();
    }
    if (!specs_) {
        specs_ = GetComponent<BallSpecs>();
    }
    if (!spin_) {
        spin_ = GetComponent<BallSpinV2>();
    }
    if (!body_) {
        body_ = GetComponent<engine::Rigidbody>();
    }
}

void BallBounce::UpdateBounce(const engine::Collision& collision) {
    Bind();
    if (!ballState_ || !body_ || ballState_->GetPhysicsVersion() == 0 ||
        collision.contactCount() < 1) {
        return;
    }
    const Result r = Compute(collision.GetContact(0).normal, -collision.relativeVelocity,
                             spin_ ? spin_->spinRate : 0.0f, ballState_->GetTurfZone());
    if (spin_) {
        spin_->spinRate = r.spinRate;
    }
    body_->SetVelocity(r.velocity);
}

BallBounce::Result BallBounce::Compute(const Vector3& normal, const Vector3& velocity, float spin,
                                       TurfZone zone) {
    // A contact that begins while the ball already moves away from the surface (a crest) has no
    // impact to take: the crater model would turn it into the ground.
    if (Vector3::Dot(velocity, normal) >= 0.0f) {
        return {velocity, spin, false};
    }
    Bind();
    const float radius = specs_ ? specs_->radius : BallSpecs().radius;
    const bool soft = zone == TurfZone::Bunker || zone == TurfZone::Rough;

    // Contact frame: the surface normal up, the ball travelling along +z.
    const Quaternion toUp = Quaternion::FromToRotation(normal, Vector3::up());
    const Vector3 v1 = toUp * velocity;
    const Vector3 h = Vector3(v1.x, 0.0f, v1.z).normalized();
    const Quaternion toForward = Quaternion::AngleAxis(
        Vector3::SignedAngle(h, Vector3::forward(), Vector3::up()), Vector3::up());
    const Vector3 v2 = toForward * v1;

    float s = v2.magnitude();
    // Measured from the normal: 0 is straight down, 90 is grazing.
    float theta = Vector3::Angle(-v2, Vector3::up());
    float vz = v2.z;
    float vy = std::fabs(v2.y);
    // The debug values replace theta, speed and spin for one impact only, and zero means no
    // override. A contact that returned early above leaves the flag set.
    if (firstBounce) {
        // The contact's relative velocity is the ball's turned round: a ball coming down at 40
        // degrees logs 40.
        const Vector3 relative = -velocity;
        engine::Log::Error(
            "Landing angle: " +
            std::to_string(90.0f - Vector3::Angle(relative.normalized(), Vector3::up())));
        if (debugBallAngle != 0.0f) {
            theta = debugBallAngle;
        }
        if (debugBallSpeed != 0.0f) {
            s = debugBallSpeed;
        }
        if (debugBallSpin != 0.0f) {
            spin = debugBallSpin;
        }
        vz = s * std::sin(theta * engine::Mathf::Deg2Rad);
        vy = s * std::cos(theta * engine::Mathf::Deg2Rad);
        firstBounce = false;
    }

    // Speed counts only up to 25, so k never exceeds about 20.7 degrees.
    const float k = std::min(25.0f, s) / 18.6f * 15.4f;
    float crater;
    if (soft) {
        crater = k * theta / 44.4f;
    } else {
        const float f = theta > 45.0f ? theta / 44.4f : 2.0f - theta / 44.0f;
        // The first limit shrinks to zero as theta nears 90, so a grazing ball meets almost no
        // tilt.
        crater = craterCoef * std::min((90.0f - theta) * craterCoef2, k * f);
    }
    // Straight down the crater has no side to tilt to; the frame's forward would be arbitrary.
    const bool travelling = h.sqrMagnitude() > 0.0f;
    if (!travelling) {
        crater = 0.0f;
    }
    float alpha = crater * engine::Mathf::Deg2Rad;
    // Splits the impact along the tilted surface. With vz and vy both 10 and a tilt of 15.4
    // degrees, vn is about 12.3 and vt about 7.0: the tilt turns forward speed into impact.
    const float vn = vz * std::sin(alpha) + vy * std::cos(alpha);
    const float vt = vz * std::cos(alpha) - vy * std::sin(alpha);

    float e;
    if (soft) {
        e = 0.06f;
    } else if (vn > 20.0f) {
        e = 0.12f;
    } else {
        // Harder impacts rebound proportionally less: vn of 10 gives about 0.225, and at 20 the
        // curve reaches 0.121, close to the constant used beyond it.
        e = 0.51f - 0.0375f * vn + 0.000903f * vn * vn;
    }
    // The friction needed to bring the ball to rolling during the contact. Positive spin is
    // backspin and raises it.
    const float critical = 2.0f * (vt + radius * spin) / (7.0f * (1.0f + e) * vn);
    const float mu = GetFriction(zone);
    const float elasticity = GetElasticity(zone);
    const float tangential = GetTanElasticity(zone);

    Result out;
    float vtOut;
    float vnOut;
    if (mu < critical) {
        out.slipped = true;
        float w = spin - (1.0f + e) * vn * 5.0f * mu / (2.0f * radius) * spinReductionOnSlip;
        vtOut = (vt - (1.0f + e) * vn * mu * backCoefOnSlip) * tangential;
        vnOut = vn * e * elasticity * elasticity;
        // Friction cannot carry the spin past rolling, so the rolling rate is the lower bound.
        out.spinRate = std::max(-vtOut / radius, w);
    } else {
        const float b = spin > 0.0f ? backCoef : 1.0f;
        // Rolling spin is the negative of vtOut over radius. Without spin, a vt of 7 leaves 5
        // before the tangential factor.
        vtOut = tangential * (5.0f / 7.0f * vt - 2.0f / 7.0f * radius * spin * b);
        vnOut = vn * e * elasticity;
        out.spinRate = -vtOut / radius;
    }

    if (!soft && travelling) {
        // Firm ground leaves by a newly computed tilt, with speed capped at 15; soft ground keeps
        // the entry tilt. The factor would turn negative above about 86.6 degrees, hence the floor
        // at zero.
        const float g = theta < 55.0f ? theta / 45.0f : 3.33f - theta / 26.0f;
        alpha = std::min(15.0f, s) / 18.6f * 15.4f * std::max(0.0f, g) * engine::Mathf::Deg2Rad;
    }
    const Vector3 rebound(0.0f, vtOut * std::sin(alpha) + vnOut * std::cos(alpha),
                          vtOut * std::cos(alpha) - vnOut * std::sin(alpha));
    // The rotations are undone in reverse order, the heading first and then the normal.
    out.velocity = toUp.inverse() * (toForward.inverse() * rebound);
    return out;
}

}  // namespace Tarsel
