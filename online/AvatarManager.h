#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Tarsel {

class OnlinePlayerBase;

// The local player's networked avatar: the one way the rest of the game tells the other players
// of an online game what this player does, through his networked player object. Without that
// object every call does nothing; the turn actions, the tee and the clips go out only in an
// online game.
class AvatarManager : public engine::Component {
public:
    void SetId(int avatarId);
    void SetLeftHanded(bool leftHanded);
    void SetPhysicsVersion(int version);
    void ShowAvatar(bool show);
    void OnGripUpdated();
    void OnClubSelected();
    // The argument is not used: the rig's current mode is announced.
    void OnControllerMode(bool controllerMode);
    void SetFastForward(float timeScale);
    void SetApex(float apex, const engine::Vector3& position);
    void SetCarry(float carry, const engine::Vector3& position);
    void SetFaceToPath(float faceToPath);
    void SetSwingData(float clubSpeed, float attackAngle, float dynamicLoft, float spinLoft);
    void SetLaunchData(float launchAngle, float spinRate, float spinAxis, float smashFactor);
    void SetCurve(float curve);
    void SetLandingAngle(float angle);
    void GoNextStroke(const engine::Vector3& position);
    void GoNextTarget();
    void GoPlayAgain();
    void GoPuttTheBall();
    void SetTee(bool set, const engine::Vector3& position);
    void PlayClip(const std::string& clipName, int type, bool force);
    // Announces everything again (after a rejoin, or to a player who entered the room).
    void UpdateAttributes();
    // The local player's networked object, once the room has created it.
    OnlinePlayerBase* GetAvatar() const;

    int id = -1;
    int physicsVersion = -1;
    float timeScale = 1.0f;

private:
    bool Online() const;
    // The object, in an online game only.
    OnlinePlayerBase* OnlineAvatar() const;
};

}  // namespace Tarsel
