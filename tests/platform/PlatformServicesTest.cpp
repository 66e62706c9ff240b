/*
 * Checks the user, token, dialog, presence and deep link services against a scripted SDK whose
 * fields decide how requests turn out. The setup installs the SDK and configures the platform
 * object, a test may then adjust the SDK, and Start() initializes the services. Static calls send
 * the requests, and their answers arrive only when Step() or RunUntil() advances frames. Two tests
 * use development services instead, which answer within the call. The last two drive the scripted
 * SDK directly, without starting the services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/xr/PlatformSdk.h"
#include "engine/xr/ScriptedPlatformSdk.h"
#include "platform/DeepLink.h"
#include "platform/DeepLinkDummy.h"
#include "platform/GUIMessage.h"
#include "platform/PlatformAPI.h"
#include "platform/SettingsDummy.h"
#include "platform/User.h"
#include "platform/UserPresence.h"
#include "platform/UserPresenceOculus.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using namespace Tarsel::Platform;
using engine::xr::ScriptedPlatformSdk;

using UserMessage = Message<std::shared_ptr<UserInfo>>;

// The game's platform object on a scripted headset platform.
class HeadsetPlatformTest : public testing_support::WorldTest {
protected:
    // InstallSdk() takes ownership and returns the base type, so the pointer is cast back to reach
    // the scripted fields and is not owned here. The services are not initialized yet.
    void SetUp() override {
        sdk_ = static_cast<ScriptedPlatformSdk*>(
            &engine::xr::InstallSdk(std::make_unique<ScriptedPlatformSdk>()));
        engine::SceneObject& platform = Create("Platform");
        auto& api = platform.AddComponent<PlatformAPI>();
        api.platformType = PlatformType::Oculus;
        auto& settings = platform.AddComponent<SettingsDummy>();
        // This is the identity for the development services; with the scripted SDK in place the
        // signed-in user comes from there.
        settings.UserId = "42";
        settings.DisplayName = "Dev";
    }
    // Kept apart from SetUp() so that a test can change or remove the SDK before the services are
    // initialized.
    void Start() { PlatformAPI::Initialize(); }
    ScriptedPlatformSdk& sdk() { return *sdk_; }

    ScriptedPlatformSdk* sdk_ = nullptr;
};

TEST_F(HeadsetPlatformTest, TheSignedInUserIsAskedOnceAndAnsweredInALaterFrame) {
    Start();
    std::vector<std::string> order;
    std::shared_ptr<UserInfo> first, second;
    User::GetLoggedUser([&](const UserMessage& m) {
        order.push_back("first");
        first = m.data;
    });
    // Made while the first request is still open: it joins the wait instead of sending another, so
    // both callbacks get the same object, in the order they asked, from one request.
    User::GetLoggedUser([&](const UserMessage& m) {
        order.push_back("second");
        second = m.data;
    });
    EXPECT_TRUE(order.empty()) << "never within the call";
    RunUntil([&] { return order.size() == 2; }, 10);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(sdk().loggedInUserRequests, 1);
    EXPECT_EQ(sdk().orgScopedIdRequests, 1);
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->userId, "oculus_7001") << "the organisation-scoped id, prefixed";
    EXPECT_EQ(first->displayName, "Player");
    EXPECT_TRUE(log().Contains("User: Got Id: 7001, name: Player"));
    EXPECT_EQ(world().prefs().GetString(User::UserIdPrefsKey), "oculus_7001");

    // The flag is checked without running a frame, which shows that a known user is delivered at
    // once and that no new request goes out.
    bool cached = false;
    User::GetLoggedUser([&](const UserMessage& m) { cached = m.data == first; });
    EXPECT_TRUE(cached) << "answered from the cache within the call";
    EXPECT_EQ(sdk().loggedInUserRequests, 1);
}

TEST_F(HeadsetPlatformTest, APlatformErrorFallsBackToTheDeviceIdentity) {
    struct Case {
        const char* name;
        bool userFails;
        bool orgFails;
        const char* logLine;
    };
    for (const Case& c : {Case{"user", true, false, "GetLoggedInUser error. Using deviceid"},
                          Case{"org id", false, true, "GetOrgScopedID error. Using deviceid"}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a world in which no user is known yet. SetUp() has to be repeated in it,
        // since it installs a new SDK, creates the platform object and points sdk_ at the new
        // instance.
        ReopenWorld();
        SetUp();
        // An empty optional makes the scripted request fail, so each case breaks just one of the
        // two requests needed for the identity.
        if (c.userFails) {
            sdk().user.reset();
        }
        if (c.orgFails) {
            sdk().orgScopedId.reset();
        }
        Start();
        std::shared_ptr<UserInfo> user;
        bool ok = false;
        User::GetLoggedUser([&](const UserMessage& m) {
            ok = m.OK;
            user = m.data;
        });
        RunUntil([&] { return user != nullptr; }, 10);
        ASSERT_NE(user, nullptr);
        // The caller sees a success: the platform's error is only logged, and the device identity
        // takes the place of the user.
        EXPECT_TRUE(ok);
        EXPECT_EQ(user->userId, "oculus_scripted-device");
        EXPECT_EQ(user->displayName, "scripted-device") << "the name has no prefix";
        EXPECT_TRUE(log().Contains(c.logLine));
    }
}

TEST_F(HeadsetPlatformTest, TheAccessTokenAnswersOnceWhetherOrNotTheRequestIsIssued) {
    Start();
    for (bool issued : {true, false}) {
        SCOPED_TRACE(issued);
        sdk().issuesAccessTokens = issued;
        // Collects every answer rather than the last one, and three frames leave room for a
        // second, so a callback that ran twice would show up in the count.
        std::vector<Message<std::string>> answers;
        User::GetAccessToken([&](const Message<std::string>& m) { answers.push_back(m); });
        Step(3);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].OK, issued);
        if (issued) {
            EXPECT_FALSE(answers[0].data.empty());
        } else {
            EXPECT_EQ(answers[0].errorMessage, "Failed to get the user token");
        }
    }
}

TEST_F(HeadsetPlatformTest, TheSystemDialogGetsThePlatformsKeyAndNeverTheText) {
    Start();
    using Code = IGUIMessage::Code;
    using Key = engine::xr::MultiplayerErrorKey;
    const std::vector<std::pair<Code, Key>> table = {
        {Code::General, Key::General},
        {Code::LocationUnavailable, Key::DestinationUnavailable},
        {Code::DLCRequired, Key::DlcRequired}};
    for (const auto& [code, key] : table) {
        // The dialog gets a key in place of the text, and the text must not turn up in the log
        // either, as the last check shows.
        GUIMessage::Show("some text", code);
        ASSERT_FALSE(sdk().errorDialogs.empty());
        EXPECT_EQ(sdk().errorDialogs.back(), key);
    }
    EXPECT_EQ(GUIMessageOculus::TranslateCode(Code::General), 3);
    EXPECT_FALSE(log().Contains("some text"));
}

TEST_F(HeadsetPlatformTest, WithoutAHeadsetPlatformTheDevelopmentServicesAnswer) {
    // Has to happen before Start(), so that initializing finds no SDK and the development services
    // answer. sdk_ is not updated by this, so sdk() is not to be used afterwards in this test.
    engine::World::Current().GetOrAddSystem<engine::xr::PlatformSdkSystem>().sdk.reset();
    Start();
    std::string id;
    User::GetLoggedUser([&](const UserMessage& m) { id = m.data->userId; });
    EXPECT_EQ(id, "oculus_42") << "the prefix of the configured platform, the development user";
    // Unlike the headset's dialog, the development one logs both the code's name and the text.
    GUIMessage::Show("text", IGUIMessage::Code::DLCRequired);
    EXPECT_TRUE(log().Contains("[GUIMessageDummy] : DLCRequired - text"));
}

// ---- presence ----

TEST_F(HeadsetPlatformTest, FieldsSetWithoutAnUpdateTravelWithTheNextOne) {
    Start();
    // The false holds the update back: the lobby is only recorded. The true on the next line sends
    // it together with the room, so a single send carries both fields.
    UserPresence::SetLobby("Club_House_1", false);
    UserPresence::SetRoom("Room_Test_1", true);
    ASSERT_EQ(sdk().presenceSends.size(), 1u);
    EXPECT_EQ(sdk().presenceSends[0].lobbySessionId, "Club_House_1");
    EXPECT_EQ(sdk().presenceSends[0].matchSessionId, "Room_Test_1");
    EXPECT_TRUE(UserPresence::impl()->HasPresence());
}

TEST_F(HeadsetPlatformTest, ARefusedUpdateIsResentTenTimesThenGivenUp) {
    Start();
    // An accepted update comes first, so that the record holds "InGame" and a refused one can be
    // seen to leave it unchanged.
    PresenceOptions before;
    before.location = "InGame";
    UserPresence::UpdatePresence(before);
    Step(2);
    ASSERT_EQ(UserPresence::GetPresence().location, "InGame");
    sdk().presenceSends.clear();
    // With -1 the SDK goes on refusing. The positive 2 further down refuses two sends and accepts
    // the third.
    sdk().presenceFailures = -1;
    PresenceOptions refused;
    refused.location = "Online_Classic";
    UserPresence::UpdatePresence(refused);
    EXPECT_EQ(UserPresence::GetPresence().location, "InGame") << "taken only once accepted";
    Step(30);
    // The first send and ten repeats make 11. Thirty frames are more than these need, so the count
    // also shows that the sending has stopped.
    EXPECT_EQ(sdk().presenceSends.size(), 11u);
    EXPECT_EQ(UserPresence::GetPresence().location, "InGame");
    EXPECT_TRUE(log().Contains("Failed to setup Group Presence - Error code: 3"));

    // The budget is the update's own: the next update has its ten again.
    sdk().presenceSends.clear();
    sdk().presenceFailures = 2;
    UserPresence::UpdatePresence(refused);
    Step(10);
    // Two refusals and the accepted send make three, and only then does the record take the new
    // location.
    EXPECT_EQ(sdk().presenceSends.size(), 3u);
    EXPECT_EQ(UserPresence::GetPresence().location, "Online_Classic");
}

TEST_F(HeadsetPlatformTest, ClearingResetsTheRecord) {
    Start();
    UserPresence::SetLocation("InGame", true);
    Step(2);
    // Resets the local record as well as the platform's, so HasPresence() turns false although an
    // update had been accepted before.
    UserPresence::impl()->ClearPresence();
    EXPECT_EQ(sdk().presenceClears, 1);
    EXPECT_EQ(UserPresence::GetPresence().location, "");
    EXPECT_FALSE(UserPresence::impl()->HasPresence());
}

TEST_F(HeadsetPlatformTest, JoinIntentsReachTheCallbackOnlyWhenSound) {
    Start();
    sdk().ReceiveJoinIntent({"Online_Classic", "Club_House_1", "Room_Test_1", "{}"});
    Step(2);  // no callback yet: dropped

    std::vector<Message<PresenceOptions>> joins;
    // The callback gets only what arrives from now on. The earlier intent is not kept for it,
    // which is why a single join is expected below.
    UserPresence::SetJoinCallback([&](const Message<PresenceOptions>& m) { joins.push_back(m); });
    sdk().ReceiveJoinIntent({"Online_Classic", "Club_House_1", "Room_Test_1",
                             R"({"mode":"Classic","course":"forest"})"});
    EXPECT_TRUE(joins.empty()) << "never within the call";
    Step(2);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_TRUE(joins[0].OK);
    // A join without an error carries the code -1, while a failed one carries the platform's own
    // code and message and an unset location.
    EXPECT_EQ(joins[0].errorCode, -1);
    EXPECT_EQ(joins[0].data.location, "Online_Classic");
    EXPECT_EQ(joins[0].data.lobby, "Club_House_1");
    EXPECT_EQ(joins[0].data.room, "Room_Test_1");
    EXPECT_EQ(joins[0].data.deepLinkMessage, R"({"mode":"Classic","course":"forest"})");
    EXPECT_FALSE(joins[0].data.isOpen);

    joins.clear();
    sdk().ReceiveJoinIntentError({9, "intent lost"});
    Step(2);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_FALSE(joins[0].OK);
    EXPECT_EQ(joins[0].errorCode, 9);
    EXPECT_EQ(joins[0].errorMessage, "intent lost");
    EXPECT_EQ(joins[0].data.location, "");

    const std::string longId(200, 'a');
    // The entries include a space in the location, path characters in the lobby, a quote in the
    // room, an id of 200 characters and a line break in the message. Such an intent is logged and
    // dropped, and the callback does not hear of it, not even as an error.
    const std::vector<engine::xr::JoinIntent> malformed = {
        {"", "Club_House_1", "Room_Test_1", ""},
        {"Online Classic", "Club_House_1", "Room_Test_1", ""},
        {"Online_Classic", "../../etc", "Room_Test_1", ""},
        {"Online_Classic", "Club_House_1", "Room'; DROP", ""},
        {"Online_Classic", longId, "Room_Test_1", ""},
        {"Online_Classic", "Club_House_1", "Room_Test_1", std::string("a\nb")},
    };
    joins.clear();
    for (const auto& intent : malformed) {
        sdk().ReceiveJoinIntent(intent);
    }
    Step(2);
    EXPECT_TRUE(joins.empty());
    EXPECT_TRUE(log().Contains("join intent ignored"));
}

// ---- deep links ----

TEST_F(HeadsetPlatformTest, TheLaunchLinkIsSplitIntoItsApiAndLink) {
    using engine::xr::LaunchType;
    struct Case {
        const char* name;
        LaunchType type;
        const char* destination;
        const char* message;
        bool ok;
    };
    // The sound link runs first, so the refused ones have an API and a link that must be kept. A
    // dot inside the link makes a third part and is refused. In "St\x01ore" the escape ends before
    // the o, which is no hex digit, so the string holds one control character.
    const std::vector<Case> cases = {
        {"well formed", LaunchType::Deeplink, "OpenMenu", "Store", true},
        {"three parts", LaunchType::Deeplink, "OpenMenu", "Store.Clubs", false},
        {"not a link", LaunchType::Normal, "OpenMenu", "Store", false},
        {"empty api", LaunchType::Deeplink, "", "Store", false},
        {"empty link", LaunchType::Deeplink, "OpenMenu", "", false},
        {"bad api", LaunchType::Deeplink, "Open/Menu", "Store", false},
        {"control character", LaunchType::Deeplink, "OpenMenu", "St\x01ore", false},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the request, because a refused link has to leave exactly these values in
        // place.
        const std::string apiBefore = DeepLink::API();
        const std::string linkBefore = DeepLink::Link();
        sdk().launchDetails = {c.type, c.destination, c.message};
        std::vector<bool> finished;
        DeepLink::GetLink([&](bool ok) { finished.push_back(ok); });
        // The answer comes in a later frame, and it comes for refused links too, with false.
        EXPECT_TRUE(finished.empty());
        Step(2);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0], c.ok);
        if (c.ok) {
            EXPECT_EQ(DeepLink::API(), c.destination);
            EXPECT_EQ(DeepLink::Link(), c.message);
            EXPECT_TRUE(log().Contains(std::string("apiName: ") + c.destination +
                                       " linkMessage: " + c.message));
        } else {
            EXPECT_EQ(DeepLink::API(), apiBefore) << "kept from the last sound link";
            EXPECT_EQ(DeepLink::Link(), linkBefore);
        }
    }
}

TEST_F(HeadsetPlatformTest, ALinkIsReadOncePerLaunchNotification) {
    // Set before anything registers for launches; otherwise the SDK would announce the launch on
    // registration and the callback would run without any change of intent.
    sdk().notifyLaunchOnRegistration = false;
    Start();
    std::vector<bool> finished;
    DeepLink::GetLink([&](bool ok) { finished.push_back(ok); });
    Step(3);
    EXPECT_TRUE(finished.empty()) << "a launch the platform never announces is never seen";
    // Both notifications reach the callback given to GetLink() above. It runs once for each, in
    // order: true for the link that was read, false for the lifecycle failure.
    sdk().ChangeLaunchIntent({engine::xr::LaunchType::Deeplink, "OpenMenu", "Store"});
    sdk().FailLaunchIntent({5, "lifecycle failure"});
    Step(2);
    EXPECT_EQ(finished, (std::vector<bool>{true, false}));
}

TEST(DevelopmentDeepLink, TheTestLinkIsJoinedAndSplit) {
    // There is no fixture here, so the test makes its own world and enters it. The scope is
    // declared after the world and therefore ends before it.
    engine::World world;
    engine::World::Scope scope(world);
    DeepLink::SetImpl(std::make_unique<DeepLinkDummy>("api", "link"));
    bool ok = false;
    DeepLink::GetLink([&](bool done) { ok = done; });
    // The development link answers within the call, so no frame has to run.
    EXPECT_TRUE(ok);
    EXPECT_EQ(DeepLink::API(), "api");
    EXPECT_EQ(DeepLink::Link(), "link");
    DeepLink::SetImpl(std::make_unique<DeepLinkDummy>("", ""));
    DeepLink::GetLink([&](bool done) { ok = done; });
    EXPECT_FALSE(ok);
    // The API is still "api" although the implementation that supplied it has been replaced, so
    // the last sound link is not lost with its implementation.
    EXPECT_EQ(DeepLink::API(), "api");
}

// ---- the scripted platform itself ----

TEST_F(HeadsetPlatformTest, TheScriptedPlatformAnswersLaterWithUniqueRequestsAndTheLastHandler) {
    std::vector<engine::xr::RequestId> ids;
    int answers = 0;
    for (int i = 0; i < 3; ++i) {
        // Three requests wait at the same time. Each has its own id and its own answer, and all
        // three are answered in the next frame.
        ids.push_back(sdk().GetLoggedInUser(
            [&](const engine::xr::SdkMessage<engine::xr::SdkUser>&) { ++answers; }));
    }
    EXPECT_EQ(answers, 0);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    Step();
    EXPECT_EQ(answers, 3);

    // Without a user the request is still answered, but with an error. The tests of the device
    // identity rely on this.
    sdk().user.reset();
    engine::xr::SdkMessage<engine::xr::SdkUser> failed;
    sdk().GetLoggedInUser([&](const auto& m) { failed = m; });
    Step();
    ASSERT_TRUE(failed.IsError());
    EXPECT_EQ(failed.error->code, 1);
    EXPECT_FALSE(failed.error->message.empty());

    std::vector<std::string> heard;
    sdk().SetJoinIntentReceivedNotificationCallback([&](const auto&) { heard.push_back("old"); });
    // Replaces the handler set one line above, so the intent is reported once and only to the new
    // one.
    sdk().SetJoinIntentReceivedNotificationCallback([&](const auto&) { heard.push_back("new"); });
    sdk().ReceiveJoinIntent({});
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"new"}));
}

TEST_F(HeadsetPlatformTest, AnAssetFileDownloadsWithNoticesUntilInstalled) {
    sdk().assetFiles = {{11, "voice", "available", "/assets/voice_en.bundle"}};
    engine::xr::AssetFileService& files = sdk().AssetFiles();
    std::vector<engine::xr::AssetFileDownloadUpdate> notices;
    // Registered before the download begins, so that no notice is missed.
    files.SetDownloadUpdateNotificationCallback([&](const auto& m) { notices.push_back(m.data); });
    std::string path;
    files.DownloadById(11, [&](const auto& m) { path = m.data.filepath; });
    std::optional<engine::xr::SdkError> unknown;
    // No file has the id 99, so this request must end in an error. It runs beside the other
    // download and adds no notices to the three counted below.
    files.DownloadById(99, [&](const auto& m) { unknown = m.error; });
    Step(6);
    EXPECT_EQ(path, "/assets/voice_en.bundle");
    EXPECT_TRUE(unknown.has_value());
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_FALSE(notices[1].completed);
    // Only the last notice says completed, and by then the bytes transferred equal the total.
    EXPECT_TRUE(notices[2].completed);
    EXPECT_EQ(notices[2].bytesTransferred, notices[2].bytesTotal);
    std::vector<engine::xr::AssetFileDetails> listed;
    files.GetList([&](const auto& m) { listed = m.data; });
    Step();
    ASSERT_EQ(listed.size(), 1u);
    // The file started as "available", so the download changes the list itself and does not just
    // report a path.
    EXPECT_EQ(listed[0].downloadStatus, "installed");
}

}  // namespace
