#pragma once

#include <cstdint>

#include "course/HoleFlagMulti.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "platform/ObjectSelector.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

class ShotPlan;

// One hole on a green: the cup's collider, its flag, its camera and the zone that switches to
// it, its number label and its distance mark.
class Hole : public engine::Component {
public:
    Hole();
    Hole(const Hole& other);
    ~Hole() override;

    engine::Ref<engine::SceneObject> cameraActivator;
    engine::Ref<engine::SceneObject> holeCamera;
    engine::Ref<engine::SceneObject> holeCollider;
    engine::Ref<engine::SceneObject> mark;
    engine::Ref<HoleFlagMulti> flag;
    engine::Ref<engine::Text> txtId;
    std::int32_t holeId = 0;  // index in the hole list; compared with the holed ball's cup
    engine::Ref<ObjectSelector> flagSelector;
    // The computer opponents' plan of the hole; none plays straight at the hole.
    engine::Ref<ShotPlan> shotPlan;

    // The label shows id + 1; the cup collider is named "hole_<id>", which the ball reads back.
    void SetId(std::int32_t id);
    // A lone hole of a course scene: the flag stands still and white, the hole is shown.
    void SetupSingleHole();
    void SetAutoCamera(bool active);
    void ActivateMark(bool active);
    void ActivateFlag(bool active);
    // Camera, camera zone and flag lift together.
    void ActivateHole(bool active);
    void ActivateCamera(bool active);
    void SelectFlag(int index);
};

}  // namespace Tarsel
