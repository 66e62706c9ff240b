#include "round/GameEvents.h"

#include "core/EngineUtils.h"
#include "round/IGameEventListener.h"

namespace Tarsel {

void GameEvents::Start() {
    // A duplicate removes its object at the end of this frame; it subscribes nobody.
    if (instance() != this) {
        return;
    }
    for (IGameEventListener* listener : Vantor::EngineUtils::FindAllObjects<IGameEventListener>()) {
        listener->InitializeEvents();
    }
}

}  // namespace Tarsel
