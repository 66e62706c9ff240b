/*
 * Checks the questions the game asks of the surfaces around the player: the lie under the ball,
 * the cup, the tee under the ball setter, the green under the rig and a panel in front of the
 * controller. Each test lays tagged boxes on the layers the course uses and moves the asking
 * object over or in front of them. No frames are stepped, so the answers come straight from the
 * queries.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "round/GolfManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/ControllerSelector.h"
#include "shot/PlayerSetter.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The lie questions that look at the course surfaces below (or in front of) the player.
class ShotQueriesTest : public golftest::GameFixture {
protected:
    engine::SceneObject& Surface(const std::string& tag, const engine::Vector3& at,
                                 const engine::Vector3& size = engine::Vector3(10, 0.2f, 10)) {
        engine::SceneObject& surface = Create("Surface_" + tag);
        surface.SetTag(tag);
        // On the layer the course gives a piece of that tag: the game's queries cast against it.
        using Tarsel::Scenes::CourseLayers;
        // The layer matters as much as the tag: a cup or a panel left on the common surface layer
        // would be outside the mask of the query that looks for it. Tags not named here fall to
        // the surface layer.
        surface.SetLayer(tag == "hole"    ? CourseLayers::kCup
                         : tag == "panel" ? CourseLayers::kUI
                         : tag == "water" ? CourseLayers::kWater
                                          : CourseLayers::kSurface);
        surface.transform().SetPosition(at);
        surface.AddComponent<engine::BoxCollider>().SetSize(size);
        return surface;
    }
};

TEST_F(ShotQueriesTest, TheLieBelowTheBallByTheSurfacesTag) {
    struct Case {
        const char* tag;
        std::array<bool, 5> lie;
    };
    // The flags are not exclusive: the green sets the first two, and the bunker sets the second
    // and the last. Water sets none, which makes it look the same as no surface at all.
    const std::vector<Case> cases{
        {"green", {true, true, false, false, false}},
        {"rough1", {false, true, false, false, false}},
        {"tee", {false, true, false, false, false}},
        {"rough2", {false, false, true, false, false}},
        {"rough3", {false, false, false, true, false}},
        {"bunker", {false, true, false, false, true}},
        {"water", {false, false, false, false, false}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // Earlier surfaces stay in place. Each is 1 m wide and the next is 5 m further on, so the
        // ball has just its own case below it.
        Surface(c.tag, engine::Vector3(x, 0, 0), engine::Vector3(1, 0.2f, 1));
        ball().transform().SetPosition(engine::Vector3(x, 0.5f, 0));
        EXPECT_EQ(ball().SimulatePosition(), c.lie) << c.tag;
        x += 5.0f;
    }
    // Far from the laid surfaces the query hits nothing, and the lie is five false flags.
    ball().transform().SetPosition(engine::Vector3(-50, 0.5f, 0));
    EXPECT_EQ(ball().SimulatePosition(), (std::array<bool, 5>{}));
}

TEST_F(ShotQueriesTest, AForcedCheckLooksForTheCupBelowTheBall) {
    // The top of this box is at y = -0.2, so the cup is found by looking down from the ball and
    // not by touching it. It is 0.2 m wide, and the ball moved to x = 3 misses it.
    Surface("hole", engine::Vector3(0, -0.3f, 0), engine::Vector3(0.2f, 0.2f, 0.2f));
    ball().transform().SetPosition(engine::Vector3(0, 0, 0));
    // Without the forced check the answer comes from the lie recorded earlier, so the cup right
    // below doesn't count yet.
    EXPECT_FALSE(ball().IsAtHole(false)) << "the recorded lie";
    EXPECT_TRUE(ball().IsAtHole(true));
    ball().transform().SetPosition(engine::Vector3(3, 0, 0));
    EXPECT_FALSE(ball().IsAtHole(true));
}

TEST_F(ShotQueriesTest, TheTeeBelowTheSetter) {
    ballSetter().transform().SetPosition(engine::Vector3(0, 1, 0));
    // Asked before the tee exists, so the later true can come from nothing but the new surface.
    EXPECT_FALSE(ballSetter().CheckTee());
    Surface("tee", engine::Vector3(0, 0, 0), engine::Vector3(1, 0.1f, 1));
    EXPECT_TRUE(ballSetter().CheckTee());
}

TEST_F(ShotQueriesTest, ThePlayerStandsOnTheGreen) {
    rig().transform().SetPosition(engine::Vector3(0, 1.7f, 0));
    EXPECT_FALSE(rig().IsAtGreen());
    Surface("green", engine::Vector3(0, 0, 0));
    EXPECT_TRUE(rig().IsAtGreen());
}

TEST_F(ShotQueriesTest, TheControllerPointsAtAPanel) {
    gm().controller->transform().SetPosition(engine::Vector3(0, 1, 0));
    // Held level, pointing ahead.
    gm().controller->transform().SetRotation(engine::Quaternion::identity());
    EXPECT_FALSE(ControllerSelector::IsInteractingUI());
    // The panel is centred at the controller's height, 3 m along +z, where a level controller with
    // no rotation points.
    Surface("panel", engine::Vector3(0, 1, 3), engine::Vector3(2, 2, 0.1f));
    EXPECT_TRUE(ControllerSelector::IsInteractingUI());
    // An empty mask leaves no layer to cast against, so the same panel is no longer found.
    gm().controller->uiLayerMask = 0;
    EXPECT_FALSE(ControllerSelector::IsInteractingUI()) << "only the interface layers count";
}

}  // namespace
