#include "presentation/Music.h"

#include "round/GolfManager.h"

namespace Tarsel {

void Music::ToggleAmbient() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && !gm->IsMainMenu()) {
        ambientPlaying = true;
    }
}

void Music::PlayOneShotTypeOfGame() {
    ++oneShots;
}

}  // namespace Tarsel
