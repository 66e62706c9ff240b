/*
 * Sends shots and matches to the web service as forms and keeps the local player's counts in
 * localRecords. Each request starts from a form whose first field is "player" and goes out through
 * Services under the service's name. The saves then count in the cache themselves, whatever the
 * service answers, so CacheLocalPlayer or SetLocalRecords has to fill it first; otherwise the
 * count is skipped with an error logged. Without a Services instance a call logs an error and its
 * callback is not run.
 */
#include "competition/RecordsDB.h"

#include <algorithm>

#include "account/PlayerManager.h"
#include "competition/RecordsData.h"
#include "competition/RecordsListData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;

// Empty until a load succeeds or SetLocalRecords gives a value. Empty is not the same as all
// counts at zero, which is a loaded player without records.
engine::WorldLocal<std::optional<RecordsData>> localRecords;

std::string LocalUserid() {
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->GetPlayerData().Userid : std::string();
}

Services* Client(const char* service) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(service) + " not sent: no web-service client");
    }
    return services;
}

// The counter a golf term names; none for other terms ("none").
std::int32_t* Counter(RecordsData& records, const std::string& term) {
    // Terms match exactly and in lower case, so "Par" counts nothing. The pointer leads into the
    // caller's record: raising it changes the cache in place, and it must not outlive that record.
    if (term == "bogey")
        return &records.bogey;
    if (term == "par")
        return &records.par;
    if (term == "birdie")
        return &records.birdie;
    if (term == "eagle")
        return &records.eagle;
    if (term == "albatross")
        return &records.albatross;
    if (term == "condor")
        return &records.condor;
    if (term == "ace")
        return &records.ace;
    return nullptr;
}

// The cache, or none with the error logged.
RecordsData* Cache() {
    std::optional<RecordsData>& cache = *localRecords;
    // The saves call this after sending, so an empty cache costs the local count but not the
    // request.
    if (!cache) {
        engine::Log::Error("Local records cache not set");
        return nullptr;
    }
    return &*cache;
}

}  // namespace

Services::Form RecordsDB::CreateRecordFormBase() {
    return CreateRecordFormBase(LocalUserid());
}

Services::Form RecordsDB::CreateRecordFormBase(const std::string& player) {
    return Services::Form{{"player", player}};
}

void RecordsDB::SaveMatch(const std::string& result, Callback onFinish) {
    if (Services* services = Client("recordsSaveMatch")) {
        Services::Form form = CreateRecordFormBase();
        form.push_back({"result", result});
        services->RequestBool(std::move(form), "recordsSaveMatch", std::move(onFinish), kRetries);
    }
    RecordsData* cache = Cache();
    if (cache == nullptr) {
        return;
    }
    // A "draw" is sent like the others but changes neither count, since RecordsData has no field
    // for it.
    if (result == "win") {
        ++cache->wins;
    } else if (result == "lost") {
        ++cache->losses;
    }
}

void RecordsDB::SaveShot(const std::string& term, int distance, Callback onFinish) {
    SaveShot(LocalUserid(), term, distance, std::move(onFinish));
}

void RecordsDB::SaveShot(const std::string& player, const std::string& term, int distance,
                         Callback onFinish) {
    if (Services* services = Client("recordsSaveShot")) {
        Services::Form form = CreateRecordFormBase(player);
        form.push_back({"term", term});
        form.push_back({"distance", std::to_string(distance)});
        services->RequestBool(std::move(form), "recordsSaveShot", std::move(onFinish), kRetries);
    }
    RecordsData* cache = Cache();
    if (cache == nullptr) {
        return;
    }
    // A term without a counter, such as "none", still has its distance compared below.
    if (std::int32_t* counter = Counter(*cache, term)) {
        ++*counter;
    }
    // The longest shot, not a sum: with 250 kept, a shot of 230 leaves 250 and one of 270 makes it
    // 270.
    cache->distance = std::max(cache->distance, distance);
}

void RecordsDB::GetPlayer(const std::string& player, const std::string& range,
                          RecordsCallback onFinish) {
    if (Services* services = Client("recordsGetPlayer")) {
        Services::Form form = CreateRecordFormBase(player);
        form.push_back({"range", range});
        services->Request<RecordsData>(std::move(form), "recordsGetPlayer", std::move(onFinish),
                                       true, false, kRetries);
    }
}

void RecordsDB::GetTopPlayers(const std::string& player, const std::string& order, int offset,
                              const std::string& range, bool friendsOnly, ListCallback onFinish) {
    if (Services* services = Client("recordsGetTopPlayers")) {
        Services::Form form = CreateRecordFormBase(player);
        form.push_back({"order", order});
        form.push_back({"offset", std::to_string(offset)});
        form.push_back({"range", range});
        form.push_back({"friendsOnly", friendsOnly ? "1" : "0"});
        services->Request<RecordsListData>(std::move(form), "recordsGetTopPlayers",
                                           std::move(onFinish), true, false, kRetries);
    }
}

void RecordsDB::CacheLocalPlayer(RecordsCallback onFinish) {
    GetPlayer(
        LocalUserid(), "all",
        [onFinish = std::move(onFinish)](const Response& response, const RecordsData& records) {
            // A failed answer leaves the earlier counts in place. The cache is set before the
            // caller's callback runs, so that callback can already read the new counts.
            if (response.IsOk()) {
                *localRecords = records;
            }
            // The default callback is an empty std::function, and calling one throws
            // std::bad_function_call.
            if (onFinish) {
                onFinish(response, records);
            }
        });
}

const std::optional<RecordsData>& RecordsDB::GetLocalPlayerCache() {
    // Handed out by reference, so later saves and loads show through it.
    return *localRecords;
}

void RecordsDB::SetLocalRecords(const std::optional<RecordsData>& records) {
    *localRecords = records;
}

}  // namespace Tarsel
