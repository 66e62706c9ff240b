#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// A developer control: flips the banner and asks the services to show that one to everyone.
class DebugPublicity : public engine::Component {
public:
    void SwitchPublicity();
};

}  // namespace Tarsel
