#pragma once

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarsel {

// The anchors of the camera rig: tracking space, the eyes (the centre eye carries the eye
// camera) and the two hands.
class VRRigs : public SingletonComponent<VRRigs> {
public:
    engine::Ref<engine::Transform> trackingSpace;
    engine::Ref<engine::Transform> centerEyeAnchor;
    engine::Ref<engine::Transform> rightEyeAnchor;
    engine::Ref<engine::Transform> leftEyeAnchor;
    engine::Ref<engine::Transform> rightControllerAnchor;
    engine::Ref<engine::Transform> leftControllerAnchor;

    engine::Transform* GetTrackingSpace() const { return trackingSpace.get(); }
    engine::Transform* GetCenterEyeAnchor() const { return centerEyeAnchor.get(); }
    engine::Transform* GetRightEyeAnchor() const { return rightEyeAnchor.get(); }
    engine::Transform* GetLeftEyeAnchor() const { return leftEyeAnchor.get(); }
    engine::Transform* GetRightControllerAnchor() const { return rightControllerAnchor.get(); }
    engine::Transform* GetLeftControllerAnchor() const { return leftControllerAnchor.get(); }
};

}  // namespace Tarsel
