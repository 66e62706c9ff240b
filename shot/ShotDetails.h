#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "platform/MenuBase.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Tarsel {

class ShotResultGuideLines;

// The launch monitor of the play panel: the numbers of the stroke in play as they become known,
// the swing and launch numbers from the club's hit and the flight numbers from the ball's
// measures. A minimal layout (ball speed, apex, carry, total) and, for the aerodynamic model
// only, an extended one with every number.
class ShotDetails : public engine::Component {
public:
    // The boxes, in the panel's order.
    enum Box : std::size_t {
        ClubSpeed,
        AttackAngle,
        DynamicLoft,
        FaceToPath,
        SpinLoft,
        BallSpeed,
        LaunchAngle,
        SpinRate,
        SpinAxis,
        SmashFactor,
        LandingAngle,
        Apex,
        Carry,
        Total,
        Curve,
        kBoxCount
    };

    // Each box is shown or hidden whole; its text and its graphic's text read the same.
    std::array<engine::Ref<engine::SceneObject>, kBoxCount> boxes{};
    std::array<engine::Ref<engine::Text>, kBoxCount> texts{};
    std::array<engine::Ref<engine::Text>, kBoxCount> graphicTexts{};
    engine::Ref<engine::SceneObject> labelBallSpeed, labelApex;
    engine::Ref<engine::Text> txtLabelBallSpeed, txtLabelApex;
    // Where the four minimal boxes stand in each layout.
    engine::Ref<engine::Transform> slotMinBallSpeed, slotMinApex, slotMinCarry, slotMinTotal;
    engine::Ref<engine::Transform> slotExtBallSpeed, slotExtApex, slotExtCarry, slotExtTotal;
    engine::Ref<engine::SceneObject> minimalContainer, extendedContainer;
    // The ball trail: while it shows, the grip shows the apex label.
    engine::Ref<engine::SceneObject> trail;
    engine::Ref<ShotResultGuideLines> guideLines;
    engine::Ref<engine::SceneObject> iconKVQ, buttonMoreInfo, buttonLessInfo;
    // Shown instead of the explanation with the arcade model.
    engine::Ref<engine::SceneObject> infoNoRLXOtherPlayer, infoNoRLXLocalPlayer;
    engine::Ref<MenuBase> slideShowKVQ;

    bool extendedMode = false;
    // The player pinned the extended layout.
    bool fixedExtended = false;
    std::int32_t physicsVersion = 0;
    bool localPlayerTurn = true;

    // The play panel's launch monitor, when the game has one.
    static ShotDetails* Current();

    // Metres per second and degrees.
    void SetSwingData(float clubSpeed, float attackAngle, float dynamicLoft, float spinLoft,
                      bool remote);
    // Degrees, radians per second, degrees, ball speed over club speed.
    void SetLaunchData(float launchAngle, float spinRate, float spinAxis, float smashFactor,
                       bool remote);
    void SetBallSpeed(float speed, const engine::Vector3& hitPosition);
    void SetApex(float apex, const engine::Vector3& apexPosition);
    void SetCarry(float carry);
    void SetLandingAngle(float angle, bool remote);
    void SetCurve(float curve, bool remote);
    void SetTotal(float total);
    void SetFaceToPath(float angle);
    void SetSwingSchema(const engine::Vector3& clubPath, const engine::Vector3& faceDir,
                        float lowestPoint);

    void Initialize(bool setExtendedData);
    void UpdateExtendedMode();
    void SetExtendedMode(bool activate, bool fromUI);
    // The more-info and less-info buttons.
    void FixExtendedMode(bool fix);
    void OnKVQClicked();

    void Update() override;

    // What a box shows, empty when it is hidden.
    std::string Shown(Box box) const;
    bool IsShown(Box box) const;

    // Tenths and whole numbers, halves to even, in the current culture.
    static std::string Tenths(float value);
    static std::string Whole(float value);

private:
    void Show(Box box, const std::string& text);
    void Hide(Box box);
    void MoveBoxes(bool extended);
};

}  // namespace Tarsel
