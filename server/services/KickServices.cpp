/*
 * Remembers which nicks were removed from which room, as pairs of room and nick that the three
 * handlers add, look up and list. No handler here deletes a pair, so a nick stays recorded for as
 * long as the room's name is used.
 */
#include "server/services/KickServices.h"

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

// A nick and a room name (the host's user id and a time, or an invitation code) are short.
constexpr std::size_t kMaxNick = 64;
constexpr std::size_t kMaxRoom = 128;
// A room holds four seats; the list of one never grows past a few.
constexpr int kMaxListed = 64;

ServiceReply Kick(ServiceContext& c) {
    const std::string& nick = c.form.RequireNonEmpty("id", kMaxNick);
    const std::string& room = c.form.RequireNonEmpty("room", kMaxRoom);
    // Room and nick form the primary key, so kicking the same nick again is ignored: the first
    // time stays, and with it the nick's place in the list. The answer is true either way.
    c.db.Prepare("INSERT OR IGNORE INTO kicked_players (room, nick, kickedAt) VALUES (?, ?, ?)")
        .BindAll(room, nick, c.nowTicks)
        .Run();
    return ServiceReply::Bool(true);
}

ServiceReply IsKicked(ServiceContext& c) {
    const std::string& nick = c.form.RequireNonEmpty("id", kMaxNick);
    const std::string& room = c.form.RequireNonEmpty("room", kMaxRoom);
    auto select = c.db.Prepare("SELECT 1 FROM kicked_players WHERE room = ? AND nick = ?");
    select.BindAll(room, nick);
    return ServiceReply::Bool(select.Step());
}

ServiceReply GetKickedPlayers(ServiceContext& c) {
    const std::string& room = c.form.RequireNonEmpty("room", kMaxRoom);
    // The nick settles the order of kicks with the same time, so the list comes out the same on
    // each call. Past the limit it is the latest kicks that are left out.
    auto select = c.db.Prepare(
        "SELECT nick FROM kicked_players WHERE room = ? ORDER BY kickedAt, nick LIMIT ?");
    select.BindAll(room, kMaxListed);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        rows.push_back(select.Text(0));
    }
    nlohmann::ordered_json record;
    // Counted before rows is moved into the record, and so at most kMaxListed even if the room has
    // more.
    record["numPlayers"] = static_cast<int>(rows.size());
    record["rows"] = std::move(rows);
    return ServiceReply::Record(record);
}

}  // namespace

void KickServices::Register(ServiceRegistry& registry) {
    registry.AddSchema({"kicked_players",
                        {Migration{{"CREATE TABLE kicked_players ("
                                    " room TEXT NOT NULL,"
                                    " nick TEXT NOT NULL,"
                                    " kickedAt INTEGER NOT NULL,"
                                    " PRIMARY KEY (room, nick)) STRICT"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "playerKick", &Kick);
    registry.Add(ServiceRoot::Main, "playerIsKicked", &IsKicked);
    registry.Add(ServiceRoot::Main, "playerGetKickedPlayers", &GetKickedPlayers);
}

}  // namespace golfserver
