/*
 * Checks that a remote player's handicap fetched from a scripted web service lands in the online
 * manager's playerInfo, and that a refused request leaves no entry. Each case scripts its reply,
 * sends the request and steps until an entry or an error message appears. Both cases share one
 * manager and server, so Bob's value must survive Eve's failure.
 */
#include <gtest/gtest.h>

#include "online/AvatarBalls.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "shot/PlayerOffset.h"
#include "tests/support/ServicesFixture.h"

namespace {

using golftest::LoopbackReply;

class OnlineHandicapTest : public golftest::ServicesFixture {
protected:
    Tarsel::OnlineManager& online = Create("Online").AddComponent<Tarsel::OnlineManager>();
};

TEST_F(OnlineHandicapTest, ARemotePlayersHandicapIsKeptUnlessTheServiceFails) {
    struct Case {
        const char* nick;
        std::string reply;
        bool kept;
    };
    for (const Case& c : {Case{"Bob", Ok("12.5"), true}, Case{"Eve", Refused("no"), false}}) {
        server().Script("/services/playerGetHandicap.php", LoopbackReply::Json(c.reply));
        // Counted before the call so that the wait cannot end until this case's own request has
        // reached the server.
        const std::size_t asked = server().requestCount();
        online.GetHandicap(c.nick);
        StepUntil([&] {
            return server().requestCount() > asked &&
                   (online.playerInfo.count(c.nick) != 0 ||
                    Logged("There was an error retrieving player handicap"));
        });
        EXPECT_EQ(online.playerInfo.count(c.nick) != 0, c.kept) << c.nick;
    }
    EXPECT_FLOAT_EQ(online.playerInfo.at("Bob"), 12.5f);
    EXPECT_TRUE(Logged("Handicap for remote player 'Bob' is 12.5"));
    const auto asked = server().RequestsTo("/services/playerGetHandicap.php");
    ASSERT_FALSE(asked.empty());
    bool named = false;
    // Eve's case ran last, so the newest recorded request must carry her nick.
    for (const auto& [name, value] : asked.back().form) {
        named = named || (name == "nick" && value == "Eve");
    }
    EXPECT_TRUE(named) << "the form names the player";
}

}  // namespace
