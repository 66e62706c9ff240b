#include "competition/RecordsDB.h"

#include <algorithm>

#include "account/PlayerManager.h"
#include "competition/RecordsData.h"
#include "core/Services.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {

constexpr int kRetries = 5;

engine::WorldLocal<std::optional<RecordsData>> localRecords;

// The counter a golf term names; none for other terms ("none").
std::int32_t* Counter(RecordsData& records, const std::string& term) {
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

}  // namespace

void RecordsDB::SaveShot(const std::string& term, int distance, Callback onFinished) {
    PlayerManager* players = PlayerManager::instance();
    Services* services = Services::instance();
    if (services == nullptr || players == nullptr) {
        engine::Log::Error("recordsSaveShot not sent: no web-service client or player");
    } else {
        Services::Form form{{"player", players->GetPlayerData().Userid},
                            {"term", term},
                            {"distance", std::to_string(distance)}};
        services->RequestBool(std::move(form), "recordsSaveShot", std::move(onFinished), kRetries);
    }
    std::optional<RecordsData>& cache = *localRecords;
    if (!cache) {
        engine::Log::Error("Local records cache not set");
        return;
    }
    if (std::int32_t* counter = Counter(*cache, term)) {
        ++*counter;
    }
    cache->distance = std::max(cache->distance, distance);
}

void RecordsDB::SaveMatch(const std::string& result, Callback onFinished) {
    PlayerManager* players = PlayerManager::instance();
    Services* services = Services::instance();
    if (services == nullptr || players == nullptr) {
        engine::Log::Error("recordsSaveMatch not sent: no web-service client or player");
    } else {
        Services::Form form{{"player", players->GetPlayerData().Userid}, {"result", result}};
        services->RequestBool(std::move(form), "recordsSaveMatch", std::move(onFinished), kRetries);
    }
    std::optional<RecordsData>& cache = *localRecords;
    if (!cache) {
        engine::Log::Error("Local records cache not set");
        return;
    }
    if (result == "win") {
        ++cache->wins;
    } else if (result == "lost") {
        ++cache->losses;
    }
}

void RecordsDB::SetLocalRecords(const std::optional<RecordsData>& records) {
    *localRecords = records;
}

const std::optional<RecordsData>& RecordsDB::GetLocalRecords() {
    return *localRecords;
}

}  // namespace Tarsel
