/*
 * Checks the services that remove players from a room and tell who was removed. Removals are
 * looked up by player and room together, so the tests ask about the same player in two rooms. The
 * ids are plain nicks that no test registers, which shows that removal needs no player record.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/server/ServerFixture.h"

namespace servertest {
namespace {

using nlohmann::json;

class KickServicesTest : public ServerFixture {};

TEST_F(KickServicesTest, ARemovedPlayerIsRemovedFromThatRoomOnly) {
    EXPECT_EQ(Call("playerIsKicked", {{"id", "Bob"}, {"room", "CODE-Room"}}).msg, "false");
    EXPECT_EQ(Call("playerGetKickedPlayers", {{"room", "CODE-Room"}}).record(),
              json::parse(R"({"numPlayers":0,"rows":[]})"));
    // Bob is removed twice. The repeat still answers "true", but the list below counts two players
    // and not three.
    for (const char* nick : {"Bob", "Ann", "Bob"}) {
        const Reply kicked = Call("playerKick", {{"id", nick}, {"room", "CODE-Room"}});
        ASSERT_TRUE(kicked.ok()) << kicked.body;
        EXPECT_EQ(kicked.msg, "true");
    }
    EXPECT_EQ(Call("playerIsKicked", {{"id", "Bob"}, {"room", "CODE-Room"}}).msg, "true");
    EXPECT_EQ(Call("playerIsKicked", {{"id", "Bob"}, {"room", "OTHER-Room"}}).msg, "false");
    const json listed = Call("playerGetKickedPlayers", {{"room", "CODE-Room"}}).record();
    EXPECT_EQ(listed["numPlayers"], 2);
    EXPECT_EQ(listed["rows"].size(), 2u);
}

TEST_F(KickServicesTest, MissingOrOversizedFieldsAreRefused) {
    struct Case {
        const char* service;
        Fields fields;
        const char* refusal;
    };
    const std::string longRoom(200, 'r');
    // The refusal is only a part of the expected message. For the overlong room it is enough that
    // the message names the field.
    for (const Case& c : {Case{"playerKick", {{"room", "R"}}, "missing field \"id\""},
                          Case{"playerKick", {{"id", "Bob"}}, "missing field \"room\""},
                          Case{"playerIsKicked", {{"id", "Bob"}, {"room", longRoom}}, "room"},
                          Case{"playerGetKickedPlayers", {}, "missing field \"room\""}}) {
        const Reply reply = Call(c.service, c.fields);
        EXPECT_FALSE(reply.ok()) << c.service;
        EXPECT_NE(reply.msg.find(c.refusal), std::string::npos) << c.service << ": " << reply.msg;
    }
    // The kicks with a missing field must not have put Bob on the list of room R.
    EXPECT_EQ(Call("playerIsKicked", {{"id", "Bob"}, {"room", "R"}}).msg, "false");
}

}  // namespace
}  // namespace servertest
