/*
 * Covers three parts of the event stand: a device label kept in the preferences, an animation that
 * hits a ball with a random impulse, and the visitor's login through services. The first two build
 * a few objects by hand in a bare world, and their fixtures' Build methods set the starting state
 * that the checks depend on. The login tests take the kiosk from the full game fixture and control
 * when and how the server answers. In all three, effects are read only after frames have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "account/PlayerManager.h"
#include "core/AuxiliarDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichText.h"
#include "platform/MenuMessage.h"
#include "platform/SettingsDummy.h"
#include "platform/User.h"
#include "platform/UserDummy.h"
#include "social/EventShowManager.h"
#include "social/EventShowMenus.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class DeviceTextTest : public testing_support::WorldTest {
protected:
    // Builds a new label and dropdown on each call. What is stored in the preferences has to be
    // set before the call and the Step after it, since the label takes it up then.
    DeviceText& Build() {
        engine::SceneObject& object = Create("DeviceLabel");
        auto& label = object.AddComponent<DeviceText>();
        auto& list = Create("DeviceList").AddComponent<engine::Dropdown>();
        list.options.assign(DeviceText::kLabels.begin(), DeviceText::kLabels.end());
        // Starts at 1 so that both outcomes can be seen: a stored "None" must move the list to 0,
        // and an unknown label must leave it at 1.
        list.SetValueWithoutNotify(1);
        label.deviceList = &list;
        label.txtDevice = &Create("Label").AddComponent<engine::RichText>("");
        return label;
    }
};

TEST_F(DeviceTextTest, StoredLabelSelectsItsIndex) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        std::string shown;
        int index;
    };
    // Quest n stands at index n + 1 and Stroma n at n + 11. "Quest 10" guards against matching by
    // prefix, which would stop at "Quest 1", and "quest 1" shows that case matters.
    const Case cases[] = {
        {nullptr, "None", 0},
        {"None", "None", 0},
        {"Disabled", "Disabled", 1},
        {"Quest 1", "Quest 1", 2},
        {"Quest 10", "Quest 10", 11},
        {"Stroma 1", "Stroma 1", 12},
        {"Stroma 3", "Stroma 3", 14},
        {"Stroma 10", "Stroma 10", 21},
        // A label not in the table is shown but leaves the dropdown where it was.
        {"Booth 4", "Booth 4", 1},
        {"quest 1", "quest 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(none)");
        if (c.stored != nullptr) {
            world().prefs().SetString(DeviceText::kNameKey, c.stored);
        } else {
            // The preferences outlast a single round, so having nothing stored must be arranged
            // explicitly.
            world().prefs().DeleteKey(DeviceText::kNameKey);
        }
        DeviceText& label = Build();
        Step();
        EXPECT_EQ(label.txtDevice->text(), c.shown);
        EXPECT_EQ(label.deviceList->value(), c.index);
    }
}

TEST_F(DeviceTextTest, ChosenOptionIsShownAndStored) {
    DeviceText& label = Build();
    Step();
    // The value is set without notifying and SetDevice is called by hand, so the test covers that
    // method alone. Index 16 is Stroma 5, as 16 - 11 = 5.
    label.deviceList->SetValueWithoutNotify(16);
    label.SetDevice(*label.deviceList);
    EXPECT_EQ(label.txtDevice->text(), "Stroma 5");
    EXPECT_EQ(world().prefs().GetString(DeviceText::kNameKey), "Stroma 5");
}

class EventsAnimationTest : public testing_support::WorldTest {
protected:
    EventsAnimation& Build() {
        engine::SceneObject& object = Create("EventsAnimation");
        // Stays inactive until its fields are set, because enabling it already uses them: it hides
        // the hole.
        object.SetActive(false);
        object.AddComponent<engine::AudioSource>();
        engine::SceneObject& ball = Create("Ball");
        auto& body = ball.AddComponent<engine::Rigidbody>();
        // Without gravity the velocity after a step comes from the hit alone, which lets the test
        // work the impulse back from it.
        body.SetUseGravity(false);
        body.SetFreezeRotation(true);
        // Turned a quarter so that the ball's forward differs from the world's; a hit along a
        // fixed world axis would then fail.
        ball.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        hole_ = &Create("Hole");
        auto& animation = object.AddComponent<EventsAnimation>();
        animation.ball = &ball;
        animation.hole = hole_;
        // The starting pose is copied only after the turn above, so putting the ball back restores
        // the turned rotation too.
        animation.ballInitialPosition = ball.transform().localPosition();
        animation.ballInitialRotation = ball.transform().localRotation();
        object.SetActive(true);
        Step();
        return animation;
    }
    engine::SceneObject* hole_ = nullptr;
};

// Impulse is speed times mass, so the bounds of 6.5 and 10.5 hold whatever the ball weighs. A hit
// frees the ball's rotation and RepositionBall freezes it again, and each round checks both.
TEST_F(EventsAnimationTest, HitsAlongTheBallsForwardWithinTheForceBounds) {
    EventsAnimation& animation = Build();
    engine::Rigidbody& body = *animation.ball->GetComponent<engine::Rigidbody>();
    // Taken once before the first hit, so every later round also relies on RepositionBall
    // restoring the rotation.
    const engine::Vector3 forward = animation.ball->transform().forward();
    // Both start beyond the opposite end of the range, so the first hit replaces them.
    float lowest = 100.0f;
    float highest = 0.0f;
    for (int seed = 0; seed < 200; ++seed) {
        animation.SetRandom(std::make_shared<engine::Random>(seed));
        // Clears what is left of the last hit; otherwise impulses could add up and pass the upper
        // bound.
        body.SetVelocity(engine::Vector3::zero());
        animation.HitBall();
        EXPECT_FALSE(body.freezeRotation());
        // The impulse acts on the next physics step.
        Step();
        const engine::Vector3 v = body.velocity();
        const float impulse = v.magnitude() * body.mass();
        EXPECT_GE(impulse, 6.5f - 1e-3f);
        EXPECT_LE(impulse, 10.5f + 1e-3f);
        EXPECT_NEAR(engine::Vector3::Dot(v.normalized(), forward), 1.0f, 1e-4f);
        lowest = std::min(lowest, impulse);
        highest = std::max(highest, impulse);
        animation.RepositionBall();
        EXPECT_TRUE(body.freezeRotation());
    }
    // The draws cover the range, not one end of it.
    EXPECT_LT(lowest, 6.8f);
    // Each margin is 0.3 of a range 4.0 wide, or 7.5 percent, so 200 even draws practically never
    // miss either end. The seeds are fixed, so the outcome does not change from run to run.
    EXPECT_GT(highest, 10.2f);
}

TEST_F(EventsAnimationTest, HoleHiddenWhileEnabledAndBallPutBack) {
    EventsAnimation& animation = Build();
    EXPECT_FALSE(hole_->activeSelf());
    animation.ball->transform().SetLocalPosition({3.0f, 1.0f, 2.0f});
    animation.RepositionBall();
    EXPECT_EQ(animation.ball->transform().localPosition(), animation.ballInitialPosition);
    // Disabling the animation has to bring the hole back, since only the enabled animation hides
    // it.
    animation.gameObject().SetActive(false);
    EXPECT_TRUE(hole_->activeSelf());
}

// The kiosk's login of the visitor over the fixture's scripted services.
class KioskLoginTest : public golftest::GameFixture {
protected:
    // The base SetUp runs first because the settings and the kiosk are looked up from the game it
    // creates. A failed ASSERT here keeps the test body from running, so the tests can use kiosk_
    // unchecked.
    void SetUp() override {
        GameFixture::SetUp();
        // The game's platform settings and kiosk, with the kiosk's own message screen.
        ASSERT_NE(SettingsDummy::instance(), nullptr);
        SettingsDummy& settings = *SettingsDummy::instance();
        settings.UserId = "visitor";
        settings.DisplayName = "Visitor";
        Platform::User::SetImpl(std::make_unique<Platform::UserDummy>());
        kiosk_ = EventShowManager::instance();
        ASSERT_NE(kiosk_, nullptr);
        kiosk_->isEventShow = true;
        ASSERT_TRUE(kiosk_->messageScreen);
    }
    EventShowManager* kiosk_ = nullptr;
};

TEST_F(KioskLoginTest, LoginFailuresShowTheConnectionMessageAndReportTheirCode) {
    struct Case {
        const char* name;
        golftest::LoopbackReply reply;
        std::string code;
    };
    // Two different failures: the server answers with status 500, or it answers ok but with empty
    // ids. The visitor sees the same message for both, and only the code's last digit, 1 or 2,
    // tells them apart in the log.
    const Case cases[] = {
        {"refused", golftest::LoopbackReply::Text("down", 500), "PlayerDB_AutoRegisterOrLogin1"},
        {"no ids",
         golftest::LoopbackReply::Json(R"({"status":"ok","msg":{"Userid":"","Nick":""}})"),
         "PlayerDB_AutoRegisterOrLogin2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        // The responder runs later, when the request arrives, so it captures its own copy of the
        // reply.
        const golftest::LoopbackReply reply = c.reply;
        server().ScriptResponder("/services/playerAutoRegisterOrLogin.php",
                                 [reply](const golftest::LoopbackRequest&) { return reply; });
        // Blanks the text so that the second round cannot pass on the message left by the first.
        kiosk_->messageScreen->SetMessage("");
        kiosk_->InitializePlayerSession();
        ASSERT_TRUE(RunUntil([&] { return log().Contains("** ERROR: " + c.code); }, 20000));
        EXPECT_TRUE(kiosk_->messageScreen->gameObject().activeSelf());
        EXPECT_EQ(kiosk_->messageScreen->message->text(), AuxiliarDB::MaintenanceMsg());
        EXPECT_FALSE(kiosk_->Searching());
    }
}

// An ask of an earlier search whose reply comes late, after the visitor's session has ended and
// the next visitor's search has begun, names the visitor of before: it logs no one in.
TEST_F(KioskLoginTest, AReplyOfAnEarlierSearchLogsNoOneIn) {
    constexpr const char* kWait = "/services/eventShowWaitForPlayer.php";
    constexpr const char* kLogin = "/services/playerAutoRegisterOrLogin.php";
    // A held reply stays at the server until Release, which keeps the first search's ask open
    // while the session ends around it.
    server().Script(kWait, golftest::LoopbackReply::Held(golftest::LoopbackReply::Json(
                               R"({"status":"ok","msg":"dummy_visitor"})")));
    kiosk_->UpdateDevice(6);
    kiosk_->SearchPlayers();
    // One held reply means that the ask has reached the server, so ending the session now really
    // leaves it behind.
    ASSERT_TRUE(RunUntil([&] { return server().heldCount() == 1; }, 20000));
    // The visitor of before has played; back in the menu the kiosk waits for the next one.
    kiosk_->FinishPlayerSession();
    // FinishPlayerSession starts the next search itself, so two searches now overlap: the old
    // one's ask and the new one's wait.
    ASSERT_TRUE(kiosk_->Searching());
    // Cleared before the release, so any login request found later can only have followed the late
    // reply.
    server().ClearRequests();
    server().Release();
    ASSERT_TRUE(RunUntil(
        [&] { return log().Contains("Kiosk: the reply of an earlier search is dropped"); }, 20000));
    // A few more frames after the drop, in case a login were still to follow from the old reply.
    Step(10);
    EXPECT_FALSE(log().Contains("Player found"));
    EXPECT_TRUE(kiosk_->Searching()) << "the next visitor is still awaited";
    EXPECT_TRUE(server().RequestsTo(kLogin).empty());
    EXPECT_EQ(kiosk_->txtWelcome->text(), "Welcome");

    // A reply to the running search still finds its visitor.
    server().Script(kWait,
                    golftest::LoopbackReply::Json(R"({"status":"ok","msg":"dummy_visitor"})"));
    server().Release();  // an ask of the running search held before the script changed
    // The limit is the first search interval plus one second, converted from seconds to frames; an
    // interval of 5 seconds at 0.02 seconds a frame would give 300.
    ASSERT_TRUE(
        RunUntil([&] { return log().Contains("Player found: dummy_visitor"); },
                 static_cast<int>((EventShowManager::kFirstSearchSeconds + 1.0f) / kFrame)));
    EXPECT_FALSE(kiosk_->Searching());
}

}  // namespace
