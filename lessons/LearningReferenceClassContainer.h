#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarsel {

class IReferenceContainer;

// The lesson scene's one list of reference containers, in binding order.
class LearningReferenceClassContainer : public engine::Component {
public:
    std::vector<engine::Ref<engine::Component>> list;

    // The entries that are reference containers, in list order.
    std::vector<IReferenceContainer*> GetReferenceContainers() const;
};

}  // namespace Tarsel
