#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "account/Item.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class NetworkView;
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class ClubSelector;
class GolfManager;

// A player's networked object: on its owner's device it sends the player's settings and shot
// events to the others by remote calls; on the others it shows that player and applies what
// arrives. Computer opponents are built on it too.
class OnlinePlayerBase : public engine::Component {
public:
    static constexpr std::array<engine::Color, 4> playerColors = {
        engine::Color(1.0f, 0.903f, 0.0f), engine::Color(1.0f, 0.277f, 0.0f),
        engine::Color(0.406f, 1.0f, 0.0f), engine::Color(0.0f, 0.483f, 1.0f)};

    OnlinePlayerBase();
    OnlinePlayerBase(const OnlinePlayerBase& other);
    ~OnlinePlayerBase() override;

    // Applies locally what is sent and keeps the owner's own body visible.
    bool localTest = false;
    engine::Ref<engine::SceneObject> infoContainer;
    // The object exists only on this device and sends nothing (computer opponents offline).
    bool localOnly = false;
    engine::Ref<engine::SceneObject> cap;
    // The club models of this player (mirrored for a left-handed player).
    engine::Ref<engine::Transform> clubModels;
    std::string nick;
    int id = -1;  // the seat (turn index)
    GolfManager* gm = nullptr;
    // The club models of this player.
    engine::Ref<ClubSelector> clubSelector;
    // The item of the club last selected.
    Item selectedItem;

    // ---- slots ----
    virtual void Initialize();
    virtual void UpdateViews() {}
    virtual void OnGameStarted() {}
    virtual void SetControllerMode() {}
    virtual void SetPhysicsVersion(int /*version*/) {}
    virtual void SetFastForward(float timeScale);
    virtual void SetClubMode() {}
    virtual void UpdateGrip() {}
    virtual void GoPlayAgain() {}
    virtual void GoNextTarget() {}
    virtual void GoNextStroke(const engine::Vector3& /*tgtPos*/) {}
    virtual void GoPuttTheBall() {}
    virtual void SetTee(bool /*set*/, const engine::Vector3& /*position*/) {}
    virtual void SetApex(float /*apex*/, const engine::Vector3& /*position*/) {}
    virtual void SetCarry(float /*carry*/, const engine::Vector3& /*position*/) {}
    virtual void SetFaceToPath(float /*faceToPath*/) {}
    virtual void SetSwingData(float /*clubSpeed*/, float /*attackAngle*/, float /*dynamicLoft*/,
                              float /*spinLoft*/) {}
    virtual void SetLaunchData(float /*launchAngle*/, float /*spinRate*/, float /*spinAxis*/,
                               float /*smashFactor*/) {}
    virtual void SetCurve(float /*curve*/) {}
    virtual void SetLandingAngle(float /*landingAngle*/) {}
    virtual void PlayClip(const std::string& /*clipName*/, int /*type*/, bool /*force*/) {}

    // ---- plain operations ----
    int GetId() const { return id; }
    const std::string& GetNick() const { return nick; }
    void SetId(int seat);
    void SetNick(const std::string& value);
    void SetLeftHanded(bool leftHanded);
    ClubSelector* GetClubSelector() const { return clubSelector.get(); }
    // Records the club in hand; the owner's device tells the others.
    void SelectClub(const Item& item);
    void ShowAvatar(bool show);
    void UpdateControllerMode();

    void OnCreate() override;
    void Start() override { Initialize(); }
    void Update() override { UpdateViews(); }

protected:
    engine::NetworkView* View() const;
    // The owner's device of a networked player (never a local-only object).
    bool Sends() const;
    bool IsOwnerSide() const;
    // Called by OnCreate: the remote calls this object answers.
    virtual void RegisterCalls();

    void _setId(int seat);
    void _setNick(const std::string& value);
    void _setLeftHanded(bool leftHanded);
    // With an avatar getter: the avatar of the nick loaded (true) or the cap shown (false).
    void _showAvatar(bool show);
};

}  // namespace Tarsel
