/*
 * Runs the trigger and enabling components in a simulated world and checks their effects on
 * events, sounds, listeners and other objects. Most trigger tests build a box volume at the origin
 * and a ball outside it, then move the ball by hand and step the world so that entries and exits
 * are reported. Time passes only through Step, so the waits are step counts, each step worth 0.02
 * s. Fields that matter at activation are set while the object is inactive or before it is
 * switched off and on again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/AdaptiveSize.h"
#include "platform/CopyActive.h"
#include "platform/CopyTransform.h"
#include "platform/EnableAlso.h"
#include "platform/ITriggerListener.h"
#include "platform/OnEnableEvent.h"
#include "platform/TriggerActivator.h"
#include "platform/TriggerAudio.h"
#include "platform/TriggerEvent.h"
#include "platform/TriggerNotifier.h"
#include "platform/TriggerTimer.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace Tarsel;

// The centre of every volume made here, whose box reaches 1 unit to each side.
const Vector3 kInside{0.0f, 0.0f, 0.0f};
// Far beyond the box face at z = 1: a ball of radius 0.1 here reaches no nearer than z = 9.9.
const Vector3 kOutside{0.0f, 0.0f, 10.0f};

// Remembers what a notifier told it.
class ZoneListener : public engine::Component, public Tarsel::ITriggerListener {
public:
    // Each call becomes one line of text, so a test can compare order, data object and collider in
    // a single vector.
    void OnTriggerNotifierEnter(SceneObject* go, engine::Collider& other) override {
        calls.push_back("enter " + Name(go) + " " + other.gameObject().name());
    }
    void OnTriggerNotifierExit(SceneObject* go, engine::Collider& other) override {
        calls.push_back("exit " + Name(go) + " " + other.gameObject().name());
    }
    // A notifier may pass no data object, so null gets a readable word instead of being
    // dereferenced.
    static std::string Name(SceneObject* go) { return go != nullptr ? go->name() : "none"; }
    std::vector<std::string> calls;
};

// Trigger volumes of the physics world, crossed by a ball moved by hand.
class TriggerComponentsTest : public testing_support::WorldTest {
protected:
    // The returned volume has only the box; each test adds the component it checks. SetIsTrigger
    // makes the box report overlaps instead of blocking the ball.
    SceneObject& Volume(const std::string& name) {
        SceneObject& volume = Create(name);
        auto& box = volume.AddComponent<engine::BoxCollider>();
        box.SetSize(Vector3(2.0f, 2.0f, 2.0f));
        box.SetIsTrigger(true);
        return volume;
    }
    // The ball starts outside so that the first move to kInside is a real entry. It is kinematic,
    // so gravity and contacts do not shift it between moves.
    SceneObject& Ball(const std::string& tag = "ball") {
        SceneObject& ball = Create("Ball");
        ball.SetTag(tag);
        ball.transform().SetPosition(kOutside);
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        ball.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        return ball;
    }
    // Setting the position alone reports nothing; the step lets physics see the new overlap. Each
    // move therefore also costs 0.02 s, which counts in the timed tests.
    void MoveTo(SceneObject& ball, const Vector3& at) {
        ball.transform().SetPosition(at);
        Step();
    }
};

// The second entry comes 32 steps after the first (out, 30 waiting, in), or 0.64 s, and is
// swallowed. The third comes 134 steps after the first, or 2.68 s, and raises the event again.
TEST_F(TriggerComponentsTest, ATriggerEventFiresAtMostOnceEveryTwoSeconds) {
    SceneObject& volume = Volume("Zone");
    auto& trigger = volume.AddComponent<TriggerEvent>();
    int raised = 0;
    trigger.triggerEvent.AddListener([&] { ++raised; });
    SceneObject& ball = Ball();
    Step();

    MoveTo(ball, kInside);
    EXPECT_EQ(raised, 1);
    MoveTo(ball, kOutside);
    Step(30);
    MoveTo(ball, kInside);  // 0.6 s later
    EXPECT_EQ(raised, 1);
    MoveTo(ball, kOutside);
    Step(100);  // past the 2 s
    MoveTo(ball, kInside);
    EXPECT_EQ(raised, 2);
}

TEST_F(TriggerComponentsTest, ATriggerEventListensOnlyToItsTag) {
    SceneObject& volume = Volume("Zone");
    auto& trigger = volume.AddComponent<TriggerEvent>();
    trigger.triggerTag = "Player";
    int raised = 0;
    trigger.triggerEvent.AddListener([&] { ++raised; });
    SceneObject& ball = Ball("ball");
    Step();
    MoveTo(ball, kInside);
    EXPECT_EQ(raised, 0);
    // The new tag is set while the ball is already inside, so it must leave and enter again to be
    // judged by it. That entry comes two steps after the refused one and still fires, so a refused
    // entry starts no two-second pause.
    ball.SetTag("Player");
    MoveTo(ball, kOutside);
    MoveTo(ball, kInside);
    EXPECT_EQ(raised, 1);
}

TEST_F(TriggerComponentsTest, ATriggerSwitchedOffRightAfterFiringGetsItsColliderBack) {
    SceneObject& volume = Volume("Zone");
    volume.AddComponent<TriggerEvent>();
    SceneObject& ball = Ball();
    Step();
    MoveTo(ball, kInside);
    auto* box = volume.GetComponent<engine::BoxCollider>();
    // Firing switches the collider off, which is how entries during the pause go unnoticed.
    EXPECT_FALSE(box->enabled());
    volume.SetActive(false);
    // These 120 steps are 2.4 s, longer than the pause, spent entirely inactive. The collider must
    // be on as soon as the object is active again, with no further step.
    Step(120);
    volume.SetActive(true);
    EXPECT_TRUE(box->enabled());
}

TEST_F(TriggerComponentsTest, ATriggerAudioPlaysItsSoundOncePerEntry) {
    struct Case {
        const char* name;
        std::string triggerTag;
        std::string ballTag;
        bool ownSource;
        int plays;  // over two entries
    };
    const std::vector<Case> cases{
        {"any collider, its object's source", "", "ball", true, 2},
        {"its tag, a source set", "ball", "ball", false, 2},
        {"another tag", "Player", "ball", true, 0},
    };
    for (const Case& c : cases) {
        SceneObject& volume = Volume(std::string("Zone ") + c.name);
        // The volume stays inactive while the tag and the source are filled in, so the component
        // is activated with its whole setup in place.
        volume.SetActive(false);
        auto& trigger = volume.AddComponent<TriggerAudio>();
        trigger.triggerTag = c.triggerTag;
        SceneObject& speakerObject = c.ownSource ? volume : Create("Speaker");
        auto& speaker = speakerObject.AddComponent<engine::AudioSource>();
        // 4000 samples at 1000 per second last 4 s, so the sound is still running at the second
        // entry and a restart can be told from mere continued playing.
        speaker.clip = engine::AudioClip::Create("chime", 1, 1000, std::vector<float>(4000, 0.1f));
        if (!c.ownSource) {
            trigger.audioSource = &speaker;
        }
        volume.SetActive(true);
        SceneObject& ball = Ball(c.ballTag);
        Step();
        int plays = 0;
        for (int entry = 0; entry < 2; ++entry) {
            MoveTo(ball, kInside);
            // A time below 0.03 s means that playback began in this very step. Without a restart
            // the second entry would find the time well above 0.2 s and not be counted.
            if (speaker.isPlaying() && speaker.time() < 0.03f) {
                ++plays;
            }
            Step(10);  // staying inside starts nothing again
            // Ten steps add 0.2 s, so a sound restarted while the ball stays inside would show a
            // smaller time. The first half covers the case whose tag does not match, where nothing
            // plays.
            EXPECT_TRUE(!speaker.isPlaying() || speaker.time() > 0.15f) << c.name;
            MoveTo(ball, kOutside);
        }
        EXPECT_EQ(plays, c.plays) << c.name;
        engine::Destroy(volume);
        engine::Destroy(ball);
        // With its own source the speaker object is the volume, which is already destroyed above.
        if (!c.ownSource) {
            engine::Destroy(speakerObject);
        }
        // Lets the destruction take effect, since the next case puts its volume in the same place.
        Step();
    }
}

TEST_F(TriggerComponentsTest, ANotifierPassesEntryAndExitOfItsActivatorToTheListener) {
    SceneObject& volume = Volume("CommentaryZone");
    auto& notifier = volume.AddComponent<TriggerNotifier>();
    auto& listener = Create("Director").AddComponent<ZoneListener>();
    notifier.activatorTag = "ball";
    // This object is handed to the listener as the first argument, hence "ZoneData" in the
    // expected calls.
    notifier.data = &Create("ZoneData");
    SceneObject& ball = Ball();
    SceneObject& other = Create("Leaf");
    other.SetTag("leaf");
    other.transform().SetPosition(kOutside);
    other.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    other.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    Step();

    MoveTo(ball, kInside);
    EXPECT_TRUE(listener.calls.empty()) << "no listener set yet";
    MoveTo(ball, kOutside);
    // Set only after the ball has left, so the record starts with a complete entry and exit.
    notifier.listener = &listener;
    MoveTo(ball, kInside);
    // The leaf stays inside with the wrong tag; it adds no call and does not hold back the ball's
    // exit.
    MoveTo(other, kInside);
    MoveTo(ball, kOutside);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"enter ZoneData Ball", "exit ZoneData Ball"}));
}

TEST_F(TriggerComponentsTest, AnActivatorShowsItsObjectWhileTheTaggedColliderIsInside) {
    SceneObject& volume = Volume("HoleZone");
    auto& activator = volume.AddComponent<TriggerActivator>();
    activator.activatorTag = "ball";
    SceneObject& camera = Create("HoleCamera");
    camera.SetActive(false);
    activator.activeObject = &camera;
    SceneObject& ball = Ball();
    Step();
    MoveTo(ball, kInside);
    EXPECT_TRUE(camera.activeSelf());
    MoveTo(ball, kOutside);
    EXPECT_FALSE(camera.activeSelf());
    activator.SetEnabled(false);
    MoveTo(ball, kInside);
    EXPECT_FALSE(camera.activeSelf()) << "a disabled activator does nothing";
}

TEST_F(TriggerComponentsTest, ATimerFiresAfterEachEnablingAndAtOnceWhenCalled) {
    SceneObject& object = Create("ResultMessage");
    auto& timer = object.AddComponent<TriggerTimer>();
    timer.seconds = 1.0f;
    int raised = 0;
    timer.timerEvent.AddListener([&] { ++raised; });
    object.SetActive(false);
    // The component was added to an active object before its delay was set; switching off and on
    // starts a fresh count with 1 s.
    object.SetActive(true);  // restarts the timer
    // 45 steps are 0.9 s, just short of the delay; ten more make 1.1 s.
    Step(45);
    EXPECT_EQ(raised, 0);
    Step(10);
    EXPECT_EQ(raised, 1);

    object.SetActive(false);
    object.SetActive(true);
    // Raises the event within the call, with no step. The 2 s that follow would expose a timer
    // still running from the last enabling.
    timer.CallEvent();
    EXPECT_EQ(raised, 2);
    Step(100);
    EXPECT_EQ(raised, 2) << "the pending timer was cancelled";
}

TEST_F(TriggerComponentsTest, EnablingComponentsCarryOtherObjectsAlong) {
    SceneObject& panel = Create("Panel");
    // Inactive before the components are added, so the first enabling they see is the one below.
    panel.SetActive(false);
    SceneObject& shadow = Create("Shadow");
    SceneObject& shown = Create("Shown");
    SceneObject& hidden = Create("Hidden");
    shadow.SetActive(false);
    shown.SetActive(false);
    panel.AddComponent<CopyActive>().dstObject = &shadow;
    auto& also = panel.AddComponent<EnableAlso>();
    also.enableObjects.emplace_back(&shown);
    also.disableObjects.emplace_back(&hidden);
    auto& events = panel.AddComponent<OnEnableEvent>();
    std::vector<std::string> heard;
    events.onEnable.AddListener([&] { heard.push_back("enable"); });
    events.onDisable.AddListener([&] { heard.push_back("disable"); });

    panel.SetActive(true);
    EXPECT_TRUE(shadow.activeSelf());
    EXPECT_TRUE(shown.activeSelf());
    // The disable list acts when the panel goes off, not when it comes on.
    EXPECT_TRUE(hidden.activeSelf());

    panel.SetActive(false);
    EXPECT_FALSE(shadow.activeSelf());
    EXPECT_TRUE(shown.activeSelf()) << "the enable list is not switched off";
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"enable", "disable"}));
}

TEST_F(TriggerComponentsTest, AdaptiveSizeKeepsTheApparentSizeBeyondItsMinimum) {
    SceneObject& head = Create("Head");
    SceneObject& marker = Create("Marker");
    // The picture is a child, so hiding it leaves the marker and its component active.
    SceneObject& picture = engine::SceneObject::Create("Picture", marker.transform());
    auto& size = marker.AddComponent<AdaptiveSize>();
    size.referenceTransform = &head.transform();
    size.visibleObject = &picture;
    size.minDistanceToBeVisible = 0.05f;
    struct Case {
        float distance;
        bool visible;
        float scale;
    };
    // The scale equals the distance but not less than 0.2: at 0.1 it is 0.2, at 3 it is 3. At
    // 0.01, below the visible minimum of 0.05, the picture is hidden and the scale keeps the 3 of
    // the case before, so the order of the cases matters.
    const Case cases[] = {{0.1f, true, 0.2f}, {3.0f, true, 3.0f}, {0.01f, false, 3.0f}};
    for (const Case& c : cases) {
        head.transform().SetPosition(Vector3(0.0f, 0.0f, c.distance));
        Step();
        EXPECT_EQ(picture.activeSelf(), c.visible) << c.distance;
        EXPECT_NEAR(marker.transform().localScale().x, c.scale, 1e-5f) << c.distance;
    }
}

TEST_F(TriggerComponentsTest, AdaptiveSizeFollowsTheMainCameraByDefault) {
    SceneObject& camera = Create("CenterEyeAnchor");
    camera.SetTag(AdaptiveSize::kMainCameraTag);
    camera.transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    // The camera must exist by now: adding the component finds it by tag and sets the scale from
    // the distance of 5 at once, without a step.
    auto& size = Create("Marker").AddComponent<AdaptiveSize>();
    EXPECT_EQ(size.referenceTransform.get(), &camera.transform());
    EXPECT_NEAR(size.transform().localScale().x, 5.0f, 1e-5f);
}

TEST_F(TriggerComponentsTest, CopyTransformFollowsItsObservedObject) {
    SceneObject& hand = Create("Hand");
    SceneObject& laser = Create("Laser");
    auto& copy = laser.AddComponent<CopyTransform>();
    copy.observedTransform = &hand.transform();
    // The hand is turned as well as moved, so the unchanged rotation below shows that this switch
    // is obeyed.
    copy.copyRotation = false;
    hand.transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    hand.transform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Step();
    EXPECT_EQ(laser.transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(laser.transform().rotation(), engine::Quaternion::identity());
}

}  // namespace
