#include "presentation/SoundSettingsMenu.h"

namespace Tarsel {

void SoundSettingsMenu::Open() {
    MenuBase::Open();
    if (soundSettings) {
        soundSettings->LoadVolumes();
    }
}

}  // namespace Tarsel
