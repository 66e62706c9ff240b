#pragma once

#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The swing readouts of the developer panel. The club's hit computation writes to them; without
// a panel in the scene (every player's game) the writes do nothing.
class DebugSwing : public SingletonComponent<DebugSwing> {
public:
    engine::Ref<engine::Text> txtAttackAngle;
    engine::Ref<engine::Text> txtForcedLoft;
    engine::Ref<engine::Text> txtError;
    engine::Ref<engine::Text> txtRealSpeed;
    engine::Ref<engine::Text> txtContSpeed;
    engine::Ref<engine::Text> txtAngularSpeed;
    std::vector<engine::Ref<engine::SceneObject>> debugObjects;
    // The club that the grip knobs move.
    engine::Ref<engine::Transform> club;

    static void SetAttackAngle(float degrees);
    static void SetForcedLoft(float degrees);
    static void SetError(float degrees);
    // Metres per second, shown in the player's speed unit.
    static void SetRealSpeed(float speed);
    static void SetContSpeed(float speed);
    static void SetAngularSpeed(float speed);

    void ShowDebugObjects(bool show);
    // The club turned about its local x axis to -degrees, the other two angles kept.
    void SetGripDirection(float degrees);
    // The club at its parent's origin, moved along its own forward axis.
    void SetGripPosition(float metres);
};

}  // namespace Tarsel
