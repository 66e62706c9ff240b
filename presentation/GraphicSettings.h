#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Languages.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shot/ControllerSelector.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

// How the game draws its aids and itself: the putt trail, the green-reading aids, the avatar, the
// ball trail's intensity and colour, the language of the next start and the render resolution.
// The values live in the preference store and are applied once they have been loaded.
class GraphicSettings : public engine::Component {
public:
    static constexpr const char* kGreenTrailKey = "greenTrailToggle";
    static constexpr const char* kArrowKey = "arrowToggle";
    static constexpr const char* kLinesKey = "linesToggle";
    static constexpr const char* kGridKey = "gridToggle";
    static constexpr const char* kAvatarKey = "avatarToggle";
    static constexpr const char* kTrailIntensityKey = "trailIntensity";
    static constexpr const char* kResolutionKey = "resolution";
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kTrailRedKey = "trailRed";
    static constexpr const char* kTrailGreenKey = "trailGreen";
    static constexpr const char* kTrailBlueKey = "trailBlue";

    engine::Ref<engine::Text> numberTrailIntensity, resolutionTitle, languageTitle;
    engine::Ref<engine::SceneObject> languageHint;
    // The screen's controls: sliders (trail 0..10, resolution 0..4, language 0..3) and switches.
    float trailIntensitySlider = 8.0f;
    float resolutionSlider = 2.0f;
    float languageSlider = 0.0f;
    bool linesToggle = true;
    bool arrowToggle = false;
    bool gridToggle = false;
    bool greenTrailToggle = true;
    bool avatarToggle = true;
    // The screen's controls of those values, where the screen has them. A control's change
    // writes its value above and applies it; loading, resetting and the avatar check show the
    // values on them (a slider's range bounds a stored value as the player could set it).
    engine::Ref<engine::Slider> trailIntensityControl, resolutionControl, languageControl;
    engine::Ref<engine::Toggle> linesToggleControl, arrowToggleControl, gridToggleControl,
        greenTrailToggleControl;
    // Read by the ball trail: opacity = intensity / 10.
    float trailIntensity = 8.0f;
    engine::Color trailColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool canBeUpdated = false;
    // The trail colour's wheel: the pointer's marker on it, the chosen colour's marker, the
    // wheel (its local up is hue 0, its radius `colorVectorMaxLength`) and the colour's swatch.
    engine::Ref<ControllerSelector> selector;
    engine::Ref<engine::SceneObject> colorSelector, colorIndicator, colorWheelObject;
    engine::Ref<engine::Image> colorBox;
    float colorVectorMaxLength = 1.0f;
    std::vector<engine::Ref<engine::Text>> debugTexts;
    engine::Ref<engine::SceneObject> debugCameraPanel, debugTextPanel;
    // The avatar part of the screen: the switch's control, the picture, the loading marker and
    // the help texts for players without and with an avatar.
    engine::Ref<engine::SceneObject> avatarToggleControl;
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::SceneObject> avatarLoading, textNoAvatarHelp, textAvatarHelp;
    std::shared_ptr<engine::Texture> _avatarSprite;
    engine::RoutineHandle _avatarRoutine;
    Languages _currentLang = Languages::en;

    static constexpr const char* kAvatarUrlKey = "avatarUrl";
    // Seconds between two asks for the avatar's picture while the screen is open.
    static constexpr float kAvatarCheckSeconds = 10.0f;

    // The collider's object name the wheel's ray looks for.
    static constexpr const char* kWheelCollider = "wheelCollider";

    void Start() override;
    void LoadSettings();
    void UpdateSettings();
    void UpdateLanguageSettings() { UpdateSettings(); }
    void UpdateEyeResolutionScale();
    void SaveSettings();
    void DelayedSaveSettings();
    void SaveColor();
    void ResetToDefault();
    static engine::Color HSLtoRGB(float h, float s, float l);
    // The colour at a point of the wheel in its own space: hue by the angle from its up axis,
    // white at the centre and full colour at the rim.
    engine::Color WheelColor(const engine::Vector3& local) const;
    void EnableDebugTexts(const engine::Toggle& cb);
    // From the settings screen's opening to its closing, the local player's avatar picture is
    // asked for at once and then every 10 s.
    void CheckAvatar();
    void EndAvatarRoutine();
    void CheckAvatarChange(const std::string& userId);
    void SetAvatarRender(const std::string& url);
    // The colour wheel: the pointer's marker follows the ray; a held button picks the colour.
    void Update() override;
    // The first resolution level by headset: 1 on a first-generation standalone one, else 2.
    static int DefaultResolution();
    static std::string ResolutionCaption(int level);

private:
    void ShowValuesOnControls();
    engine::Routine AvatarChecks();
    void OnAvatarAddress(const std::string& url);
};

}  // namespace Tarsel
