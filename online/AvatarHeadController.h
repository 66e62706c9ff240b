#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// Makes a loaded avatar's head follow the networked head: the neck turns with the head's yaw and
// bends part of the way toward where the head looks, and the whole body moves so that the point
// between the eyes lands on the networked head (plus an offset).
class AvatarHeadController : public engine::Component {
public:
    engine::Ref<engine::Transform> refTransform;
    engine::Vector3 offset;
    float spineBendFactor = 0.35f;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> neck;
    engine::Ref<engine::Transform> leftEye;
    engine::Ref<engine::Transform> rightEye;

    void Update() override;
};

}  // namespace Tarsel
