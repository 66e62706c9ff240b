/*
 * Boots the game with a scripted platform SDK in place of a real headset, then checks that the
 * platform user is logged in and that the launch link arrives as two separate parts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/xr/PlatformSdk.h"
#include "engine/xr/ScriptedPlatformSdk.h"
#include "platform/DeepLink.h"
#include "platform/PlatformType.h"
#include "scenes/SceneSettings.h"
#include "tests/support/GameProgram.h"

namespace {

// The game started on a headset platform, launched through a link.
class HeadsetLaunch : public golftest::GameProgram {
protected:
    void SetUp() override {
        // The base set-up runs first; the SDK and the platform type are then in place before the
        // test calls Boot.
        GameProgram::SetUp();
        auto sdk = std::make_unique<engine::xr::ScriptedPlatformSdk>();
        sdk->user = engine::xr::SdkUser{31, "Lena"};
        sdk->orgScopedId = 884422;
        sdk->launchDetails = {engine::xr::LaunchType::Deeplink, "OpenMenu", "StoreClubs"};
        // Ownership passes to the installer here, so every scripted field has to be filled in
        // before this line.
        engine::xr::InstallSdk(std::move(sdk));
        Tarsel::Scenes::SceneSettings::Current().platformType =
            Tarsel::Platform::PlatformType::Oculus;
    }
};

TEST_F(HeadsetLaunch, ThePlatformUserLogsInAndTheLinkArrivesSplit) {
    ASSERT_TRUE(Boot());
    // The log and the stored id both carry the organisation-scoped number 884422, not the user's
    // own id of 31.
    EXPECT_TRUE(log().Contains("User: Got Id: 884422, name: Lena"));
    EXPECT_EQ(world().prefs().GetString("Userid"), "oculus_884422");

    bool linked = false;
    Tarsel::Platform::DeepLink::GetLink([&](bool ok) { linked = ok; });
    // The callback may come in a later frame, so frames are run until it reports success; the
    // link's parts are read only after that.
    ASSERT_TRUE(RunUntil([&] { return linked; }, 10, kFrame));
    EXPECT_EQ(Tarsel::Platform::DeepLink::API(), "OpenMenu");
    EXPECT_EQ(Tarsel::Platform::DeepLink::Link(), "StoreClubs");
}

}  // namespace
