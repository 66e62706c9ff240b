/*
 * Turns each tournament request into one web-service call: a form of text fields, a service name
 * and the callback that gets the reply. A helper picked by the kind of reply (bool, int or a
 * record) sends the form; the one plain text reply is asked of the client directly. The helpers
 * fetch the client through Client and give it the shared retry count. The class keeps no state of
 * its own, so results reach callers through their callbacks alone.
 */
#include "competition/TournamentDB.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/FilterData.h"
#include "competition/TournamentRecords.h"
#include "core/Services.h"
#include "course/CourseInfo.h"
#include "course/HolesInfoList.h"
#include "engine/core/Log.h"
#include "engine/net/Record.h"

namespace Tarsel {

namespace {

// Logs the service's name when there is no client and returns null; the callers below then send
// nothing, and onFinished is not called.
Services* Client(const char* service) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(service) + " not sent: no web-service client");
    }
    return services;
}

// Form and callback are moved on to the client, so neither may be used after the request line.
void SendBool(Services::Form form, const char* service, TournamentDB::Callback onFinished) {
    if (Services* services = Client(service)) {
        services->RequestBool(std::move(form), service, std::move(onFinished),
                              TournamentDB::kRetries);
    }
}

void SendInt(Services::Form form, const char* service, TournamentDB::IntCallback onFinished) {
    if (Services* services = Client(service)) {
        services->RequestInt(std::move(form), service, std::move(onFinished),
                             TournamentDB::kRetries);
    }
}

// T is the record the reply is read into. Callers name it explicitly, and it must match the
// callback's second parameter.
template <class T>
void SendRecord(Services::Form form, const char* service,
                std::function<void(const Response&, const T&)> onFinished) {
    if (Services* services = Client(service)) {
        services->Request<T>(std::move(form), service, std::move(onFinished), true, false,
                             TournamentDB::kRetries);
    }
}

std::string Id(int id) {
    return std::to_string(id);
}

}  // namespace

void TournamentDB::GetTournamentData(int id, DataCallback onFinished) {
    SendRecord<TournamentData>({{"id", Id(id)}}, "tournamentData", std::move(onFinished));
}

void TournamentDB::GetPlayedTournaments(const std::string& userId, const std::string& scoreType,
                                        ListCallback onFinished) {
    SendRecord<TournamentDataList>({{"userid", userId}, {"scoretype", scoreType}},
                                   "tournamentsPlayerData", std::move(onFinished));
}

// The whole filter travels as JSON text inside the one form field "filters". Without a player
// manager the user goes out as an empty text and the list is still asked for. GolfCourseOpen alone
// picks "openTournamentsFilter"; the other kinds share "tournamentsFilter".
void TournamentDB::FilterTournaments(const FilterData& filter, TournamentType tournamentType,
                                     ListCallback onFinished) {
    PlayerManager* players = PlayerManager::instance();
    const std::string user = players != nullptr ? players->GetPlayerData().Userid : "";
    SendRecord<TournamentDataList>({{"filters", engine::ToJsonText(filter)}, {"user", user}},
                                   tournamentType == TournamentType::GolfCourseOpen
                                       ? "openTournamentsFilter"
                                       : "tournamentsFilter",
                                   std::move(onFinished));
}

void TournamentDB::GetCourseInfo(int id, CourseInfoCallback onFinished) {
    SendRecord<CourseInfo>({{"id", Id(id)}}, "tournamentCourseInfo", std::move(onFinished));
}

// The limit is the same whatever the caller shows: offset 9 goes out with limit 18, and the hole
// table reads no further into the reply than it has rows.
void TournamentDB::GetHolesInfo(int id, int offset, HolesCallback onFinished) {
    SendRecord<HolesInfoList>(
        {{"id", Id(id)}, {"offset", std::to_string(offset)}, {"limit", Id(kHolesLimit)}},
        "tournamentHolesInfo", std::move(onFinished));
}

// The reply is plain text, so this goes to the client without a Send helper but keeps the same
// null check and retry count.
void TournamentDB::GetGCType(int id, TextCallback onFinished) {
    if (Services* services = Client("tournamentGetGCType")) {
        services->RequestString({{"id", Id(id)}}, "tournamentGetGCType", std::move(onFinished),
                                kRetries);
    }
}

void TournamentDB::CheckTournamentsState(Callback onFinished) {
    SendBool({}, "tournamentsCheckState", std::move(onFinished));
}

void TournamentDB::GetRewardStatus(const std::string& userId, int tournamentId,
                                   RewardStatusCallback onFinished) {
    SendRecord<RewardStatus>({{"userid", userId}, {"tournamentid", Id(tournamentId)}},
                             "tournamentsClaimedRewards", std::move(onFinished));
}

void TournamentDB::UpdateRewardStatus(const std::string& userId, int tournamentId,
                                      int rewardClaimed, Callback onFinished) {
    SendBool({{"userid", userId},
              {"tournamentid", Id(tournamentId)},
              {"rewardclaimed", std::to_string(rewardClaimed)}},
             "tournamentsUpdateRewards", std::move(onFinished));
}

// Duration is sent as a number and valuable as the text it was given; the parent is the tournament
// the new one is made from.
void TournamentDB::SaveFriendsTournament(const std::string& userId, int parentTournamentId,
                                         int duration, const std::string& valuable,
                                         Callback onFinished) {
    SendBool({{"userid", userId},
              {"parenttournamentid", Id(parentTournamentId)},
              {"duration", std::to_string(duration)},
              {"valuable", valuable}},
             "tournamentCreateFriends", std::move(onFinished));
}

// The reply's number is handed on as it came. The player goes under "user" here, but under
// "userid" in the reward calls.
void TournamentDB::PlayerSignedUp(const std::string& user, int id, IntCallback onFinished) {
    SendInt({{"user", user}, {"id", Id(id)}}, "openTournamentPlayerSignedUp",
            std::move(onFinished));
}

void TournamentDB::SpecialTournamentInscription(const std::string& userId, int openId,
                                                IntCallback onFinished) {
    SendInt({{"user", userId}, {"id", Id(openId)}}, "openTournamentInscription",
            std::move(onFinished));
}

// The phase goes under "previousid", not "id", because the question is about a finished phase.
void TournamentDB::GetOpenTournamentStatus(const std::string& userId, int id, Callback onFinished) {
    SendBool({{"userid", userId}, {"previousid", Id(id)}}, "openTournamentStatus",
             std::move(onFinished));
}

void TournamentDB::GetOpenStatus(int id, OpenPrizesCallback onFinished) {
    SendRecord<OpenPrizesList>({{"id", Id(id)}}, "openTournamentGetOpenStatus",
                               std::move(onFinished));
}

// onFinished defaults to nullptr in the header, so an empty function may be passed on to the
// client.
void TournamentDB::UpdateTournamentStatus(const std::string& user, int id, Callback onFinished) {
    SendBool({{"user", user}, {"id", Id(id)}}, "openTournamentUpdateStatus", std::move(onFinished));
}

// This and GetSegmentsByOpenId send the same form; the service name alone tells whether the id is
// a tournament's or an open's, so the two ids must not be swapped.
void TournamentDB::GetSegmentsByTournamentId(int id, SegmentsCallback onFinished) {
    SendRecord<SpecialTournamentSegmentsList>({{"id", Id(id)}}, "openTournamentsGetSegments",
                                              std::move(onFinished));
}

void TournamentDB::GetSegmentsByOpenId(int id, SegmentsCallback onFinished) {
    SendRecord<SpecialTournamentSegmentsList>({{"id", Id(id)}}, "openTournamentsGetOpenSegments",
                                              std::move(onFinished));
}

void TournamentDB::TournamentCut(int id, Callback onFinished) {
    SendBool({{"id", Id(id)}}, "tournamentCut", std::move(onFinished));
}

void TournamentDB::TournamentCutQualified(const std::string& userId, int id, Callback onFinished) {
    SendBool({{"userid", userId}, {"id", Id(id)}}, "tournamentCutQualified", std::move(onFinished));
}

}  // namespace Tarsel
