/*
 * Runs the real client calls against an embedded server to check that both sides agree on the
 * player record: what a login sends can be read, and a handicap sent by the client is stored and
 * returned. The server and the client's Services component are set up with the same proving text
 * and the same base address. Each test starts from a login, except the one on number formatting,
 * which needs no request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/PlayerDB.h"
#include "account/PlayerData.h"
#include "app/EmbeddedServer.h"
#include "core/Services.h"
#include "engine/core/Culture.h"
#include "engine/net/Record.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// The player record against the stand-in services: what they send reads into the record, and
// what the record sends they take.
class PlayerServicesAgreementTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // One text goes to both the server and the client below, so it has to be made before
        // either of them is set up.
        const std::string proving = App::EmbeddedServer::NewProvingText();
        server_ = App::EmbeddedServer::Start(world().dataFolder(), proving);
        ASSERT_TRUE(server_);
        services_ = &Create("Services").AddComponent<Services>();
        services_->Urls = {server_->baseUrl(), server_->baseUrl()};
        services_->SetProvingText(proving);
    }
    void TearDown() override { server_->Stop(); }

    // The login reply's record, read as the record reads a service reply.
    PlayerData Login(const std::string& userid, const std::string& nick) {
        std::optional<std::string> text;
        // The reply's msg is itself the record as JSON text, so it is kept as a string here and
        // parsed only once it has arrived.
        services_->RequestString({{"userid", userid}, {"nick", nick}}, "playerAutoRegisterOrLogin",
                                 [&](const Response& response, const std::string& msg) {
                                     EXPECT_TRUE(response.IsOk()) << response.details;
                                     text = msg;
                                 });
        EXPECT_TRUE(RunUntil([&] { return text.has_value(); }, 500));
        PlayerData record;
        // ReadRecord returns a value only when something could not be read, so an empty result is
        // the success.
        EXPECT_EQ(PlayerData::ReadRecord(text.value_or("{}"), record), std::nullopt) << *text;
        return record;
    }

    std::unique_ptr<golfserver::GolfServer> server_;
    Services* services_ = nullptr;
};

TEST_F(PlayerServicesAgreementTest, ANewPlayersRecordReadsWhole) {
    const PlayerData record = Login("OC_42", "Ana");
    EXPECT_EQ(record.Userid, "OC_42");
    EXPECT_EQ(record.Nick, "Ana");
    EXPECT_EQ(record.Handicap, 48.0f);
    EXPECT_EQ(record.LastHandicap, 48.0f);
    EXPECT_TRUE(record.VoiceChatEnabled);
    EXPECT_EQ(record.Inventory.items, PlayerData::DefaultInventory().items);
    EXPECT_EQ(record.Inventory.equipped, (std::vector<std::int32_t>{0}));
    ASSERT_TRUE(record.Rewards.has_value());
    EXPECT_TRUE(record.HasValidIds());
    EXPECT_FALSE(record.LastConnect.empty());
}

TEST_F(PlayerServicesAgreementTest, TheNewHandicapIsTakenAndComesBackAtTheNextLogin) {
    Login("OC_43", "Bo");
    std::optional<bool> accepted;
    // Both parts are needed: the request has to succeed and the service has to answer yes.
    PlayerDB::SetHandicap("OC_43", 16.5f, [&](const Response& response, bool ok) {
        accepted = response.IsOk() && ok;
    });
    ASSERT_TRUE(RunUntil([&] { return accepted.has_value(); }, 500));
    EXPECT_TRUE(*accepted);
    const PlayerData record = Login("OC_43", "Bo");
    EXPECT_EQ(record.Handicap, 16.5f);
    // The new handicap moves the former one into LastHandicap: 48 and 48 at the first login become
    // 16.5 and 48 at the second.
    EXPECT_EQ(record.LastHandicap, 48.0f);
}

TEST_F(PlayerServicesAgreementTest, AHandicapIsSentWithAPointWhateverTheDevice) {
    engine::Culture::SetCurrent(engine::Culture::FromName("es-ES"));
    EXPECT_EQ(PlayerDB::HandicapText(12.3f), "12.3");
    // A whole number is sent without a decimal part.
    EXPECT_EQ(PlayerDB::HandicapText(-2.0f), "-2");
}

}  // namespace
