/*
 * Checks what giving up a game costs: the penalty changes the player's handicap, writes it to the
 * preferences and sends it to the server once. The first two are checked right after the call,
 * while the request is awaited over several frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "engine/core/Prefs.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

class HandicapPenaltyTest : public golftest::GameFixture {};

TEST_F(HandicapPenaltyTest, AGivenUpGameAddsATenthUpToTheHighestAndSavesAndSendsIt) {
    struct Case {
        float before;
        float after;
        const char* sent;
    };
    // A tenth is added and the sum capped at 48: 47.95 would give 48.05 and becomes 48. Negative
    // handicaps get the same tenth, -2.0 to -1.9.
    const std::vector<Case> cases = {{12.5f, 12.6f, "12.6"},
                                     {47.95f, 48.0f, "48"},
                                     {48.0f, 48.0f, "48"},
                                     {-2.0f, -1.9f, "-1.9"}};
    const std::string setHandicap = "/services/playerSetHandicap.php";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Without this the count of one below would include earlier rows.
        server().ClearRequests();
        player().Handicap = c.before;
        PlayerManager::instance()->ApplyHandicapPenalty();
        EXPECT_FLOAT_EQ(player().Handicap, c.after);
        EXPECT_FLOAT_EQ(world().prefs().GetFloat("Handicap"), c.after);
        ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(setHandicap).empty(); }, 200));

        ASSERT_EQ(server().RequestsTo(setHandicap).size(), 1u);
        EXPECT_EQ(server().RequestsTo(setHandicap).front().Field("handicap"), c.sent);
        EXPECT_EQ(server().RequestsTo(setHandicap).front().Field("userid"), "OC_1001");
    }
}

}  // namespace
