/*
 * Checks how the platform and VR services start and how the logged-in user is fetched through the
 * static User calls. The fixture puts a PlatformAPI and dummy settings into a test world. Tests
 * then run Initialize for the dummy platform, or install a stub that holds its answer until the
 * test calls the stored callback. What User remembers between calls is read back through further
 * calls and the preferences. The VR fixture adds rig and controller templates, so that start-up
 * can run in and out of editor mode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/PlatformAPI.h"
#include "platform/SettingsDummy.h"
#include "platform/User.h"
#include "platform/UserPresence.h"
#include "platform/VRApi.h"
#include "platform/VRApiSetup.h"
#include "platform/VRController.h"
#include "platform/VRSystem.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using Platform::IUser;
using Platform::PlatformAPI;
using Platform::PlatformType;
using Platform::User;
using Platform::UserInfo;

using UserMessage = Message<std::shared_ptr<UserInfo>>;

// A headset user service that answers when the test says so.
class PendingUser : public IUser {
public:
    // Both references point at fixture fields, so the test can still count requests and send the
    // answer after User has taken ownership of this object. The fields must outlive it.
    PendingUser(int& requests, UserCallback& pending) : requests_(requests), pending_(pending) {}
    void GetLoggedUser(UserCallback onFinish) override {
        ++requests_;
        // Storing the callback instead of running it keeps the request open. One slot is enough
        // while User sends one request at a time; another would overwrite it.
        pending_ = std::move(onFinish);
    }
    void GetAccessToken(TokenCallback) override {}

private:
    int& requests_;
    UserCallback& pending_;
};

class PlatformStartTest : public testing_support::WorldTest {
protected:
    // The components exist before any service starts, which leaves a test free to change
    // platformType or the settings ahead of Initialize.
    void SetUp() override {
        engine::SceneObject& platform = Create("Platform");
        api_ = &platform.AddComponent<PlatformAPI>();
        settings_ = &platform.AddComponent<SettingsDummy>();
        settings_->UserId = "42";
        settings_->DisplayName = "Dev";
    }
    PlatformAPI& api() { return *api_; }

    void InstallPendingUser() { User::SetImpl(std::make_unique<PendingUser>(requests, pending)); }

    PlatformAPI* api_ = nullptr;
    SettingsDummy* settings_ = nullptr;
    int requests = 0;
    IUser::UserCallback pending;
};

TEST_F(PlatformStartTest, TheDummyPlatformAnswersTheUserWithinTheCall) {
    PlatformAPI::Initialize();
    ASSERT_NE(User::impl(), nullptr);
    ASSERT_NE(Platform::UserPresence::impl(), nullptr);
    std::shared_ptr<UserInfo> answered;
    User::GetLoggedUser([&](const UserMessage& m) {
        EXPECT_TRUE(m.OK);
        answered = m.data;
    });
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->userId, "dummy_42");
    EXPECT_EQ(answered->displayName, "Dev");
    // The preference holds the id with its platform prefix, while the log line shows the raw one
    // from the settings: dummy_42 against 42.
    EXPECT_EQ(world().prefs().GetString(User::UserIdPrefsKey), "dummy_42");
    EXPECT_TRUE(log().Contains("User: Got Id: 42, name: Dev"));
}

TEST_F(PlatformStartTest, ThePlatformIsAskedOnceAndEveryoneWaitingGetsTheSameRecord) {
    InstallPendingUser();
    api().platformType = PlatformType::Oculus;
    std::vector<std::string> order;
    std::shared_ptr<UserInfo> first, second;
    User::GetLoggedUser([&](const UserMessage& m) {
        order.push_back("first");
        first = m.data;
    });
    User::GetLoggedUser([&](const UserMessage& m) {
        order.push_back("second");
        second = m.data;
    });
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(log().Contains("User: Waiting for Id..."));
    UserMessage answer;
    answer.data = std::make_shared<UserInfo>(UserInfo{"77", "Ann"});
    // One answer runs both callbacks in the order they asked. The comparison of first and second
    // is between pointers, so equal copies would not pass.
    pending(answer);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->userId, "oculus_77") << "the prefix comes from the configured platform";

    User::GetLoggedUser([&](const UserMessage& m) { EXPECT_EQ(m.data, first); });
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(log().Contains("User: Get Id: oculus_77"));
}

// Asked before the platform services are up (a start-up that failed): the call fails, and a
// request once they are up is sent and answered instead of waiting behind the failed one.
TEST_F(PlatformStartTest, AskingBeforeThePlatformIsUpFailsWithoutHoldingUpLaterRequests) {
    std::vector<std::string> answered;
    EXPECT_THROW(User::GetLoggedUser([&](const UserMessage&) { answered.push_back("early"); }),
                 std::logic_error);
    // The flag has to be down after the throw; left up, the next call would queue behind a request
    // that was never sent.
    EXPECT_FALSE(User::requestingUserId());
    InstallPendingUser();
    User::GetLoggedUser([&](const UserMessage&) { answered.push_back("later"); });
    ASSERT_EQ(requests, 1);
    pending(UserMessage{});
    EXPECT_EQ(answered, (std::vector<std::string>{"later"}));
}

TEST_F(PlatformStartTest, AnAnswerWithoutARecordLogsInWithAnEmptyIdInsteadOfCrashing) {
    InstallPendingUser();
    std::shared_ptr<UserInfo> answered;
    User::GetLoggedUser([&](const UserMessage& m) { answered = m.data; });
    // A default message carries a null data pointer. The callback still gets a record, whose id is
    // the prefix joined to an empty id.
    pending(UserMessage{});
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->userId, "dummy_");
}

TEST_F(PlatformStartTest, LogoutEmptiesTheCachedIdButNotThePreference) {
    PlatformAPI::Initialize();
    // A null callback is accepted; the request still runs and leaves dummy_42 in the preference.
    User::GetLoggedUser(nullptr);
    User::LogoutUser();
    std::string id = "unset";
    // After the logout the answer comes from the emptied cache; asking the dummy platform again
    // would have given dummy_42.
    User::GetLoggedUser([&](const UserMessage& m) { id = m.data->userId; });
    EXPECT_EQ(id, "");
    EXPECT_EQ(world().prefs().GetString(User::UserIdPrefsKey), "dummy_42");
}

TEST_F(PlatformStartTest, PlatformsWithoutAnInitializerStopTheStartUp) {
    for (PlatformType type : {PlatformType::Pico, PlatformType::PlayStation}) {
        api().platformType = type;
        EXPECT_THROW(PlatformAPI::Initialize(), engine::ClassNotFoundError)
            << engine::EnumName(type);
    }
}

class VRStartTest : public PlatformStartTest {
protected:
    void SetUp() override {
        PlatformStartTest::SetUp();
        engine::SceneObject& vrObject = Create("VR");
        vr_ = &vrObject.AddComponent<VRApi>();
        engine::SceneObject& setupObject = Create("VRSetupOculus");
        setup_ = &setupObject.AddComponent<VRApiSetup>();
        // Initialize makes the live rig and controller from these templates and leaves them in
        // cameraRig and controller. The controller's offset is not zero, so that a kept position
        // can be told from a reset one.
        setup_->VRCameraRigTemplate = &scene().CreateTemplate("Rig");
        engine::SceneObject& controller = scene().CreateTemplate("Controller");
        controller.transform().SetLocalPosition(engine::Vector3(0.2f, -0.3f, 0.1f));
        setup_->VRControllerTemplate = &controller;
        vr_->apiSetups.emplace_back(&setupObject);
        vr_->cameraDummy = &Create("CameraDummy");
        vr_->vrControllerParent = &Create("Hand").transform();
    }
    VRApi* vr_ = nullptr;
    VRApiSetup* setup_ = nullptr;
};

TEST_F(VRStartTest, TheRigIsBuiltAndTheStandByCameraSwitchedOff) {
    VRApi::Initialize();
    ASSERT_NE(VRSystem::impl(), nullptr);
    EXPECT_FALSE(VRSystem::IsEditor());
    EXPECT_TRUE(VRController::Is6DOF());
    ASSERT_TRUE(setup_->cameraRig);
    ASSERT_TRUE(setup_->controller);
    EXPECT_EQ(setup_->controller->transform().parent(), vr_->vrControllerParent.get());
    EXPECT_EQ(setup_->controller->transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(vr_->cameraDummy->activeSelf());
}

TEST_F(VRStartTest, InTheEditorThe3DofControllerKeepsItsOffset) {
    // The run mode and the flag must be in place before Initialize, which positions the controller
    // by them.
    engine::Application::SetRunMode(engine::RunMode::Editor);
    settings_->is6DOFInEditor = false;
    VRApi::Initialize();
    EXPECT_TRUE(VRSystem::IsEditor());
    EXPECT_FALSE(VRController::Is6DOF());
    EXPECT_EQ(setup_->controller->transform().localPosition(), engine::Vector3(0.2f, -0.3f, 0.1f));
}

TEST_F(VRStartTest, AMissingSetUpOrInitializerStopsTheStartUp) {
    // The setup list is still filled here, so the missing initializer causes the failure. Further
    // down it is the other way round: Oculus has an initializer, but the list is empty.
    vr_->platformType = VRPlatform::OpenXR;
    EXPECT_THROW(VRApi::Initialize(), engine::ClassNotFoundError);
    vr_->platformType = VRPlatform::Oculus;
    vr_->apiSetups.clear();
    EXPECT_THROW(VRApi::Initialize(), std::out_of_range);
}

// Initialize is not called, so the static calls have no implementation behind them and must answer
// with neutral values.
TEST_F(VRStartTest, WithoutAControllerImplementationNoButtonIsDown) {
    EXPECT_FALSE(VRController::Get(VRButton::Any, Controller::Active));
    EXPECT_FALSE(VRController::GetUp(VRButton::Back, Controller::Active));
    EXPECT_EQ(VRController::GetActiveController(), Controller::None);
}

}  // namespace
