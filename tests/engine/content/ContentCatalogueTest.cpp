/*
 * Drives the content catalogue through a test world: scenes and assets are registered under
 * addresses, requested, and finished by stepping frames. A request hands back an operation that is
 * still pending, and its status and result are read after the world has advanced. Failures arrive
 * the same way, as a status on the operation.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/WorldTest.h"

using engine::ContentCatalogue;
using engine::ContentStatus;

namespace {

class Catalogue : public testing_support::WorldTest {
protected:
    // Bound after the WorldTest base has been constructed, since base classes are initialised
    // before members.
    ContentCatalogue& catalogue = ContentCatalogue::Get();
};

TEST_F(Catalogue, LoadsARegisteredSceneInALaterFrameAndUnloadsItByInstance) {
    catalogue.RegisterScene("Assets/Courses/Dubai/Scenes/DubaiClassic17.scene",
                            [](engine::Scene& s) { s.CreateObject("Tee"); });
    auto op = catalogue.LoadSceneAsync("Assets/Courses/Dubai/Scenes/DubaiClassic17.scene");
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(RunUntil([&] { return op->isDone(); }, 5));
    EXPECT_EQ(op->status(), ContentStatus::Succeeded);
    ASSERT_TRUE(op->result().valid());
    // The scene is named after the last part of its address without the extension:
    // ".../DubaiClassic17.scene" gives "DubaiClassic17".
    EXPECT_EQ(op->result().scene->name(), "DubaiClassic17");
    EXPECT_EQ(op->result().scene->buildIndex(), -1);
    EXPECT_FALSE(world().scenes().IsRegistered("DubaiClassic17"));  // not part of the build
    EXPECT_NE(engine::SceneObject::Find("Tee"), nullptr);

    auto unload = catalogue.UnloadSceneAsync(op->result());
    ASSERT_TRUE(RunUntil([&] { return unload->isDone(); }, 5));
    EXPECT_EQ(unload->status(), ContentStatus::Succeeded);
    // The load operation's own result turns invalid after the unload, so code still holding the
    // operation can tell that the scene is gone.
    EXPECT_FALSE(op->result().valid());
    EXPECT_EQ(catalogue.loadedSceneCount(), 0u);
}

TEST_F(Catalogue, UnknownAddressesFailInALaterFrame) {
    auto scene = catalogue.LoadSceneAsync("Assets/HD/Courses/Forest/Scenes/HDForestClassic1.scene");
    auto asset = catalogue.LoadAssetAsync("Assets/Clips/missing");
    // An empty scene instance is accepted as an argument and fails through the operation, like an
    // unknown address.
    auto unload = catalogue.UnloadSceneAsync({});
    EXPECT_FALSE(scene->isDone());
    Step();
    EXPECT_EQ(scene->status(), ContentStatus::Failed);
    EXPECT_EQ(asset->status(), ContentStatus::Failed);
    EXPECT_EQ(unload->status(), ContentStatus::Failed);
}

TEST_F(Catalogue, AThrowingListenerIsLoggedAndOtherLoadsStillFinish) {
    catalogue.RegisterAsset("Assets/Texts/a", [] { return std::any(1); });
    catalogue.RegisterAsset("Assets/Texts/b", [] { return std::any(2); });
    auto first = catalogue.LoadAssetAsync("Assets/Texts/a");
    auto second = catalogue.LoadAssetAsync("Assets/Texts/b");
    bool heard = false;
    // The throwing listener is added first, so the test shows that a later listener on the same
    // operation, and the other load, are still served in that frame.
    first->OnCompleted([](auto&) { throw std::runtime_error("listener broke"); });
    first->OnCompleted([&](auto&) { heard = true; });

    EXPECT_NO_THROW(Step());
    EXPECT_EQ(first->status(), ContentStatus::Succeeded);
    EXPECT_TRUE(heard);
    EXPECT_EQ(second->status(), ContentStatus::Succeeded);
    EXPECT_TRUE(log().Contains("listener broke"));
}

TEST_F(Catalogue, AssetsComeFromTheirFactory) {
    catalogue.RegisterAsset("Assets/Texts/greeting", [] { return std::any(std::string("hello")); });
    auto op = catalogue.LoadAssetAsync("Assets/Texts/greeting");
    Step();
    ASSERT_EQ(op->status(), ContentStatus::Succeeded);
    EXPECT_EQ(std::any_cast<std::string>(op->result()), "hello");
}

}  // namespace
