#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "account/PlayerManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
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
    std::optional<std::string> number;
};

TEST(MemberNumber, FollowsTheRegistrationAndThePosition) {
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
        const std::string before = Number();
        cardObject->SetActive(true);
        if (!asks) {
            Step(30);
            return;
        }
        StepUntil([&] { return server().RequestsTo(kMemberData).size() > asked; });
        StepUntil([&] { return Number() != before || Logged("DB Error") || Logged("Unreadable"); });
    }
    std::string Number() const { return card->memberNumber->text(); }
    engine::Prefs& prefs() { return engine::World::Current().prefs(); }

    engine::SceneObject* cardObject = nullptr;
    MemberCard* card = nullptr;
};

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

    cardObject->SetActive(false);
    Open(false);
    EXPECT_EQ(Number(), "100000007420");
    EXPECT_EQ(server().RequestsTo(kMemberData).size(), 1u);
}

TEST_F(MemberCardTest, TheFederationsNumberIsShownAsItCame) {
    server().Script(
        kMemberData,
        LoopbackReply::Json(
            Ok(R"({"position":42,"registerDate":"1970-01-01 16:40:07","memberId":"F-77"})")));
    Open();
    EXPECT_EQ(Number(), "F-77");
}

TEST_F(MemberCardTest, AFailedRequestOrAnUnreadableDateLeavesTheNumberAsItWas) {
    card->memberNumber->SetText("-");
    server().Script(kMemberData, LoopbackReply::Json(Refused("no member app")));
    Open();
    EXPECT_EQ(Number(), "-");
    EXPECT_TRUE(Logged("DB Error: PlayerDB.GetMemberNumber"));

    cardObject->SetActive(false);
    server().Script(kMemberData, LoopbackReply::Json(
                                     Ok(R"({"position":1,"registerDate":"soon","memberId":""})")));
    Open();
    StepUntil([&] { return Logged("Unreadable registration date \"soon\""); });
    EXPECT_EQ(Number(), "-");
    EXPECT_FALSE(prefs().HasKey(MemberCard::kNumberKey));
}

}  // namespace
