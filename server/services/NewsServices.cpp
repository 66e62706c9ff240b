/*
 * Serves the dated news list and the one banner shared by all players, both kept in tables created
 * here. Register adds the schema and binds the three request names to their handlers, which check
 * the form first and refuse by throwing before a row is changed. News rows enter through AddNews
 * and leave through GetNews, which compares timestamps as text, so the text form is what makes the
 * order right. The banner is the row with id 1, and its switchable flag, set by AllowBannerSwitch,
 * decides whether SetBanner may change the value.
 */
#include "server/services/NewsServices.h"

#include <cctype>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

constexpr std::size_t kMaxUserId = 64;
// The length of "yyyy-MM-dd HH:mm:ss": 10 for the date, 1 for the space and 8 for the time.
constexpr std::size_t kMaxStamp = 19;
constexpr std::size_t kMaxBannerValue = 16;

ServiceReply GetNews(ServiceContext& c) {
    c.form.RequireNonEmpty("userid", kMaxUserId);
    const std::string& lastRead = c.form.RequireNonEmpty("lastRead", kMaxStamp);
    if (!NewsServices::IsTimestamp(lastRead)) {
        throw ServiceRefusal("lastRead is not a date");
    }
    // Text order equals time order because the fields are zero-padded and run from year to second.
    // A date alone is a prefix of that day's stamps and sorts before them, so such a mark returns
    // the whole day's items. The id settles the order of equal stamps.
    auto select = c.db.Prepare(
        "SELECT title, body FROM news WHERE published > ? ORDER BY published, id LIMIT ?");
    select.BindAll(lastRead, NewsServices::kMaxNews);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        nlohmann::ordered_json row;
        row["title"] = select.Text(0);
        row["body"] = select.Text(1);
        rows.push_back(std::move(row));
    }
    nlohmann::ordered_json record;
    record["rows"] = std::move(rows);
    record["serverTime"] = ServerClock::Format(c.nowTicks);
    return ServiceReply::Record(record);
}

std::string CurrentBanner(Database& db) {
    auto select = db.Prepare("SELECT value FROM banner WHERE id = 1");
    return select.Step() ? select.Text(0) : std::string(NewsServices::kDefaultBanner);
}

ServiceReply GetBanner(ServiceContext& c) {
    return ServiceReply::Text(CurrentBanner(c.db));
}

ServiceReply SetBanner(ServiceContext& c) {
    const std::string& value = c.form.RequireNonEmpty("value", kMaxBannerValue);
    if (value != NewsServices::kDefaultBanner && value != NewsServices::kSponsorBanner) {
        throw ServiceRefusal("value is not a banner");
    }
    auto allowed = c.db.Prepare("SELECT switchable FROM banner WHERE id = 1");
    // A missing row counts as switched off, the same as a stored 0.
    if (!allowed.Step() || allowed.Int(0) == 0) {
        throw ServiceRefusal("the banner switch is off");
    }
    c.db.Prepare("UPDATE banner SET value = ? WHERE id = 1").BindAll(value).Run();
    return ServiceReply::Text(value);
}

}  // namespace

bool NewsServices::IsTimestamp(std::string_view text) {
    constexpr std::string_view kDate = "0000-00-00";
    constexpr std::string_view kStamp = "0000-00-00 00:00:00";
    if (text.size() != kDate.size() && text.size() != kStamp.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // The longer pattern serves both lengths, since its first ten characters are the date
        // form. A '0' in it asks for a digit; the dashes, space and colons must match exactly. The
        // shape alone is tested, not the range of a month or an hour.
        if (kStamp[i] == '0' ? !digit : text[i] != kStamp[i]) {
            return false;
        }
    }
    return true;
}

void NewsServices::Register(ServiceRegistry& registry) {
    // The CHECK keeps the banner table to a single row, and inserting it here gives the later
    // UPDATE statements their target. It starts with the switch at 0, so SetBanner refuses until
    // AllowBannerSwitch is called.
    registry.AddSchema(
        {"news",
         {Migration{{"CREATE TABLE news ("
                     " id INTEGER PRIMARY KEY,"
                     " title TEXT NOT NULL,"
                     " body TEXT NOT NULL,"
                     " published TEXT NOT NULL) STRICT",
                     "CREATE INDEX news_published ON news (published)",
                     "CREATE TABLE banner ("
                     " id INTEGER PRIMARY KEY CHECK (id = 1),"
                     " value TEXT NOT NULL,"
                     " switchable INTEGER NOT NULL) STRICT",
                     "INSERT INTO banner (id, value, switchable) VALUES (1, 'fake', 0)"},
                    nullptr}}});
    registry.Add(ServiceRoot::Main, "newsGet", &GetNews);
    registry.Add(ServiceRoot::Main, "bannersGet", &GetBanner);
    registry.Add(ServiceRoot::Main, "bannersSet", &SetBanner);
}

// The stamp is stored as given, without a call to IsTimestamp, so the caller must pass the
// documented form or GetNews will misplace the item.
void NewsServices::AddNews(Database& db, const std::string& title, const std::string& body,
                           const std::string& published) {
    db.Prepare("INSERT INTO news (title, body, published) VALUES (?, ?, ?)")
        .BindAll(title, body, published)
        .Run();
}

void NewsServices::AllowBannerSwitch(Database& db, bool allowed) {
    db.Prepare("UPDATE banner SET switchable = ? WHERE id = 1").BindAll(allowed ? 1 : 0).Run();
}

}  // namespace golfserver
