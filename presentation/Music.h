#pragma once

#include "core/SingletonComponent.h"

namespace Tarsel {

// Music and ambient sound.
class Music : public SingletonComponent<Music> {
public:
    // In a game, plays the ambient (or music) source at the stored volume.
    void ToggleAmbient();
    // The one-shot clip of the kind of game.
    void PlayOneShotTypeOfGame();

    bool ambientPlaying = false;
    int oneShots = 0;
};

}  // namespace Tarsel
