/*
 * Checks how the player's uploads, refreshes and online reports leave for the services, and what
 * the replies do to the mark of a pending update. The request tests script a path on the fixture's
 * loopback server, make the call and then run frames until the request or its callback has
 * arrived, because nothing is answered within the call itself. The refresh and online calls send
 * nothing until the player data has been handed to the manager, so the tests that expect them log
 * in first and then clear the request list, which leaves only what the tested call sends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/PlayerDB.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "engine/core/Culture.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "platform/VREvents.h"
#include "platform/VREventsBehaviour.h"
#include "platform/VREventsDesktop.h"
#include "shot/PhysicsManager.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

constexpr const char* kUpdate = "/services/playerUpdate.php";
constexpr const char* kRefresh = "/services/playerRefresh.php";
constexpr const char* kOnline = "/services/onlineSetStatus.php";

// Both texts go into the JSON unescaped, so neither may hold a quote or a backslash. The answer in
// msg is the string "true" or "false", not a JSON boolean.
LoopbackReply Reply(const char* status, const char* msg) {
    return LoopbackReply::Json(std::string(R"({"status":")") + status + R"(","msg":")" + msg +
                               R"("})");
}

class PlayerManagerTest : public golftest::GameFixture {
protected:
    PlayerManager& players() { return *PlayerManager::instance(); }
    // When no reply comes in time the result stays empty, which equals neither true nor false, so
    // the caller's comparison fails as well.
    std::optional<bool> Save() {
        std::optional<bool> saved;
        players().SaveData([&](bool ok) { saved = ok; });
        EXPECT_TRUE(RunUntil([&] { return saved.has_value(); }, 1000));
        return saved;
    }
    void LogIn() { players().SetPlayerData(player()); }
};

TEST_F(PlayerManagerTest, TheUploadFormCarriesTheRecordInTheServicesOrderAndFormat) {
    // Spanish writes decimals with a comma, so the "12.5" expected below shows that the handicap
    // is formatted independently of the device's culture.
    engine::Culture::SetCurrent(engine::Culture::FromName("es-ES"));
    PlayerData record = player();
    record.LeftHanded = true;
    record.Bucks = 1200;
    record.ZelkFees = -3;
    record.Ruvazo = 7;
    record.Handicap = 12.5f;
    const Services::Form form = PlayerDB::UpdateForm(record);
    std::vector<std::string> names;
    for (const auto& [name, value] : form) {
        names.push_back(name);
    }
    // The order matters here because the checks below pick values by position: 2 is leftHanded, 5
    // is handicap, 7 is inventory.
    EXPECT_EQ(names, (std::vector<std::string>{"userid", "nick", "leftHanded", "bucks", "zelkFees",
                                               "handicap", "ruvazo", "inventory", "idiom"}));
    EXPECT_EQ(form[0].second, "OC_1001");
    EXPECT_EQ(form[2].second, "True");
    EXPECT_EQ(form[3].second, "1200");
    EXPECT_EQ(form[4].second, "-3");
    EXPECT_EQ(form[5].second, "12.5");
    EXPECT_EQ(form[7].second, engine::ToJsonText(record.Inventory));
    EXPECT_EQ(form[8].second, Services::GetIdiomId());
    record.LeftHanded = false;
    EXPECT_EQ(PlayerDB::UpdateForm(record)[2].second, "False");
}

TEST_F(PlayerManagerTest, OnlyAConfirmedUploadClearsThePendingMark) {
    struct Case {
        const char* name;
        LoopbackReply reply;
        bool confirmed;
    };
    // The middle case is the subtle one: the request itself succeeds with status ok, but a msg of
    // "false" still leaves the record unconfirmed, just as an error does.
    const std::vector<Case> cases = {
        {"taken", Reply("ok", "true"), true},
        {"answered false", Reply("ok", "false"), false},
        {"refused", Reply("error", "unknown player"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearRequests();
        server().Script(kUpdate, c.reply);
        EXPECT_EQ(Save(), c.confirmed);
        // The mark lives both on the record and in the preferences, and the two have to agree
        // after each reply.
        EXPECT_EQ(player().IsPending(), !c.confirmed);
        EXPECT_EQ(world().prefs().GetInt("UpdatePending"), c.confirmed ? 0 : 1);
        EXPECT_EQ(server().RequestsTo(kUpdate).back().Field("userid"), "OC_1001");
    }
}

TEST_F(PlayerManagerTest, AnOlderUploadConfirmedLateLeavesANewerFailedOnePending) {
    // The one-time reply goes to the first upload and is held back; the second upload meets the
    // lasting error scripted below it.
    server().ScriptOnce(kUpdate, LoopbackReply::Held(Reply("ok", "true")));
    server().Script(kUpdate, Reply("error", "down"));
    std::optional<bool> first;
    players().SaveData([&](bool ok) { first = ok; });
    // The first upload must have reached the server before the second starts, or the second could
    // use up the held reply.
    ASSERT_TRUE(RunUntil([&] { return server().heldCount() == 1; }, 200000, 0.0f));
    player().AddCurrency("Bucks", 50, false);
    EXPECT_EQ(Save(), false);
    server().Release();
    ASSERT_TRUE(RunUntil([&] { return first.has_value(); }, 1000));
    // The first caller is told of its own success, yet the mark stays: the upload that carried the
    // 50 extra bucks was refused, and an older confirmation says nothing about it.
    EXPECT_TRUE(*first);
    EXPECT_TRUE(player().IsPending()) << "the services never took the 50 bucks";
    EXPECT_EQ(world().prefs().GetInt("UpdatePending"), 1);
}

TEST_F(PlayerManagerTest, NothingIsReportedOnlineBeforeTheLoginOrWithoutAStoredUser) {
    server().Script(kOnline, Reply("ok", "true"));
    server().Script(kRefresh, Reply("ok", "true"));
    PlayerDB::RefreshPlayer();
    PlayerDB::RefreshPlayer("OC_1001");
    PlayerDB::UpdateOnlineStatus("OC_1001", true);
    world().prefs().SetString("Userid", "");
    players().OnFocusAcquired();
    players().OnFocusLost();
    // A request that should not exist cannot be waited for, so a fixed run of frames gives a
    // wrongly sent one time to show up.
    Step(20);
    // The round manager checks the tournaments at its start: only these two calls are counted.
    EXPECT_TRUE(server().RequestsTo(kOnline).empty());
    EXPECT_TRUE(server().RequestsTo(kRefresh).empty());

    // The same focus call now sends its report, which proves that the silence above came from the
    // missing login and not from a path that never works.
    LogIn();
    server().ClearRequests();
    players().OnFocusLost();
    ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(kOnline).empty(); }, 200));
    EXPECT_EQ(server().RequestsTo(kOnline).front().Field("online"), "0");
    EXPECT_EQ(server().RequestsTo(kOnline).front().Field("userid"), "OC_1001");
}

TEST_F(PlayerManagerTest, TheHeadsetsFocusReportsThePlayerAwayAndBack) {
    server().Script(kOnline, Reply("ok", "true"));
    server().Script("/services/eventRegister.php", Reply("ok", "true"));
    // The manager registers with the headset's events when it starts, once the headset's
    // initializer has installed them; the game's scene forwards the focus.
    VREvents::SetImpl(std::make_unique<VREventsDesktop>());
    ASSERT_NE(VREventsBehaviour::instance(), nullptr);
    VREventsBehaviour& app = *VREventsBehaviour::instance();
    players().Start();
    LogIn();
    server().ClearRequests();

    // The requests are not cleared between the two focus changes, so the count goes from 1 to 2
    // and back() is the newest report.
    app.OnApplicationFocus(false);
    ASSERT_TRUE(RunUntil([&] { return server().RequestsTo(kOnline).size() == 1; }, 200));
    EXPECT_EQ(server().RequestsTo(kOnline).back().Field("online"), "0");
    app.OnApplicationFocus(true);
    ASSERT_TRUE(RunUntil([&] { return server().RequestsTo(kOnline).size() == 2; }, 200));
    EXPECT_EQ(server().RequestsTo(kOnline).back().Field("online"), "1");
    EXPECT_EQ(server().RequestsTo(kOnline).back().Field("userid"), "OC_1001");
}

TEST_F(PlayerManagerTest, TheRefreshCarriesThePhysicsVersionWhenThereIsAPhysicsManager) {
    server().Script(kRefresh, Reply("ok", "true"));
    LogIn();
    server().ClearRequests();
    PlayerDB::RefreshPlayer();
    ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(kRefresh).empty(); }, 200));
    const auto request = server().RequestsTo(kRefresh).front();
    EXPECT_EQ(request.Field("userid"), "OC_1001");
    EXPECT_EQ(request.Field("physics"),
              std::to_string(PhysicsManager::instance()->GetPhysicsVersion()));

    // Without a physics manager the refresh is still sent, but the field is left out altogether
    // rather than sent empty.
    engine::Destroy(PhysicsManager::instance()->gameObject());
    Step();
    server().ClearRequests();
    PlayerDB::RefreshPlayer();
    ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(kRefresh).empty(); }, 200));
    EXPECT_FALSE(server().RequestsTo(kRefresh).front().Field("physics").has_value());
}

}  // namespace
