#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// The commentary director: narrator, commentator and audience. Each event goes to the current
// commentary state while the director is enabled.
class SoundSM : public engine::Component {
public:
    virtual void OnGameStarted() {}
    virtual void OnPlaceBall() {}
    virtual void OnClubHit() {}
    virtual void OnStopBall() {}
    virtual void OnNextTurn() {}
    virtual void OnNextStroke() {}
    virtual void OnClubSelected() {}
    virtual void OnEntersZone() {}
    virtual void OnExitsZone() {}
    // Stops the audience, narrator and commentator.
    virtual void OnGoMainMenu() {}
};

}  // namespace Tarsel
