#pragma once

#include <string>
#include <vector>

#include "online/OnlinePlayerBase.h"

namespace Tarsel {

class ClubGripConfig;

// The networked object of a human player: his cap, controller or club, tee and nick, as the
// other players see them, and the remote calls of his shots.
class OnlinePlayerNoAvatar : public OnlinePlayerBase {
public:
    engine::Ref<engine::Transform> club;
    engine::Ref<engine::Transform> controller;
    // One model per controller kind; the selected one is shown.
    std::vector<engine::Ref<engine::SceneObject>> controllerModels;
    engine::Ref<engine::Transform> capController;
    engine::Ref<engine::SceneObject> tee;
    int lastSelectedClubIndex = -1;
    engine::Vector3 teePos;
    engine::Vector3 _tgtPos;
    // The controller kind this player plays with, as he sent it.
    bool sixDof = true;
    int controllerModel = -1;
    // The grip of this player's club as he sent it.
    float gripPosition = 0.0f;
    float gripAngleX = 0.0f;
    float gripAngleY = 0.0f;

    void Initialize() override;
    void UpdateViews() override;
    void SetControllerMode() override;
    void SetClubMode() override;
    void SetPhysicsVersion(int version) override;
    void UpdateGrip() override;
    void GoPlayAgain() override;
    void GoNextTarget() override;
    void GoNextStroke(const engine::Vector3& tgtPos) override;
    void GoPuttTheBall() override;
    void SetTee(bool set, const engine::Vector3& position) override;
    void SetApex(float apex, const engine::Vector3& position) override;
    void SetCarry(float carry, const engine::Vector3& position) override;
    void SetFaceToPath(float faceToPath) override;
    void SetSwingData(float clubSpeed, float attackAngle, float dynamicLoft,
                      float spinLoft) override;
    void SetLaunchData(float launchAngle, float spinRate, float spinAxis,
                       float smashFactor) override;
    void SetCurve(float curve) override;
    void SetLandingAngle(float landingAngle) override;
    void PlayClip(const std::string& clipName, int type, bool force) override;
    // Another player's commentary line, played here as named (`_playClip`).
    static void PlayRemoteClip(const std::string& clipName, int type, bool force);

    // The headset's controller model number (0 other, 1 first generation, 2 second).
    void SetControllerModel(int model);
    void Set6DOFMode();
    void Set3DOFMode();
    void SelectClub(const std::string& type, const std::string& level, const std::string& level2,
                    const std::string& model);

    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;

    void _setTee(bool set, float x, float y, float z);
    void _goNextStroke(float x, float y, float z);
    void _setControllerModel(int index);

protected:
    void RegisterCalls() override;

private:
    // The grip of the club this object shows, when it has one.
    ClubGripConfig* GripOfClub() const;
    void _set6DOFMode();
    void _set3DOFMode();
    void _goNextStrokeDelayed();
    void ShowControllerModel(bool show);
};

}  // namespace Tarsel
