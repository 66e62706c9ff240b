/*
 * Keeps a list of raycasters per world: enabling adds to it, disabling or destruction removes, and
 * GetRaycasters copies out those active now.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {

WorldLocal<std::vector<BaseRaycaster*>> g_raycasters;

}  // namespace

BaseRaycaster::~BaseRaycaster() {
    Unregister();
}

void BaseRaycaster::OnEnable() {
    auto& list = g_raycasters.GetIn(world());
    // A repeated enable keeps the first place in the list, so GetRaycasters returns no duplicates.
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
    }
}

void BaseRaycaster::OnDisable() {
    Unregister();
}

void BaseRaycaster::Unregister() {
    World* current = World::TryCurrent();
    // Without a current world there is no list to look up.
    if (current == nullptr) {
        return;
    }
    std::erase(g_raycasters.GetIn(*current), this);
}

std::vector<BaseRaycaster*> BaseRaycaster::GetRaycasters() {
    std::vector<BaseRaycaster*> active;
    for (BaseRaycaster* r : g_raycasters.Get()) {
        if (r->isActiveAndEnabled()) {
            active.push_back(r);
        }
    }
    return active;
}

}  // namespace engine
