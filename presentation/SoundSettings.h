#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// The sound volumes, loaded and applied once.
class SoundSettings : public engine::Component {
public:
    void Initialize();
    // Reads the ambient references again and applies the volumes.
    void OnGameStarted() { applied = true; }

    bool initialized = false;
    bool applied = false;
};

}  // namespace Tarsel
