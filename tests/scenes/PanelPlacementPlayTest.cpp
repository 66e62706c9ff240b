#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "scenes/PlayScreens.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/PlayerSetter.h"
#include "tests/support/GameProgram.h"

namespace {

using engine::Vector3;
using namespace Tarsel;

// The game's menu canvas as the rig places it during a round of the program.
class PanelInGame : public golftest::GameProgram {};

TEST_F(PanelInGame, ThePanelPlacedInARoundTakesTheLaserThereAndTheMenusComeBackBeforeThePlayer) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(Play(PracticeOnForest()));
    ASSERT_TRUE(RunUntil([&] { return ball().IsWait() && club().gameObject().activeInHierarchy(); },
                         static_cast<int>(10.0f / kFrame), kFrame));
    engine::SceneObject& canvas = *engine::SceneObject::Find("Canvas");
    engine::SceneObject& panel = *engine::SceneObject::Find("Canvas/PlayMenu");

    // The round's ready position stands the canvas where the player stands, on the ground, and
    // the panel in front of it facing him.
    PlayerSetter& rig = *gm().playerSetter;
    rig.SetReadyPosition(true, nullptr);
    const Vector3 eyes = rig.headCamera->transform().position();
    const Vector3 carrier = canvas.transform().position();
    EXPECT_NEAR(carrier.x, eyes.x, 1e-3f);
    EXPECT_NEAR(carrier.z, eyes.z, 1e-3f);
    EXPECT_LT(carrier.y, 0.5f) << "on the ground";
    const Vector3 forward = rig.GetForward(true);
    EXPECT_NEAR(Vector3::Dot(canvas.transform().forward(), forward), 1.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(panel.transform().position() - carrier, forward),
                Scenes::kPanelStandOff, 1e-3f);

    // The laser meets the panel's face there: its back button leaves the game's home.
    MenuManager& menus = *MenuManager::main();
    ASSERT_EQ(menus.GetCurrentMenu(), panel.GetComponent<MenuBase>());
    ASSERT_TRUE(ClickLaserAt("Canvas/PlayMenu/ButtonPanelBack"));
    EXPECT_NE(menus.GetCurrentMenu(), panel.GetComponent<MenuBase>());

    // Back at the main menu, the menus stand before the player at eye height again.
    gm().GoMainMenu();
    GolfLoader& loader = *GolfLoader::instance();
    ASSERT_TRUE(RunUntil(
        [&] {
            return gm().IsMainMenu() && loader.CurrentScene() == "Forest" && !loader.swapping();
        },
        static_cast<int>(20.0f / kFrame), kFrame));
    Step(10, kFrame);
    const Vector3 player = rig.transform().position();
    const Vector3 menu = canvas.transform().Find("MainMenu")->position();
    EXPECT_NEAR(menu.y - player.y, Scenes::kMenuEyeHeight, 1e-3f);
    EXPECT_NEAR(menu.z - player.z, Scenes::kMenuDistance, 1e-3f);
    EXPECT_NEAR(canvas.transform().forward().z, 1.0f, 1e-4f);
}

}  // namespace
