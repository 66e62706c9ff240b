#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "shot/BallData.h"

namespace Tarsel {

// The played ball's replication: tells the other players of an online game each change of the
// ball's stroke-cycle state, with the ball's record.
class BallRemoteController : public engine::Component {
public:
    struct ControlMessage {
        BallStateBaseState state = BallStateBaseState::Wait;
        bool delayed = false;
        BallData record;
    };

    // Only in an online game on the device that controls the turn; otherwise nothing.
    void SendControlData(BallStateBaseState state, bool delayed);

    // The messages raised so far, oldest first (the room transport takes them from here).
    std::vector<ControlMessage> sent;
};

}  // namespace Tarsel
