/*
 * Drives one rating column through choosing and sending stars, and checks both the star colours
 * and the request that reaches the service. The player's name goes in through SetName, and the
 * rated user id comes from the online manager's playerIds, so the manager has to hold the name
 * before a rating can be sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/PlayerManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "shot/PlayerOffset.h"
#include "social/MenuRating.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

// One rating column against scripted services, the room knowing the rated player's user id.
class MenuRatingTest : public golftest::ServicesFixture {
protected:
    MenuRatingTest() {
        engine::SceneObject& managers = Create("Managers");
        auto& players = managers.AddComponent<PlayerManager>();
        players.GetPlayerData().Userid = "U1";
        players.GetPlayerData().Nick = "Ann";
        engine::SceneObject& onlineObject = Create("Online");
        online = &onlineObject.AddComponent<OnlineManager>();
        online->connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
        online->createAvatar = false;
        // This entry turns the name Bob into the U2 expected in the ratedplayer field; a name
        // without an entry is not sent.
        online->playerIds["Bob"] = "U2";
        engine::SceneObject& object = Create("Column");
        column = &object.AddComponent<RatePlayer>();
        column->txtPlayer = &engine::SceneObject::Create("Player", object.transform())
                                 .AddComponent<engine::RichText>("");
        for (int i = 0; i < RatePlayer::kStars; ++i) {
            column->stars.emplace_back(&engine::SceneObject::Create("Star", object.transform())
                                            .AddComponent<engine::Image>());
        }
        server().Script("/services/ratePlayer.php", LoopbackReply::Json(Ok("true")));
    }
    std::string Colors() const {
        std::string out;
        for (const auto& star : column->stars) {
            const engine::Color c = star->color();
            // One letter per star, left to right, so a whole row compares as one string. The fill
            // colour is tested first, and a colour outside the three shows as a question mark.
            out += c == column->fillColor        ? 'F'
                   : c == engine::Color::black() ? 'B'
                   : c == engine::Color::white() ? 'W'
                                                 : '?';
        }
        return out;
    }

    OnlineManager* online = nullptr;
    RatePlayer* column = nullptr;
};

TEST_F(MenuRatingTest, StarsFollowTheChosenRatingAndTurnWhiteWhenSent) {
    struct Case {
        int star;
        const char* colors;
        const char* sent;
    };
    column->SetName("Bob");
    // The cases share one column, so each also checks the repaint: after WWWBB, choosing one star
    // must give FBBBB, turning two white stars black again.
    for (const Case& c :
         {Case{3, "FFFBB", "WWWBB"}, Case{1, "FBBBB", "WBBBB"}, Case{5, "FFFFF", "WWWWW"}}) {
        column->OnChangeRating(c.star);
        EXPECT_EQ(Colors(), c.colors) << c.star;
        // Earlier cases left their requests on the server, so the wait is for growth and the
        // newest request is read.
        const std::size_t before = server().RequestsTo("/services/ratePlayer.php").size();
        column->SendRating();
        // Checked before a frame is stepped, so the stars turn white on sending, not on the
        // service's reply.
        EXPECT_EQ(Colors(), c.sent) << c.star;
        StepUntil([&] { return server().RequestsTo("/services/ratePlayer.php").size() > before; });
        const auto sent = server().RequestsTo("/services/ratePlayer.php").back();
        EXPECT_EQ(sent.Field("player").value_or(""), "U1");
        EXPECT_EQ(sent.Field("ratedplayer").value_or(""), "U2");
        EXPECT_EQ(sent.Field("rating").value_or(""), std::to_string(c.star));
    }
}

TEST_F(MenuRatingTest, APlayerTheRoomDoesNotKnowIsNotRated) {
    column->SetName("Stranger");
    column->SendRating();
    // Gives a wrongly sent request time to arrive before the list is found empty.
    Step(20);
    EXPECT_TRUE(server().RequestsTo("/services/ratePlayer.php").empty());
    EXPECT_TRUE(Logged("No user id for Stranger: the rating is not sent"));
}

}  // namespace
