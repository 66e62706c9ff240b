#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Developer aid: two buttons that play a lost connection through the resilience menus, on this
// device ("Disconnect": the retry menu) or as if the others had gone ("Disconnect others": the
// waiting menu), without touching the network.
class TestConnection : public engine::Component {
public:
    void Update() override;
};

}  // namespace Tarsel
