/*
 * Checks the physics layer through scene objects: colliders and bodies are added as components,
 * the world is stepped at 0.02 s, and the tests read back transforms, velocities, ray hits or the
 * callbacks kept by a logging component. The expected heights follow from adding gravity to the
 * velocity first and then moving by the new velocity, so n steps from rest fall 9.81 * 0.02 * 0.02
 * * n(n+1)/2 metres. Changes made through a transform, a body or a collider must show in the next
 * query without a step between, while a destroyed object is given a step first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"
#include "tests/support/WorldTest.h"

namespace engine::test {
namespace {

using testing_support::WorldTest;

// Records every contact and trigger callback its object hears.
class ContactLog : public Component, public ICollisionListener, public ITriggerListener {
public:
    // Name, tag and layer are copied out rather than reached through a reference, so an entry can
    // still be read after the other object has changed or gone.
    struct Entry {
        std::string what;
        std::string other;
        std::string otherTag;
        int otherLayer = 0;
        Vector3 normal;
        Vector3 relativeVelocity;
        int contacts = 0;
        std::int64_t step = 0;
    };

    void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c); }
    void OnTriggerEnter(Collider& other) override { AddTrigger("trigger enter", other); }
    void OnTriggerStay(Collider& other) override { AddTrigger("trigger stay", other); }
    void OnTriggerExit(Collider& other) override { AddTrigger("trigger exit", other); }

    // Compares the whole text, so asking for "enter" does not count "trigger enter".
    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) {
            n += e.what == what ? 1 : 0;
        }
        return n;
    }
    // Gives a pointer into entries, or null if nothing matches. A later callback may grow the
    // vector and move its elements, so take the pointer after the last step it has to outlive.
    const Entry* First(const std::string& what) const {
        for (const Entry& e : entries) {
            if (e.what == what) {
                return &e;
            }
        }
        return nullptr;
    }

    std::vector<Entry> entries;
    // Set by a test: the velocity to give the body on the first contact, as the game's bounce does.
    std::function<void(const Collision&)> onEnter;

private:
    void Add(const char* what, const Collision& c) {
        Entry e;
        e.what = what;
        e.other = c.gameObject()->name();
        e.otherTag = c.gameObject()->tag();
        e.otherLayer = c.gameObject()->layer();
        // A collision may carry no contact points, so the count is checked before the first one is
        // read; without any, the normal is zero.
        e.normal = c.contactCount() > 0 ? c.GetContact(0).normal : Vector3::zero();
        e.relativeVelocity = c.relativeVelocity;
        e.contacts = c.contactCount();
        e.step = World::Current().time().fixedStepCount;
        entries.push_back(e);
        // The hook runs after the entry is stored, and at each collision enter, not just the
        // first. Trigger callbacks go through AddTrigger and do not reach it. The std::string is
        // needed because comparing two char pointers would compare addresses.
        if (std::string(what) == "enter" && onEnter) {
            onEnter(c);
        }
    }
    // A trigger callback hands over a collider and no contact data, so normal, relativeVelocity
    // and contacts, and otherLayer too, keep the values a new Entry starts with.
    void AddTrigger(const char* what, Collider& other) {
        Entry e;
        e.what = what;
        e.other = other.gameObject().name();
        e.otherTag = other.gameObject().tag();
        e.step = World::Current().time().fixedStepCount;
        entries.push_back(e);
    }
};

// Sets a velocity in every fixed update, to check that it is integrated in the same step.
class Pusher : public Component {
public:
    void FixedUpdate() override {
        if (auto* body = GetComponent<Rigidbody>()) {
            // Acceleration mode leaves the mass out: 10 over one step of 0.02 s adds 0.2 m/s along
            // z, whatever the body weighs.
            body->AddForce(Vector3(0, 0, 10), ForceMode::Acceleration);
        }
    }
};

class PhysicsComponents : public WorldTest {
protected:
    // The box is 1 high and centred at y -0.5, so its top is the plane y = 0 and a ball at rest on
    // it has its centre at the height of its radius. It gets no Rigidbody, which makes it static.
    SceneObject& Ground(const std::string& tag = "terrain") {
        SceneObject& ground = Create("Ground");
        ground.SetTag(tag);
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(Vector3(20, 1, 20));
        return ground;
    }
    SceneObject& Ball(const Vector3& position, float radius = 0.1f) {
        SceneObject& ball = Create("Ball");
        ball.SetTag("ball");
        ball.transform().SetPosition(position);
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        ball.AddComponent<Rigidbody>();
        return ball;
    }
};

TEST_F(PhysicsComponents, DroppedBallFollowsItsBodyAndHearsTheGround) {
    SceneObject& ground = Ground();
    ground.SetLayer(16);
    auto& groundLog = ground.AddComponent<ContactLog>();
    SceneObject& ball = Ball(Vector3(0, 1, 0));
    auto& ballLog = ball.AddComponent<ContactLog>();
    Step(5);
    // Over five steps from rest the speeds are 1 to 5 times 9.81 * 0.02, together 15 of these
    // units. The ball has fallen 0.0589 and is at 0.9411, still clear of the ground.
    EXPECT_NEAR(ball.transform().position().y, 1.0f - 9.81f * 0.02f * 0.02f * 15, 1e-4);
    Step(100);
    EXPECT_NEAR(ball.transform().position().y, 0.1f, 1e-3);
    ASSERT_EQ(ballLog.Count("enter"), 1);
    const auto* enter = ballLog.First("enter");
    EXPECT_EQ(enter->other, "Ground");
    EXPECT_EQ(enter->otherTag, "terrain");
    EXPECT_EQ(enter->otherLayer, 16);
    EXPECT_EQ(enter->contacts, 1);
    EXPECT_NEAR(enter->normal.y, 1.0f, 1e-4);
    // A fall of 0.9 m ends at about 4.2 m/s, the root of 2 * 9.81 * 0.9. The vector is the other
    // object's velocity minus the listener's, here 0 - (-4.2), so it is positive for the ball.
    EXPECT_GT(enter->relativeVelocity.y, 3.0f);  // the ground comes up at the falling ball
    EXPECT_GT(ballLog.Count("stay"), 10);
    // The same contact heard from the ground: normal and relative velocity have the same size but
    // the opposite sign, because each listener gets them from its own side.
    ASSERT_EQ(groundLog.Count("enter"), 1);
    EXPECT_EQ(groundLog.First("enter")->other, "Ball");
    EXPECT_NEAR(groundLog.First("enter")->normal.y, -1.0f, 1e-4);
    EXPECT_NEAR(groundLog.First("enter")->relativeVelocity.y, -enter->relativeVelocity.y, 1e-5);
}

TEST_F(PhysicsComponents, ForcesFromFixedUpdateAreIntegratedInTheSameStep) {
    SceneObject& ball = Ball(Vector3(0, 5, 0));
    ball.AddComponent<Pusher>();
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(1);
    // The push gives 10 * 0.02 = 0.2 m/s, and the move already uses that new speed: 0.2 * 0.02 =
    // 0.004 m. If FixedUpdate ran after the simulation, both values would still be 0 here.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().z, 0.2f, 1e-6);
    EXPECT_NEAR(ball.transform().position().z, 0.004f, 1e-6);
}

TEST_F(PhysicsComponents, TimeScaleRunsMoreStepsOfTheSameLength) {
    SceneObject& ball = Ball(Vector3(0, 5, 0));
    // Twice the time scale must give two steps of 0.02 s, not one of 0.04 s. The speed is 9.81 *
    // 0.04 either way; the drop tells them apart, 0.02 * 0.02 * (1 + 2) = 0.0012 against 0.04 *
    // 0.04 = 0.0016, each times 9.81.
    Time::SetTimeScale(2.0f);
    Step(1);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.04f, 1e-5);
    EXPECT_NEAR(ball.transform().position().y, 5.0f - 9.81f * 0.02f * 0.02f * 3, 1e-5);
}

TEST_F(PhysicsComponents, ManualSteppingMatchesAutomaticStepping) {
    // Builds the same scene in a World made for this one run, so no object carries over from one
    // run to the other. The scope makes that world the current one for the static Physics calls
    // and lasts until the lambda returns.
    auto run = [](bool manual) {
        World other;
        auto scope = other.Enter();
        Scene& scene = other.scenes().Create("Run");
        SceneObject& ground = scene.CreateObject("Ground");
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(Vector3(20, 1, 20));
        SceneObject& ball = scene.CreateObject("Ball");
        ball.transform().SetPosition(Vector3(0, 1, 0));
        ball.AddComponent<SphereCollider>().SetRadius(0.05f);
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetVelocity(Vector3(3, 4, 1));
        if (manual) {
            Physics::SetAutoSimulation(false);
            other.RunFrames(3, 0.02f);
            // With automatic simulation off, three frames must leave the ball exactly where it was
            // put. Otherwise the manual run would start some steps ahead and the comparison below
            // would fail.
            EXPECT_EQ(ball.transform().position(), Vector3(0, 1, 0));
            for (int i = 0; i < 120; ++i) {
                Physics::Simulate(0.02f);
            }
        } else {
            other.RunFrames(120, 0.02f);
        }
        return ball.transform().position();
    };
    const Vector3 automatic = run(false);
    const Vector3 manual = run(true);
    // Compared without a tolerance: 120 steps of 0.02 s must do the same arithmetic whoever asks
    // for them. The check on x keeps two balls that did not move from passing as equal.
    EXPECT_EQ(automatic, manual);
    EXPECT_GT(automatic.x, 1.0f);
}

TEST_F(PhysicsComponents, VelocitySetInACallbackReplacesTheResponseFromTheNextStep) {
    Ground();
    SceneObject& ball = Ball(Vector3(0, 0.15f, 0));
    auto& body = *ball.GetComponent<Rigidbody>();
    // The gap to the ground is 0.15 - 0.1 = 0.05. With gravity added the ball would cover (4 +
    // 0.196) * 0.02 = 0.084 in a step, so the contact falls in the first one.
    body.SetVelocity(Vector3(0, -4, 0));
    auto& log = ball.AddComponent<ContactLog>();
    log.onEnter = [&body](const Collision&) { body.SetVelocity(Vector3(2, 3, 0)); };
    Step(1);
    ASSERT_EQ(log.Count("enter"), 1);
    // The callback comes after the solver has written its result, so the velocity set there still
    // stands when the step ends. The next step adds gravity alone, 3 - 0.1962 = 2.8038, with
    // nothing left of the first response.
    EXPECT_EQ(body.velocity(), Vector3(2, 3, 0));
    Step(1);
    EXPECT_NEAR(body.velocity().y, 3.0f - 9.81f * 0.02f, 1e-5);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5);
}

TEST_F(PhysicsComponents, TriggerCallbacksNameTheOtherCollider) {
    SceneObject& volume = Create("Bush");
    volume.SetTag("treeLeaves");
    auto& box = volume.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    SceneObject& ball = Ball(Vector3(-1, 0, 0));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(Vector3(10, 0, 0));
    auto& log = ball.AddComponent<ContactLog>();
    // At 0.2 per step the ball goes from x -1 to 3. It overlaps the unit box while its centre is
    // between -0.6 and 0.6, about six steps, which gives one enter, several stays and one exit.
    // The unchanged velocity shows that a trigger does not push back.
    Step(20);
    ASSERT_EQ(log.Count("trigger enter"), 1);
    EXPECT_EQ(log.First("trigger enter")->otherTag, "treeLeaves");
    EXPECT_EQ(log.Count("trigger exit"), 1);
    EXPECT_GT(log.Count("trigger stay"), 2);
    EXPECT_EQ(body.velocity(), Vector3(10, 0, 0));
}

TEST_F(PhysicsComponents, QueriesSeeThisFramesChangesAndSkipInactiveObjects) {
    SceneObject& wall = Create("Wall");
    wall.AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit));
    // The unit box has its front face at z -0.5, 4.5 from the ray's start. Moved to z 2, the face
    // is at 1.5 and 6.5 away; made three times as deep, it comes forward to 0.5 and is 5.5 away.
    // No step runs in between, so the query has to pick up the changes.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5);
    EXPECT_EQ(hit.transform(), &wall.transform());

    wall.transform().SetPosition(Vector3(0, 0, 2));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-5);

    wall.transform().SetLocalScale(Vector3(1, 1, 3));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-5);

    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1)));
    wall.SetActive(true);
    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1)));
    wall.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1)));
    // Unlike the two switches above, a destroy is given a step before the ray is cast again.
    Destroy(wall);
    Step(1);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1)));
}

TEST_F(PhysicsComponents, LayersByNameAndTheTriggerSwitch) {
    LayerMask::SetLayerName(16, "terrain");
    LayerMask::SetLayerName(4, "Water");
    EXPECT_EQ(LayerMask::NameToLayer("terrain"), 16);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    // An unknown name adds no bit. NameToLayer answers -1 for it, which is no valid shift, so it
    // has to be left out of the mask. The result is 65536 + 16.
    EXPECT_EQ(LayerMask::GetMask("terrain", "Water", "nothing"), (1 << 16) | (1 << 4));

    SceneObject& water = Create("Pond");
    water.SetLayer(4);
    water.AddComponent<BoxCollider>().SetIsTrigger(true);
    SceneObject& ground = Create("Ground");
    ground.SetLayer(16);
    ground.transform().SetPosition(Vector3(0, -2, 0));
    ground.AddComponent<BoxCollider>();
    RaycastHit hit;
    // The ray meets the pond's top at 0.5 before the ground's at -1.5. Triggers answer queries at
    // the start, so the pond is hit; with the switch off, the ray goes through it to the ground.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Pond");
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    // Collide given in the call outweighs the switch. The last call leaves that argument out and
    // follows the switch again, so a mask with just the water in it finds nothing.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, Mathf::Infinity,
                                 LayerMask::GetMask("Water"), QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject().name(), "Pond");
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, Mathf::Infinity,
                                  LayerMask::GetMask("Water")));
}

TEST_F(PhysicsComponents, IgnoredLayerPairDoesNotCollide) {
    SceneObject& ground = Ground();
    ground.SetLayer(16);
    SceneObject& ball = Ball(Vector3(0, 0.5f, 0));
    ball.SetLayer(9);
    Physics::IgnoreLayerCollision(9, 16);
    // Set as (9, 16) and asked as (16, 9), since the order of the pair must not matter. Without a
    // contact, 30 steps of fall are 0.003924 * 465 = 1.82 m, far below the ground's top.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(16, 9));
    Step(30);
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(PhysicsComponents, ChildColliderMovesWithItsParentsBodyAndTellsIt) {
    Ground();
    SceneObject& cart = Create("Cart");
    cart.transform().SetPosition(Vector3(0, 1, 0));
    auto& body = cart.AddComponent<Rigidbody>();
    auto& log = cart.AddComponent<ContactLog>();
    // The cart has the body and the log, the wheel just a collider. The wheel's contact must
    // therefore act on the cart's body and be heard by the cart's listener. The height is checked
    // at the wheel because that is the part touching the ground.
    SceneObject& wheel = SceneObject::Create("Wheel", cart.transform());
    wheel.transform().SetLocalPosition(Vector3(0.5f, 0, 0));
    wheel.AddComponent<SphereCollider>().SetRadius(0.2f);
    Step(80);
    EXPECT_EQ(wheel.GetComponent<SphereCollider>()->attachedRigidbody(), &body);
    EXPECT_NEAR(wheel.transform().position().y, 0.2f, 0.02f);
    EXPECT_EQ(log.Count("enter"), 1);
}

// Only colliders whose transform or a parent's changed are synced; every kind of change must
// still reach the queries, and a collider left alone keeps answering from where it was.
TEST_F(PhysicsComponents, StaticCollidersFollowChangesMadeThroughAnyParent) {
    // One change to the rig, arm, post or elsewhere made by the loop below, and what the ray
    // should find after it. expectedZ is not read when hit is false.
    struct Case {
        const char* what;
        std::function<void(SceneObject& rig, SceneObject& arm, SceneObject& post,
                           SceneObject& elsewhere)>
            change;
        // Where a ray down the z axis meets the post's front face, or no hit.
        float expectedZ;
        bool hit = true;
    };
    // The post: a unit box at z 5 (front face at 4.5) under arm under rig.
    const Case cases[] = {
        {"rig moved",
         [](auto& rig, auto&, auto&, auto&) {
             rig.transform().SetPosition({0, 0, 2});
         },
         6.5f},
        {"arm scaled",
         [](auto&, auto& arm, auto&, auto&) {
             // The arm's scale acts on both the post's offset and its size: centre 5 * 3 = 15,
             // half depth 1.5, front face 13.5.
             arm.transform().SetLocalScale({3, 3, 3});
         },
         13.5f},
        {"rig turned half round",
         [](auto& rig, auto&, auto&, auto&) {
             // The post swings round to z -5, behind the ray's start at -0.5, so a ray going up z
             // misses it.
             rig.transform().SetRotation(Quaternion::Euler(0, 180, 0));
         },
         0.0f, false},
        {"post re-parented in place under a moved object",
         [](auto&, auto&, auto& post, auto& elsewhere) {
             elsewhere.transform().SetPosition({0, 0, 10});
             // Passing false keeps the local position: z 5 under an object at 10 gives 15, with
             // the front face at 14.5.
             post.transform().SetParent(&elsewhere.transform(), false);
         },
         14.5f},
        {"post re-parented, keeping its place, then the old parent moved",
         [](auto& rig, auto&, auto& post, auto& elsewhere) {
             // Here the place in the world is kept, so the post stays at z 5 although its new
             // parent is at -100. The old rig's move to 20 must no longer reach it.
             post.transform().SetParent(&elsewhere.transform());
             rig.transform().SetPosition({0, 0, 20});
         },
         4.5f},
        {"post moved to another layer", [](auto&, auto&, auto& post, auto&) { post.SetLayer(9); },
         0.0f, false},
        {"arm deactivated and back, then the rig moved",
         [](auto& rig, auto& arm, auto&, auto&) {
             arm.SetActive(false);
             arm.SetActive(true);
             rig.transform().SetPosition({0, 0, 1});
         },
         5.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& rig = Create("Rig");
        SceneObject& arm = SceneObject::Create("Arm", rig.transform());
        SceneObject& post = SceneObject::Create("Post", arm.transform());
        post.transform().SetLocalPosition({0, 0, 5});
        post.AddComponent<BoxCollider>();
        SceneObject& elsewhere = Create("Elsewhere");
        elsewhere.transform().SetPosition({0, 0, -100});
        SceneObject& wall = Create("Wall");
        wall.transform().SetPosition({4, 0, 3});
        wall.AddComponent<BoxCollider>();
        RaycastHit hit;
        // Synced once before the change, as a query in the same frame would.
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -0.5f), Vector3(0, 0, 1), hit, 100.0f, 1 << 0));
        ASSERT_NEAR(hit.point.z, 4.5f, 1e-4f);

        c.change(rig, arm, post, elsewhere);
        const bool found =
            Physics::Raycast(Vector3(0, 0, -0.5f), Vector3(0, 0, 1), hit, 100.0f, 1 << 0);
        EXPECT_EQ(found, c.hit);
        if (found) {
            EXPECT_EQ(hit.collider->gameObject().name(), "Post");
            EXPECT_NEAR(hit.point.z, c.expectedZ, 1e-4f);
        }
        // The wall was never touched and still answers where it stands.
        ASSERT_TRUE(Physics::Raycast(Vector3(4, 0, -0.5f), Vector3(0, 0, 1), hit, 100.0f));
        EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
        EXPECT_NEAR(hit.point.z, 2.5f, 1e-4f);

        // After the two re-parenting cases the post hangs under Elsewhere and not under Rig, so
        // both are destroyed. The step clears them out before the next case, whose first ray must
        // meet its own post.
        Destroy(rig);
        Destroy(elsewhere);
        Destroy(wall);
        Step(1);
    }
}

TEST_F(PhysicsComponents, KinematicBodyFollowsItsTransformAndPushesBalls) {
    Ground();
    SceneObject& ball = Ball(Vector3(0, 0.1f, 0));
    SceneObject& club = Create("HitCollider");
    club.transform().SetPosition(Vector3(-1, 0.1f, 0));
    club.AddComponent<BoxCollider>().SetSize(Vector3(0.1f, 0.1f, 0.1f));
    club.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& log = ball.AddComponent<ContactLog>();
    for (int i = 0; i < 15; ++i) {
        // A move of 0.1 between steps of 0.02 s amounts to 5 m/s. Nobody sets a velocity on the
        // kinematic body, so the speed the ball's log shows comes from this change of place. The
        // club first touches the ball at x -0.15 and goes on to 0.5, pushing it ahead.
        club.transform().SetPosition(Vector3(-1.0f + 0.1f * static_cast<float>(i + 1), 0.1f, 0));
        Step(1);
    }
    EXPECT_GT(ball.transform().position().x, 0.2f);
    bool metClub = false;
    // The ball hears the ground as well, so the club's entry is picked by name.
    for (const auto& e : log.entries) {
        if (e.what == "enter" && e.other == "HitCollider") {
            metClub = true;
            EXPECT_NEAR(e.relativeVelocity.x, 5.0f, 0.5f);
        }
    }
    EXPECT_TRUE(metClub);
}

TEST_F(PhysicsComponents, MovingTheTransformMovesTheBodyAtOnce) {
    SceneObject& ball = Ball(Vector3(0, 5, 0));
    auto& body = *ball.GetComponent<Rigidbody>();
    // Transform and body share one pose in both directions: a write to either is read from the
    // other at once, and the ray below finds the sphere's top at 4 + 0.1 without a step.
    ball.transform().SetPosition(Vector3(3, 2, 1));
    EXPECT_EQ(body.position(), Vector3(3, 2, 1));
    body.SetPosition(Vector3(-1, 4, 0));
    EXPECT_EQ(ball.transform().position(), Vector3(-1, 4, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(-1, 10, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 4.1f, 1e-5);
    Step(1);
    // One step of fall from rest, 0.0039. Setting a position does not give the ball any speed.
    EXPECT_NEAR(ball.transform().position().y, 4.0f - 9.81f * 0.02f * 0.02f, 1e-5);
}

// A body's own collider is synced with the body: turning the body carries a collider set off its
// centre round with it, and a change of scale or layer of the object still reaches the collider.
TEST_F(PhysicsComponents, ABodysOwnColliderFollowsTurnsScaleAndLayer) {
    SceneObject& ball = Ball(Vector3(0, 5, 0), 0.25f);
    // The offset makes a turn visible, as a centred sphere looks the same at any rotation. With
    // gravity off below, the height stays at 5 through the step in the middle of the test.
    ball.GetComponent<SphereCollider>()->SetCenter(Vector3(1, 0, 0));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    // Height at which a ray straight down from y 10 meets something at this x and z, or -1 on a
    // miss. The hits expected here are above 5, so -1 cannot be taken for one. The argument's y is
    // ignored.
    const auto topAt = [](const Vector3& xz, int mask = ~0) {
        RaycastHit hit;
        return Physics::Raycast(Vector3(xz.x, 10, xz.z), Vector3::down(), hit, 20.0f, mask)
                   ? hit.point.y
                   : -1.0f;
    };
    EXPECT_NEAR(topAt(Vector3(1, 0, 0)), 5.25f, 1e-4);
    // A quarter turn about the vertical takes the collider from +x to -z.
    body.SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(topAt(Vector3(0, 0, -1)), 5.25f, 1e-4);
    EXPECT_EQ(topAt(Vector3(1, 0, 0)), -1.0f);
    Step(1);
    ball.transform().SetRotation(Quaternion::identity());
    EXPECT_NEAR(topAt(Vector3(1, 0, 0)), 5.25f, 1e-4);
    // Twice the scale: twice the offset and the radius.
    ball.transform().SetLocalScale(Vector3(2, 2, 2));
    EXPECT_NEAR(topAt(Vector3(2, 0, 0)), 5.5f, 1e-4);
    ball.SetLayer(5);
    EXPECT_EQ(topAt(Vector3(2, 0, 0), 1 << 0), -1.0f);
    EXPECT_NEAR(topAt(Vector3(2, 0, 0), 1 << 5), 5.5f, 1e-4);
    // Turned in place and then moved, a centred ball is found where it went.
    ball.GetComponent<SphereCollider>()->SetCenter(Vector3::zero());
    body.SetRotation(Quaternion::Euler(30, 0, 0));
    body.SetPosition(Vector3(4, 5, 0));
    EXPECT_NEAR(topAt(Vector3(4, 0, 0)), 5.5f, 1e-4);
    EXPECT_EQ(topAt(Vector3(0, 0, 0)), -1.0f);
}

TEST_F(PhysicsComponents, ClonedBallTakesItsOwnPlaceInThePhysicsWorld) {
    Ground();
    // The template serves just as the source for the copy: after 80 steps it must still be at the
    // origin, while the copy has fallen from 1 to 0.1.
    SceneObject& original = scene().CreateTemplate("Ball");
    original.AddComponent<SphereCollider>().SetRadius(0.1f);
    original.AddComponent<Rigidbody>().SetDrag(1.5f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), 4.0f));
    SceneObject& copy = Instantiate(original, Vector3(0, 1, 0), Quaternion::identity());
    auto* body = copy.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->drag(), 1.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    // The hit has to belong to the copy, which shows that cloning gave it a collider tied to its
    // own object.
    EXPECT_EQ(&hit.collider->gameObject(), &copy);
    Step(80);
    EXPECT_NEAR(copy.transform().position().y, 0.1f, 1e-3);
    EXPECT_EQ(original.transform().position(), Vector3::zero());
}

TEST_F(PhysicsComponents, RestingBallSleepsAndAVelocityWakesIt) {
    Ground();
    SceneObject& ball = Ball(Vector3(0, 0.1f, 0));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetSleepThreshold(0.1f);
    Step(40);
    EXPECT_TRUE(body.IsSleeping());
    body.SetVelocity(Vector3(1, 0, 0));
    // Setting the velocity wakes the body by itself, before the next step runs.
    EXPECT_FALSE(body.IsSleeping());
    Step(1);
    EXPECT_GT(ball.transform().position().x, 0.0f);
}

TEST_F(PhysicsComponents, PenetrationAndClosestPointOfColliders) {
    SceneObject& head = Create("Head");
    auto& headBox = head.AddComponent<BoxCollider>();
    headBox.SetIsTrigger(true);
    SceneObject& ball = Create("Ball");
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetRadius(0.021f);
    Vector3 direction;
    float distance = 0.0f;
    // Both poses are passed in, so it does not matter that both objects stand at the origin. The
    // box ends at 0.5 and the sphere begins at 0.51 - 0.021 = 0.489, an overlap of 0.011. The
    // direction, +x, is the way to move the first collider out. At 0.6 the sphere begins at 0.579
    // and is clear.
    ASSERT_TRUE(Physics::ComputePenetration(sphere, Vector3(0.51f, 0, 0), Quaternion::identity(),
                                            headBox, Vector3(0, 0, 0), Quaternion::identity(),
                                            direction, distance));
    EXPECT_NEAR(direction.x, 1.0f, 1e-5);
    EXPECT_NEAR(distance, 0.011f, 1e-5);
    EXPECT_FALSE(Physics::ComputePenetration(sphere, Vector3(0.6f, 0, 0), Quaternion::identity(),
                                             headBox, Vector3(0, 0, 0), Quaternion::identity(),
                                             direction, distance));
    // Posed at x 1, the box has its face at 1.5. The member function used next goes by the box's
    // own transform at the origin, so the point nearest to y 4 is on the top, at 0.5.
    const Vector3 onBox = Physics::ClosestPoint(Vector3(3, 0.2f, 0), headBox, Vector3(1, 0, 0),
                                                Quaternion::identity());
    EXPECT_NEAR(onBox.x, 1.5f, 1e-5);
    EXPECT_NEAR(headBox.ClosestPoint(Vector3(0, 4, 0)).y, 0.5f, 1e-5);
}

TEST_F(PhysicsComponents, WorldsSideBySideKeepTheirOwnPhysics) {
    SceneObject& ball = Ball(Vector3(0, 10, 0));
    Physics::SetGravity(Vector3(0, -1, 0));
    World other;
    {
        // While this scope lives, the static Physics calls go to the other world, which still has
        // its starting gravity and no ball under the ray. The block ends it before the first world
        // is stepped, where one step at gravity -1 gives -0.02.
        auto scope = other.Enter();
        EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
        EXPECT_FALSE(Physics::Raycast(Vector3(0, 20, 0), Vector3(0, -1, 0)));
    }
    Step(1);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().y, -0.02f, 1e-6);
}

}  // namespace
}  // namespace engine::test
