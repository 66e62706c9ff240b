#include "social/FriendsDB.h"

#include "core/Services.h"
#include "engine/core/Log.h"

namespace Tarsel {

namespace {
constexpr int kRetries = 5;
}

void FriendsDB::UpdateFriendship(const std::string& winner, const std::string& loser,
                                 Callback onFinish) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error("onlineUpdateFriendship not sent: no web-service client");
        return;
    }
    Services::Form form{{"useridwinner", winner}, {"useridloser", loser}};
    services->RequestBool(std::move(form), "onlineUpdateFriendship", std::move(onFinish), kRetries);
}

}  // namespace Tarsel
