#pragma once

#include <vector>

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btVector3.h>

namespace engine {

// Sequential impulses over the contacts of one step: non-penetration, restitution above the
// bounce threshold and Coulomb friction capped by the normal impulse (static friction while the
// contact sticks, dynamic once it slides). Afterwards positions are projected out of overlap and
// take the friction's share of the step, so that a body held by static friction does not creep.
class ContactSolver {
public:
    struct Body {
        btVector3 velocity{0, 0, 0};
        btVector3 angularVelocity{0, 0, 0};
        float inverseMass = 0.0f;
        btMatrix3x3 inverseInertia{0, 0, 0, 0, 0, 0, 0, 0, 0};
        btVector3 positionShift{0, 0, 0};
    };

    struct Contact {
        int a = -1;  // index in the body list; -1 for the static world
        int b = -1;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 1, 0};  // from b towards a
        btVector3 armA{0, 0, 0};
        btVector3 armB{0, 0, 0};
        float depth = 0.0f;
        float staticFriction = 0.0f;
        float dynamicFriction = 0.0f;
        float bounciness = 0.0f;
        // Filled in by the solver.
        float targetNormalSpeed = 0.0f;
        float normalMass = 0.0f;
        float normalImpulse = 0.0f;
        btVector3 frictionImpulse{0, 0, 0};
    };

    void Solve(std::vector<Body>& bodies, std::vector<Contact>& contacts, float bounceThreshold,
               int iterations, float dt) const;

private:
    static btVector3 VelocityAt(const std::vector<Body>& bodies, int index, const btVector3& arm);
    static float MassAlong(const std::vector<Body>& bodies, const Contact& c, const btVector3& dir);
    static void Apply(std::vector<Body>& bodies, const Contact& c, const btVector3& impulse);
    static void ShiftPositions(std::vector<Body>& bodies, const std::vector<Contact>& contacts,
                               float dt);
};

}  // namespace engine
