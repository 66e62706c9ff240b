#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Response.h"
#include "core/Services.h"

namespace Tarsel {

struct RecordsData;
struct RecordsListData;

// The records service: every shot and online match of the players and their record counts.
// The local player's counts are kept here as loaded at login and counted on at once after each
// record sent, without waiting for the service.
class RecordsDB {
public:
    using Callback = std::function<void(const Response&, bool)>;
    using RecordsCallback = std::function<void(const Response&, const RecordsData&)>;
    using ListCallback = std::function<void(const Response&, const RecordsListData&)>;

    // "recordsSaveMatch" for the local player: "win", "lost" or "draw".
    static void SaveMatch(const std::string& result, Callback onFinish = nullptr);
    // "recordsSaveShot" for the local player.
    static void SaveShot(const std::string& term, int distance, Callback onFinish = nullptr);
    // "recordsSaveShot" for any player; the local cache counts it all the same.
    static void SaveShot(const std::string& player, const std::string& term, int distance,
                         Callback onFinish);
    // "recordsGetPlayer": a player's counts over "all" or "week".
    static void GetPlayer(const std::string& player, const std::string& range,
                          RecordsCallback onFinish);
    // "recordsGetTopPlayers": a page of the top players sorted by `order`.
    static void GetTopPlayers(const std::string& player, const std::string& order, int offset,
                              const std::string& range, bool friendsOnly, ListCallback onFinish);

    // The form of a record with its first field "player": the local user id when none is given.
    static Services::Form CreateRecordFormBase();
    static Services::Form CreateRecordFormBase(const std::string& player);

    // Loads the local player's counts of all time into the cache (called at each login).
    static void CacheLocalPlayer(RecordsCallback onFinish = nullptr);
    // The cache; none before the first load.
    static const std::optional<RecordsData>& GetLocalPlayerCache();
    // Sets the cache as a load would.
    static void SetLocalRecords(const std::optional<RecordsData>& records);
};

}  // namespace Tarsel
