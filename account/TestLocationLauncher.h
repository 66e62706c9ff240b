#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tarsel {

// Developer panel: on-screen buttons that each send a group-presence join to the game, as a
// friend's invitation to a match of one mode would arrive, so the join path can be tried
// without a second headset.
class TestLocationLauncher : public engine::Component {
public:
    // The last identifier made.
    std::string _guid;

    // The panel is drawn every frame.
    void Update() override;

    // A new identifier in the usual text form (8-4-4-4-12 hex digits), from the world's random
    // source.
    static std::string NewGuid();
};

}  // namespace Tarsel
