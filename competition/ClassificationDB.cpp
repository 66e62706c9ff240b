/*
 * Sends the ranking and result requests of the game to the web services. Each method writes its
 * arguments as text fields of a form, names the service and passes a callback along, so results
 * arrive through the callback and not as return values. Requests for ranking records go through
 * RequestRecord; the others ask the client directly. With no client, an error is logged, the
 * request is dropped and the callback is not run. GetClassificationData is a layer above
 * GetPlayerData that fills in the local player and the current tournament.
 */
#include "competition/ClassificationDB.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/ClassicHoleClassificationList.h"
#include "competition/ClassificationLists.h"
#include "competition/RankingData.h"
#include "core/Services.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Json.h"
#include "engine/net/Record.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

// Handed to the client with every request here, reads and updates alike.
constexpr int kRetries = 5;

// Callers must test the result: null means that there is no client, and the dropped request has
// then been logged under the service's name.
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
    // Without a player manager the initial handicap goes out in place of the player's own, so the
    // form field is filled either way.
    const float handicap =
        players != nullptr ? players->GetPlayerData().Handicap : PlayerData::kInitialHandicap;
    return engine::ToStringInvariant(handicap);
}

// T is the record type the reply is delivered as, and it must match the callback's second
// parameter. Form and callback are moved on to the client; without a client both are simply
// discarded.
template <class T>
void RequestRecord(const char* service, Services::Form form,
                   std::function<void(const Response&, const T&)> onFinished) {
    if (Services* services = Client(service)) {
        services->Request<T>(std::move(form), service, std::move(onFinished), true, false,
                             kRetries);
    }
}

}  // namespace

void ClassificationDB::GetAllData(const std::string& userId, int tournamentId,
                                  const std::string& order, int offset, int limit, bool comp2019,
                                  ListCallback onFinished) {
    // The flag changes the service name only: both boards take the same five fields and answer
    // with the same record type.
    RequestRecord<ClassificationList>(comp2019 ? "competitionsAllData2019" : "competitionsAllData",
                                      {{"userid", userId},
                                       {"tournamentid", std::to_string(tournamentId)},
                                       {"offset", std::to_string(offset)},
                                       {"order", order},
                                       {"limit", std::to_string(limit)}},
                                      std::move(onFinished));
}

// No limit is sent, unlike in GetAllData: the caller chooses where the window starts but not how
// many rows it asks for.
void ClassificationDB::GetAllDataSortable(const std::string& player, int tournamentId,
                                          const std::string& order, int offset,
                                          ListCallback onFinish) {
    RequestRecord<ClassificationList>("competitionsAllDataSortable",
                                      {{"player", player},
                                       {"tournamentid", std::to_string(tournamentId)},
                                       {"order", order},
                                       {"offset", std::to_string(offset)}},
                                      std::move(onFinish));
}

// Scoring and order are separate fields here, while GetAllClassicData sends scoring without an
// order and adds a limit.
void ClassificationDB::GetAllClassicDataSortable(const std::string& player, int tournamentId,
                                                 const std::string& scoring,
                                                 const std::string& order, int offset,
                                                 ClassicListCallback onFinish) {
    RequestRecord<ClassicClassificationList>("classicCompetitionsAllDataSortable",
                                             {{"player", player},
                                              {"tournamentid", std::to_string(tournamentId)},
                                              {"scoring", scoring},
                                              {"order", order},
                                              {"offset", std::to_string(offset)}},
                                             std::move(onFinish));
}

// ClassicClassificationTable passes the name of its ScoringMode value as scoring. It numbers the
// rows from offset + 1, so offset 10 with limit 10 stands for places 11 to 20.
void ClassificationDB::GetAllClassicData(const std::string& userId, int tournamentId,
                                         const std::string& scoring, int offset, int limit,
                                         ClassicListCallback onFinished) {
    RequestRecord<ClassicClassificationList>("classicCompetitionsAllData",
                                             {{"userid", userId},
                                              {"tournamentid", std::to_string(tournamentId)},
                                              {"scoring", scoring},
                                              {"offset", std::to_string(offset)},
                                              {"limit", std::to_string(limit)}},
                                             std::move(onFinished));
}

// Only a player and an offset go out, with neither a tournament nor a limit.
void ClassificationDB::GetUlvarRankingAllDataSortable(const std::string& player, int offset,
                                                      UlvarListCallback onFinish) {
    RequestRecord<UlvarRankingList>("ulvarAllDataSortable",
                                    {{"player", player}, {"offset", std::to_string(offset)}},
                                    std::move(onFinish));
}

void ClassificationDB::GetUlvarRankingAllData(const std::string& userId, int offset, int limit,
                                              UlvarListCallback onFinished) {
    RequestRecord<UlvarRankingList>(
        "ulvarAllData",
        {{"userid", userId}, {"offset", std::to_string(offset)}, {"limit", std::to_string(limit)}},
        std::move(onFinished));
}

void ClassificationDB::GetUlvarPlayerPosition(const std::string& userId, IntCallback onFinished) {
    if (Services* services = Client("ulvarPlayerPosition")) {
        // The field is "user" here, not "userid" as in the neighbouring requests. The name is part
        // of what the service receives, so it cannot be brought in line with the others on this
        // side alone.
        services->RequestInt({{"user", userId}}, "ulvarPlayerPosition", std::move(onFinished),
                             kRetries);
    }
}

void ClassificationDB::CheckTiebreak(int tournamentId, TextCallback onFinished) {
    if (Services* services = Client("competitionsTiebreak")) {
        // The reply is handed over as text; working out what it means is left to the callback.
        services->RequestString({{"tournamentid", std::to_string(tournamentId)}},
                                "competitionsTiebreak", std::move(onFinished), kRetries);
    }
}

void ClassificationDB::GetPlayerData(const std::string& userId, int tournamentId, bool check,
                                     RankingCallback onFinished) {
    // The check flag switches the service and not the form: either way the same two fields go out
    // and a RankingData comes back.
    RequestRecord<RankingData>(check ? "competitionsPlayerDataCheck" : "competitionsPlayerData",
                               {{"userid", userId}, {"tournamentid", std::to_string(tournamentId)}},
                               std::move(onFinished));
}

void ClassificationDB::GetNumPlayers(int tournamentId, IntCallback onFinished) {
    if (Services* services = Client("competitionsGetNumPlayers")) {
        services->RequestInt({{"tournamentid", std::to_string(tournamentId)}},
                             "competitionsGetNumPlayers", std::move(onFinished), kRetries);
    }
}

void ClassificationDB::GetCompetitionsWon(const std::string& userId, IntCallback onFinished) {
    if (Services* services = Client("competitionsWon")) {
        services->RequestInt({{"userid", userId}}, "competitionsWon", std::move(onFinished),
                             kRetries);
    }
}

void ClassificationDB::GetClassificationData(std::function<void(const RankingData&)> onFinish) {
    PlayerManager* players = PlayerManager::instance();
    GolfManager* gm = GolfManager::instance();
    // A missing manager does not stop the request: it goes out with an empty user id or with
    // tournament -1.
    const std::string userid = players != nullptr ? players->GetPlayerData().Userid : "";
    const int tournamentId = gm != nullptr ? gm->GetTournamentId() : -1;
    GetPlayerData(
        userid, tournamentId, false,
        [onFinish = std::move(onFinish)](const Response& response, const RankingData& data) {
            // On failure onFinish is not run at all, so a caller cannot use it as a sign that the
            // request has ended.
            if (!response.IsOk()) {
                engine::Log::Warning(
                    "No se pudieron cargar datos de clasificación del server. Usando "
                    "datos locales");
                return;
            }
            // Calling an empty std::function throws std::bad_function_call, hence the test.
            if (onFinish) {
                onFinish(data);
            }
        });
}

// The whole record travels as JSON text in the single field "data". The handicap beside it is the
// local player's, whichever id is passed as player, because HandicapText takes no argument.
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

// Makes the same client call as RequestRecord, but written out; a change to the two flags there
// does not reach this request.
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
    // The strokes are wrapped in an object before being turned into text: holes of 4, 3 and 5 give
    // {"strokes":[4,3,5]}, the same key as the field in ClassicHoleClassificationList. Nothing
    // here adds them up: total is a form field of its own, sent as the caller passes it.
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

// A single float comes back instead of a record, the same kind of value that UpdateUlvar sends.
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
    // The score is sent as the caller worked it out, formatted in the same way as the handicap and
    // extra fields of the other updates.
    services->RequestBool({{"userid", userId}, {"score", engine::ToStringInvariant(score)}},
                          "ulvarUpdate", std::move(onFinished), kRetries);
}

}  // namespace Tarsel
