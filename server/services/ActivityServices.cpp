/*
 * Keeps usage events and builds a feed of recent deeds, two jobs that share no table.
 * RegisterEvent checks the form, folds the optional fields into one JSON text and appends a row to
 * usage_events. GetActivity reads none of those rows: it merges player_achievements and
 * friend_wins, which other schemas must have created along with players. Register adds the schema
 * for usage_events and binds both handlers to their service names.
 */
#include "server/services/ActivityServices.h"

#include <string>

#include <nlohmann/json.hpp>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/Statement.h"

namespace golfserver {

namespace {

// Both limits are compared with the string's size, so they count bytes and not characters.
constexpr std::size_t kMaxName = 128;
constexpr std::size_t kMaxValue = 512;

// The values an event may carry besides its base fields, by form of event.
constexpr const char* kEventFields[] = {"type",  "distance", "distanceline", "attempts", "club",
                                        "level", "mode",     "tournamentid", "data",     "data2",
                                        "data3", "data4",    "currency",     "product"};

// Activity types as the client numbers them.
constexpr int kAchievement = 0;
constexpr int kGameWin = 2;

// An absent field and one sent empty give the same result, an empty string. A text over the limit
// is refused, not cut, so what is stored is what was sent.
std::string Optional(ServiceContext& c, const char* field, std::size_t maxBytes) {
    const std::string* text = c.form.Find(field);
    if (text == nullptr) {
        return {};
    }
    if (text->size() > maxBytes) {
        throw ServiceRefusal(std::string("field \"") + field + "\" is too long");
    }
    return *text;
}

// A report before the login carries no user id; one that names a player must name a known one.
ServiceReply RegisterEvent(ServiceContext& c) {
    // An anonymous event is stored with an empty Userid, since the column does not allow NULL.
    const std::string userid = Optional(c, "userid", kMaxName);
    if (!userid.empty()) {
        auto select = c.db.Prepare("SELECT 1 FROM players WHERE Userid = ?");
        select.Bind(1, userid);
        if (!select.Step()) {
            throw ServiceRefusal("unknown player \"" + userid + "\"");
        }
    }
    const std::string& action = c.form.RequireNonEmpty("action", kMaxName);
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const char* field : kEventFields) {
        // Without this test Optional would turn an absent field into an empty string. Values stay
        // text, so a distance of 12 is kept as "12".
        if (c.form.Has(field)) {
            values[field] = Optional(c, field, kMaxValue);
        }
    }
    c.db.Prepare(
            "INSERT INTO usage_events (Userid, Action, Scene, AppId, Fields, At)"
            " VALUES (?, ?, ?, ?, ?, ?)")
        .BindAll(userid, action, Optional(c, "scene", kMaxName), Optional(c, "appid", kMaxName),
                 values.dump(), ServerClock::Format(c.nowTicks))
        .Run();
    return ServiceReply::Bool(true);
}

ServiceReply GetActivity(ServiceContext& c) {
    // Both halves must give the same five columns. CustomData holds the achievement's id in the
    // first and the loser's nick in the second. Rows with an empty achieved date are progress not
    // yet complete and stay out. Dates are compared as text, so the merged order holds only while
    // both tables write them in one sortable format.
    auto select = c.db.Prepare(
        "SELECT Userid, Nick, Type, Date, CustomData FROM ("
        " SELECT p.userid AS Userid, pl.Nick AS Nick, ?1 AS Type, p.achieved AS Date,"
        "  CAST(p.id AS TEXT) AS CustomData FROM player_achievements p"
        "  JOIN players pl ON pl.Userid = p.userid WHERE p.achieved <> ''"
        " UNION ALL"
        " SELECT w.Winner, pw.Nick, ?2, w.At, pl.Nick FROM friend_wins w"
        "  JOIN players pw ON pw.Userid = w.Winner JOIN players pl ON pl.Userid = w.Loser)"
        " ORDER BY Date DESC LIMIT ?3");
    select.BindAll(kAchievement, kGameWin, ActivityServices::kFeedSize);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        rows.push_back({{"userid", select.Text(0)},
                        {"nick", select.Text(1)},
                        {"type", select.Int(2)},
                        {"date", select.Text(3)},
                        {"customData", select.Text(4)}});
    }
    // The count is taken before rows is moved into the record.
    const auto count = rows.size();
    return ServiceReply::Record(
        {{"numRows", count}, {"cachedOffset", 0}, {"rows", std::move(rows)}});
}

}  // namespace

void ActivityServices::Register(ServiceRegistry& registry) {
    registry.AddSchema({"activity",
                        {Migration{{"CREATE TABLE usage_events ("
                                    " Id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                    " Userid TEXT NOT NULL,"
                                    " Action TEXT NOT NULL,"
                                    " Scene TEXT NOT NULL,"
                                    " AppId TEXT NOT NULL,"
                                    " Fields TEXT NOT NULL,"
                                    " At TEXT NOT NULL) STRICT",
                                    "CREATE INDEX usage_events_user ON usage_events (Userid)"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "eventRegister", &RegisterEvent);
    registry.Add(ServiceRoot::Main, "activity/getActivity", &GetActivity);
}

}  // namespace golfserver
