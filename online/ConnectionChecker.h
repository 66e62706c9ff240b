#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Keeps an online match going: resume, status and kicks.
class ConnectionChecker : public engine::Component {
public:
    bool playOffline = false;

    // Forgets the state of the last match (the menu start calls it).
    void Initialize() { playOffline = false; }
};

}  // namespace Tarsel
