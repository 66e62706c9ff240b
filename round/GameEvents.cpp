#include "round/GameEvents.h"

#include "core/EngineUtils.h"
#include "round/IGameEventListener.h"

namespace Tarsel {

void GameEvents::Start() {
    for (IGameEventListener* listener : Vantor::EngineUtils::FindAllObjects<IGameEventListener>()) {
        listener->InitializeEvents();
    }
}

}  // namespace Tarsel
