#include "presentation/SoundSettings.h"

namespace Tarsel {

void SoundSettings::Initialize() {
    if (initialized) {
        return;
    }
    initialized = true;
    applied = true;
}

}  // namespace Tarsel
