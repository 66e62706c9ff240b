#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/EmbeddedServer.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "engine/core/DateTime.h"
#include "engine/core/WallClockManual.h"
#include "engine/net/Record.h"
#include "tests/support/WorldTest.h"

namespace e2e {

// The fields of the player record the login checks.
struct LoginReply {
    std::string Userid;
    std::string Nick;
    std::string Email;
    float Handicap = 0;
};
ENGINE_RECORD(LoginReply, Userid, Nick, Email, Handicap);

// The game's own web-service client against the stand-in services, over real HTTP.
class GameAgainstServer : public testing_support::WorldTest {
protected:
    GameAgainstServer() {
        provingText_ = Tarsel::App::EmbeddedServer::NewProvingText();
        server_ = Tarsel::App::EmbeddedServer::Start(world().dataFolder(), provingText_);
        services_ = &Create("Managers").AddComponent<Tarsel::Services>();
        Tarsel::GameConfig config;
        config.SetServiceRoot(server_->baseUrl());
        config.auxServicesRoot = server_->auxRoot();
        config.translationsRoot = server_->translationRoot();
        config.provingText = provingText_;
        services_->Configure(config);
    }
    ~GameAgainstServer() override { server_->Stop(); }

    struct Outcome {
        Tarsel::Response response;
        std::optional<LoginReply> record;
    };

    Outcome Login(const std::string& userid, const std::string& nick) {
        std::optional<Outcome> outcome;
        services_->Request<LoginReply>(
            {{"userid", userid}, {"nick", nick}}, "playerAutoRegisterOrLogin",
            [&](const Tarsel::Response& r, const LoginReply& record) {
                outcome = Outcome{r, record};
            },
            true);
        EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }, 2000));
        return outcome.value_or(Outcome{});
    }

    std::string provingText_;
    std::unique_ptr<golfserver::GolfServer> server_;
    Tarsel::Services* services_ = nullptr;
};

TEST_F(GameAgainstServer, ANewPlayerRegistersAndLogsInAgainWithTheSameRecord) {
    Outcome first = Login("dev-user-1", "Dev Player");
    ASSERT_EQ(first.response.status, Tarsel::Response::Status::Ok) << first.response.details;
    ASSERT_TRUE(first.record);
    EXPECT_EQ(first.record->Userid, "dev-user-1");
    EXPECT_EQ(first.record->Nick, "Dev Player");
    EXPECT_EQ(first.record->Email, "unregistered");
    EXPECT_FLOAT_EQ(first.record->Handicap, 48.0f);

    Outcome again = Login("dev-user-1", "Dev Player");
    ASSERT_EQ(again.response.status, Tarsel::Response::Status::Ok);
    EXPECT_EQ(again.record->Userid, first.record->Userid);
    EXPECT_EQ(again.record->Nick, first.record->Nick);
}

TEST_F(GameAgainstServer, TextThatLooksLikeSqlIsStoredAsText) {
    const std::string nick = "x'); DROP TABLE players;--";
    Outcome login = Login("dev-user-2", nick);
    ASSERT_EQ(login.response.status, Tarsel::Response::Status::Ok) << login.response.details;
    EXPECT_EQ(login.record->Nick, nick);
    EXPECT_EQ(Login("dev-user-2", nick).record->Nick, nick);
}

TEST_F(GameAgainstServer, AKeyFromAnotherProvingTextIsRefused) {
    services_->SetProvingText("not-the-server's-{0}");
    Outcome login = Login("dev-user-3", "Someone");
    EXPECT_EQ(login.response.status, Tarsel::Response::Status::Error);
    EXPECT_EQ(login.response.message, "SERVICE ERROR. PLEASE TRY AGAIN LATER");
}

TEST_F(GameAgainstServer, AStaleKeyIsRefused) {
    // The device clock eleven minutes behind the server's.
    auto clock = std::make_shared<engine::WallClockManual>(engine::DateTime::Now().AddMinutes(-11));
    engine::WallClock::SetCurrent(clock);
    Outcome login = Login("dev-user-4", "Someone");
    EXPECT_EQ(login.response.status, Tarsel::Response::Status::Error);
    engine::WallClock::SetCurrent(nullptr);
    EXPECT_EQ(Login("dev-user-4", "Someone").response.status, Tarsel::Response::Status::Ok);
}

TEST_F(GameAgainstServer, AnUnknownServiceIsRefused) {
    std::optional<Tarsel::Response> reply;
    services_->RequestString({}, "noSuchService",
                             [&](const Tarsel::Response& r, const std::string&) { reply = r; });
    ASSERT_TRUE(RunUntil([&] { return reply.has_value(); }, 2000));
    EXPECT_EQ(reply->status, Tarsel::Response::Status::Error);
    EXPECT_EQ(reply->message, "SERVICE ERROR. PLEASE TRY AGAIN LATER");
    EXPECT_FALSE(reply->details.empty());
}

}  // namespace e2e
