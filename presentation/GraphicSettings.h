#pragma once

#include <string>

#include "core/Languages.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class SceneObject;
class Text;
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
    // Read by the ball trail: opacity = intensity / 10.
    float trailIntensity = 8.0f;
    engine::Color trailColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool canBeUpdated = false;
    Languages _currentLang = Languages::en;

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
    // The first resolution level by headset: 1 on a first-generation standalone one, else 2.
    static int DefaultResolution();
    static std::string ResolutionCaption(int level);
};

}  // namespace Tarsel
