#pragma once

#include <functional>
#include <string>

#include "competition/TournamentData.h"
#include "core/Response.h"

namespace Tarsel {

struct CourseInfo;
struct FilterData;
struct HolesInfoList;
struct OpenPrizesList;
struct RewardStatus;
struct SpecialTournamentSegmentsList;

// The tournament services, one call each; a failed call reaches its callback with an error and
// a default reply.
class TournamentDB {
public:
    static constexpr int kRetries = 5;
    // Hole pages always ask this many, nine-hole courses too.
    static constexpr int kHolesLimit = 18;

    using Callback = std::function<void(const Response&, bool)>;
    using IntCallback = std::function<void(const Response&, int)>;
    using TextCallback = std::function<void(const Response&, const std::string&)>;
    using DataCallback = std::function<void(const Response&, const TournamentData&)>;
    using ListCallback = std::function<void(const Response&, const TournamentDataList&)>;
    using CourseInfoCallback = std::function<void(const Response&, const CourseInfo&)>;
    using HolesCallback = std::function<void(const Response&, const HolesInfoList&)>;
    using RewardStatusCallback = std::function<void(const Response&, const RewardStatus&)>;
    using OpenPrizesCallback = std::function<void(const Response&, const OpenPrizesList&)>;
    using SegmentsCallback =
        std::function<void(const Response&, const SpecialTournamentSegmentsList&)>;

    static void GetTournamentData(int id, DataCallback onFinished);
    // The tournaments of a score type in which the player has a result.
    static void GetPlayedTournaments(const std::string& userId, const std::string& scoreType,
                                     ListCallback onFinished);
    // The list of one kind that passes the filter; open tournaments have a service of their own.
    static void FilterTournaments(const FilterData& filter, TournamentType tournamentType,
                                  ListCallback onFinished);
    static void GetCourseInfo(int id, CourseInfoCallback onFinished);
    static void GetHolesInfo(int id, int offset, HolesCallback onFinished);
    static void GetGCType(int id, TextCallback onFinished);
    // Asks the service to bring the tournaments' states up to date; the reply is not read.
    static void CheckTournamentsState(Callback onFinished);
    static void GetRewardStatus(const std::string& userId, int tournamentId,
                                RewardStatusCallback onFinished);
    static void UpdateRewardStatus(const std::string& userId, int tournamentId, int rewardClaimed,
                                   Callback onFinished);
    static void SaveFriendsTournament(const std::string& userId, int parentTournamentId,
                                      int duration, const std::string& valuable,
                                      Callback onFinished);
    // The player's SpecialTournamentStatus in a phase.
    static void PlayerSignedUp(const std::string& user, int id, IntCallback onFinished);
    static void SpecialTournamentInscription(const std::string& userId, int openId,
                                             IntCallback onFinished);
    // Whether the player qualified from the finished phase `id`.
    static void GetOpenTournamentStatus(const std::string& userId, int id, Callback onFinished);
    static void GetOpenStatus(int id, OpenPrizesCallback onFinished);
    static void UpdateTournamentStatus(const std::string& user, int id,
                                       Callback onFinished = nullptr);
    static void GetSegmentsByTournamentId(int id, SegmentsCallback onFinished);
    static void GetSegmentsByOpenId(int id, SegmentsCallback onFinished);
    static void TournamentCut(int id, Callback onFinished);
    static void TournamentCutQualified(const std::string& userId, int id, Callback onFinished);
};

}  // namespace Tarsel
