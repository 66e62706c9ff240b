#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/OnlineManager.h"
#include "online/PlayerKickDB.h"
#include "tests/e2e/AwaitReply.h"
#include "tests/e2e/ServerGameFixture.h"

namespace {

using namespace Tarsel;

// The removed players of a match's room, recorded and read through the stand-in services.
class KicksAgainstServer : public e2e::ServerGameFixture {
protected:
    std::optional<bool> IsKicked(const std::string& room, const std::string& nick) {
        std::optional<bool> answer;
        PlayerKickDB::IsPlayerKicked(room, nick, [&](bool kicked) { answer = kicked; });
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }, 2000));
        return answer;
    }
};

TEST_F(KicksAgainstServer, ARemovedPlayerIsListedForHisRoomAndAskedAboutThere) {
    EXPECT_EQ(IsKicked("CODE-Room", "Bob"), false);
    const auto [response, kicked] = e2e::AwaitReply<bool>(
        world(), kFrame, [](auto done) { PlayerKickDB::Kick("CODE-Room", "Bob", done); });
    ASSERT_TRUE(response.IsOk()) << response.details;
    EXPECT_TRUE(kicked);
    EXPECT_EQ(IsKicked("CODE-Room", "Bob"), true);
    EXPECT_EQ(IsKicked("OTHER-Room", "Bob"), false);

    // The poll of the waiting menu reads the current room's list.
    online().roomProperties.roomName = "CODE-Room";
    const auto [listed, ids] = e2e::AwaitReply<PlayerIds>(
        world(), kFrame, [](auto done) { PlayerKickDB::GetKickedPlayers(done); });
    ASSERT_TRUE(listed.IsOk()) << listed.details;
    EXPECT_EQ(ids.rows, (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(ids.numPlayers, 1);
}

TEST_F(KicksAgainstServer, AFailedCheckCountsAsNotRemoved) {
    // Outside a room there is no room to ask about: the service refuses the request.
    EXPECT_EQ(IsKicked("", "Bob"), false);
}

}  // namespace
