/*
 * Tests how the game reacts to being started from outside, by a deep link to a menu or by an
 * invitation to join a room. Dummy platform implementations supply both, and the launcher must
 * hold them until a player is logged in. A link is judged by the menu on top, a join by the
 * player-count request that reaches the loopback server. The second suite presses the developer's
 * join buttons and compares the presence data they send with a table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LocationLauncher.h"
#include "account/PlayerManager.h"
#include "account/TestLocationLauncher.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RichText.h"
#include "kits/LogCapture.h"
#include "online/OnlineMatch.h"
#include "platform/DeepLink.h"
#include "platform/DeepLinkDummy.h"
#include "platform/MenuInitializer.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/RetryMessage.h"
#include "platform/UserPresence.h"
#include "platform/UserPresenceDummy.h"
#include "scenes/FrontDoorScreens.h"
#include "social/ClubHouseManager.h"
#include "social/ClubHouseMenus.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using golftest::LoopbackReply;

// A request to this path is the sign that a join was accepted; the tests for refused joins expect
// none.
constexpr const char* kCountInRoom = "/services/clubHouseCountPlayersInRoom.php";

// The menu canvas with the club-set store, the club house, and a login the test gives.
class LocationLauncherTest : public golftest::GameFixture {
protected:
    // The base set-up comes first because the menus, the club house and the server used here are
    // made by it.
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& canvas = menus().gameObject();
        // The game's store screen, which the club-sets link opens.
        engine::Transform* storeObject = canvas.transform().Find("MenuStoreClubsNew");
        ASSERT_NE(storeObject, nullptr);
        store = storeObject->gameObject().GetComponent<MenuBase>();
        ASSERT_NE(store, nullptr);
        // Installed before any launcher is built, so that joins raised through CallJoin go through
        // the dummy.
        Platform::UserPresence::SetImpl(std::make_unique<Platform::UserPresenceDummy>());
        engine::SceneObject& messageObject = Create("ClubMessage");
        auto& message = messageObject.AddComponent<MenuMessage>();
        message.message = &engine::SceneObject::Create("Text", messageObject.transform())
                               .AddComponent<engine::RichText>("");
        clubHouse = ClubHouseManager::instance();
        ASSERT_NE(clubHouse, nullptr);
        clubHouse->message = &message;
        // Scripted for every test, so an accepted join gets a well-formed answer with a count of
        // one.
        server().Script(kCountInRoom, LoopbackReply::Json(R"({"status":"ok","msg":"1"})"));
    }
    // The link must be in place before the launcher is built, because it is read as the launcher
    // starts; the two steps give it time for that. Empty strings stand for a start without a link.
    LocationLauncher& Launch(const std::string& api, const std::string& link) {
        Platform::DeepLink::SetImpl(std::make_unique<Platform::DeepLinkDummy>(api, link));
        LocationLauncher& launcher =
            Scenes::BuildLocationLauncher(menus().gameObject(), Create("Managers"));
        Step(2);
        return launcher;
    }
    // No login request is made: a copy of the current record gets a user id and nick and is put
    // back, and the launcher takes that as the login.
    void LogIn() {
        PlayerData record = PlayerManager::instance()->GetPlayerData();
        record.Userid = "dummy_501";
        record.Nick = "Walker";
        PlayerManager::instance()->SetPlayerData(record);
    }
    // Builds a join that is open and complete apart from what the caller passes in, so a test can
    // spoil one field at a time.
    static Message<Platform::PresenceOptions> JoinMessage(const std::string& location,
                                                          const std::string& lobby,
                                                          const std::string& room) {
        Message<Platform::PresenceOptions> msg;
        msg.data.location = location;
        msg.data.lobby = lobby;
        msg.data.room = room;
        msg.data.isOpen = true;
        return msg;
    }

    MenuBase* store = nullptr;
    ClubHouseManager* clubHouse = nullptr;
};

TEST_F(LocationLauncherTest, TheClubSetsLinkOpensItsChainOverHomeOnlyAfterTheLogin) {
    testing_support::LogCapture log;
    MenuInitializer::instance()->Setup();
    LocationLauncher& launcher = Launch("OpenMenu", "ClubSets");
    // The index maps a link's name to the chain of menus it opens. A missing entry would make the
    // later checks fail for a reason that has nothing to do with the login.
    ASSERT_EQ(launcher.menuIndex().count("ClubSets"), 1u);
    ASSERT_EQ(launcher.menuIndex().at("ClubSets").size(), 1u) << "the builder found the store";
    Step(20);
    EXPECT_FALSE(menus().IsOnTop(*store)) << "nothing before the login";
    LogIn();
    Step(2);
    EXPECT_TRUE(menus().IsOnTop(*store));
    ASSERT_NE(menus().home.get(), nullptr);
    // The store must lie over the home menu, not replace it, so that going back has somewhere to
    // lead.
    EXPECT_TRUE(menus().HasMenu(*menus().home));
    EXPECT_FALSE(log.Contains("No deep link has been defined"));
}

TEST_F(LocationLauncherTest, OtherLinksAreLoggedAndIgnored) {
    struct Case {
        const char* name;
        const char* api;
        const char* link;
        const char* logLine;
    };
    // The first two rows are well formed but match nothing, so the log names them as
    // "action.name". The other three are turned down earlier and count as no link at all. In the
    // last row the escape ends after 01, because S is not a hex digit.
    const std::vector<Case> cases = {
        {"unknown key", "OpenMenu", "Store", "deep link ignored: OpenMenu.Store"},
        {"other action", "OpenShop", "ClubSets", "deep link ignored: OpenShop.ClubSets"},
        {"no link", "", "", "No deep link has been defined"},
        {"malformed action", "Open/Menu", "ClubSets", "No deep link has been defined"},
        {"control character", "OpenMenu", "Club\x01Sets", "No deep link has been defined"},
    };
    // Logged in from the start, so an unopened store means the link was ignored and not that it is
    // still waiting.
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture for each row, so a line logged by an earlier row cannot satisfy this one.
        // Home() likewise clears away any menu left on top.
        testing_support::LogCapture log;
        menus().Home();
        Launch(c.api, c.link);
        Step(3);
        EXPECT_FALSE(menus().IsOnTop(*store));
        EXPECT_TRUE(log.Contains(c.logLine));
    }
}

TEST_F(LocationLauncherTest, AJoinBeforeTheLoginEntersTheGroupMatchRightAfterIt) {
    Launch("", "");
    Platform::UserPresence::CallJoin(
        JoinMessage("Online_Classic", "Club_House_ab12cd34", "Room_7"));
    // Twenty frames give a launcher that does not wait the chance to send its request too early.
    Step(20);
    EXPECT_TRUE(server().RequestsTo(kCountInRoom).empty()) << "waits for the login";
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return !server().RequestsTo(kCountInRoom).empty(); }, 100));
    EXPECT_EQ(server().RequestsTo(kCountInRoom).front().Field("room"), "Room_7");
}

TEST_F(LocationLauncherTest, MalformedJoinsAreLoggedAndIgnored) {
    struct Case {
        const char* name;
        Message<Platform::PresenceOptions> msg;
    };
    // Its location and lobby are of the accepted form; it is refused because OK is false.
    Message<Platform::PresenceOptions> failed = JoinMessage("Online_Classic", "Club_House_1", "R");
    failed.OK = false;
    failed.errorMessage = "no such session";
    // Each of the other rows breaks one thing: the location, the presence of a lobby, its
    // characters, or the length of the room name, here 300.
    const std::vector<Case> cases = {
        {"failed message", failed},
        {"not an online place", JoinMessage("InGame", "Club_House_1", "Room_1")},
        {"no lobby", JoinMessage("Online_Classic", "", "Room_1")},
        {"control character", JoinMessage("Online_Classic", "Club\nHouse", "Room_1")},
        {"overlong room", JoinMessage("Online_Classic", "Club_House_1", std::string(300, 'r'))},
    };
    // One launcher hears all the joins, and the login is already done, so none of them can be
    // merely pending.
    Launch("", "");
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        Platform::UserPresence::CallJoin(c.msg);
        Step(20);
        // Requests are not cleared between rows, so this covers the earlier rows too, including
        // any late request of theirs.
        EXPECT_TRUE(server().RequestsTo(kCountInRoom).empty());
        EXPECT_TRUE(log.Contains("Location Launcher: join request"));
    }
}

}  // namespace

namespace {

using namespace Tarsel;

// The developer's join buttons, each pressed once, as the join callback hears them.
class TestLocationLauncherTest : public golftest::GameFixture {};

TEST_F(TestLocationLauncherTest, EachButtonSendsItsModesJoinWithAFreshIdentifier) {
    Platform::UserPresence::SetImpl(std::make_unique<Platform::UserPresenceDummy>());
    std::vector<Platform::PresenceOptions> joins;
    Platform::UserPresence::SetJoinCallback(
        [&](const Message<Platform::PresenceOptions>& msg) { joins.push_back(msg.data); });
    auto& panel = Create("Joins").AddComponent<TestLocationLauncher>();
    Step();
    struct Case {
        const char* caption;
        const char* location;
        std::string lobby;  // "#" stands for the identifier's first eight characters
        std::string room;
        const char* message;
    };
    // The rows with "#" use a new identifier for each press, while "Forest Fixed" has constant
    // names, so that separate runs of the game can meet in the same room.
    const Case cases[] = {
        {"Forest GC", "Online_Classic", "Club_House_#", "Room_Test_#",
         R"({"mode":"Classic","course":"forest"})"},
        {"Golf ZELK", "Online_Points", "Club_House_#", "Room_Test_#",
         R"({"mode":"Points","course":"tropical","shots":"1","wood":"false","iron":"false","pitch":"true","putt":"true"})"},
        {"Club House", "Online_Club_House", "#", "", "{}"},
        {"Forest Fixed", "Online_Classic", "Club_House_1", "Room_Test_1",
         R"({"mode":"Classic","course":"forest"})"},
    };
    std::vector<std::string> guids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        joins.clear();
        engine::ImmediateGui::Press(c.caption);
        Step(3);
        ASSERT_EQ(joins.size(), 1u);
        // Read only after the press, because pressing is what changes the identifier.
        const std::string id8 = panel._guid.substr(0, 8);
        // Replaces the first "#" only, which is enough as no text holds two. Texts without one,
        // such as "Club_House_1" or the empty room, pass through unchanged.
        auto expand = [&id8](std::string text) {
            if (auto at = text.find('#'); at != std::string::npos) {
                text.replace(at, 1, id8);
            }
            return text;
        };
        EXPECT_TRUE(joins[0].isOpen);
        EXPECT_EQ(joins[0].location, c.location);
        EXPECT_EQ(joins[0].lobby, expand(c.lobby));
        EXPECT_EQ(joins[0].room, expand(c.room));
        EXPECT_EQ(joins[0].deepLinkMessage, c.message);
        // 36 characters is the usual text form of a GUID, 32 hex digits and four hyphens; the
        // eight used above are its first group.
        EXPECT_EQ(panel._guid.size(), 36u);
        guids.push_back(panel._guid);
    }
    EXPECT_NE(guids[0], guids[1]);
    // Looks up the top and bottom of the panel among the drawn buttons. The count of two shows
    // that both were found and that neither was drawn twice.
    int buttons = 0;
    for (const auto& button : engine::ImmediateGui::Drawn()) {
        if (button.caption == "Forest GC" || button.caption == "Forest Fixed") {
            ++buttons;
            EXPECT_EQ(button.rect.y, button.caption == "Forest GC" ? 30.0f : 310.0f);
            EXPECT_EQ(button.rect.width, 100.0f);
        }
    }
    EXPECT_EQ(buttons, 2);
}

}  // namespace
