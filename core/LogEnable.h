#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Logs when its object is switched on or off.
class LogEnable : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tarsel
