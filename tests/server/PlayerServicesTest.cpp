/*
 * Follows a player record through registration, login, update and the smaller services that change
 * single fields. Login doubles as the reader: it returns the full record, so tests change
 * something through a service and log in again to see what was stored. Fields that the record does
 * not show, such as idiom and physics, are read from the database. The clock moves only when a
 * test changes now, which lets whole records be compared, including LastConnect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using nlohmann::json;

class PlayerServicesTest : public ServerFixture {
protected:
    // Registers an unknown userid and logs a known one in. Since a login can also change the nick,
    // a test that only wants to read has to pass the stored nick or an empty one. A refusal is
    // recorded as a failure and gives a null value.
    json Login(const std::string& userid, const std::string& nick) {
        const Reply reply = Call("playerAutoRegisterOrLogin", {{"userid", userid}, {"nick", nick}});
        EXPECT_TRUE(reply.ok()) << reply.body;
        return reply.ok() ? reply.record() : json();
    }

    // The form of an upload of the whole record, in the client's field order.
    static Fields UpdateForm(const std::string& userid) {
        // Order matters beyond imitating the client: one test overwrites entries by position, with
        // nick at index 1 and idiom at index 8.
        return {{"userid", userid}, {"nick", "Ann"},       {"leftHanded", "True"},
                {"bucks", "150"},   {"zelkFees", "-20"},   {"handicap", "12.5"},
                {"ruvazo", "7"},    {"inventory", kClubs}, {"idiom", "es"}};
    }

    // Contains only members that the server keeps, so the stored inventory equals this text once
    // both are parsed.
    static constexpr const char* kClubs =
        R"({"items":[{"type":"Putt","level":"Basic","level2":"","model":"","tag":""},)"
        R"({"type":"ClassicWood","level":"Drive","level2":"Veltro","model":"","tag":"x"}],)"
        R"("equipped":[0,1],"cv19promo":2})";
};

TEST_F(PlayerServicesTest, NewUserRegistersWithTheRecordOfANewPlayer) {
    const json record = Login("OC-1001", "Ann");
    // The members checked below are exactly these 13, so a new member in the record fails here
    // until it is covered.
    EXPECT_EQ(record.size(), 13u);
    EXPECT_EQ(record["Userid"], "OC-1001");
    EXPECT_EQ(record["Nick"], "Ann");
    EXPECT_EQ(record["Email"], "unregistered");
    EXPECT_EQ(record["LeftHanded"], false);
    EXPECT_EQ(record["Bucks"], 0);
    EXPECT_EQ(record["ZelkFees"], 0);
    EXPECT_EQ(record["LastHandicap"], 48.0);
    EXPECT_EQ(record["Handicap"], 48.0);
    EXPECT_EQ(record["Ruvazo"], 0);
    EXPECT_EQ(record["VoiceChatEnabled"], true);
    EXPECT_EQ(record["Inventory"],
              json::parse(R"({"items":[{"type":"Putt","level":"Basic","level2":"","model":"",)"
                          R"("tag":""}],"equipped":[0],"cv19promo":0})"));
    EXPECT_EQ(record["LastConnect"], "2024-01-15 10:40:00");
    EXPECT_EQ(record["Rewards"], json::parse(R"({"tournamentReward":[]})"));
}

TEST_F(PlayerServicesTest, RecordMembersFollowTheRecordsFieldOrder) {
    const Reply reply = Call("playerAutoRegisterOrLogin", {{"userid", "OC-1"}, {"nick", "Ann"}});
    ASSERT_TRUE(reply.ok());
    const std::vector<std::string> order = {
        "Userid",    "Nick",         "Email",    "LeftHanded", "Bucks",
        "ZelkFees",  "LastHandicap", "Handicap", "Ruvazo",     "VoiceChatEnabled",
        "Inventory", "LastConnect",  "Rewards"};
    // The search runs over the raw text, since parsing would sort the members. Each search starts
    // at the previous hit, so a name that stands too early is not found.
    std::size_t at = 0;
    for (const auto& name : order) {
        // The opening quote in the pattern keeps "Handicap" from matching the end of
        // "LastHandicap".
        const std::size_t found = reply.msg.find("\"" + name + "\":", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
}

TEST_F(PlayerServicesTest, KnownUserLogsInAgainToTheSameRecord) {
    const json first = Login("OC-1001", "Ann");
    // Ninety minutes after 10:40 gives the 12:10 expected below.
    now += 90 * kMinute;
    json again = Login("OC-1001", "Ann");
    EXPECT_EQ(again["LastConnect"], "2024-01-15 12:10:00");
    // LastConnect is the one member that may differ. Setting it equal lets a single comparison
    // cover the rest of the record.
    again["LastConnect"] = first["LastConnect"];
    EXPECT_EQ(again, first);
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM players"), 1);
}

TEST_F(PlayerServicesTest, LoginTakesTheNewPlatformNameButNotAPlaceholder) {
    Login("OC-1001", "Ann");
    EXPECT_EQ(Login("OC-1001", "Annie")["Nick"], "Annie");
    // A placeholder or empty nick is accepted from a known user and leaves the stored name alone.
    // From a new user the same values are refused, as the next test shows.
    EXPECT_EQ(Login("OC-1001", "unregistered")["Nick"], "Annie");
    EXPECT_EQ(Login("OC-1001", "")["Nick"], "Annie");
}

TEST_F(PlayerServicesTest, RegistrationNeedsARealUserIdAndNick) {
    const Fields cases[] = {
        {{"userid", ""}, {"nick", "Ann"}},
        {{"userid", "unregistered"}, {"nick", "Ann"}},
        {{"userid", "OC-7"}, {"nick", ""}},
        {{"userid", "OC-7"}, {"nick", "unregistered"}},
        {{"userid", "OC-7"}},
        {{"nick", "Ann"}},
    };
    for (const auto& form : cases) {
        SCOPED_TRACE(EncodeForm(form));
        const Reply reply = Call("playerAutoRegisterOrLogin", form);
        EXPECT_EQ(reply.status, "error");
        EXPECT_FALSE(reply.msg.empty());
    }
    // No refused registration may leave a row behind.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM players"), 0);
}

TEST_F(PlayerServicesTest, UpdateIsStoredAndReadBackAfterARestart) {
    Login("OC-1001", "Ann");
    const Reply update = Call("playerUpdate", UpdateForm("OC-1001"));
    ASSERT_TRUE(update.ok()) << update.body;
    EXPECT_EQ(update.msg, "true");

    // The restart makes sure that the values come from the stored data and not from the memory of
    // the server that took the update.
    RestartServer();
    const json record = Login("OC-1001", "Ann");
    EXPECT_EQ(record["LeftHanded"], true);
    EXPECT_EQ(record["Bucks"], 150);
    EXPECT_EQ(record["ZelkFees"], -20);
    EXPECT_EQ(record["Handicap"], 12.5);
    // The update replaced Handicap, while LastHandicap still holds the 48.0 from the registration.
    EXPECT_EQ(record["LastHandicap"], 48.0);
    EXPECT_EQ(record["Ruvazo"], 7);
    EXPECT_EQ(record["Inventory"], json::parse(kClubs));
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM players WHERE idiom = 'es'"), 1);
}

TEST_F(PlayerServicesTest, SqlTextInFormsIsStoredAsText) {
    const std::string hostile = "x'); DROP TABLE players;--";
    const std::string quoteId = "OC-1' OR '1'='1";
    Login("OC-1001", "Ann");
    Login(quoteId, hostile);
    Fields form = UpdateForm("OC-1001");
    form[1].second = hostile;
    form[8].second = "'; DELETE FROM players; --";
    ASSERT_TRUE(Call("playerUpdate", form).ok());

    // The empty nick reads the record without overwriting the name under test.
    EXPECT_EQ(Login("OC-1001", "")["Nick"], hostile);
    EXPECT_EQ(Login(quoteId, "")["Userid"], quoteId);
    // Both rows are still there, so neither the DROP nor the DELETE text was executed.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM players"), 2);
    // Both players bear this nick by now, so only the success of the lookup is checked and not
    // whose handicap it returns.
    const Reply handicap = Call("playerGetHandicap", {{"nick", hostile}});
    EXPECT_TRUE(handicap.ok()) << handicap.body;
}

TEST_F(PlayerServicesTest, BadUpdateIsRefusedAndChangesNothing) {
    Login("OC-1001", "Ann");
    ASSERT_TRUE(Call("playerUpdate", UpdateForm("OC-1001")).ok());
    // Taken after a valid update, so the record differs from that of a new player and a reset to
    // the defaults would show as well.
    const json before = Login("OC-1001", "Ann");

    struct Case {
        const char* field;
        const char* value;  // nullptr: the field is left out
    };
    // Several values sit just past a limit: 2147483648 is one more than the largest 32-bit int,
    // 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits, and 1e39 fits a
    // double but not a float. Others test strict reading, such as the leading blank in " 5", the
    // decimal comma in "1,5" and the cut-off JSON text.
    const Case cases[] = {
        {"nick", ""},
        {"nick", "unregistered"},
        {"leftHanded", "yes"},
        {"bucks", "12a"},
        {"bucks", "2147483648"},
        {"bucks", " 5"},
        {"zelkFees", ""},
        {"handicap", "1,5"},
        {"handicap", "nan"},
        {"handicap", "1e39"},
        {"ruvazo", "1.5"},
        {"inventory", ""},
        {"inventory", "[1,2]"},
        {"inventory", R"({"items":{}})"},
        {"inventory", R"({"items":[{"type":3}]})"},
        {"inventory", R"({"items":[7]})"},
        {"inventory", R"({"equipped":["a"]})"},
        {"inventory", R"({"equipped":[4294967296]})"},
        {"inventory", R"({"cv19promo":"x"})"},
        {"inventory", R"({"items":[)"},
        {"idiom", nullptr},
        {"handicap", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + (c.value ? c.value : "(missing)"));
        // Every other field differs from the stored record, so a partial write would show.
        Fields form = {{"userid", "OC-1001"}, {"nick", "Bea"},     {"leftHanded", "False"},
                       {"bucks", "999"},      {"zelkFees", "5"},   {"handicap", "30"},
                       {"ruvazo", "8"},       {"inventory", "{}"}, {"idiom", "fr"}};
        for (auto& [name, value] : form) {
            if (name == c.field && c.value != nullptr) {
                value = c.value;
            }
        }
        // A null value stands for a missing field, which is something else than an empty one, so
        // the entry is removed from the form.
        if (c.value == nullptr) {
            std::erase_if(form, [&](const auto& f) { return f.first == c.field; });
        }
        const Reply reply = Call("playerUpdate", form);
        EXPECT_EQ(reply.status, "error");
        // The message has to name the field at fault, which also shows that the refusal came from
        // the case under test and not from another field.
        EXPECT_NE(reply.msg.find(c.field), std::string::npos) << reply.msg;
        EXPECT_EQ(Login("OC-1001", "Ann"), before);
    }
}

TEST_F(PlayerServicesTest, ServicesOfAPlayerRefuseAnUnknownUser) {
    // The other fields hold valid values, so the unknown player is the only reason for a refusal.
    const std::vector<std::pair<std::string, Fields>> calls = {
        {"playerUpdate", UpdateForm("OC-404")},
        {"playerRefresh", {{"userid", "OC-404"}}},
        {"playerSetHandicap", {{"userid", "OC-404"}, {"handicap", "10"}}},
        {"playerSetInventory", {{"userid", "OC-404"}, {"inventory", "{}"}}},
        {"playerGetHandicap", {{"nick", "Nobody"}}},
    };
    for (const auto& [service, form] : calls) {
        SCOPED_TRACE(service);
        const Reply reply = Call(service, form);
        EXPECT_EQ(reply.status, "error");
        EXPECT_NE(reply.msg.find("unknown player"), std::string::npos) << reply.msg;
    }
    // An update or refresh does not register a player on the side.
    EXPECT_EQ(QueryInt("SELECT COUNT(*) FROM players"), 0);
}

TEST_F(PlayerServicesTest, HandicapIsSetByUserAndReadByNick) {
    Login("OC-1001", "Ann");
    const Reply set = Call("playerSetHandicap", {{"userid", "OC-1001"}, {"handicap", "12.3"}});
    ASSERT_TRUE(set.ok()) << set.body;
    EXPECT_EQ(set.msg, "true");

    const Reply get = Call("playerGetHandicap", {{"nick", "Ann"}});
    ASSERT_TRUE(get.ok());
    // The number comes back as short text without padding zeros: "12.3" here and "-2" further
    // down.
    EXPECT_EQ(get.msg, "12.3");
    const json record = Login("OC-1001", "Ann");
    EXPECT_EQ(record["LastHandicap"], 48.0);
    EXPECT_EQ(record["Handicap"], 12.3);

    // Negative handicaps are valid; only text that is not a number is refused.
    EXPECT_EQ(Call("playerSetHandicap", {{"userid", "OC-1001"}, {"handicap", "-2"}}).msg, "true");
    EXPECT_EQ(Call("playerGetHandicap", {{"nick", "Ann"}}).msg, "-2");
    EXPECT_EQ(Call("playerSetHandicap", {{"userid", "OC-1001"}, {"handicap", "ten"}}).status,
              "error");
}

TEST_F(PlayerServicesTest, InventoryKeepsOnlyWhatTheClientReads) {
    Login("OC-1001", "Ann");
    // The members colour and extra are dropped on storing. What the client left out, such as
    // level2 or cv19promo, is not filled in with defaults.
    const std::string sent =
        R"({"items":[{"type":"Iron","level":"Pro","colour":"red"}],"equipped":[0],)"
        R"("extra":[[[[1]]]]})";
    ASSERT_TRUE(Call("playerSetInventory", {{"userid", "OC-1001"}, {"inventory", sent}}).ok());
    EXPECT_EQ(Login("OC-1001", "Ann")["Inventory"],
              json::parse(R"({"items":[{"type":"Iron","level":"Pro"}],"equipped":[0]})"));

    // An empty object is a real value: it replaces the stored inventory and does not mean "no
    // change".
    ASSERT_TRUE(Call("playerSetInventory", {{"userid", "OC-1001"}, {"inventory", "{}"}}).ok());
    EXPECT_EQ(Login("OC-1001", "Ann")["Inventory"], json::object());
}

TEST_F(PlayerServicesTest, InventoryLargerThanEightKilobytesIsTaken) {
    Login("OC-1001", "Ann");
    json inventory = {{"items", json::array()}, {"equipped", json::array()}};
    for (int i = 0; i < 300; ++i) {
        inventory["items"].push_back({{"type", "ClassicIron"},
                                      {"level", "Iron" + std::to_string(3 + i % 7)},
                                      {"level2", "Veltro"},
                                      {"model", ""},
                                      {"tag", std::to_string(i)}});
    }
    const std::string text = inventory.dump();
    // Guards the test itself: the encoded form must really exceed 16384 bytes, or the upload below
    // would prove nothing about size.
    ASSERT_GT(EncodeForm({{"inventory", text}}).size(), 16384u);
    const Reply reply = Call("playerSetInventory", {{"userid", "OC-1001"}, {"inventory", text}});
    ASSERT_TRUE(reply.ok()) << reply.body;
    EXPECT_EQ(Login("OC-1001", "Ann")["Inventory"]["items"].size(), 300u);
}

// Close to the body limit, sent unencoded as a client may: nesting of any depth is read and
// dropped without exhausting the stack.
TEST_F(PlayerServicesTest, DeeplyNestedInventoryIsHandledWithinTheBodyLimit) {
    Login("OC-1001", "Ann");
    // Opening and closing brackets together make 900,000 characters. Percent-encoding would turn
    // each into three, or 2.7 million, so the body is put together by hand below.
    const std::size_t depth = 450'000;
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    for (const std::string& inventory :
         {R"({"extra":)" + nested + "}", nested, R"({"items":)" + nested + "}"}) {
        const Reply reply = Post("/services/playerSetInventory.php?cvk=" + KeyNow(),
                                 "version=1&userid=OC-1001&inventory=" + inventory);
        EXPECT_EQ(reply.http, 200);
        // Whether a text is taken or refused is left open here; what counts is that a reply with a
        // status arrives.
        EXPECT_FALSE(reply.status.empty()) << reply.body.substr(0, 200);
    }
    // The first text is an object whose only member is dropped, which leaves {} in place of the
    // three members of a new player. The other two texts must not change that.
    EXPECT_EQ(Login("OC-1001", "Ann")["Inventory"], json::object());
}

TEST_F(PlayerServicesTest, IsRegisteredAnswersTheMemberEmail) {
    // An unknown player is no error and gets the same empty answer as a registered one without an
    // email. Only a missing userid is refused.
    EXPECT_EQ(Call("playerIsRegistered", {{"userid", "OC-404"}}).msg, "");
    Login("OC-1001", "Ann");
    const Reply reply = Call("playerIsRegistered", {{"userid", "OC-1001"}});
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.msg, "");
    EXPECT_EQ(Call("playerIsRegistered", {}).status, "error");
}

TEST_F(PlayerServicesTest, RefreshRecordsTheConnectionAndPhysics) {
    Login("OC-1001", "Ann");
    now += 5 * kMinute;
    EXPECT_EQ(Call("playerRefresh", {{"userid", "OC-1001"}, {"physics", "1"}}).msg, "true");
    EXPECT_EQ(QueryInt("SELECT physics FROM players"), 1);
    // Without the physics field the refresh succeeds and keeps the stored value of 1.
    EXPECT_EQ(Call("playerRefresh", {{"userid", "OC-1001"}}).msg, "true");
    EXPECT_EQ(QueryInt("SELECT physics FROM players"), 1);
    EXPECT_EQ(Login("OC-1001", "Ann")["LastConnect"], "2024-01-15 10:45:00");
    EXPECT_EQ(Call("playerRefresh", {{"userid", "OC-1001"}, {"physics", "x"}}).status, "error");
}

TEST_F(PlayerServicesTest, OnlineStatusIsKeptForKnownPlayersOnly) {
    ASSERT_TRUE(Call("playerAutoRegisterOrLogin", {{"userid", "u-online"}, {"nick", "On"}}).ok());
    EXPECT_EQ(Call("onlineSetStatus", {{"userid", "u-online"}, {"online", "1"}}).msg, "true");
    EXPECT_EQ(Call("onlineSetStatus", {{"userid", "u-online"}, {"online", "0"}}).msg, "true");
    // Only "0" and "1" are valid, so a higher number is refused just like a word.
    EXPECT_FALSE(Call("onlineSetStatus", {{"userid", "u-online"}, {"online", "2"}}).ok());
    EXPECT_FALSE(Call("onlineSetStatus", {{"userid", "u-online"}, {"online", "yes"}}).ok());
    EXPECT_FALSE(Call("onlineSetStatus", {{"userid", "nobody"}, {"online", "1"}}).ok());
}

TEST_F(PlayerServicesTest, TournamentStateCheckAnswersTrue) {
    // The call carries no fields at all and no player has to exist for it.
    EXPECT_EQ(Call("tournamentsCheckState").msg, "true");
}

}  // namespace
}  // namespace servertest
