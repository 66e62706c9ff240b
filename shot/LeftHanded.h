#pragma once

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tarsel {

class PlayerSetter;

// The player's handedness: it mirrors the club and the swing ring, moves the club to the other
// controller and re-places the player. Holding the other hand's index trigger switches hands.
class LeftHanded : public SingletonComponent<LeftHanded> {
public:
    bool debugLeftHandedInEditor = false;
    // The club models, mirrored for left-handed play.
    engine::Ref<engine::Transform> club;
    engine::Ref<PlayerSetter> playerSetter;
    engine::Ref<engine::Transform> swing;
    bool lastLeftHanded = false;

    // The player record's left-handed setting.
    static bool IsLeftHanded(bool checkFromPrefs = false);
    // Applies the player record's hand (after the record is set or loaded).
    void UpdateLeftHanded();
    void SetLeftHanded(bool leftHanded, bool saveToServer);
    // Re-places the rig for the hand now in play.
    void UpdatePosition();
    void SetClubScale(bool leftHanded);

    void Start() override;
    void Update() override;

private:
    void ParentTo(bool leftHanded);
};

}  // namespace Tarsel
