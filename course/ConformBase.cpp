/*
 * Drops a ray from above an object and moves the object to the height where it hits. Each update
 * calls the virtual Conform while conformOnUpdate is set; otherwise the component disables itself
 * and waits for a direct call. A miss leaves position and rotation as they were.
 */
#include "course/ConformBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace Tarsel {

void ConformBase::Update() {
    if (conformOnUpdate) {
        Conform();
    } else {
        SetEnabled(false);
    }
}

void QuadConform::Conform() {
    const engine::Vector3 origin = transform().position() + engine::Vector3(0.0f, maxHeight, 0.0f);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, engine::Vector3::down(), hit, engine::Mathf::Infinity,
                                  layerMask)) {
        return;
    }
    engine::Vector3 position = transform().position();
    // With ground at y 3 and an offset of 0.5 the object ends at 3.5, while x and z stay.
    position.y = hit.point.y + offset;
    transform().SetPosition(position);
    if (!enableRotation) {
        return;
    }
    const engine::Quaternion along = engine::Quaternion::LookRotation(-hit.normal);
    if (localRotation) {
        transform().SetLocalRotation(along);
        transform().SetLocalRotation(engine::Quaternion::AngleAxis(-90.0f, hit.normal) *
                                     transform().rotation());
    } else {
        transform().SetRotation(along);
        transform().SetRotation(engine::Quaternion::AngleAxis(-90.0f, hit.normal) *
                                transform().rotation());
    }
}

}  // namespace Tarsel
