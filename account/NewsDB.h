#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Services.h"
#include "engine/net/Record.h"

namespace Tarsel {

// One item of the front door's news: a title (a translation key or plain text) and a body that
// is plain text or "url:" followed by a web page's address.
struct NewsItem {
    std::string title;
    std::string body;
};
ENGINE_RECORD(NewsItem, title, body);

struct NewsList {
    std::vector<NewsItem> rows;
    // The services' time of the answer: the player's read mark once the viewer is closed.
    std::string serverTime = "2000-01-01";
};
ENGINE_RECORD(NewsList, rows, serverTime);

// The news service ("newsGet").
class NewsDB {
public:
    static constexpr int kRetries = 5;
    static constexpr const char* kLastReadKey = "NewsLastRead";
    static constexpr const char* kDefaultLastRead = "2000-01-01";
    static constexpr const char* kNickKey = "Nick";
    static constexpr const char* kDefaultNick = "firstTimePlay";

    // The items the services hold for the player since the read mark.
    static void GetNews(Services::Callback<NewsList> onFinish);

    // "yyyy-MM-dd", optionally followed by " HH:mm:ss": the only read marks the services take
    // back, so nothing else is kept as one.
    static bool IsReadMark(std::string_view text);
};

}  // namespace Tarsel
