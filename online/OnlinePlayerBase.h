#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tarsel {

// A networked player of a match: a room player's rig or a computer opponent.
class OnlinePlayerBase : public engine::Component {
public:
    int id = -1;  // the seat (turn index)
    std::string nick;
    bool localOnly = true;

    void SetNick(const std::string& value) { nick = value; }
    void SetId(int seat) { id = seat; }
};

}  // namespace Tarsel
