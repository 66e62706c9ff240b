#include "competition/ClassificationDB.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/RankingData.h"
#include "core/Services.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Record.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;

}  // namespace

void ClassificationDB::UpdateRankingData(const std::string& player, int tournamentId,
                                         const RankingData& data, Callback onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error("competitionsUpdatePlayer not sent: no web-service client");
        return;
    }
    PlayerManager* players = PlayerManager::instance();
    const float handicap =
        players != nullptr ? players->GetPlayerData().Handicap : PlayerData::kInitialHandicap;
    Services::Form form{
        {"userid", player},
        {"handicap", engine::ToStringInvariant(handicap)},
        {"tournamentid", std::to_string(tournamentId)},
        {"data", engine::ToJsonText(data)},
    };
    services->RequestBool(std::move(form), "competitionsUpdatePlayer", std::move(onFinished),
                          kRetries);
}

}  // namespace Tarsel
