#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

class OnlinePlayerBase;

// The local player's networked avatar: tells the other players of an online game what this
// player does, through his networked player object. Outside an online game it sends nothing.
class AvatarManager : public engine::Component {
public:
    void GoNextStroke(const engine::Vector3& position);
    void GoNextTarget();
    void GoPlayAgain();
    void GoPuttTheBall();
    void OnClubSelected() {}
    void SetFastForward(float timeScale);
    void SetId(int avatarId);
    void SetPhysicsVersion(int version);

    int id = -1;
    int physicsVersion = -1;
    float timeScale = 1.0f;

private:
    bool Online() const;
    // The local player's networked object, once the room has created it.
    OnlinePlayerBase* LocalPlayer() const;
};

}  // namespace Tarsel
