/*
 * Takes a player's account through login, saving, interrupted uploads, member linking and the
 * smaller player services, with an embedded server answering over HTTP. StartDevice() builds the
 * Services and PlayerManager of one device, and it runs again after each ReopenWorld(), while the
 * server lives as long as the fixture. Preferences survive a restart but are wiped by a device
 * switch, which lets the tests tell what the device kept from what the server kept. Failures are
 * forced through debugError, and replies are awaited by running frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "account/MenuLinkApp.h"
#include "account/PlayerDB.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "app/EmbeddedServer.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/IUser.h"
#include "platform/User.h"
#include "scenes/AccountScreens.h"
#include "tests/e2e/AwaitReply.h"
#include "tests/support/WorldTest.h"

namespace e2e {

using Tarsel::PlayerData;
using Tarsel::PlayerManager;

// The headset's signed-in user.
class SignedInUser : public Tarsel::Platform::IUser {
public:
    SignedInUser(std::string id, std::string name) : id_(std::move(id)), name_(std::move(name)) {}
    // Answers before returning, so the caller's callback runs inside this call. An empty name is
    // passed on as it is.
    void GetLoggedUser(UserCallback onFinish) override {
        Tarsel::Message<std::shared_ptr<Tarsel::Platform::UserInfo>> message;
        message.data =
            std::make_shared<Tarsel::Platform::UserInfo>(Tarsel::Platform::UserInfo{id_, name_});
        onFinish(message);
    }
    void GetAccessToken(TokenCallback) override {}

private:
    std::string id_;
    std::string name_;
};

// The player's account as the game keeps it, against the stand-in services over real HTTP.
// A "device" is a world with its own preference store; the services outlive every device.
class PlayerAccountAgainstServer : public testing_support::WorldTest {
protected:
    PlayerAccountAgainstServer() {
        provingText_ = Tarsel::App::EmbeddedServer::NewProvingText();
        // The server must be running before StartDevice(), which reads its base URL and auxiliary
        // root.
        server_ = Tarsel::App::EmbeddedServer::Start(world().dataFolder(), provingText_);
        StartDevice();
    }
    ~PlayerAccountAgainstServer() override { server_->Stop(); }

    void StartDevice() {
        engine::SceneObject& managers = Create("Managers");
        // services_ and players_ are pointed at the new components on each start, so settings such
        // as debugError have to be made on the current services_.
        services_ = &managers.AddComponent<Tarsel::Services>();
        Tarsel::GameConfig config;
        config.SetServiceRoot(server_->baseUrl());
        config.auxServicesRoot = server_->auxRoot();
        config.provingText = provingText_;
        services_->Configure(config);
        players_ = &managers.AddComponent<PlayerManager>();
    }
    // The program ends (as a kill would) and starts again on the same device.
    void RestartDevice() {
        // The world is reopened first so that the managers are created in the new one. The
        // preferences are left alone, which is how a pending upload outlives the restart.
        ReopenWorld();
        StartDevice();
    }
    // Another headset: the program starts with an empty preference store.
    void SwitchDevice() {
        ReopenWorld();
        // Wiped before the managers are built, so that the new PlayerManager finds no record of an
        // earlier player.
        world().prefs().DeleteAll();
        StartDevice();
    }

    int LogIn(const std::string& userid, const std::string& nick) {
        // The platform user is installed before Initialize(), which takes the player's identity
        // from it.
        Tarsel::Platform::User::SetImpl(std::make_unique<SignedInUser>(userid, nick));
        std::optional<int> code;
        players_->Initialize([&](int result, const Tarsel::Response*) { code = result; });
        EXPECT_TRUE(RunUntil([&] { return code.has_value(); }, 2000));
        // Without an answer in time the test is marked as failed and 1 is returned, but the test
        // itself goes on.
        return code.value_or(1);
    }

    // Empty when no callback came, which equals neither true nor false: expecting false therefore
    // does not accept a missing answer.
    std::optional<bool> Save() {
        std::optional<bool> saved;
        players_->SaveData([&](bool ok) { saved = ok; });
        EXPECT_TRUE(RunUntil([&] { return saved.has_value(); }, 2000));
        return saved;
    }

    // The record the services hold of the logged-in player, as a login reads it.
    PlayerData ServerRecord() {
        std::optional<PlayerData> record;
        // Asks the services directly with the current player's id and nick, so a login must come
        // first. The answer goes into a local record and not into player(), which keeps the two
        // comparable. Without an answer a default record is returned.
        Tarsel::PlayerDB::AutoRegisterOrLogin(
            {player().Userid, player().Nick},
            [&](const Tarsel::Response& response, const PlayerData& read) {
                EXPECT_TRUE(response.IsOk()) << response.details;
                record = read;
            });
        EXPECT_TRUE(RunUntil([&] { return record.has_value(); }, 2000));
        return record.value_or(PlayerData{});
    }

    // This is the live record: changes through the reference count at once on the device, but
    // reach the services only when they are sent.
    PlayerData& player() { return players_->GetPlayerData(); }

    // Runs frames until the callback of a request has been called; its arguments are kept.
    template <typename T, typename Send>
    std::pair<Tarsel::Response, T> Await(Send send) {
        return AwaitReply<T>(world(), kFrame, std::move(send));
    }
    // Frames without game time: the link screen's polling clock stands still.
    bool Settle(const std::function<bool()>& done) { return RunUntil(done, 200000, 0.0f); }

    std::string provingText_;
    std::unique_ptr<golfserver::GolfServer> server_;
    Tarsel::Services* services_ = nullptr;
    PlayerManager* players_ = nullptr;
};

const Tarsel::Item kVeltroDriver{"ClassicWood", "Drive", "Veltro", ""};

TEST_F(PlayerAccountAgainstServer, ASavedRecordReachesTheServicesAndAnotherDeviceReadsItBack) {
    ASSERT_EQ(LogIn("OC_7001", "Ana"), PlayerManager::kLoggedIn);
    EXPECT_TRUE(players_->IsRegistered());
    player().AddCurrency("Bucks", 250, false);
    player().AddCurrency("ZelkFees", 40, false);
    // A balance may be negative: it is expected back as -5, not raised to zero.
    player().AddCurrency("Ruvazo", -5, false);
    player().Handicap = 30.5f;
    player().Inventory.AddItemNoDub(kVeltroDriver);

    EXPECT_EQ(Save(), true);
    EXPECT_FALSE(player().IsPending());
    // The default of -1 tells a flag that was written as 0 from one that was never written.
    EXPECT_EQ(world().prefs().GetInt("UpdatePending", -1), 0);

    // With the preferences emptied, the values checked below can only come from the services.
    SwitchDevice();
    ASSERT_EQ(LogIn("OC_7001", "Ana"), PlayerManager::kLoggedIn);
    EXPECT_EQ(player().Bucks, 250);
    EXPECT_EQ(player().ZelkFees, 40);
    EXPECT_EQ(player().Ruvazo, -5);
    EXPECT_FLOAT_EQ(player().Handicap, 30.5f);
    EXPECT_TRUE(player().Inventory.IsOwned(kVeltroDriver));
    // The starting items are kept beside the added one when the inventory is stored and read back.
    EXPECT_TRUE(player().Inventory.IsOwned(PlayerData::DefaultInventory().items.front()));
}

TEST_F(PlayerAccountAgainstServer, TheInventoryAloneIsStoredByItsOwnService) {
    ASSERT_EQ(LogIn("OC_7002", "Bo"), PlayerManager::kLoggedIn);
    player().Inventory.AddItemNoDub(kVeltroDriver);
    std::optional<bool> stored;
    // Save() is not called, so the item can reach the server's record only through this request.
    Tarsel::PlayerDB::SetInventory(
        player().Userid, player().Inventory,
        [&](const Tarsel::Response& r, bool ok) { stored = r.IsOk() && ok; });
    ASSERT_TRUE(RunUntil([&] { return stored.has_value(); }, 2000));
    EXPECT_TRUE(*stored);
    EXPECT_TRUE(ServerRecord().Inventory.IsOwned(kVeltroDriver));
}

TEST_F(PlayerAccountAgainstServer, AFailedUploadStaysPendingThroughAKillAndGoesAtTheNextLogin) {
    ASSERT_EQ(LogIn("OC_7003", "Cai"), PlayerManager::kLoggedIn);
    // Requests fail from here until the error is set back to None.
    services_->debugError = Tarsel::Response::ErrorType::ConnectionError;
    player().AddCurrency("Bucks", 999, false);
    player().Inventory.AddItemNoDub(kVeltroDriver);
    EXPECT_EQ(Save(), false);
    EXPECT_TRUE(player().IsPending());
    EXPECT_EQ(world().prefs().GetInt("UpdatePending"), 1);
    // The record is written to the preferences even though the upload failed; the next login
    // depends on that copy.
    EXPECT_EQ(world().prefs().GetInt("Bucks"), 999);
    // Cleared before ServerRecord(), which needs a working request of its own to show that the 999
    // never arrived.
    services_->debugError = Tarsel::Response::ErrorType::None;
    EXPECT_EQ(ServerRecord().Bucks, 0);

    RestartDevice();
    ASSERT_EQ(LogIn("OC_7003", "Cai"), PlayerManager::kLoggedIn);
    // The device's newer record wins over the services' older copy, and is sent.
    EXPECT_EQ(player().Bucks, 999);
    EXPECT_TRUE(player().Inventory.IsOwned(kVeltroDriver));
    // A login may report success while the pending upload is still under way, so the server is
    // read only once the flag has dropped.
    ASSERT_TRUE(RunUntil([&] { return !player().IsPending(); }, 2000));
    EXPECT_EQ(world().prefs().GetInt("UpdatePending"), 0);
    const PlayerData stored = ServerRecord();
    EXPECT_EQ(stored.Bucks, 999);
    EXPECT_TRUE(stored.Inventory.IsOwned(kVeltroDriver));
}

TEST_F(PlayerAccountAgainstServer,
       APendingUploadGoesWithTheNextSaveAndOnlyItsConfirmationClearsIt) {
    ASSERT_EQ(LogIn("OC_7004", "Dee"), PlayerManager::kLoggedIn);
    // An error reported by the service leaves the upload pending just as a lost connection does.
    services_->debugError = Tarsel::Response::ErrorType::ServiceError;
    player().AddCurrency("Bucks", 10, false);
    EXPECT_EQ(Save(), false);
    services_->debugError = Tarsel::Response::ErrorType::None;

    std::optional<bool> sent;
    // Sends the record that is already pending, without a new change or another Save().
    players_->UpdatePendingData([&](bool ok) { sent = ok; });
    ASSERT_TRUE(RunUntil([&] { return sent.has_value(); }, 2000));
    EXPECT_TRUE(*sent);
    EXPECT_FALSE(player().IsPending());
    EXPECT_EQ(ServerRecord().Bucks, 10);

    player().AddCurrency("Bucks", 5, false);
    EXPECT_EQ(Save(), true);
    // The record carries totals, not changes: 10 already stored and 5 more give 15. Adding the new
    // total to the old one would give 25.
    EXPECT_EQ(ServerRecord().Bucks, 15);
}

TEST_F(PlayerAccountAgainstServer, AnUploadLeftByAnotherPlayerIsNotSentAsThisOne) {
    ASSERT_EQ(LogIn("OC_7005", "Eli"), PlayerManager::kLoggedIn);
    services_->debugError = Tarsel::Response::ErrorType::ConnectionError;
    player().AddCurrency("Bucks", 500, false);
    EXPECT_EQ(Save(), false);
    services_->debugError = Tarsel::Response::ErrorType::None;

    // The preferences survive this restart, so the first player's 500 and the pending flag are
    // still on the device when the second player logs in.
    RestartDevice();
    ASSERT_EQ(LogIn("OC_7006", "Fay"), PlayerManager::kLoggedIn);
    EXPECT_EQ(player().Bucks, 0);
    EXPECT_FALSE(player().IsPending());
    // The server's record is checked as well, since the 500 could have been sent under the new id
    // without showing on the device.
    EXPECT_EQ(ServerRecord().Bucks, 0);
}

TEST_F(PlayerAccountAgainstServer, TheLoginsOutcomeByWhatTheServicesAnswer) {
    struct Case {
        const char* name;
        std::string userid;
        std::string nick;
        Tarsel::Response::ErrorType forced;
        int code;
    };
    // A headset user without a name is sent as "unregistered", which the services never
    // register: the login fails rather than making an account nobody can be told apart by.
    const Case cases[] = {
        {"a new player", "OC_7010", "Jo", Tarsel::Response::ErrorType::None,
         PlayerManager::kLoggedIn},
        {"no platform name", "OC_7011", "", Tarsel::Response::ErrorType::None,
         PlayerManager::kLoginFailed},
        {"services unreachable", "OC_7012", "Kim", Tarsel::Response::ErrorType::ConnectionError,
         PlayerManager::kLoginFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new PlayerManager, so a login from the case before cannot make
        // this one look successful.
        RestartDevice();
        // Set after the restart, because the restart replaces the Services object.
        services_->debugError = c.forced;
        EXPECT_EQ(LogIn(c.userid, c.nick), c.code);
        // Both states follow from the expected code: they hold after a successful login and not
        // after a failed one.
        EXPECT_EQ(players_->IsLoggedIn(), c.code == PlayerManager::kLoggedIn);
        EXPECT_EQ(players_->IsRegistered(), c.code == PlayerManager::kLoggedIn);
    }
}

TEST_F(PlayerAccountAgainstServer, AnInvalidRecordIsNeitherSavedNorSent) {
    std::optional<bool> saved;
    // Nobody has logged in, so the record is not valid. No frame runs before the check, which
    // means the refusal must arrive inside the call.
    players_->SaveData([&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, false);
    EXPECT_FALSE(world().prefs().HasKey("UpdatePending"));
}

TEST_F(PlayerAccountAgainstServer, TheMemberAppTakesTheScreensCodeOnceAndTheLinkIsConfirmed) {
    ASSERT_EQ(LogIn("OC_7007", "Gil"), PlayerManager::kLoggedIn);
    Tarsel::MenuLinkApp& link = Tarsel::Scenes::BuildAccountScreens(Create("Canvas"));
    link.Open();
    // The loading sign goes away once the code is there to be read from the screen.
    ASSERT_TRUE(Settle([&] { return !link.loading->activeSelf(); }));
    EXPECT_TRUE(link.linkInstructions->activeSelf());
    const std::string code = link.txtCode->text();
    ASSERT_EQ(code.size(), 5u);

    // The code reaches the services on a connection of its own.
    EXPECT_TRUE(Settle([&] { return server_->ConfirmMemberCode(code, "FED-0042"); }));
    EXPECT_FALSE(server_->ConfirmMemberCode(code, "FED-0099")) << "a code is taken once";
    // Settle() passes no game time, so the poll falls due only through these frames. They cover
    // one poll period, for which the seconds are divided by the frame length and cut to a whole
    // number.
    Step(static_cast<int>(Tarsel::MenuLinkApp::kPollSeconds / kFrame));
    ASSERT_TRUE(Settle([&] { return link.messageSuccess->activeSelf(); }));
    EXPECT_TRUE(link.buttonReset->activeSelf());

    auto [response, member] = Await<Tarsel::MemberData>(
        [&](auto done) { Tarsel::PlayerDB::GetMemberData(player().Userid, std::move(done)); });
    EXPECT_TRUE(response.IsOk()) << response.details;
    EXPECT_EQ(member.memberId, "FED-0042");
    EXPECT_EQ(member.position, 1);
    EXPECT_FALSE(member.registerDate.empty());

    // Closing withdraws the offered code; the confirmed link stays.
    link.Close();
    auto [closed, stillLinked] =
        Await<bool>([](auto done) { Tarsel::PlayerDB::GetConfirmation(std::move(done)); });
    EXPECT_TRUE(stillLinked);
    // Even the member number that was accepted before is now refused with this code.
    EXPECT_FALSE(server_->ConfirmMemberCode(code, "FED-0042"));

    auto [reset, unlinked] =
        Await<bool>([](auto done) { Tarsel::PlayerDB::ResetApp(std::move(done)); });
    EXPECT_TRUE(unlinked);
    auto [after, linkedAfter] =
        Await<bool>([](auto done) { Tarsel::PlayerDB::GetConfirmation(std::move(done)); });
    // Having no link is a regular answer: the request succeeds and its value is false.
    EXPECT_TRUE(after.IsOk());
    EXPECT_FALSE(linkedAfter);
}

TEST_F(PlayerAccountAgainstServer, ThePlayerServicesAnswerAsTheGameReadsThem) {
    ASSERT_EQ(LogIn("OC_7008", "Hal"), PlayerManager::kLoggedIn);
    const std::string me = player().Userid;
    auto [registered, email] =
        Await<std::string>([&](auto done) { Tarsel::PlayerDB::IsRegistered(me, std::move(done)); });
    EXPECT_TRUE(registered.IsOk());
    EXPECT_EQ(email, "") << "no member-app e-mail yet";

    player().Handicap = 22.4f;
    // The handicap has to be stored first, because the next request reads it from the services,
    // not from this device.
    EXPECT_EQ(Save(), true);
    auto [handicapRead, handicap] =
        Await<float>([](auto done) { Tarsel::PlayerDB::GetUserHandicap("Hal", std::move(done)); });
    EXPECT_TRUE(handicapRead.IsOk());
    EXPECT_FLOAT_EQ(handicap, 22.4f);

    const std::string avatar = "https://avatars.example/hal.glb";
    auto [set, stored] = Await<bool>(
        [&](auto done) { Tarsel::PlayerAvatarDB::SetAvatar(me, avatar, std::move(done)); });
    EXPECT_TRUE(stored) << set.details;
    EXPECT_EQ((Await<std::string>([&](auto done) {
                   Tarsel::PlayerAvatarDB::GetAvatar(me, std::move(done));
               }).second),
              avatar);
    // No separate picture was stored, and this request is expected to give the same address as the
    // avatar itself.
    EXPECT_EQ((Await<std::string>([&](auto done) {
                   Tarsel::PlayerAvatarDB::GetAvatarImage(me, std::move(done));
               }).second),
              avatar);

    struct Case {
        const char* name;
        std::string rated;
        bool taken;
    };
    // Registers a second player directly through the service, so that he exists on the server
    // while the first one stays logged in on the device.
    const PlayerData known =
        Await<PlayerData>([](auto done) {
            Tarsel::PlayerDB::AutoRegisterOrLogin({"OC_7009", "Ivy"}, std::move(done));
        }).second;
    for (const Case& c : {Case{"a known player", known.Userid, true},
                          Case{"an unknown player", "nobody-here", false}}) {
        SCOPED_TRACE(c.name);
        auto [rated, ok] = Await<bool>(
            [&](auto done) { Tarsel::PlayerDB::RatePlayer(me, c.rated, 4, std::move(done)); });
        // A rating counts as taken when both the request and its returned flag say so; for the
        // unknown player either one may refuse.
        EXPECT_EQ(rated.IsOk() && ok, c.taken);
    }
}

}  // namespace e2e
