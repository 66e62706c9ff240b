#pragma once

#include <functional>
#include <string>

#include "core/Response.h"

namespace Tarsel {

// The friendship services of the players.
class FriendsDB {
public:
    using Callback = std::function<void(const Response&, bool)>;

    // "onlineUpdateFriendship": a win of one player over another, both by user id.
    static void UpdateFriendship(const std::string& winner, const std::string& loser,
                                 Callback onFinish = nullptr);
};

}  // namespace Tarsel
