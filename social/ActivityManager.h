/*
 * Passes a request for a list to the source set beforehand and gives the list to the caller if the
 * reply is good. Failures are only logged, so a caller of LoadActivity gets no callback for them.
 */
#pragma once

#include <functional>
#include <string>

#include "core/Response.h"
#include "engine/core/Log.h"

namespace Tarsel {

// Loads a list of type List from a source of type Db (an IActivityDB by default use).
template <class List, class Db>
class ActivityManager {
public:
    Db* activityDB = nullptr;

    void SetDatabaseInterface(Db* db) { activityDB = db; }

    void LoadActivity(std::function<void(const List&)> onLoaded) {
        if (activityDB == nullptr) {
            engine::Log::Error("There was an error retrieving achievements");
            return;
        }
        // The reply handler captures the callback and not the manager, so a late reply does not
        // touch the manager.
        activityDB->GetActivity(
            [onLoaded = std::move(onLoaded)](const Response& r, const List& list) {
                if (!r.IsOk()) {
                    engine::Log::Error("There was an error retrieving achievements");
                    return;
                }
                // Calling an empty std::function would throw, hence the check.
                if (onLoaded) {
                    onLoaded(list);
                }
            });
    }

    void SetError(const std::string& error, std::function<void(const std::string&)> onError) {
        // The prefix goes to the log only; the callback gets the bare text.
        engine::Log::Error("AchievementManager Error: " + error);
        if (onError) {
            onError(error);
        }
    }
};

}  // namespace Tarsel
