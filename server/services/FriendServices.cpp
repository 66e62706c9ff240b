/*
 * Stores a friendship as one row, directed from the player who asked to the player who was asked,
 * and looks it up from both sides. AddFriend creates the row unconfirmed and ConfirmFriend turns
 * it into a friendship; only then does it appear in GetFriends and GetResults and take wins in
 * UpdateFriendship. Wins and Losses belong to the asker's side, so code that reads or counts them
 * first works out which side a player is on. Notifications are rows of their own: SendNotification
 * checks some kinds against the state of the friendship, GetAllNotifications lists the unread
 * ones, and SetReadNotification takes one off that list.
 */
#include "server/services/FriendServices.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"
#include "server/Statement.h"

namespace golfserver {

namespace {

constexpr std::size_t kMaxName = 128;
constexpr std::size_t kMaxText = 512;

struct NotificationKind {
    const char* sent;      // as the client sends it
    const char* declared;  // as the client reads it back
    const char* message;   // translation key shown after the sender's nick
};

// A request is matched on the first word, the table stores the second, and the message is looked
// up again on reading. Changing a second word would therefore leave rows already stored under the
// old one without a message.
constexpr std::array<NotificationKind, 7> kKinds{{
    {"online", "Online", "IS ONLINE"},
    {"friend", "Friend", "WANTS TO BE YOUR FRIEND"},
    {"matchrequest", "MatchRequest", "WANTS TO PLAY A MATCH WITH YOU"},
    {"matchreject", "MatchReject", "HAS REJECTED YOUR MATCH REQUEST"},
    {"matchaborted", "MatchAborted", "HAS LEFT THE GAME"},
    {"clubhouserequest", "ClubHouseRequest", "INVITES YOU TO HIS CLUB HOUSE"},
    {"clubhousereject", "ClubHouseReject", "HAS DECLINED YOUR CLUB HOUSE INVITATION"},
}};

// The match is exact, including case: "friend" is found, "Friend" is not. An unknown word gives
// nullptr, which the caller has to check.
const NotificationKind* KindBySent(std::string_view sent) {
    for (const NotificationKind& kind : kKinds) {
        if (sent == kind.sent) {
            return &kind;
        }
    }
    return nullptr;
}

// The way back from a stored Type to its entry, for building the list of notifications.
const NotificationKind* KindByDeclared(std::string_view declared) {
    for (const NotificationKind& kind : kKinds) {
        if (declared == kind.declared) {
            return &kind;
        }
    }
    return nullptr;
}

// Empty when no player has this user id.
std::string NickOf(ServiceContext& c, const std::string& userid) {
    auto select = c.db.Prepare("SELECT Nick FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    return select.Step() ? select.Text(0) : std::string();
}

// Both the field and the player must exist, so handlers can go on to write rows that refer to the
// players table. The result is the form's own reference and not a copy, so it must not be kept
// longer than the form.
const std::string& RequirePlayer(ServiceContext& c, const std::string& field) {
    const std::string& userid = c.form.RequireNonEmpty(field, kMaxName);
    auto select = c.db.Prepare("SELECT 1 FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    if (!select.Step()) {
        throw ServiceRefusal("unknown player \"" + userid + "\"");
    }
    return userid;
}

// -1 when the two have no friendship, else whether it is confirmed. `asker` is set to the
// player who made the request.
int Friendship(ServiceContext& c, const std::string& a, const std::string& b,
               std::string* asker = nullptr) {
    // Numbered parameters let each id be bound once and used in both directions. The primary key
    // alone would allow both A to B and B to A; it is AddFriend, asking here first, that keeps a
    // pair to one row.
    auto select = c.db.Prepare(
        "SELECT Player, Confirmed FROM friendships WHERE (Player = ?1 AND Friend = ?2)"
        " OR (Player = ?2 AND Friend = ?1)");
    select.BindAll(a, b);
    if (!select.Step()) {
        return -1;
    }
    // Written only when a row was found; after a result of -1 the caller's string is as it was
    // before.
    if (asker != nullptr) {
        *asker = select.Text(0);
    }
    return static_cast<int>(select.Int(1));
}

ServiceReply GetFriends(ServiceContext& c) {
    const std::string& me = RequirePlayer(c, "useridplayer");
    // The CASE joins the other player of the pair: for a row from A to B, A's list shows B's nick
    // and online state, and B's list shows A's.
    auto select = c.db.Prepare(
        "SELECT f.Player, f.Friend, p.Nick, f.Wins, f.Losses, p.online FROM friendships f"
        " JOIN players p ON p.Userid = CASE WHEN f.Player = ?1 THEN f.Friend ELSE f.Player END"
        " WHERE f.Confirmed = 1 AND (f.Player = ?1 OR f.Friend = ?1) ORDER BY p.Nick");
    select.Bind(1, me);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        // For a row from A to B with Wins 3 and Losses 1, A is shown 3 wins and 1 loss, and B is
        // shown 1 win and 3 losses.
        const bool asked = select.Text(0) == me;
        // Wins and losses are kept from the asking player's side; turn them for the other.
        rows.push_back({{"useridPlayer", select.Text(0)},
                        {"useridFriend", select.Text(1)},
                        {"nick", select.Text(2)},
                        {"wins", asked ? select.Int(3) : select.Int(4)},
                        {"losses", asked ? select.Int(4) : select.Int(3)},
                        {"online", select.Int(5) != 0}});
    }
    // Taken before the record is built: the braces are evaluated from left to right, so after
    // std::move the size would no longer be that of the list.
    const auto count = rows.size();
    return ServiceReply::Record({{"rows", std::move(rows)}, {"numFriends", count}});
}

ServiceReply AddFriend(ServiceContext& c) {
    const std::string& me = RequirePlayer(c, "useridplayer");
    const std::string& other = RequirePlayer(c, "useridfriend");
    if (me == other) {
        throw ServiceRefusal("a player cannot be his own friend");
    }
    const int state = Friendship(c, me, other);
    if (state == 1) {
        throw ServiceRefusal(NickOf(c, other) + " is already in your friend list");
    }
    // A pending request in either direction blocks a new one. Asking back therefore does not
    // confirm the other's request; that takes ConfirmFriend.
    if (state == 0) {
        throw ServiceRefusal("There is already a friend request with " + NickOf(c, other));
    }
    // Confirmed, Wins and Losses are left to their column defaults of 0, which makes this a
    // pending request with an empty score.
    c.db.Prepare("INSERT INTO friendships (Player, Friend) VALUES (?, ?)").BindAll(me, other).Run();
    return ServiceReply::Bool(true);
}

// Only the player a request was made to can confirm it.
ServiceReply ConfirmFriend(ServiceContext& c) {
    const std::string& me = RequirePlayer(c, "player");
    const std::string& other = RequirePlayer(c, "friend");
    // The roles are swapped on purpose: the other player asked, so he is bound to Player and the
    // caller to Friend. A player who tries to confirm his own request finds no row, and neither
    // does one whose request is already confirmed.
    auto select =
        c.db.Prepare("SELECT 1 FROM friendships WHERE Player = ? AND Friend = ? AND Confirmed = 0");
    select.BindAll(other, me);
    if (!select.Step()) {
        throw ServiceRefusal("no friend request from \"" + other + "\"");
    }
    c.db.Prepare("UPDATE friendships SET Confirmed = 1 WHERE Player = ? AND Friend = ?")
        .BindAll(other, me)
        .Run();
    return ServiceReply::Bool(true);
}

// Either player may delete, and a pending request counts too, so this also serves to decline or
// withdraw one. The score goes with the row, while the dated rows in friend_wins stay.
ServiceReply DeleteFriend(ServiceContext& c) {
    const std::string& me = RequirePlayer(c, "player");
    const std::string& other = RequirePlayer(c, "friend");
    if (Friendship(c, me, other) < 0) {
        throw ServiceRefusal("no friendship with \"" + other + "\"");
    }
    c.db.Prepare(
            "DELETE FROM friendships WHERE (Player = ?1 AND Friend = ?2)"
            " OR (Player = ?2 AND Friend = ?1)")
        .BindAll(me, other)
        .Run();
    return ServiceReply::Bool(true);
}

// Counts only between friends.
ServiceReply UpdateFriendship(ServiceContext& c) {
    const std::string& winner = RequirePlayer(c, "useridwinner");
    const std::string& loser = RequirePlayer(c, "useridloser");
    std::string asker;
    // Both -1 (no row) and 0 (pending) fail the test, and the answer is then false instead of a
    // refusal. Past this line asker has been filled in by Friendship.
    if (winner == loser || Friendship(c, winner, loser, &asker) != 1) {
        return ServiceReply::Bool(false);
    }
    // The row counts from the asker's side. If A asked and B wins, asker differs from winner and
    // Losses goes up by one, which GetFriends shows to B as a win. A column name cannot be bound
    // as a parameter, so it is spliced in from these two literals.
    const char* column = asker == winner ? "Wins" : "Losses";
    c.db.Prepare(std::string("UPDATE friendships SET ") + column + " = " + column +
                 " + 1 WHERE (Player = ?1 AND Friend = ?2) OR (Player = ?2 AND Friend = ?1)")
        .BindAll(winner, loser)
        .Run();
    // The total above carries no dates, so each win is also kept as a row with its time.
    c.db.Prepare("INSERT INTO friend_wins (Winner, Loser, At) VALUES (?, ?, ?)")
        .BindAll(winner, loser, ServerClock::Format(c.nowTicks))
        .Run();
    return ServiceReply::Bool(true);
}

// Adds up the player's confirmed friendships, turning each row to his side. With 3 wins and 1 loss
// in a row where he asked, and Wins 2 and Losses 5 in one where he was asked, he gets 3 + 5 = 8
// wins and 1 + 2 = 3 losses.
ServiceReply GetResults(ServiceContext& c) {
    const std::string& nick = c.form.RequireNonEmpty("nick", kMaxName);
    auto select = c.db.Prepare(
        "SELECT COALESCE(SUM(CASE WHEN f.Player = p.Userid THEN f.Wins ELSE f.Losses END), 0),"
        " COALESCE(SUM(CASE WHEN f.Player = p.Userid THEN f.Losses ELSE f.Wins END), 0)"
        " FROM players p JOIN friendships f ON f.Confirmed = 1"
        " AND (f.Player = p.Userid OR f.Friend = p.Userid) WHERE p.Nick = ?");
    select.Bind(1, nick);
    // An aggregate without GROUP BY yields exactly one row, so the result of Step needs no test.
    // With no matching rows the sums are NULL, and COALESCE makes them 0, so an unknown nick gets
    // 0 and 0.
    select.Step();
    return ServiceReply::Record({{"wins", select.Int(0)}, {"losses", select.Int(1)}});
}

// A missing and an empty field both become the word "None", so the NOT NULL columns have something
// to hold. A text of 512 bytes still passes, one of 513 is refused.
std::string Optional(ServiceContext& c, const char* field) {
    const std::string* text = c.form.Find(field);
    if (text == nullptr || text->empty()) {
        return "None";
    }
    if (text->size() > kMaxText) {
        throw ServiceRefusal(std::string("field \"") + field + "\" is too long");
    }
    return *text;
}

// A friend request is announced only by the player who made it, and only while it is pending;
// the other kinds go between players who exist.
ServiceReply SendNotification(ServiceContext& c) {
    const std::string& receiver = RequirePlayer(c, "userid");
    const std::string& sender = RequirePlayer(c, "frienduserid");
    const std::string& sent = c.form.RequireNonEmpty("type", kMaxName);
    const NotificationKind* kind = KindBySent(sent);
    if (kind == nullptr) {
        throw ServiceRefusal("unknown notification type \"" + sent + "\"");
    }
    if (receiver == sender) {
        throw ServiceRefusal("a player cannot notify himself");
    }
    std::string asker;
    // The state decides only for the kinds "friend" and "online"; the other five go through
    // whether or not the two are friends.
    const int state = Friendship(c, sender, receiver, &asker);
    // Holds only while the sender's own request is pending: a confirmed friendship (1), no row
    // (-1), or a request made by the receiver is refused. The client thus has to add the friend
    // before it announces the request.
    if (std::string_view(kind->sent) == "friend" && (state != 0 || asker != sender)) {
        throw ServiceRefusal("no friend request to \"" + receiver + "\"");
    }
    if (std::string_view(kind->sent) == "online" && state != 1) {
        throw ServiceRefusal("\"" + receiver + "\" is not a friend");
    }
    // 0 is stored when the form names no tournament, since the column cannot be NULL.
    const std::int32_t tournament = c.form.OptionalInt32("tournamentid").value_or(0);
    // Type receives the declared spelling, because KindByDeclared searches for that one when the
    // row is read. An overlong optional field throws while the values are being gathered, before
    // the row is written.
    c.db.Prepare(
            "INSERT INTO notifications (Receiver, Sender, Type, ScoreType, InvitationCode,"
            " Players, TournamentId, Received) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(receiver, sender, kind->declared, Optional(c, "scoretype"),
                 Optional(c, "invitationcode"), Optional(c, "players"), tournament,
                 ServerClock::Format(c.nowTicks))
        .Run();
    return ServiceReply::Bool(true);
}

ServiceReply GetAllNotifications(ServiceContext& c) {
    const std::string& me = RequirePlayer(c, "userid");
    // The LEFT JOIN keeps a notification even when its sender has no player row, with an empty
    // nick in place of NULL. Ordering by Id gives the oldest first.
    auto select = c.db.Prepare(
        "SELECT n.Id, n.Type, n.Received, n.InvitationCode, n.Players, n.Sender,"
        " COALESCE(p.Nick, ''), n.ScoreType, n.TournamentId FROM notifications n"
        " LEFT JOIN players p ON p.Userid = n.Sender WHERE n.Receiver = ? AND n.IsRead = 0"
        " ORDER BY n.Id");
    select.Bind(1, me);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    while (select.Step()) {
        // A stored type that is no longer in the table still yields its row, with an empty
        // message.
        const NotificationKind* kind = KindByDeclared(select.Text(1));
        rows.push_back({{"id", select.Int(0)},
                        {"type", select.Text(1)},
                        {"message", kind != nullptr ? kind->message : ""},
                        {"received", select.Text(2)},
                        {"invitationCode", select.Text(3)},
                        {"players", select.Text(4)},
                        {"friendUserid", select.Text(5)},
                        {"friendNick", select.Text(6)},
                        {"scoreType", select.Text(7)},
                        {"tournamentId", select.Int(8)}});
    }
    // Counted before rows is moved away, as in GetFriends. It equals the number unread because the
    // query picks only those and has no limit.
    const auto count = rows.size();
    return ServiceReply::Record({{"rows", std::move(rows)}, {"numUnread", count}});
}

// Only the receiver marks a notification read.
ServiceReply SetReadNotification(ServiceContext& c) {
    const std::int32_t id = c.form.RequireInt32("id");
    const std::string& me = RequirePlayer(c, "userid");
    // The update below goes by Id alone, so this query is what ties the notification to its
    // receiver. It does not look at IsRead, so marking the same one twice succeeds both times.
    auto select = c.db.Prepare("SELECT 1 FROM notifications WHERE Id = ? AND Receiver = ?");
    select.BindAll(id, me);
    if (!select.Step()) {
        throw ServiceRefusal("no notification " + std::to_string(id) + " for \"" + me + "\"");
    }
    c.db.Prepare("UPDATE notifications SET IsRead = 1 WHERE Id = ?").Bind(1, id).Run();
    return ServiceReply::Bool(true);
}

}  // namespace

void FriendServices::Register(ServiceRegistry& registry) {
    // The primary key starts with Player and cannot serve a search by Friend, hence the index on
    // Friend for the lookups made from the other side. The index on Receiver and IsRead matches
    // the filter of GetAllNotifications.
    registry.AddSchema({"friends",
                        {Migration{{"CREATE TABLE friendships ("
                                    " Player TEXT NOT NULL REFERENCES players (Userid),"
                                    " Friend TEXT NOT NULL REFERENCES players (Userid),"
                                    " Confirmed INTEGER NOT NULL DEFAULT 0,"
                                    " Wins INTEGER NOT NULL DEFAULT 0,"
                                    " Losses INTEGER NOT NULL DEFAULT 0,"
                                    " PRIMARY KEY (Player, Friend)) STRICT",
                                    "CREATE INDEX friendships_friend ON friendships (Friend)",
                                    "CREATE TABLE notifications ("
                                    " Id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                    " Receiver TEXT NOT NULL REFERENCES players (Userid),"
                                    " Sender TEXT NOT NULL REFERENCES players (Userid),"
                                    " Type TEXT NOT NULL,"
                                    " ScoreType TEXT NOT NULL,"
                                    " InvitationCode TEXT NOT NULL,"
                                    " Players TEXT NOT NULL,"
                                    " TournamentId INTEGER NOT NULL,"
                                    " Received TEXT NOT NULL,"
                                    " IsRead INTEGER NOT NULL DEFAULT 0) STRICT",
                                    "CREATE INDEX notifications_receiver ON notifications"
                                    " (Receiver, IsRead)"},
                                   nullptr},
                         // Each counted win, dated, for the activity feed.
                         Migration{{"CREATE TABLE friend_wins ("
                                    " Id INTEGER PRIMARY KEY AUTOINCREMENT,"
                                    " Winner TEXT NOT NULL REFERENCES players (Userid),"
                                    " Loser TEXT NOT NULL REFERENCES players (Userid),"
                                    " At TEXT NOT NULL) STRICT"},
                                   nullptr}}});
    const std::pair<const char*, ServiceHandler> services[] = {
        {"onlineGetFriends", &GetFriends},
        {"onlineAddFriend", &AddFriend},
        {"onlineConfirmFriend", &ConfirmFriend},
        {"onlineDeleteFriend", &DeleteFriend},
        {"onlineUpdateFriendship", &UpdateFriendship},
        {"onlineGetResults", &GetResults},
        {"onlineGetAllNotifications", &GetAllNotifications},
        {"onlineSendNotification", &SendNotification},
        {"onlineSetReadNotification", &SetReadNotification},
    };
    for (const auto& [name, handler] : services) {
        registry.Add(ServiceRoot::Main, name, handler);
    }
}

}  // namespace golfserver
