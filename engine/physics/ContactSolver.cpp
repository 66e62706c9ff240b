/*
 * Turns a step's contacts into velocity changes and position shifts. Solve first records each
 * contact's rebound target and inverse effective mass, then sweeps the list, correcting normal and
 * friction impulses against the velocities left by the contacts before. The finished friction
 * impulses then feed ShiftPositions, so that pass has to come last. Results are written into the
 * bodies, and index -1 stands for a side that neither moves nor receives anything.
 */
#include "engine/physics/ContactSolver.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kPositionIterations = 4;

}  // namespace

btVector3 ContactSolver::VelocityAt(const std::vector<Body>& bodies, int index,
                                    const btVector3& arm) {
    if (index < 0) {
        return btVector3(0, 0, 0);
    }
    const Body& body = bodies[index];
    return body.velocity + body.angularVelocity.cross(arm);
}

// Gives the speed along dir that a unit impulse adds between the two sides, so dividing a wanted
// speed change by it yields the impulse. Without lever arms, two bodies of inverse mass 1 give 2.
// dir must have unit length.
float ContactSolver::MassAlong(const std::vector<Body>& bodies, const Contact& c,
                               const btVector3& dir) {
    float k = 0.0f;
    if (c.a >= 0) {
        const Body& a = bodies[c.a];
        const btVector3 ra = c.armA.cross(dir);
        k += a.inverseMass + ra.dot(a.inverseInertia * ra);
    }
    if (c.b >= 0) {
        const Body& b = bodies[c.b];
        const btVector3 rb = c.armB.cross(dir);
        k += b.inverseMass + rb.dot(b.inverseInertia * rb);
    }
    return k;
}

// The impulse is the one side a receives; b gets its opposite, which keeps the pair's total
// momentum unchanged.
void ContactSolver::Apply(std::vector<Body>& bodies, const Contact& c, const btVector3& impulse) {
    if (c.a >= 0) {
        Body& a = bodies[c.a];
        a.velocity += impulse * a.inverseMass;
        a.angularVelocity += a.inverseInertia * c.armA.cross(impulse);
    }
    if (c.b >= 0) {
        Body& b = bodies[c.b];
        b.velocity -= impulse * b.inverseMass;
        b.angularVelocity -= b.inverseInertia * c.armB.cross(impulse);
    }
}

void ContactSolver::Solve(std::vector<Body>& bodies, std::vector<Contact>& contacts,
                          float bounceThreshold, int iterations, float dt) const {
    for (Contact& c : contacts) {
        const float approach =
            (VelocityAt(bodies, c.a, c.armA) - VelocityAt(bodies, c.b, c.armB)).dot(c.normal);
        // Approach is negative while the sides close in. At -4 with bounciness 0.5 and a threshold
        // of 2 the target is +2. All targets are set before the first impulse, since later
        // velocities would no longer show the impact speed.
        c.targetNormalSpeed = -approach > bounceThreshold ? -c.bounciness * approach : 0.0f;
        c.normalMass = MassAlong(bodies, c, c.normal);
        c.normalImpulse = 0.0f;
        c.frictionImpulse.setValue(0, 0, 0);
    }
    for (int iteration = 0; iteration < iterations; ++iteration) {
        // An iteration that applies no impulse at all leaves every input of the next one as it
        // was, so the rest would repeat it exactly: the answer is already there.
        bool changed = false;
        for (Contact& c : contacts) {
            // Neither side can be moved along the normal, and the division below would have no
            // valid divisor.
            if (c.normalMass <= 0.0f) {
                continue;
            }
            btVector3 relative = VelocityAt(bodies, c.a, c.armA) - VelocityAt(bodies, c.b, c.armB);
            const float vn = relative.dot(c.normal);
            // The running total is clamped, not the single correction, so a later sweep may take
            // back an earlier push but never pull: a total of 5 with a correction of -8 becomes 0,
            // and -5 is applied.
            const float total =
                std::max(0.0f, c.normalImpulse + (c.targetNormalSpeed - vn) / c.normalMass);
            if (total != c.normalImpulse) {
                changed = true;
                Apply(bodies, c, c.normal * (total - c.normalImpulse));
                c.normalImpulse = total;
            }

            // Read again because the normal impulse has just changed the velocities.
            relative = VelocityAt(bodies, c.a, c.armA) - VelocityAt(bodies, c.b, c.armB);
            const btVector3 slip = relative - c.normal * relative.dot(c.normal);
            const float speed = slip.length();
            if (speed <= 1e-9f) {
                continue;
            }
            const btVector3 dir = slip / speed;
            const float k = MassAlong(bodies, c, dir);
            if (k <= 0.0f) {
                continue;
            }
            btVector3 wanted = c.frictionImpulse - dir * (speed / k);
            const float length = wanted.length();
            // With static friction 0.6, dynamic 0.4 and a normal impulse of 10, a wanted 5 sticks
            // as it is, while 7 exceeds 6 and is cut to 4. The minimum stops a dynamic coefficient
            // above the static one from lengthening the impulse.
            if (length > c.staticFriction * c.normalImpulse) {
                const float limit = c.dynamicFriction * c.normalImpulse;
                wanted = length > 0.0f ? wanted * (std::min(limit, length) / length) : wanted;
            }
            if (wanted != c.frictionImpulse) {
                changed = true;
                Apply(bodies, c, wanted - c.frictionImpulse);
                c.frictionImpulse = wanted;
            }
        }
        if (!changed) {
            break;
        }
    }
    ShiftPositions(bodies, contacts, dt);
}

void ContactSolver::ShiftPositions(std::vector<Body>& bodies, const std::vector<Contact>& contacts,
                                   float dt) {
    // Friction is taken to act over the whole step, so it also moves the body back by its share.
    for (const Contact& c : contacts) {
        if (c.a >= 0) {
            bodies[c.a].positionShift += c.frictionImpulse * (bodies[c.a].inverseMass * dt);
        }
        if (c.b >= 0) {
            bodies[c.b].positionShift -= c.frictionImpulse * (bodies[c.b].inverseMass * dt);
        }
    }
    for (int iteration = 0; iteration < kPositionIterations; ++iteration) {
        for (const Contact& c : contacts) {
            const float wa = c.a >= 0 ? bodies[c.a].inverseMass : 0.0f;
            const float wb = c.b >= 0 ? bodies[c.b].inverseMass : 0.0f;
            if (wa + wb <= 0.0f) {
                continue;
            }
            btVector3 moved = c.a >= 0 ? bodies[c.a].positionShift : btVector3(0, 0, 0);
            if (c.b >= 0) {
                moved -= bodies[c.b].positionShift;
            }
            // Only overlap not yet undone by earlier shifts counts: depth 0.1 with 0.04 already
            // moved apart leaves 0.06. A gap has negative depth and matters only once shifts have
            // closed it.
            const float remaining = c.depth - moved.dot(c.normal);
            if (remaining <= 0.0f) {
                continue;
            }
            if (c.a >= 0) {
                // The lighter side moves more: inverse masses 1 and 3 split 0.4 into 0.1 for a and
                // 0.3 for b.
                bodies[c.a].positionShift += c.normal * (remaining * wa / (wa + wb));
            }
            if (c.b >= 0) {
                bodies[c.b].positionShift -= c.normal * (remaining * wb / (wa + wb));
            }
        }
    }
}

}  // namespace engine
