/*
 * Checks when the aim arrow is shown beside the ball and how it is placed. A scripted headset
 * runtime feeds grip presses to the controller layer, and ShotDirection is wired by hand to the
 * ball, the club selector, the arrow object and a ground box. The test first brings the conditions
 * together, then breaks them one at a time and restores them, so each hiding of the arrow has a
 * single cause.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "platform/VRController.h"
#include "platform/VRControllerOculus.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ShotDirection.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Vector3;
using namespace Tarsel;
namespace mask = engine::xr::mask;

// The aim arrow at the stopped ball, on the ground, while a grip is held with the club at it.
class ShotDirectionTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Install takes over the runtime and hands back a reference to it. The cast is valid
        // because the object is the one created in this same statement, and the pointer kept here
        // does not own it.
        runtime_ = static_cast<engine::xr::ScriptedRuntime*>(
            &engine::xr::Install(std::make_unique<engine::xr::ScriptedRuntime>()));
        VRController::SetImpl(std::make_unique<VRControllerOculus>());
        engine::SceneObject& ground = Create("Ground");
        ground.SetLayer(BallState::kTerrainLayer);
        // The top of the box is at y = 0, so the ball placed at 0.0213 rests about on it.
        ground.transform().SetPosition(Vector3(0, -0.1f, 0));
        ground.AddComponent<engine::BoxCollider>().SetSize(Vector3(20, 0.2f, 20));
        engine::SceneObject& selectorObject = Create("Clubs");
        selector_ = &selectorObject.AddComponent<ClubSelector>();
        engine::SceneObject& clubObject =
            engine::SceneObject::Create("Club", selectorObject.transform());
        club_ = &clubObject.AddComponent<Club>();
        selector_->club = club_;
        auto& direction = Create("ShotDirection").AddComponent<ShotDirection>();
        direction.ball = &ball();
        direction.clubSelector = selector_;
        direction.arrowConform = &Create("Arrow");
        direction.offset = Vector3(0, 0.01f, 0);
        direction.terrainMask = 1 << BallState::kTerrainLayer;
        direction_ = &direction;
        ball().transform().SetPosition(Vector3(1, 0.0213f, 1));
        // A stopped ball is one of the conditions for the arrow, so the fixture leaves it in that
        // state.
        ball().SetStateStop(false);
    }

    void Grip(engine::xr::TimelineStep::Kind kind) {
        engine::xr::TimelineStep step;
        step.kind = kind;
        // A step dated frame 0 is already due whenever it is added, which lets a test press or
        // release the grip at any moment.
        step.frame = 0;
        step.buttons = mask::PrimaryHandTrigger;
        runtime_->Add(step);
    }

    engine::xr::ScriptedRuntime* runtime_ = nullptr;
    ClubSelector* selector_ = nullptr;
    Club* club_ = nullptr;
    ShotDirection* direction_ = nullptr;
};

TEST_F(ShotDirectionTest, TheArrowLiesOnTheGroundAlongTheFaceOnlyWhileAGripIsHeldAtTheBall) {
    engine::SceneObject& arrow = *direction_->arrowConform;
    // The face turned a quarter about up: its aim on the ground is the club's negated right.
    club_->transform().SetPositionAndRotation(Vector3(1.2f, 0.05f, 1),
                                              engine::Quaternion::Euler(0, 90, 0));
    Step(1);
    EXPECT_FALSE(arrow.activeSelf()) << "no grip held";

    Grip(engine::xr::TimelineStep::Kind::Press);
    Step(2);
    ASSERT_TRUE(arrow.activeSelf());
    const Vector3 at = arrow.transform().position();
    EXPECT_NEAR((at - (ball().transform().position() + Vector3(0, 0.01f, 0))).magnitude(), 0.0f,
                1e-4f);
    // The height is dropped and the rest made unit length again, since the arrow shows the aim on
    // the ground and ignores the face's tilt. With the quarter turn the club's right is -z, so the
    // aim runs along +z.
    Vector3 aim = club_->GetClubFaceDir();
    aim.y = 0;
    aim = aim.normalized();
    // The arrow's own up axis is its pointing direction and its forward axis faces the ground, so
    // two dot products near 1 fix the whole orientation.
    EXPECT_GT(Vector3::Dot(arrow.transform().up(), aim), 0.999f) << "points along the face";
    EXPECT_GT(Vector3::Dot(arrow.transform().forward(), Vector3::down()), 0.999f)
        << "lies on the ground";

    struct Case {
        const char* name;
        Vector3 club;
        bool moving;
    };
    // The grip stays held through both cases. The first puts the club 2 m from the ball instead of
    // 0.2 m, the second leaves the club in place and changes the ball's state.
    const std::vector<Case> cases{
        {"the club away from the ball", Vector3(3, 0.05f, 1), false},
        {"the ball in flight", Vector3(1.2f, 0.05f, 1), true},
    };
    for (const Case& c : cases) {
        club_->transform().SetPosition(c.club);
        if (c.moving) {
            ball().data.state = BallStateBase::State::Hit;
        }
        Step(1);
        EXPECT_FALSE(arrow.activeSelf()) << c.name;
        // Both conditions are restored whichever one was broken. The arrow has to come back before
        // the next case, otherwise its hidden state could be left over from this one.
        ball().SetStateStop(false);
        club_->transform().SetPosition(Vector3(1.2f, 0.05f, 1));
        Step(1);
        EXPECT_TRUE(arrow.activeSelf()) << c.name << ": back at the ball";
    }
    // The release comes last because the cases above need the grip held.
    Grip(engine::xr::TimelineStep::Kind::Release);
    Step(2);
    EXPECT_FALSE(arrow.activeSelf()) << "the grip let go";
}

}  // namespace
