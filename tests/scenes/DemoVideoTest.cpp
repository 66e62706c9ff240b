#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "platform/DemoVideo.h"
#include "platform/MenuManager.h"
#include "presentation/CameraManager.h"
#include "round/GolfManager.h"
#include "tests/support/GameProgram.h"

namespace {

using namespace Tarsel;

// The demo screen of the game's menu canvas, opened through the menu stack.
class DemoScreen : public golftest::GameProgram {
protected:
    DemoVideo& Demo() {
        // The screen is inactive until opened, so it is looked up under its canvas.
        engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
        EXPECT_NE(canvas, nullptr);
        engine::Transform* object = canvas->transform().Find("MenuDemoVideo");
        EXPECT_NE(object, nullptr) << "the menus place the demo screen";
        return *object->gameObject().GetComponent<DemoVideo>();
    }
};

TEST_F(DemoScreen, OpeningItSwitchesOnTheScenesBroadcastCamerasAndBackLeavesIt) {
    ASSERT_TRUE(Boot());
    // The menu's course scene has started: its cameras container is the camera manager's.
    engine::SceneObject* cameras = gm().cameraManager->sceneCamerasContainer.get();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->name(), "SceneCameras");
    cameras->SetActive(false);

    MenuManager& menus = *MenuManager::main();
    MenuBase* before = menus.GetCurrentMenu();
    DemoVideo& demo = Demo();
    EXPECT_FALSE(demo.gameObject().activeSelf()) << "hidden until opened";
    EXPECT_EQ(demo.selectedCamera, -1);
    menus.Open(demo);
    Step(2, kFrame);
    EXPECT_TRUE(cameras->activeSelf());
    EXPECT_TRUE(menus.IsOnTop(demo));
    EXPECT_TRUE(demo.gameObject().activeSelf());

    // It closes like any menu.
    menus.Back();
    Step(2, kFrame);
    EXPECT_EQ(menus.GetCurrentMenu(), before);
    EXPECT_FALSE(demo.gameObject().activeSelf());
}

TEST_F(DemoScreen, WithNoCamerasContainerItStillOpens) {
    ASSERT_TRUE(Boot());
    gm().cameraManager->sceneCamerasContainer = nullptr;
    MenuManager& menus = *MenuManager::main();
    DemoVideo& demo = Demo();
    menus.Open(demo);
    Step(2, kFrame);
    EXPECT_TRUE(menus.IsOnTop(demo));
    EXPECT_TRUE(demo.gameObject().activeSelf());
}

}  // namespace
