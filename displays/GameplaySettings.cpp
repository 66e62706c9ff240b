/*
 * Moves the settings between the controls, the preferences and the PhysicsManager. Start loads
 * them into the controls; a change goes through UpdateSettings, which refreshes the number labels
 * and then saves. While the controls are being filled, canBeUpdated holds back both steps. The
 * flight model has two toggles that must agree before a save, and it is locked inside a game that
 * counts.
 */
#include "displays/GameplaySettings.h"

#include <cmath>

#include "core/EngineUtils.h"
#include "core/UnitSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/DontShowAgainButton.h"
#include "round/GolfManager.h"
#include "shot/PhysicsManager.h"

namespace Tarsel {

namespace {

bool IsOn(const engine::Ref<engine::Toggle>& toggle) {
    return toggle && toggle->isOn();
}

// Setting without notification keeps the toggle's change callbacks from running when code, not the
// player, moves it.
void SetOn(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle) {
        toggle->SetIsOnWithoutNotify(on);
    }
}

float Value(const engine::Ref<engine::Slider>& slider) {
    return slider ? slider->value() : 0.0f;
}

void SetValue(const engine::Ref<engine::Slider>& slider, float value) {
    if (slider) {
        slider->SetValueWithoutNotify(value);
    }
}

void SetText(const engine::Ref<engine::RichText>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

}  // namespace

// Without a GolfManager, in the main menu and in practice the model may be changed.
bool GameplaySettings::FlightModelLocked() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && !gm->mainMenu && gm->gameMode != GameMode::Practice;
}

// The buttons are gathered once, here, and ResetHelp works from this list.
void GameplaySettings::Start() {
    dontShowButtons.clear();
    for (DontShowAgainButton* button : Vantor::EngineUtils::FindAllObjects<DontShowAgainButton>()) {
        dontShowButtons.emplace_back(button);
    }
    LoadSettings();
}

void GameplaySettings::SetFlightModelToggles(bool on) {
    SetOn(rlxToggle, on);
    SetOn(rlxToggleMainMenu, on);
}

void GameplaySettings::LoadSettings() {
    // Held false until every control is filled; a save in between would write the old values of
    // the remaining controls over the stored ones.
    canBeUpdated = false;
    const engine::Prefs& prefs = world().prefs();
    SetOn(vibrationToggle, prefs.GetInt(kVibrationKey, 1) == 1);
    PhysicsManager* physics = PhysicsManager::instance();
    // The flight model is read from the PhysicsManager rather than the preferences; without one
    // both toggles show off.
    SetFlightModelToggles(physics != nullptr && physics->GetPhysicsVersion() > 0);
    SetValue(clubLengthSlider, prefs.GetFloat(kClubLengthKey, kDefaultClubLength));
    SetValue(clubAngleXSlider, prefs.GetFloat(kClubAngleKey, kDefaultClubAngle));
    SetValue(clubAngleYSlider, prefs.GetFloat(kClubAngleYKey, kDefaultClubAngleY));
    canBeUpdated = true;
    UpdateSettings();
}

void GameplaySettings::UpdateSettings() {
    if (!canBeUpdated) {
        return;
    }
    // The grip of the virtual club takes these values once the club's grip set-up exists.
    const float minimum = clubLengthSlider ? clubLengthSlider->minValue : 0.0f;
    // The length is shown from the slider's minimum, so the label starts at 0 although the value
    // can be negative: a minimum of -0.1 and a value of -0.03 give 0.07 m to convert.
    SetText(numberClubLength,
            engine::FormatInvariant("{0:0}", UnitSystem::FromMetersToInchesOrCentimeters(
                                                 Value(clubLengthSlider) - minimum)));
    // Truncation drops the fraction towards zero: 38.9 shows as 38.
    SetText(numberClubAngleX,
            std::to_string(static_cast<int>(std::trunc(Value(clubAngleXSlider)))));
    SetText(numberClubAngleY,
            std::to_string(static_cast<int>(std::trunc(Value(clubAngleYSlider)))));
    SaveSettings();
}

void GameplaySettings::SaveSettings() {
    if (!canBeUpdated) {
        return;
    }
    engine::Prefs& prefs = world().prefs();
    prefs.SetInt(kVibrationKey, IsOn(vibrationToggle) ? 1 : 0);
    // Either toggle being on selects version 1, so a caller must bring both into line first;
    // switching off just one would keep the model on.
    const bool aerodynamic = IsOn(rlxToggle) || IsOn(rlxToggleMainMenu);
    if (PhysicsManager* physics = PhysicsManager::instance()) {
        physics->SetPhysicsVersion(aerodynamic ? 1 : 0);
    }
    if (rlxToggleMainMenu && rlxSprites.size() >= 2) {
        if (auto* image = rlxToggleMainMenu->gameObject().GetComponent<engine::Image>()) {
            image->SetSprite(rlxSprites[IsOn(rlxToggleMainMenu) ? 0 : 1]);
        }
    }
    prefs.SetFloat(kClubLengthKey, Value(clubLengthSlider));
    prefs.SetFloat(kClubAngleKey, Value(clubAngleXSlider));
    prefs.SetFloat(kClubAngleYKey, Value(clubAngleYSlider));
}

void GameplaySettings::ToggleRLX() {
    if (FlightModelLocked()) {
        // The toggle has already flipped when this runs, so inverting it again restores the former
        // state. The error is shown and nothing is saved.
        SetOn(rlxToggle, !IsOn(rlxToggle));
        if (rlxError) {
            rlxError->SetActive(true);
        }
        return;
    }
    // Copied before saving, since SaveSettings reads both toggles.
    SetOn(rlxToggleMainMenu, IsOn(rlxToggle));
    SaveSettings();
}

void GameplaySettings::ToggleRLXMain() {
    SetOn(rlxToggle, IsOn(rlxToggleMainMenu));
    SaveSettings();
}

void GameplaySettings::ResetToDefault() {
    // Blocks saving until all defaults are in place, as in LoadSettings; the UpdateSettings at the
    // end then stores them in one go.
    canBeUpdated = false;
    SetOn(vibrationToggle, true);
    // A counted game keeps the flight model it started with, as the toggle itself insists.
    if (!FlightModelLocked()) {
        SetFlightModelToggles(true);
    }
    SetValue(clubLengthSlider, kDefaultClubLength);
    SetValue(clubAngleXSlider, kDefaultClubAngle);
    SetValue(clubAngleYSlider, kDefaultClubAngleY);
    canBeUpdated = true;
    UpdateSettings();
}

void GameplaySettings::ResetHelp() {
    for (const auto& button : dontShowButtons) {
        // A button that no longer exists is skipped.
        if (button) {
            button->ResetAndSetActive();
        }
    }
    engine::Prefs& prefs = world().prefs();
    // The instruction screens keep their state under these keys, apart from the buttons, so each
    // is set back to 1.
    for (const char* key : kInstructionKeys) {
        prefs.SetInt(key, 1);
    }
}

}  // namespace Tarsel
