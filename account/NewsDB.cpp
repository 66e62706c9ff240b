/*
 * Requests the player's news and decides which texts may be stored as a read mark. GetNews sends
 * the stored mark as "lastRead", so the mark's format matters to the next request.
 */
#include "account/NewsDB.h"

#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace Tarsel {

void NewsDB::GetNews(Services::Callback<NewsList> onFinish) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error("newsGet not sent: no web-service client");
        if (onFinish) {
            // The caller gets a failed response instead of silence, so it can finish its own work,
            // as NewsViewer does by hiding.
            Response none;
            none.status = Response::Status::Error;
            none.details = "no web-service client";
            onFinish(none, NewsList{});
        }
        return;
    }
    const engine::Prefs& prefs = engine::World::Current().prefs();
    Services::Form form{{"userid", prefs.GetString(kNickKey, kDefaultNick)},
                        {"lastRead", prefs.GetString(kLastReadKey, kDefaultLastRead)}};
    services->Request<NewsList>(std::move(form), "newsGet", std::move(onFinish), true, false,
                                kRetries);
}

bool NewsDB::IsReadMark(std::string_view text) {
    constexpr std::string_view kStamp = "0000-00-00 00:00:00";
    constexpr std::size_t kDateLength = 10;
    if (text.size() != kDateLength && text.size() != kStamp.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // A '0' in the stamp stands for a digit place, and other characters must match exactly.
        // "2024-05-01" is compared with the first ten characters only; "2024-05-01T10:00:00" fails
        // at the 'T', where a space is due.
        if (kStamp[i] == '0' ? !digit : text[i] != kStamp[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace Tarsel
