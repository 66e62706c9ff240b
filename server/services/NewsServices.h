#pragma once

#include <string>
#include <string_view>

namespace golfserver {

class Database;
class ServiceRegistry;

// The front door's news and sponsor banner.
//   "newsGet" (userid, lastRead): the items published after the player's read mark, oldest
//   first, with the server's time as the next mark.
//   "bannersGet": the banner every player is shown, "fake" (the default) or "stroma".
//   "bannersSet" (value): switches that banner for everyone, so it is refused unless the
//   operator has turned the switch on (AllowBannerSwitch); a client cannot turn it on.
class NewsServices {
public:
    static void Register(ServiceRegistry& registry);

    // `published` is "yyyy-MM-dd HH:mm:ss" (or a date alone).
    static void AddNews(Database& db, const std::string& title, const std::string& body,
                        const std::string& published);
    static void AllowBannerSwitch(Database& db, bool allowed);

    // "yyyy-MM-dd", optionally followed by " HH:mm:ss".
    static bool IsTimestamp(std::string_view text);

    static constexpr const char* kDefaultBanner = "fake";
    static constexpr const char* kSponsorBanner = "stroma";
    // Never more items at once than a player pages through.
    static constexpr int kMaxNews = 20;
};

}  // namespace golfserver
