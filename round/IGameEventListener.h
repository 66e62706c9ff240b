#pragma once

namespace Tarsel {

// Components that subscribe to the round events when GameEvents starts.
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void InitializeEvents() = 0;
};

}  // namespace Tarsel
