/*
 * Ties the settings screen to its data: opening reloads the stored volumes and checks the avatar,
 * and closing ends the avatar routine before the menu itself closes.
 */
#include "presentation/SoundSettingsMenu.h"

#include "presentation/GraphicSettings.h"

namespace Tarsel {

void SoundSettingsMenu::Open() {
    MenuBase::Open();
    if (soundSettings) {
        soundSettings->LoadVolumes();
        // The graphics settings are optional.
        if (auto* graphics = soundSettings->GetComponent<GraphicSettings>()) {
            graphics->CheckAvatar();
        }
    }
}

void SoundSettingsMenu::Close() {
    if (soundSettings) {
        if (auto* graphics = soundSettings->GetComponent<GraphicSettings>()) {
            graphics->EndAvatarRoutine();
        }
    }
    MenuBase::Close();
}

}  // namespace Tarsel
