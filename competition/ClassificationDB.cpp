#include "competition/ClassificationDB.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassicHoleClassificationList.h"
#include "competition/RankingData.h"
#include "core/Services.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Json.h"
#include "engine/net/Record.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;

Services* Client(const char* service) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(service) + " not sent: no web-service client");
    }
    return services;
}

// The local player's handicap as the services take it.
std::string HandicapText() {
    PlayerManager* players = PlayerManager::instance();
    const float handicap =
        players != nullptr ? players->GetPlayerData().Handicap : PlayerData::kInitialHandicap;
    return engine::ToStringInvariant(handicap);
}

}  // namespace

void ClassificationDB::UpdateRankingData(const std::string& player, int tournamentId,
                                         const RankingData& data, Callback onFinished) {
    Services* services = Client("competitionsUpdatePlayer");
    if (services == nullptr) {
        return;
    }
    Services::Form form{
        {"userid", player},
        {"handicap", HandicapText()},
        {"tournamentid", std::to_string(tournamentId)},
        {"data", engine::ToJsonText(data)},
    };
    services->RequestBool(std::move(form), "competitionsUpdatePlayer", std::move(onFinished),
                          kRetries);
}

void ClassificationDB::GetHoleClassicData(const std::string& userId, int tournamentId,
                                          HoleDataCallback onFinished) {
    Services* services = Client("classicCompetitionsHoleData");
    if (services == nullptr) {
        return;
    }
    Services::Form form{{"userid", userId}, {"tournamentid", std::to_string(tournamentId)}};
    services->Request<ClassicHoleClassificationList>(std::move(form), "classicCompetitionsHoleData",
                                                     std::move(onFinished), true, false, kRetries);
}

void ClassificationDB::UpdateHoleClassic(const std::string& userId, int tournamentId,
                                         const std::vector<int>& strokes, int total, float extra,
                                         Callback onFinished) {
    Services* services = Client("classicCompetitionsUpdate");
    if (services == nullptr) {
        return;
    }
    engine::Json holes = engine::Json::object();
    holes["strokes"] = strokes;
    const std::string strokesText = engine::DumpJson(holes);
    engine::Log::Warning("UpdateHoleClassic: " + strokesText);
    Services::Form form{
        {"userid", userId},
        {"handicap", HandicapText()},
        {"tournamentid", std::to_string(tournamentId)},
        {"strokes", strokesText},
        {"total", std::to_string(total)},
        {"extra", engine::ToStringInvariant(extra)},
    };
    services->RequestBool(std::move(form), "classicCompetitionsUpdate", std::move(onFinished),
                          kRetries);
}

void ClassificationDB::GetUlvarRankingPlayerData(const std::string& userId,
                                                 ValueCallback onFinished) {
    Services* services = Client("ulvarPlayerData");
    if (services == nullptr) {
        return;
    }
    services->RequestFloat({{"userid", userId}}, "ulvarPlayerData", std::move(onFinished),
                           kRetries);
}

void ClassificationDB::UpdateUlvar(const std::string& userId, float score, Callback onFinished) {
    Services* services = Client("ulvarUpdate");
    if (services == nullptr) {
        return;
    }
    services->RequestBool({{"userid", userId}, {"score", engine::ToStringInvariant(score)}},
                          "ulvarUpdate", std::move(onFinished), kRetries);
}

}  // namespace Tarsel
