#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Response.h"

namespace Tarsel {

struct RecordsData;

// The records service: every shot of the local player and his record counts.
class RecordsDB {
public:
    using Callback = std::function<void(const Response&, bool)>;

    // "recordsSaveShot" for the local player; the shot is also counted in the local cache.
    static void SaveShot(const std::string& term, int distance, Callback onFinished = nullptr);

    // "recordsSaveMatch": the local player's result of a game against others ("win", "lost" or
    // "draw"); wins and losses are also counted in the local cache.
    static void SaveMatch(const std::string& result, Callback onFinished = nullptr);

    // The local player's record counts as loaded with his achievements; none until then.
    static void SetLocalRecords(const std::optional<RecordsData>& records);
    static const std::optional<RecordsData>& GetLocalRecords();
};

}  // namespace Tarsel
