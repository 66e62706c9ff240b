/*
 * Picks the reference containers out of the scene's component list for FSM to bind.
 */
#include "lessons/LearningReferenceClassContainer.h"

#include "lessons/IReferenceContainer.h"

namespace Tarsel {

std::vector<IReferenceContainer*> LearningReferenceClassContainer::GetReferenceContainers() const {
    std::vector<IReferenceContainer*> containers;
    for (const auto& entry : list) {
        // The cast gives null for an empty handle or another kind of component, and both are
        // skipped.
        if (auto* container = dynamic_cast<IReferenceContainer*>(entry.get())) {
            containers.push_back(container);
        }
    }
    return containers;
}

}  // namespace Tarsel
