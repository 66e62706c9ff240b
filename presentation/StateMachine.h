#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarsel {

// How a machine drives whichever state it holds.
class IStateMachineState {
public:
    virtual ~IStateMachineState() = default;
    virtual void OnStartState() = 0;
    virtual void OnExitState() = 0;
};

// A scene component holding exactly one current state. The states are shared data assets: the
// machine never owns them, it only points at the one in force.
template <class T>
class StateMachine : public engine::Component {
public:
    // A none state changes nothing. Otherwise the old state exits, the new one becomes current
    // and starts, even when it is the same state. The back reference is the caller's business.
    virtual void SetCurrentState(T* state) {
        if (state == nullptr) {
            return;
        }
        if (_currentState != nullptr) {
            static_cast<IStateMachineState*>(_currentState)->OnExitState();
        }
        _currentState = state;
        static_cast<IStateMachineState*>(state)->OnStartState();
    }
    virtual T* GetCurrentState() const { return _currentState; }

    void OnCreate() override { StartUp(); }

protected:
    // Runs once when the component wakes.
    virtual void StartUp() = 0;

    T* _currentState = nullptr;
    // Configurable, but each concrete machine picks its first state its own way.
    T* _initialState = nullptr;
};

// A named data asset that a machine enters. It remembers the machine that entered it last; the
// reference reads as none once that machine is destroyed.
template <class TMachine>
class StateMachineState : public engine::Object, public IStateMachineState {
public:
    std::string name;

    virtual void SetStateMachine(TMachine* stateMachine) { _stateMachine = stateMachine; }
    TMachine* stateMachine() const { return _stateMachine.get(); }

protected:
    engine::Ref<TMachine> _stateMachine;
};

}  // namespace Tarsel
