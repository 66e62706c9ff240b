#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Response.h"

namespace Tarsel {

struct ClassicHoleClassificationList;
struct RankingData;

// The classification services: results of tournament games and the federation ranking.
class ClassificationDB {
public:
    using Callback = std::function<void(const Response&, bool)>;
    using HoleDataCallback =
        std::function<void(const Response&, const ClassicHoleClassificationList&)>;
    using ValueCallback = std::function<void(const Response&, float)>;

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
