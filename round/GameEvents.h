#pragma once

#include "core/SingletonComponent.h"
#include "engine/core/Event.h"

namespace Tarsel {

// The round's event bus: eight events without arguments that any component can listen to.
class GameEvents : public SingletonComponent<GameEvents> {
public:
    engine::Event<> onMenuStarted;
    engine::Event<> onGameStarted;
    engine::Event<> onNextTarget;
    engine::Event<> onFinishedTarget;
    engine::Event<> onPause;
    engine::Event<> onResume;
    engine::Event<> onNextTurn;
    engine::Event<> onStopBall;

    // Every IGameEventListener of the scene subscribes now, in the order found.
    void Start() override;

    void InvokeMenuStarted() { onMenuStarted.Invoke(); }
    void InvokeGameStarted() { onGameStarted.Invoke(); }
    void InvokeOnNextTarget() { onNextTarget.Invoke(); }
    void InvokeFinishedTarget() { onFinishedTarget.Invoke(); }
    void InvokePause() { onPause.Invoke(); }
    void InvokeResume() { onResume.Invoke(); }
    void InvokeNextTurn() { onNextTurn.Invoke(); }
    void InvokeStopBall() { onStopBall.Invoke(); }
};

}  // namespace Tarsel
