#include "engine/physics/SimBody.h"

namespace engine {

btMatrix3x3 SimBody::InverseInertiaWorld() const {
    if (isKinematic || freezeRotation) {
        return btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    const btMatrix3x3 r(rotation);
    return r * invInertiaLocal * r.transpose();
}

}  // namespace engine
