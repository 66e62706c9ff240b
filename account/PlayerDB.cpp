#include "account/PlayerDB.h"

#include <algorithm>

#include "core/Services.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Tarsel {

namespace {

constexpr int kHandicapRetries = 3;

}  // namespace

void PlayerDB::SetHandicap(const std::string& userid, float handicap,
                           Services::Callback<bool> onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error("playerSetHandicap not sent: no web-service client");
        return;
    }
    services->RequestBool({{"userid", userid}, {"handicap", HandicapText(handicap)}},
                          "playerSetHandicap", std::move(onFinished), kHandicapRetries);
}

std::string PlayerDB::HandicapText(float handicap) {
    std::string text = engine::ToString(handicap);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace Tarsel
