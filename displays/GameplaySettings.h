#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
class SceneObject;
class Slider;
class Texture;
class Toggle;
}  // namespace engine

namespace Tarsel {

class DontShowAgainButton;

// The settings page for vibration, the flight model and the virtual club's grip, kept in the
// preferences; it also brings back the instruction screens hidden for good.
class GameplaySettings : public engine::Component {
public:
    static constexpr const char* kVibrationKey = "vibrationOn";
    static constexpr const char* kClubLengthKey = "clubLength2";
    static constexpr const char* kClubAngleKey = "clubAngle2";
    static constexpr const char* kClubAngleYKey = "clubAngleY2";
    static constexpr float kDefaultClubLength = -0.03f;
    static constexpr float kDefaultClubAngle = 38.0f;
    static constexpr float kDefaultClubAngleY = 0.0f;
    static constexpr const char* kInstructionKeys[] = {"ShowInstructions", "ShowOpenInstructions",
                                                       "ShowFastCompetitionsInstructions",
                                                       "ShowHCPChampionshipsInstructions"};

    // False while the controls are being set from the preferences.
    bool canBeUpdated = false;
    engine::Ref<engine::Slider> clubLengthSlider;
    engine::Ref<engine::Slider> clubAngleXSlider;
    engine::Ref<engine::Slider> clubAngleYSlider;
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::Toggle> rlxToggle;
    engine::Ref<engine::Toggle> rlxToggleMainMenu;
    // The main-menu toggle's picture: on, then off.
    std::vector<std::shared_ptr<engine::Texture>> rlxSprites;
    engine::Ref<engine::RichText> numberClubLength;
    engine::Ref<engine::RichText> numberClubAngleX;
    engine::Ref<engine::RichText> numberClubAngleY;
    engine::Ref<engine::SceneObject> rlxError;
    std::vector<engine::Ref<DontShowAgainButton>> dontShowButtons;

    void Start() override;
    void LoadSettings();
    void UpdateSettings();
    void SaveSettings();
    void ResetHelp();
    void ResetToDefault();
    void ToggleRLXMain();
    void ToggleRLX();

private:
    // Inside a game that counts: the flight model stays as it is.
    static bool FlightModelLocked();
    void SetFlightModelToggles(bool on);
};

}  // namespace Tarsel
