#include "engine/core/World.h"

namespace engine {

namespace {
thread_local World* currentWorld = nullptr;
}

World* World::TryCurrent() { return currentWorld; }

}  // namespace engine
