/*
 * Tests the member card in two ways: the number derivation directly, as a function of date and
 * position, and the whole card against scripted service replies. The fixture builds the card
 * hidden, a test prepares preferences and replies, and Open then shows the card and waits for its
 * request. The preferences are shared state: a number stored there stops the card from asking, and
 * an avatar address stored there starts the downloads.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/PlayerManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "social/MemberCard.h"
#include "tests/support/ServicesFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

constexpr const char* kMemberData = "/services/ulvarAppGetMemberData.php";

struct NumberCase {
    const char* name;
    const char* registerDate;
    int position;
    // Empty when no number can be derived, which differs from the all-zero number of the epoch.
    std::optional<std::string> number;
};

TEST(MemberNumber, FollowsTheRegistrationAndThePosition) {
    // The expected digits read as total minutes, then the seconds digit and position together
    // padded to seven, then the minutes digit. For 16:40:07 and position 42 that is 1000, 0000742
    // and 0. Position 123456789 overflows the padding and is kept whole: 1, 1123456789, 1.
    const NumberCase cases[] = {
        // 1,000 minutes and 7 seconds after the epoch: seconds digit 7, minutes digit 0.
        {"the reference registration", "1970-01-01 16:40:07", 42, "100000007420"},
        {"the minutes part differs from the total", "1970-01-02 00:03:59", 5, "144300000953"},
        {"a long position is not cut", "1970-01-01 00:01:01", 123456789, "111234567891"},
        {"the epoch itself", "1970-01-01 00:00:00", 0, "000000000"},
        {"an unreadable date", "17/05/2024", 3, std::nullopt},
        {"no date", "", 3, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemberData data;
        data.registerDate = c.registerDate;
        data.position = c.position;
        EXPECT_EQ(MemberCard::MemberNumberOf(data), c.number);
    }
}

// The card on the home screen of a logged-in player, against scripted services.
class MemberCardTest : public golftest::ServicesFixture {
protected:
    MemberCardTest() {
        auto& players = Create("Managers").AddComponent<PlayerManager>();
        players.GetPlayerData().Userid = "U1";
        players.GetPlayerData().Nick = "Ann";
        cardObject = &Create("MemberCard");
        // Hidden while the card is added and its texts are wired, so that it first shows in Open,
        // after the test has set its preferences and replies.
        cardObject->SetActive(false);
        card = &cardObject->AddComponent<MemberCard>();
        card->memberName = &engine::SceneObject::Create("Name", cardObject->transform())
                                .AddComponent<engine::RichText>("");
        card->memberNumber = &engine::SceneObject::Create("Number", cardObject->transform())
                                  .AddComponent<engine::RichText>("");
    }
    // Shows the card; when it is expected to ask the service, waits for the answer.
    void Open(bool asks = true) {
        const std::size_t asked = server().RequestsTo(kMemberData).size();
        // The second wait below ends when the text differs from this, so an answer that yields the
        // same number would not end it.
        const std::string before = Number();
        cardObject->SetActive(true);
        // With no request expected there is nothing to wait for; the frames give an unwanted
        // request time to appear, and the caller counts.
        if (!asks) {
            Step(30);
            return;
        }
        StepUntil([&] { return server().RequestsTo(kMemberData).size() > asked; });
        StepUntil([&] { return Number() != before || Logged("DB Error") || Logged("Unreadable"); });
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    std::string Number() const { return card->memberNumber->text(); }
    engine::Prefs& prefs() { return engine::World::Current().prefs(); }

    engine::SceneObject* cardObject = nullptr;
    MemberCard* card = nullptr;
};

// A picture of two pixels, red and green.
const std::vector<unsigned char> kAvatarPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7b,
    0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00, 0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xc0, 0xf0, 0x9f, 0x01, 0x00, 0x07, 0xff, 0x01, 0xff, 0x01, 0x7f, 0x89, 0xa7,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST_F(MemberCardTest, TheAvatarIsFetchedEveryTenSecondsUntilADownloadFails) {
    // A stored number keeps the card from asking for member data, which leaves the avatar as its
    // sole traffic.
    prefs().SetString(MemberCard::kNumberKey, "7");
    card->imageAvatar = &engine::SceneObject::Create("Avatar", cardObject->transform())
                             .AddComponent<engine::Image>();
    const std::string path = "/avatars/ann.png";
    const auto fetched = [&] { return server().RequestsTo(path).size(); };
    // Without an address the card waits and looks again.
    Open(false);
    StepSeconds(11.0f);
    EXPECT_EQ(fetched(), 0u);
    // The address arrives while the card is already open, so it is picked up at a later look.
    prefs().SetString(MemberCard::kAvatarKey, server().Url(path));
    server().Script(path, LoopbackReply::Binary(kAvatarPng, "image/png"));
    StepUntil([&] { return card->imageAvatar->sprite() != nullptr; });
    EXPECT_EQ(card->imageAvatar->sprite()->width(), 2);
    EXPECT_EQ(fetched(), 1u);
    // Half a second past the interval, so the second download is due; the wait after it covers the
    // request's trip.
    StepSeconds(10.5f);
    StepUntil([&] { return fetched() == 2u; });

    // Two bytes that are no PNG count as a failed download, whatever content type is declared.
    server().Script(path, LoopbackReply::Binary({0x00, 0x01}, "image/png"));
    StepSeconds(10.5f);
    StepUntil([&] { return Logged("Avatar download failed: "); });
    const std::size_t afterFailure = fetched();
    // Long enough for two more rounds if the routine were still running.
    StepSeconds(25.0f);
    EXPECT_EQ(fetched(), afterFailure) << "a failed download ends the routine";
}

TEST_F(MemberCardTest, ADerivedNumberIsKeptAndTheNextOpeningAsksNobody) {
    server().Script(kMemberData,
                    LoopbackReply::Json(Ok(
                        R"({"position":42,"registerDate":"1970-01-01 16:40:07","memberId":""})")));
    Open();
    EXPECT_EQ(card->memberName->text(), "Ann");
    EXPECT_EQ(Number(), "100000007420");
    EXPECT_EQ(prefs().GetString(MemberCard::kNumberKey), "100000007420");
    EXPECT_EQ(server().RequestsTo(kMemberData).size(), 1u);
    EXPECT_EQ(server().RequestsTo(kMemberData)[0].Field("userid"), "U1");

    // Hiding and showing again makes the card start over, now with the number in the preferences.
    cardObject->SetActive(false);
    Open(false);
    EXPECT_EQ(Number(), "100000007420");
    EXPECT_EQ(server().RequestsTo(kMemberData).size(), 1u);
}

TEST_F(MemberCardTest, TheFederationsNumberIsShownAsItCame) {
    // Same date and position as in the derivation test, so a derived number would be 100000007420;
    // a filled memberId wins over it.
    server().Script(
        kMemberData,
        LoopbackReply::Json(
            Ok(R"({"position":42,"registerDate":"1970-01-01 16:40:07","memberId":"F-77"})")));
    Open();
    EXPECT_EQ(Number(), "F-77");
}

TEST_F(MemberCardTest, AFailedRequestOrAnUnreadableDateLeavesTheNumberAsItWas) {
    // A placeholder the card does not produce, so untouched text can be told from cleared or
    // rewritten text.
    card->memberNumber->SetText("-");
    server().Script(kMemberData, LoopbackReply::Json(Refused("no member app")));
    Open();
    EXPECT_EQ(Number(), "-");
    EXPECT_TRUE(Logged("DB Error: PlayerDB.GetMemberNumber"));

    cardObject->SetActive(false);
    server().Script(kMemberData, LoopbackReply::Json(
                                     Ok(R"({"position":1,"registerDate":"soon","memberId":""})")));
    Open();
    // Open stops waiting once the log holds a DB Error, and the first half of this test has
    // already caused one, so this waits for the date's own message.
    StepUntil([&] { return Logged("Unreadable registration date \"soon\""); });
    EXPECT_EQ(Number(), "-");
    // Nothing is stored after a failure, so a later opening asks again, as the second Open above
    // did.
    EXPECT_FALSE(prefs().HasKey(MemberCard::kNumberKey));
}

}  // namespace
