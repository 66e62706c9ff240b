#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Response.h"

namespace Tarsel {

struct ClassicClassificationList;
struct ClassicHoleClassificationList;
struct ClassificationList;
struct RankingData;
struct UlvarRankingList;

// The classification services: results of tournament games and the federation ranking.
class ClassificationDB {
public:
    using Callback = std::function<void(const Response&, bool)>;
    using HoleDataCallback =
        std::function<void(const Response&, const ClassicHoleClassificationList&)>;
    using ValueCallback = std::function<void(const Response&, float)>;
    using IntCallback = std::function<void(const Response&, int)>;
    using TextCallback = std::function<void(const Response&, const std::string&)>;
    using ListCallback = std::function<void(const Response&, const ClassificationList&)>;
    using ClassicListCallback =
        std::function<void(const Response&, const ClassicClassificationList&)>;
    using UlvarListCallback = std::function<void(const Response&, const UlvarRankingList&)>;
    using RankingCallback = std::function<void(const Response&, const RankingData&)>;

    // "competitionsAllData" (or the 2019 boards): `limit` rows of a shot-based board.
    static void GetAllData(const std::string& userId, int tournamentId, const std::string& order,
                           int offset, int limit, bool comp2019, ListCallback onFinished);
    // "competitionsAllDataSortable": a window of a shot-based board from `offset`; the player
    // (a nick) gets his place.
    static void GetAllDataSortable(const std::string& player, int tournamentId,
                                   const std::string& order, int offset, ListCallback onFinish);
    // "classicCompetitionsAllDataSortable": a window of a course-round board.
    static void GetAllClassicDataSortable(const std::string& player, int tournamentId,
                                          const std::string& scoring, const std::string& order,
                                          int offset, ClassicListCallback onFinish);
    // "classicCompetitionsAllData": `limit` rows of a course-round board.
    static void GetAllClassicData(const std::string& userId, int tournamentId,
                                  const std::string& scoring, int offset, int limit,
                                  ClassicListCallback onFinished);
    // "ulvarAllDataSortable": a window of the federation ranking; the player is a user id.
    static void GetUlvarRankingAllDataSortable(const std::string& player, int offset,
                                               UlvarListCallback onFinish);
    // "ulvarAllData": `limit` rows of the federation ranking.
    static void GetUlvarRankingAllData(const std::string& userId, int offset, int limit,
                                       UlvarListCallback onFinished);
    // "ulvarPlayerPosition": the player's place in the federation ranking.
    static void GetUlvarPlayerPosition(const std::string& userId, IntCallback onFinished);
    // "competitionsTiebreak".
    static void CheckTiebreak(int tournamentId, TextCallback onFinished);
    // "competitionsPlayerData" (with `check`, "competitionsPlayerDataCheck"): the player's
    // standing; position 0 when he has no result on the board.
    static void GetPlayerData(const std::string& userId, int tournamentId, bool check,
                              RankingCallback onFinished);
    // "competitionsGetNumPlayers".
    static void GetNumPlayers(int tournamentId, IntCallback onFinished);
    // "competitionsWon": tournaments the player has won.
    static void GetCompetitionsWon(const std::string& userId, IntCallback onFinished);
    // The local player's standing on the current tournament's board; a failed reply is only
    // logged, so that the caller keeps what it shows.
    static void GetClassificationData(std::function<void(const RankingData&)> onFinish);

    // "competitionsUpdatePlayer": the player's ranking record of a tournament game.
    static void UpdateRankingData(const std::string& player, int tournamentId,
                                  const RankingData& data, Callback onFinished = nullptr);
    // "classicCompetitionsHoleData": the player's record round in a course tournament.
    static void GetHoleClassicData(const std::string& userId, int tournamentId,
                                   HoleDataCallback onFinished);
    // "classicCompetitionsUpdate": a course round's per-hole values and total.
    static void UpdateHoleClassic(const std::string& userId, int tournamentId,
                                  const std::vector<int>& strokes, int total, float extra,
                                  Callback onFinished = nullptr);
    // "ulvarPlayerData": the player's federation ranking value.
    static void GetUlvarRankingPlayerData(const std::string& userId, ValueCallback onFinished);
    // "ulvarUpdate": the player's new federation ranking value.
    static void UpdateUlvar(const std::string& userId, float score, Callback onFinished = nullptr);
};

}  // namespace Tarsel
