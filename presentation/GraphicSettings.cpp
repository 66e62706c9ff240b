/*
 * Loads the player's display choices from the preference store, applies them to the scene and
 * writes them back; it also runs the trail's colour wheel and the avatar part of the settings
 * screen. LoadSettings() has to come first, because UpdateSettings() does nothing until
 * canBeUpdated is set. Changes then pass through UpdateSettings(), which refreshes controls,
 * trails, captions, resolution and avatar before it saves. The trail colour is stored separately
 * by SaveColor(). The avatar check repeats in a routine, and its answers come back later through
 * callbacks.
 */
#include "presentation/GraphicSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "account/PlayerDB.h"
#include "account/PlayerManager.h"
#include "core/LocalizationManager.h"
#include "core/Services.h"
#include "engine/core/Find.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/HttpOperation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/AvatarManager.h"
#include "platform/VRButton.h"
#include "platform/VRController.h"
#include "platform/VRSettings.h"
#include "round/GolfManager.h"
#include "shot/BallTrail.h"
#include "shot/ControllerSelector.h"
#include "social/AvatarPicture.h"

namespace Tarsel {

namespace {

engine::Prefs& Store() {
    return engine::World::Current().prefs();
}

// Falls back to English when there is no localization manager, so the callers need no null check.
Languages RunningLanguage() {
    LocalizationManager* localization = LocalizationManager::instance();
    return localization != nullptr ? localization->currentLang : Languages::en;
}

// Without a localization manager the English text itself is shown.
std::string Translate(std::string_view text) {
    return LocalizationManager::instance() != nullptr ? LocalizationManager::TranslateText(text)
                                                      : std::string(text);
}

}  // namespace

// The result is a position in the captions of ResolutionCaption(): 1 is Medium, 2 is High.
int GraphicSettings::DefaultResolution() {
    return VRController::GetModel() == 1 ? 1 : 2;
}

std::string GraphicSettings::ResolutionCaption(int level) {
    static const std::array<const char*, 5> captions = {"Resolution: Low", "Resolution: Medium",
                                                        "Resolution: High", "Resolution: Very High",
                                                        "Resolution: Extreme"};
    // A level outside 0 to 4 gives an empty text, which UpdateSettings() takes as a sign to leave
    // the title as it is.
    return level >= 0 && level < 5 ? captions[static_cast<std::size_t>(level)] : "";
}

// The hint is hidden after loading because LoadSettings() ends in UpdateSettings(), which shows it
// whenever the stored language differs from the running one. In the other order it could be
// visible from the start.
void GraphicSettings::Start() {
    LoadSettings();
    if (languageHint) {
        languageHint->SetActive(false);
    }
}

// Reads the stored values, or the defaults given here, into the fields. The closing
// UpdateSettings() saves them again, so after the first start the defaults are stored values too.
void GraphicSettings::LoadSettings() {
    engine::Prefs& prefs = Store();
    // Switches are stored as 0 or 1; a stored number other than 1 reads as off.
    greenTrailToggle = prefs.GetInt(kGreenTrailKey, 1) == 1;
    arrowToggle = prefs.GetInt(kArrowKey, 0) == 1;
    linesToggle = prefs.GetInt(kLinesKey, 1) == 1;
    gridToggle = prefs.GetInt(kGridKey, 0) == 1;
    avatarToggle = prefs.GetInt(kAvatarKey, 1) == 1;
    trailIntensitySlider = prefs.GetFloat(kTrailIntensityKey, 8.0f);
    // Without a stored choice the running language is kept: saving English over a language
    // detected on the first start would switch the next start to English.
    languageSlider = static_cast<float>(
        prefs.GetInt(kLanguageKey, static_cast<std::int32_t>(RunningLanguage())));
    // Levels are whole numbers although the store holds a float: 2.7 becomes 2.
    resolutionSlider =
        std::trunc(prefs.GetFloat(kResolutionKey, static_cast<float>(DefaultResolution())));
    trailColor =
        engine::Color(prefs.GetFloat(kTrailRedKey, 1.0f), prefs.GetFloat(kTrailGreenKey, 1.0f),
                      prefs.GetFloat(kTrailBlueKey, 1.0f), 1.0f);
    // Set only once all fields are loaded. An earlier UpdateSettings() would save the fields'
    // initial values over the player's stored ones.
    canBeUpdated = true;
    UpdateSettings();
}

void GraphicSettings::UpdateEyeResolutionScale() {
    VRSettings::UpdateEyeResolutionScale(resolutionSlider);
}

// Applies all values at once and saves them, whichever one has changed. It does not store the
// trail colour, so code that changes the colour also calls SaveColor().
void GraphicSettings::UpdateSettings() {
    if (!canBeUpdated) {
        return;
    }
    // Comes first because a slider may bound its value and hand it back: a stored resolution of 7
    // on a slider from 0 to 4 becomes 4. The steps below and the save then use the bounded value.
    ShowValuesOnControls();
    if (colorBox) {
        colorBox->SetColor(trailColor);
    }
    // Must be set before the trails update their material, since they read it from here.
    trailIntensity = trailIntensitySlider;
    for (BallTrail* trail : engine::FindObjectsOfType<BallTrail>(true)) {
        trail->UpdateMaterial();
    }
    UpdateEyeResolutionScale();
    // The text is translated before the number goes in, so a translation has to keep the {0}. The
    // cast cuts decimals: 7.9 is shown as 7, while the trail gets 7.9.
    if (numberTrailIntensity) {
        numberTrailIntensity->SetText(engine::FormatInvariant(
            Translate("Ball Trail Intensity: {0}"), static_cast<int>(trailIntensitySlider)));
    }
    // The position in this table is also the slider's value and the stored number. LoadSettings()
    // puts a Languages value on the slider, so the order here has to match the numbering of that
    // enum. The font tags select fonts for the Korean and Japanese captions.
    static const std::array<std::pair<const char*, Languages>, 4> languages = {
        {{"English", Languages::en},
         {"Español", Languages::es},
         {"<font=\"NotoSansKR-Regular SDF\">한국어</font>", Languages::kr},
         {"<font=\"NotoSerifJP-Regular SDF\">日本語</font>", Languages::jp}}};
    // Rounds to the nearest entry, so 1.4 gives 1 and 1.5 gives 2. A result outside 0 to 3 would
    // index past the table, so it is ignored and the previous language and title stay.
    const float language = std::round(languageSlider);
    if (language >= 0.0f && language < 4.0f) {
        const auto& [caption, code] = languages[static_cast<std::size_t>(language)];
        _currentLang = code;
        if (languageTitle) {
            languageTitle->SetText(caption);
        }
    }
    // The choice takes effect at the next start, so the hint shows as long as it differs from the
    // language in use.
    if (languageHint) {
        languageHint->SetActive(_currentLang != RunningLanguage());
    }
    const std::string resolution = ResolutionCaption(static_cast<int>(resolutionSlider));
    if (!resolution.empty() && resolutionTitle) {
        resolutionTitle->SetText(Translate(resolution));
    }
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->avatarManager) {
        gm->avatarManager->ShowAvatar(avatarToggle);
    }
    // Saving comes last so that the store receives the values as the sliders bounded them.
    SaveSettings();
}

// Uses the setters that do not notify: a control's change applies the settings, which would lead
// back into UpdateSettings() and from there to here.
void GraphicSettings::ShowValuesOnControls() {
    // Holds pointers to the values, not copies, because a slider's bounded value is written back
    // into the field.
    for (auto [control, value] : {std::pair{&trailIntensityControl, &trailIntensitySlider},
                                  std::pair{&resolutionControl, &resolutionSlider},
                                  std::pair{&languageControl, &languageSlider}}) {
        if (*control) {
            (*control)->SetValueWithoutNotify(*value);
            *value = (*control)->value();
        }
    }
    for (auto [control, on] :
         {std::pair{&linesToggleControl, linesToggle}, std::pair{&arrowToggleControl, arrowToggle},
          std::pair{&gridToggleControl, gridToggle},
          std::pair{&greenTrailToggleControl, greenTrailToggle}}) {
        if (*control) {
            (*control)->SetIsOnWithoutNotify(on);
        }
    }
    // This control is kept as a scene object because OnAvatarAddress() shows and hides it whole,
    // so its toggle has to be looked up.
    if (avatarToggleControl) {
        if (auto* avatarSwitch = avatarToggleControl->GetComponent<engine::Toggle>()) {
            avatarSwitch->SetIsOnWithoutNotify(avatarToggle);
        }
    }
}

void GraphicSettings::SaveSettings() {
    engine::Prefs& prefs = Store();
    prefs.SetInt(kGreenTrailKey, greenTrailToggle ? 1 : 0);
    prefs.SetInt(kArrowKey, arrowToggle ? 1 : 0);
    prefs.SetInt(kLinesKey, linesToggle ? 1 : 0);
    prefs.SetInt(kGridKey, gridToggle ? 1 : 0);
    prefs.SetInt(kAvatarKey, avatarToggle ? 1 : 0);
    prefs.SetFloat(kTrailIntensityKey, trailIntensitySlider);
    prefs.SetFloat(kResolutionKey, resolutionSlider);
    // Rounded in the same way as in UpdateSettings(), so the stored number belongs to the caption
    // on the screen.
    prefs.SetInt(kLanguageKey, static_cast<std::int32_t>(std::round(languageSlider)));
    prefs.Save();
}

// The values are read when the call runs 0.1 s later, so changes made in between are saved as
// well.
void GraphicSettings::DelayedSaveSettings() {
    Invoke("SaveSettings", 0.1f, [this] { SaveSettings(); });
}

// Alpha is not stored; LoadSettings() sets it to 1.
void GraphicSettings::SaveColor() {
    engine::Prefs& prefs = Store();
    prefs.SetFloat(kTrailRedKey, trailColor.r);
    prefs.SetFloat(kTrailGreenKey, trailColor.g);
    prefs.SetFloat(kTrailBlueKey, trailColor.b);
    prefs.Save();
}

void GraphicSettings::ResetToDefault() {
    greenTrailToggle = true;
    arrowToggle = false;
    linesToggle = true;
    gridToggle = false;
    avatarToggle = false;
    trailIntensitySlider = 8.0f;
    // Takes the detected language, not the running one, so a reset can bring up the language hint.
    languageSlider = static_cast<float>(LocalizationManager::AutoDetectLanguage());
    resolutionSlider = static_cast<float>(DefaultResolution());
    trailColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Applies and saves the other values; the colour needs the separate call that follows.
    UpdateSettings();
    SaveColor();
}

// The angle to the up axis runs from 0 to 180 on both sides, so the left half is mirrored: a point
// straight right has hue 90, one straight left 270. Lightness falls from 1 at the centre, which is
// white, to 0.5 at the rim, where colours are fullest. With a radius of 1, the point (0.5, 0)
// gives hue 90, saturation 0.5 and lightness 0.75. A radius of zero gives white everywhere.
engine::Color GraphicSettings::WheelColor(const engine::Vector3& local) const {
    const engine::Vector3 p(local.x, local.y, 0.0f);
    const float a = engine::Vector3::Angle(p, engine::Vector3::up());
    const float hue = p.x < 0.0f ? 360.0f - a : a;
    const float saturation =
        colorVectorMaxLength > 0.0f ? p.magnitude() / colorVectorMaxLength : 0.0f;
    return HSLtoRGB(hue, saturation, 1.0f - saturation / 2.0f);
}

void GraphicSettings::Update() {
    if (!selector || !colorWheelObject) {
        return;
    }
    const engine::Transform& pointer = selector->transform();
    // The ray starts 3 units ahead of the pointer, so objects nearer than that do not block it.
    const engine::Vector3 from = pointer.position() + pointer.forward() * 3.0f;
    engine::RaycastHit hit;
    // The wheel is recognised by its collider's object name, so renaming that object stops the
    // picking.
    if (!engine::Physics::Raycast(from, pointer.forward(), hit) || hit.collider == nullptr ||
        hit.collider->gameObject().name() != kWheelCollider) {
        return;
    }
    if (colorSelector) {
        colorSelector->transform().SetPosition(hit.point);
    }
    // In the wheel's own space the hues stay in place however the wheel is turned in the world.
    const engine::Color color =
        WheelColor(colorWheelObject->transform().InverseTransformPoint(hit.point));
    const bool held = VRController::Get(VRButton::Any, Controller::Active) ||
                      VRController::Get(VRButton::PrimaryIndexTrigger, Controller::Active) ||
                      VRController::Get(VRButton::SecondaryIndexTrigger, Controller::Active);
    // The marker has already moved by now; without a button the colour stays as it was.
    if (!held) {
        return;
    }
    if (colorIndicator && colorSelector) {
        colorIndicator->transform().SetPosition(colorSelector->transform().position());
    }
    // Set before both calls, as SaveColor() stores it and UpdateSettings() passes it to the swatch
    // and the trails.
    trailColor = color;
    SaveColor();
    UpdateSettings();
}

// Acts on the scene only; the choice is not stored.
void GraphicSettings::EnableDebugTexts(const engine::Toggle& cb) {
    const bool shown = cb.isOn();
    for (const engine::Ref<engine::SceneObject>& panel : {debugTextPanel, debugCameraPanel}) {
        if (panel) {
            panel->SetActive(shown);
        }
    }
    for (const engine::Ref<engine::Text>& text : debugTexts) {
        if (text) {
            text->gameObject().SetActive(shown);
        }
    }
}

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
}  // namespace

// The switch is read from the store again, so the screen opens with the saved choice. The earlier
// routine is ended before a new one starts, which keeps a second opening from running two loops
// side by side.
void GraphicSettings::CheckAvatar() {
    avatarToggle = Store().GetInt(kAvatarKey, 1) == 1;
    ShowValuesOnControls();
    Show(avatarLoading, true);
    EndAvatarRoutine();
    _avatarRoutine = StartRoutine(AvatarChecks());
}

// Stops the repeated asking only. A picture download runs as a routine of its own and can still
// finish afterwards.
void GraphicSettings::EndAvatarRoutine() {
    StopRoutine(_avatarRoutine);
    _avatarRoutine = {};
}

// Has no end of its own and runs until EndAvatarRoutine() stops it. Without a player manager it
// asks with an empty user id.
engine::Routine GraphicSettings::AvatarChecks() {
    while (true) {
        PlayerManager* players = PlayerManager::instance();
        CheckAvatarChange(players != nullptr ? players->GetPlayerData().Userid : std::string());
        co_await engine::Seconds{kAvatarCheckSeconds};
    }
}

void GraphicSettings::CheckAvatarChange(const std::string& userId) {
    // The answer may arrive after this component is gone, so the callback tests the reference
    // before it uses it.
    engine::Ref<GraphicSettings> self(this);
    PlayerAvatarDB::GetAvatarImage(
        userId, [self, userId](const Response& response, const std::string& url) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                engine::Log::Error("Error retrieving avatar URL for player: " + userId);
                // A failed request is shown like a player without an avatar; the next check can
                // correct that.
                self->OnAvatarAddress({});
                return;
            }
            self->OnAvatarAddress(url);
        });
}

void GraphicSettings::OnAvatarAddress(const std::string& url) {
    if (url.empty()) {
        Show(textAvatarHelp, false);
        Show(textNoAvatarHelp, true);
        Show(avatarToggleControl, false);
        Show(avatarLoading, false);
        if (avatarImage) {
            avatarImage->SetEnabled(true);
        }
        return;
    }
    Show(textAvatarHelp, true);
    Show(textNoAvatarHelp, false);
    Show(avatarToggleControl, true);
    // The address alone is not enough to skip the download: it outlives a restart in the store,
    // while the picture exists only in memory.
    if (Store().GetString(kAvatarUrlKey, "") == url && _avatarSprite) {
        Show(avatarLoading, false);
        return;
    }
    Store().SetString(kAvatarUrlKey, url);
    SetAvatarRender(url);
}

// Fetches and decodes the picture; image and loading marker change only once both have succeeded.
// As long as no picture has been loaded, the next check tries again.
void GraphicSettings::SetAvatarRender(const std::string& url) {
    engine::Ref<GraphicSettings> self(this);
    StartRoutine(Services::Download(
        engine::HttpRequest::Get(url), [self, url](engine::HttpOperation& reply) {
            if (!self) {
                return;
            }
            if (!reply.error().empty()) {
                engine::Log::Error(reply.error());
                return;
            }
            std::string error;
            std::shared_ptr<engine::Texture> picture = DecodeAvatarPicture(reply.bytes(), error);
            if (!picture) {
                engine::Log::Error(error);
                return;
            }
            Show(self->avatarLoading, false);
            self->_avatarSprite = picture;
            if (self->avatarImage) {
                self->avatarImage->SetEnabled(true);
                self->avatarImage->SetSprite(picture);
            }
        }));
}

// Takes the hue in degrees and the other two from 0 to 1. A negative hue is turned once, so -30
// becomes 330. Without saturation the result is the grey of the given lightness.
engine::Color GraphicSettings::HSLtoRGB(float h, float s, float l) {
    if (h < 0.0f) {
        h += 360.0f;
    }
    if (h >= 360.0f || s <= 0.0f) {
        return engine::Color(l, l, l, 1.0f);
    }
    // c is the spread between the strongest and the weakest channel, x the value of the middle
    // one. Hue 90, saturation 0.5 and lightness 0.75 give c = 0.25, hp = 1.5 and x = 0.125.
    const float c = (1.0f - std::fabs(2.0f * l - 1.0f)) * s;
    const float hp = h / 60.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0.0f, g = 0.0f, b = 0.0f;
    // Each sixth of the circle has its own strongest and middle channel; the third stays 0. With
    // hp = 1.5 green gets c and red gets x.
    if (hp < 1.0f) {
        r = c, g = x;
    } else if (hp < 2.0f) {
        r = x, g = c;
    } else if (hp < 3.0f) {
        g = c, b = x;
    } else if (hp < 4.0f) {
        g = x, b = c;
    } else if (hp < 5.0f) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    // Lifts all channels equally to reach the lightness. In the example m is 0.625, which gives
    // (0.75, 0.875, 0.625).
    const float m = l - c / 2.0f;
    return engine::Color(r + m, g + m, b + m, 1.0f);
}

}  // namespace Tarsel
