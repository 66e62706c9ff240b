#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

// The local player's networked avatar: tells the other players of an online game what this
// player does. Outside an online game its operations do nothing.
class AvatarManager : public engine::Component {
public:
    void GoNextStroke(const engine::Vector3& position);
    void GoNextTarget();
    void GoPlayAgain();
    void GoPuttTheBall();
    void OnClubSelected() {}
    void SetFastForward(float timeScale);
    void SetId(int avatarId) { id = avatarId; }
    void SetPhysicsVersion(int version) { physicsVersion = version; }

    int id = -1;
    int physicsVersion = -1;
    float timeScale = 1.0f;
    // What was last sent to the other players.
    int messagesSent = 0;

private:
    bool Online() const;
};

}  // namespace Tarsel
