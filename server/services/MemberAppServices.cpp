/*
 * Links a player to a member app account through a code, and keeps avatars and ratings in tables
 * of their own. RegisterCode puts the code on the player's member_links row; ConfirmCode, a direct
 * call and not a registered service, finds the row by that code and replaces it with a member id,
 * which GetConfirmation and GetMemberData then report. Reset blanks offer and link together. An
 * empty Code means nothing is on offer and an empty MemberId means no link; both can be filled at
 * once, when a linked player offers a new code.
 */
#include "server/services/MemberAppServices.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "server/Database.h"
#include "server/Form.h"
#include "server/ServerClock.h"
#include "server/ServiceRefusal.h"
#include "server/ServiceRegistry.h"

namespace golfserver {

namespace {

// The game draws five digits; a longer code is not one of its codes.
constexpr std::size_t kMaxCodeLength = 16;

// The services know a player only by the user id the form carries.
const std::string& RequirePlayer(ServiceContext& c, const std::string& field) {
    const std::string& userid = c.form.RequireNonEmpty(field);
    auto select = c.db.Prepare("SELECT 1 FROM players WHERE Userid = ?");
    select.Bind(1, userid);
    if (!select.Step()) {
        throw ServiceRefusal("unknown player \"" + userid + "\"");
    }
    return userid;
}

// An empty string passes, because all_of holds for an empty range, and RegisterCode needs that for
// withdrawing a code. The cast matters: isdigit is undefined for negative char values, which bytes
// above 127 can be.
bool IsCode(const std::string& code) {
    return code.size() <= kMaxCodeLength && std::all_of(code.begin(), code.end(), [](char ch) {
               return std::isdigit(static_cast<unsigned char>(ch)) != 0;
           });
}

// Offers a code for the player to type into the member app; an empty code withdraws the one on
// offer. A confirmed link stays as it is. False when another player offers that code now.
ServiceReply RegisterCode(ServiceContext& c) {
    const std::string& userid = RequirePlayer(c, "userid");
    const std::string& code = c.form.Require("code");
    if (!IsCode(code)) {
        throw ServiceRefusal("field \"code\" is not a link code");
    }
    if (!code.empty()) {
        // The player's own row is left out, so offering the same code again succeeds. Without this
        // query a code already taken would break the unique index in the insert below, and the
        // client would get an error in place of false.
        auto taken = c.db.Prepare("SELECT 1 FROM member_links WHERE Code = ? AND Userid <> ?");
        taken.BindAll(code, userid);
        if (taken.Step()) {
            return ServiceReply::Bool(false);
        }
    }
    // On conflict only Code and CodeSince are set, which is how an existing MemberId, LinkedAt and
    // LinkOrder survive a new offer.
    c.db.Prepare(
            "INSERT INTO member_links (Userid, Code, CodeSince) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (Userid) DO UPDATE SET Code = ?2, CodeSince = ?3")
        .BindAll(userid, code, ServerClock::Format(c.nowTicks))
        .Run();
    return ServiceReply::Bool(true);
}

// LinkOrder goes back to NULL, which MAX skips when ConfirmCode picks the next number. A player
// without a row matches nothing and still gets true.
ServiceReply Reset(ServiceContext& c) {
    const std::string& userid = RequirePlayer(c, "userid");
    c.db.Prepare(
            "UPDATE member_links SET Code = '', MemberId = '', LinkedAt = '', LinkOrder = NULL"
            " WHERE Userid = ?")
        .Bind(1, userid)
        .Run();
    return ServiceReply::Bool(true);
}

// False both when the player never offered a code and when his code has not been confirmed yet.
ServiceReply GetConfirmation(ServiceContext& c) {
    const std::string& userid = RequirePlayer(c, "userid");
    auto select = c.db.Prepare("SELECT MemberId FROM member_links WHERE Userid = ?");
    select.Bind(1, userid);
    return ServiceReply::Bool(select.Step() && !select.Text(0).empty());
}

ServiceReply GetMemberData(ServiceContext& c) {
    const std::string& userid = RequirePlayer(c, "userid");
    // The test on MemberId makes a row that only holds an offered code count as no link, so it is
    // refused like a missing row.
    auto select = c.db.Prepare(
        "SELECT LinkOrder, LinkedAt, MemberId FROM member_links WHERE Userid = ? AND"
        " MemberId <> ''");
    select.Bind(1, userid);
    if (!select.Step()) {
        throw ServiceRefusal("the player has no member app linked");
    }
    nlohmann::ordered_json record;
    // The column may be NULL, hence the optional read. ConfirmCode sets it in the same statement
    // as MemberId, so 0 is only a fallback.
    record["position"] = select.OptionalInt(0).value_or(0);
    record["registerDate"] = select.Text(1);
    record["memberId"] = select.Text(2);
    return ServiceReply::Record(record);
}

// Two services share this and differ only in the form field that carries the id. The player is not
// looked up, so an unknown id gets an empty text, just like a player without an avatar.
ServiceReply GetAvatar(ServiceContext& c, const std::string& field) {
    auto select = c.db.Prepare("SELECT avatar FROM player_avatars WHERE id = ?");
    select.Bind(1, c.form.RequireNonEmpty(field));
    return ServiceReply::Text(select.Step() ? select.Text(0) : std::string());
}

ServiceReply SetAvatar(ServiceContext& c) {
    // Checked first because the avatar's id refers to the players table. A player has one avatar,
    // and a new one replaces it.
    const std::string& id = RequirePlayer(c, "id");
    c.db.Prepare(
            "INSERT INTO player_avatars (id, avatar) VALUES (?1, ?2)"
            " ON CONFLICT (id) DO UPDATE SET avatar = ?2")
        .BindAll(id, c.form.Require("avatar"))
        .Run();
    return ServiceReply::Bool(true);
}

// The rater comes from the form like every player id of these services.
ServiceReply RatePlayer(ServiceContext& c) {
    const std::string& player = RequirePlayer(c, "player");
    const std::string& rated = RequirePlayer(c, "ratedplayer");
    const std::int32_t rating = c.form.RequireInt32("rating");
    // One rating is kept per direction: rating the same player again overwrites the value and its
    // time, while A's rating of B and B's rating of A are separate rows.
    c.db.Prepare(
            "INSERT INTO player_ratings (player, ratedplayer, rating, rated) VALUES (?1, ?2, ?3, "
            "?4)"
            " ON CONFLICT (player, ratedplayer) DO UPDATE SET rating = ?3, rated = ?4")
        .BindAll(player, rated, rating, ServerClock::Format(c.nowTicks))
        .Run();
    return ServiceReply::Bool(true);
}

}  // namespace

bool MemberAppServices::ConfirmCode(Database& db, const std::string& code,
                                    const std::string& memberId, std::int64_t nowTicks) {
    // Rows without an offer hold an empty Code, so an empty one would match some player below and
    // link him. An empty member id would leave a row that the readers here treat as not linked.
    if (code.empty() || memberId.empty()) {
        return false;
    }
    // The unique index on filled codes means at most one player can match. No match means the code
    // was never offered, was withdrawn or replaced, or has been used already.
    auto select = db.Prepare("SELECT Userid FROM member_links WHERE Code = ?");
    select.Bind(1, code);
    if (!select.Step()) {
        return false;
    }
    const std::string userid = select.Text(0);
    // Clearing Code makes it good for one use and frees it for other players. LinkOrder is one
    // above the highest in use: the first link gets 0 + 1 = 1, and with 1 and 4 present the next
    // gets 5. A player who links again over an old link also moves to a new number.
    db.Prepare(
          "UPDATE member_links SET Code = '', MemberId = ?1, LinkedAt = ?2,"
          " LinkOrder = (SELECT COALESCE(MAX(LinkOrder), 0) + 1 FROM member_links)"
          " WHERE Userid = ?3")
        .BindAll(memberId, ServerClock::Format(nowTicks), userid)
        .Run();
    return true;
}

void MemberAppServices::Register(ServiceRegistry& registry) {
    // The unique index covers only filled codes, so many rows can have an empty Code while two
    // players can never offer the same one.
    registry.AddSchema({"member_app",
                        {Migration{{"CREATE TABLE member_links ("
                                    " Userid TEXT PRIMARY KEY NOT NULL REFERENCES players (Userid),"
                                    " Code TEXT NOT NULL DEFAULT '',"
                                    " CodeSince TEXT NOT NULL DEFAULT '',"
                                    " MemberId TEXT NOT NULL DEFAULT '',"
                                    " LinkedAt TEXT NOT NULL DEFAULT '',"
                                    " LinkOrder INTEGER) STRICT",
                                    "CREATE UNIQUE INDEX member_links_code ON member_links (Code)"
                                    " WHERE Code <> ''",
                                    "CREATE TABLE player_avatars ("
                                    " id TEXT PRIMARY KEY NOT NULL REFERENCES players (Userid),"
                                    " avatar TEXT NOT NULL) STRICT",
                                    "CREATE TABLE player_ratings ("
                                    " player TEXT NOT NULL REFERENCES players (Userid),"
                                    " ratedplayer TEXT NOT NULL REFERENCES players (Userid),"
                                    " rating INTEGER NOT NULL,"
                                    " rated TEXT NOT NULL,"
                                    " PRIMARY KEY (player, ratedplayer)) STRICT"},
                                   nullptr}}});
    registry.Add(ServiceRoot::Main, "ulvarAppRegister", &RegisterCode);
    registry.Add(ServiceRoot::Main, "ulvarAppReset", &Reset);
    registry.Add(ServiceRoot::Main, "ulvarAppGetConfirmation", &GetConfirmation);
    registry.Add(ServiceRoot::Main, "ulvarAppGetMemberData", &GetMemberData);
    registry.Add(ServiceRoot::Main, "playerGetAvatar",
                 [](ServiceContext& c) { return GetAvatar(c, "id"); });
    registry.Add(ServiceRoot::Main, "playerSetAvatar", &SetAvatar);
    // The picture of the avatar is kept at the avatar's own address.
    registry.Add(ServiceRoot::Main, "playerGetAvatarImage",
                 [](ServiceContext& c) { return GetAvatar(c, "userid"); });
    registry.Add(ServiceRoot::Main, "ratePlayer", &RatePlayer);
}

}  // namespace golfserver
