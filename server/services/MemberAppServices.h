#pragma once

#include <cstdint>
#include <string>

namespace golfserver {

class Database;
class ServiceRegistry;

// The federation's member app linked to a player: "ulvarAppRegister", "ulvarAppReset",
// "ulvarAppGetConfirmation", "ulvarAppGetMemberData"; the player avatar ("playerGetAvatar",
// "playerSetAvatar", "playerGetAvatarImage") and "ratePlayer".
class MemberAppServices {
public:
    static void Register(ServiceRegistry& registry);

    // What the member app does with the code the player typed in: the player offering that
    // code becomes linked to `memberId`. A code is taken once; false when no player offers it.
    static bool ConfirmCode(Database& db, const std::string& code, const std::string& memberId,
                            std::int64_t nowTicks);
};

}  // namespace golfserver
