/*
 * Tests the start of the game from the version check to the logged-in player, with a local stub
 * answering the service calls. Check() asks for the version first, then for maintenance, and then
 * the welcome screen logs the player in; a step that fails or refuses keeps the later ones from
 * being called. Tests script replies by path, start the gate or the welcome screen, run frames
 * until a condition holds, and then read the menus, the player record, the preferences and the
 * requests the stub received. The gate runs once per run and remembers it in _wasStarted, so a
 * test that repeats it must reset that flag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "account/MenuWelcome.h"
#include "account/PlayerManager.h"
#include "account/VersionCheck.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "platform/MenuInitializer.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/SettingsDummy.h"
#include "platform/UserPresence.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

// These paths are used both to script a reply and to look up the requests made, so they have to
// match what the game asks for exactly.
constexpr const char* kVersion = "/services/appGetVersionByPlatform.php";
constexpr const char* kMaintenance = "/services/appMaintenance.php";
constexpr const char* kLogin = "/services/playerAutoRegisterOrLogin.php";
constexpr const char* kErrorLog = "/auxservices/logError.php";

TEST(VersionCompare, OnlyMajorAndMinorCount) {
    struct Case {
        const char* service;
        const char* build;
        std::optional<int> result;
    };
    // The result is the difference of the majors times 100000 plus the difference of the minors.
    // For 3.0 against 2.9 that is 1 * 100000 + (0 - 9) = 99991, and for 3.9 against 3.10 it is 9 -
    // 10 = -1, since parts are compared as numbers. A missing minor counts as 0 and a third part
    // is ignored. Letters, a sign, an empty text or a number too large give no result, which is
    // not the same as equal.
    const Case cases[] = {
        {"3.0", "2.9", 100000 - 9},
        {"3.9", "3.10", -1},
        {"3.4.1", "3.4.7", 0},
        {"4", "3.9", 99991},
        {"3.x", "3.1", std::nullopt},
        {"", "3.1", std::nullopt},
        {"99999999.0", "1.0", std::nullopt},
        {"-1.0", "1.0", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionCheck::CompareVersions(c.service, c.build), c.result)
            << c.service << " against " << c.build;
    }
    // Parts are counted from 0, so part 2 of 1.2.3 is 3. A part past the end reads as 0, which is
    // how "4" can be compared with "3.9".
    EXPECT_EQ(VersionCheck::GetVersionPart("1.2.3", 2), 3);
    EXPECT_EQ(VersionCheck::GetVersionPart("1.2", 5), 0);
}

// The gate and the login in front of the local services stub.
class VersionGateTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The build under test is 2.9; the versions scripted below are current or newer in
        // relation to it.
        engine::Application::SetVersion("2.9");
        // The signed-in user of the stand-in platform the game's scene runs on.
        SettingsDummy* settings = SettingsDummy::instance();
        ASSERT_NE(settings, nullptr);
        // The login is expected to send this id with a prefix, as dummy_501.
        settings->UserId = "501";
        settings->DisplayName = "Walker";

        // The game's own gate and welcome screen; no menu has started yet, so neither has run.
        check_ = VersionCheck::instance();
        ASSERT_NE(check_, nullptr);
        // The gate must not have run yet, or the first Check() of a test would do nothing.
        ASSERT_FALSE(check_->_wasStarted);
        ASSERT_FALSE(LoggedIn());
        welcome_ = check_->welcome.get();
        ASSERT_NE(welcome_, nullptr);
        // The main menu is opened first, so that the version message has a menu beneath it to go
        // back to.
        MenuInitializer::instance()->Setup();
        ASSERT_NE(menus().GetCurrentMenu(), nullptr) << "the main menu's home is open";
    }
    // The reply is JSON inside JSON: msg is a string that is itself an object in text form, hence
    // the escaped quotes. The version is put in as it stands, so it may not contain quotes or
    // backslashes.
    void ServiceVersion(const std::string& version) {
        server().Script(
            kVersion, LoopbackReply::Json(R"({"status":"ok","msg":"{\"message\":\"Please update\",)"
                                          R"(\"version\":\")" +
                                          version + R"(\"}"})"));
    }
    // The answer is the word true or false as a string in msg, not a JSON boolean.
    void Maintenance(bool on) {
        server().Script(kMaintenance, LoopbackReply::Json(std::string(R"({"status":"ok","msg":")") +
                                                          (on ? "true" : "false") + R"("})"));
    }
    // The user id in the reply is fixed to the one the fixture signs in, so the nick alone decides
    // whether the record is accepted.
    void LoginReply(const std::string& nick) {
        server().Script(kLogin, LoopbackReply::Json(R"({"status":"ok","msg":"{\"Userid\":)"
                                                    R"(\"dummy_501\",\"Nick\":\")" +
                                                    nick + R"(\",\"Bucks\":30}"})"));
    }
    // Scripts an answer that arrives but reports an error, so the service fails by its status and
    // not by a broken connection.
    void Refuse(const char* path) {
        server().Script(path, LoopbackReply::Json(R"({"status":"error","msg":"refused"})"));
    }
    bool Requested(const char* path) { return !server().RequestsTo(path).empty(); }
    std::string Shown() const { return check_->checkVersionMenu->Text(); }
    // Compared with the whole shown text, so the wording and the line break tag must match
    // exactly.
    static constexpr const char* kConnection =
        "Could not connect.<br>Please verify your WiFi connection and try again";
    // Replies and their retries (1 s apart) come in.
    bool Until(const std::function<bool()>& done) { return RunUntil(done, 3000); }

    // Both pointers are borrowed from objects of the game's world, which owns them.
    VersionCheck* check_ = nullptr;
    MenuWelcome* welcome_ = nullptr;
};

TEST_F(VersionGateTest, ACurrentBuildPassesTheGateAndTheDevelopmentUserLogsIn) {
    ServiceVersion("2.9");
    Maintenance(false);
    LoginReply("Walker");
    check_->Check();
    // Checked before any frame has run: the message and the blocker are up as soon as Check()
    // returns, so the player cannot use the menu while the replies are on their way.
    EXPECT_TRUE(menus().IsOnTop(*check_->checkVersionMenu));
    EXPECT_TRUE(check_->blocker->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }, 300));

    const auto versionRequest = server().RequestsTo(kVersion).front();
    EXPECT_EQ(versionRequest.Field("platform"), "Dummy");
    const auto login = server().RequestsTo(kLogin).front();
    EXPECT_EQ(login.Field("userid"), "dummy_501");
    EXPECT_EQ(login.Field("nick"), "Walker");
    EXPECT_FALSE(menus().IsOnTop(*check_->checkVersionMenu)) << "the message went back";
    const PlayerData& record = PlayerManager::instance()->GetPlayerData();
    EXPECT_EQ(record.Nick, "Walker");
    EXPECT_EQ(record.Bucks, 30);
    EXPECT_TRUE(record.IsValid());
    // The id is also stored on the device, besides the record held by PlayerManager.
    EXPECT_EQ(world().prefs().GetString("Userid"), "dummy_501");
    EXPECT_FALSE(welcome_->menuBlocker->activeSelf());
    EXPECT_FALSE(welcome_->loading->activeSelf());
    EXPECT_EQ(Platform::UserPresence::GetPresence().location, "InGame");
    // The online status is sent after the login and not as part of it, so it needs some more
    // frames.
    ASSERT_TRUE(RunUntil([&] { return Requested("/services/onlineSetStatus.php"); }, 50));
    EXPECT_EQ(server().RequestsTo("/services/onlineSetStatus.php").front().Field("online"), "1");
}

TEST_F(VersionGateTest, TheGateRunsOncePerRun) {
    ServiceVersion("2.9");
    Maintenance(false);
    LoginReply("Walker");
    check_->Check();
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }, 300));
    check_->Check();
    // The frames give a second version request the time to reach the stub, so that a count of one
    // means none was sent.
    Step(100);
    EXPECT_EQ(server().RequestsTo(kVersion).size(), 1u);
}

TEST_F(VersionGateTest, AnOutdatedBuildStaysOnTheServicesMessage) {
    ServiceVersion("3.0");
    check_->Check();
    ASSERT_TRUE(Until([&] { return Shown() == "Please update"; }));
    EXPECT_TRUE(menus().IsOnTop(*check_->checkVersionMenu));
    // The gate stops at the version: 3.0 against 2.9 gives 99991, a newer service, so neither of
    // the later services is asked.
    EXPECT_FALSE(Requested(kMaintenance));
    EXPECT_FALSE(Requested(kLogin));
}

TEST_F(VersionGateTest, FailuresEndOnTheConnectionMessage) {
    struct Case {
        const char* name;
        const char* version;  // none: the version service fails
        bool maintenance;
        bool reported;
    };
    // All three end on the same message, but only the failed service is reported. A version that
    // cannot be read is handled like a failed connection, not like an outdated build.
    const Case cases[] = {
        {"version service down", nullptr, false, true},
        {"under maintenance", "2.9", true, false},
        {"unreadable version", "two.nine", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second and third case would not run the gate at all.
        check_->_wasStarted = false;
        // The message of the case before is the one waited for below, so it is replaced first;
        // otherwise the wait would end at once.
        check_->checkVersionMenu->SetMessage("Checking version...");
        // Requests are counted per case, so those of the case before must go.
        server().ClearRequests();
        if (c.version != nullptr) {
            ServiceVersion(c.version);
        } else {
            Refuse(kVersion);
        }
        Maintenance(c.maintenance);
        check_->Check();
        ASSERT_TRUE(Until([&] { return Shown() == kConnection; }));
        if (c.reported) {
            // The report is sent separately from the message, so it is waited for where one is
            // expected.
            ASSERT_TRUE(Until([&] { return Requested(kErrorLog); }));
        }
        EXPECT_TRUE(menus().IsOnTop(*check_->checkVersionMenu));
        EXPECT_FALSE(Requested(kLogin));
        const auto reports = server().RequestsTo(kErrorLog);
        EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
        if (!reports.empty()) {
            EXPECT_EQ(reports.front().Field("action"), "AppManagerDB.CheckVersion");
            EXPECT_EQ(reports.front().Field("code"), "AppManagerDB_CheckVersion");
        }
    }
}

TEST_F(VersionGateTest, AnUnreadableRecordIsAFailedLogin) {
    // The nick is a number where a text is expected, so the record cannot be read although the
    // service answered ok. It ends with the same code as a service that failed.
    server().Script(
        kLogin,
        LoopbackReply::Json(R"({"status":"ok","msg":"{\"Userid\":\"dummy_501\",\"Nick\":7}"})"));
    // Calling the welcome screen directly skips the gate, so no version or maintenance reply is
    // needed.
    welcome_->Initialize();
    ASSERT_TRUE(Until([&] { return log().Contains("** ERROR: PlayerDB_AutoRegisterOrLogin1"); }));
    EXPECT_FALSE(LoggedIn());
}

TEST_F(VersionGateTest, AFailedLoginIsShownAndReportedByItsCode) {
    struct Case {
        const char* name;
        bool refused;
        const char* code;
    };
    // The code tells the two failures apart: 1 for a service that failed, 2 for a record that was
    // read but is not valid, here because of the nick "unregistered".
    for (const Case& c : {Case{"service failed", true, "PlayerDB_AutoRegisterOrLogin1"},
                          Case{"no valid ids", false, "PlayerDB_AutoRegisterOrLogin2"}}) {
        SCOPED_TRACE(c.name);
        server().ClearRequests();
        if (c.refused) {
            Refuse(kLogin);
        } else {
            LoginReply("unregistered");
        }
        welcome_->Initialize();
        // The two cases wait for different codes, so a line logged by the first cannot end the
        // wait of the second.
        ASSERT_TRUE(Until([&] { return log().Contains(std::string("** ERROR: ") + c.code); }));
        ASSERT_TRUE(Until([&] { return Requested(kErrorLog); }));
        EXPECT_FALSE(LoggedIn());
        EXPECT_TRUE(menus().IsOnTop(*welcome_->messageScreen));
        // The blocker stays up after a failed login while the loading sign goes away, so the
        // message is the last thing the player gets to.
        EXPECT_TRUE(welcome_->menuBlocker->activeSelf()) << "the player cannot go on";
        EXPECT_FALSE(welcome_->loading->activeSelf());
        const auto reports = server().RequestsTo(kErrorLog);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports.front().Field("action"), "PlayerDB.AutoRegisterOrLogin");
        EXPECT_EQ(reports.front().Field("code"), c.code);
    }
}

TEST_F(VersionGateTest, TheLoginKeepsTheDevicesSwitchesAndClearsTheFilters) {
    // The reply says true for both switches while the device says false, so a false after the
    // login can only come from the device. Voice chat is taken from the record in memory,
    // left-handed play from the preferences.
    PlayerManager::instance()->GetPlayerData().VoiceChatEnabled = false;
    world().prefs().SetString("FiltersClassicGolfCourseHCP", "x");
    world().prefs().SetString("StatusPuttingGreenPuttingGreen", "y");
    world().prefs().SetInt("LeftHanded", 0);
    server().Script(kLogin, LoopbackReply::Json(
                                R"({"status":"ok","msg":"{\"Userid\":\"dummy_501\",\"Nick\":)"
                                R"(\"Walker\",\"VoiceChatEnabled\":true,\"LeftHanded\":true}"})"));
    welcome_->Initialize();
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }, 300));
    EXPECT_FALSE(PlayerManager::instance()->GetPlayerData().VoiceChatEnabled);
    EXPECT_FALSE(PlayerManager::instance()->GetPlayerData().LeftHanded)
        << "the device plays right-handed";
    // The values stored under these keys do not matter; the login removes the keys themselves.
    EXPECT_FALSE(world().prefs().HasKey("FiltersClassicGolfCourseHCP"));
    EXPECT_FALSE(world().prefs().HasKey("StatusPuttingGreenPuttingGreen"));
}

}  // namespace
