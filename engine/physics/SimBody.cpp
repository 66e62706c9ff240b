/*
 * Works out how a body resists turning. UpdateMassProperties combines the solid colliders into a
 * centre of mass and an inertia in the body's frame, and InverseInertiaWorld turns the stored
 * inverse by the current rotation on each call, so that a turn alone needs no new mass properties.
 */
#include "engine/physics/SimBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/SimCollider.h"

namespace engine {

btMatrix3x3 SimBody::InverseInertiaWorld() const {
    if (isKinematic || freezeRotation) {
        return btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    const btMatrix3x3 r(rotation);
    // Read from the right: a world vector goes into the body's frame, meets the inverse there and
    // is turned back.
    return r * invInertiaLocal * r.transpose();
}

void SimBody::UpdateMassProperties(const std::vector<const SimCollider*>& solid) {
    massDirty = false;
    float totalVolume = 0.0f;
    for (const SimCollider* col : solid) {
        totalVolume += col->shape->Volume();
    }
    const float m = std::max(mass, 1e-7f);
    // Colliders of volume 1 and 3 share a mass of 8 as 2 and 6. When no collider has volume, all
    // get equal parts instead of a division by zero.
    auto shareOf = [&](const SimCollider* col) {
        return totalVolume > 0.0f ? col->shape->Volume() / totalVolume
                                  : 1.0f / static_cast<float>(solid.size());
    };
    centerOfMass.setValue(0, 0, 0);
    for (const SimCollider* col : solid) {
        centerOfMass += col->pose.getOrigin() * shareOf(col);
    }
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const SimCollider* col : solid) {
        const float part = m * shareOf(col);
        const btVector3 moments = col->shape->LocalInertia(part);
        const btMatrix3x3& r = col->pose.getBasis();
        const btMatrix3x3 diag(moments.x(), 0, 0, 0, moments.y(), 0, 0, 0, moments.z());
        // Parallel axes: each collider's inertia moved to the common centre of mass.
        const btVector3 d = col->pose.getOrigin() - centerOfMass;
        const float d2 = d.length2();
        const btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                                d2 - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                                d2 - d.z() * d.z());
        const btMatrix3x3 local = r * diag * r.transpose();
        for (int i = 0; i < 3; ++i) {
            inertia[i] += local[i] + shift[i] * part;
        }
    }
    if (solid.empty()) {
        // The inertia of a solid unit cube, so that a body without solid colliders can still turn.
        const float i = m / 6.0f;
        inertia.setValue(i, 0, 0, 0, i, 0, 0, 0, i);
    }
    inertiaLocal = inertia;
    // A nearly singular inertia has no usable inverse; zero makes torques leave the spin alone.
    invInertiaLocal = std::fabs(inertia.determinant()) > 1e-30f
                          ? inertia.inverse()
                          : btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0);
}

}  // namespace engine
