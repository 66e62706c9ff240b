#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Base of the in-round information panels.
class PanelBase : public engine::Component {
public:
    virtual void Initialize() {}
    virtual void UpdatePanel() {}
};

}  // namespace Tarsel
