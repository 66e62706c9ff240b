#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// The flexible broadcast camera's state machine; its current state reacts to the round's events.
class CameraSM : public engine::Component {
public:
    virtual void OnGameStarted() {}
    virtual void OnPlaceBall() {}
    virtual void OnClubHit() {}
    virtual void OnStopBall() {}
    virtual void OnNextTurn() {}
    virtual void OnNextStroke() {}
};

}  // namespace Tarsel
