/*
 * Poses the neck and then the head each frame, then shifts the neck so that the eyes end up on the
 * target.
 */
#include "online/AvatarHeadController.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Tarsel {

using engine::Quaternion;
using engine::Vector3;

void AvatarHeadController::Update() {
    engine::Transform* target = refTransform.get();
    if (target == nullptr || !head || !neck || !leftEye || !rightEye) {
        return;
    }
    neck->SetEulerAngles(Vector3(0.0f, target->eulerAngles().y, 0.0f));
    const Quaternion look = Quaternion::LookRotation(target->forward(), Vector3::up());
    neck->SetRotation(Quaternion::Slerp(neck->rotation(), look, spineBendFactor));
    head->SetRotation(look);
    const Vector3 eyes = (leftEye->position() + rightEye->position()) * 0.5f;
    // The eyes are measured after both rotations, because turning the neck and head moves them.
    // With eyes at height 1.5, target at 1.7 and zero offset, the neck rises by 0.2.
    neck->SetPosition(neck->position() + target->position() - eyes + offset);
}

}  // namespace Tarsel
