/*
 * Runs the avatar check of the settings screen against scripted HTTP replies and reads the outcome
 * from the scene objects, the stored preferences and the server's request counts. The fixture
 * wires the screen by hand and scripts the picture; a test then scripts the address reply, calls
 * CheckAvatar and waits for the loading sign to go out before it looks at the result. The check
 * repeats until EndAvatarRoutine, so a test that starts another check ends the running one first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "presentation/GraphicSettings.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PngFile.h"

namespace {

using golftest::LoopbackReply;
using namespace Tarsel;

constexpr const char* kAddressPath = "/services/playerGetAvatarImage.php";
constexpr const char* kPicturePath = "/avatars/me.png";

std::vector<unsigned char> Png(int side) {
    return testing_support::SolidPng(side, side, 200);
}

// The avatar part of the settings screen against the stand-in services.
class GraphicSettingsAvatar : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneObject& screen = Create("Screen");
        settings_ = &screen.AddComponent<GraphicSettings>();
        auto child = [&](const char* name) {
            engine::SceneObject& object = Create(name);
            object.SetActive(false);
            return engine::Ref<engine::SceneObject>(&object);
        };
        settings_->avatarToggleControl = child("AvatarToggle");
        settings_->avatarToggleControl->SetActive(true);
        settings_->avatarLoading = child("Loading");
        settings_->textNoAvatarHelp = child("NoAvatarHelp");
        settings_->textAvatarHelp = child("AvatarHelp");
        settings_->avatarImage = &Create("AvatarImage").AddComponent<engine::Image>();
        // Off at the start, so an enabled image later shows that the check switched it on.
        settings_->avatarImage->SetEnabled(false);
        server().Script(kPicturePath, LoopbackReply::Binary(Png(4), "image/png"));
    }
    // The address is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    void Address(const std::string& url) {
        server().Script(kAddressPath,
                        LoopbackReply::Json(R"({"status":"ok","msg":")" + url + R"("})"));
    }
    // The loading sign is also off before CheckAvatar, so the answer means something only after
    // that call.
    bool Settled() {
        return RunUntil([&] { return !settings_->avatarLoading->activeSelf(); }, 500);
    }
    std::size_t Asks() { return server().RequestsTo(kAddressPath).size(); }

    GraphicSettings* settings_ = nullptr;
};

TEST_F(GraphicSettingsAvatar, APlayerWithoutAnAvatarSeesTheHelpAndNoSwitch) {
    struct Case {
        const char* name;
        LoopbackReply reply;
        bool logged;
    };
    for (const Case& c :
         {Case{"an empty address", LoopbackReply::Json(R"({"status":"ok","msg":""})"), false},
          Case{"a refused request", LoopbackReply::Json(R"({"status":"error","msg":"x"})", 500),
               true}}) {
        SCOPED_TRACE(c.name);
        server().Script(kAddressPath, c.reply);
        // The case before hid the switch; without this its leftover state would pass the check
        // below.
        settings_->avatarToggleControl->SetActive(true);
        settings_->CheckAvatar();
        EXPECT_TRUE(settings_->avatarLoading->activeSelf());
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(settings_->textNoAvatarHelp->activeSelf());
        EXPECT_FALSE(settings_->textAvatarHelp->activeSelf());
        EXPECT_FALSE(settings_->avatarToggleControl->activeSelf());
        EXPECT_TRUE(settings_->avatarImage->enabled());
        // The log is not cleared between the cases, so the one that logs has to come last.
        EXPECT_EQ(log().Contains("Error retrieving avatar URL for player: "), c.logged);
        settings_->EndAvatarRoutine();
    }
}

// An address shows the switch and its picture, kept by address: the asks every 10 s while the
// screen is open fetch no picture again, and closing the screen ends them.
TEST_F(GraphicSettingsAvatar, AnAddressShowsItsPictureOnceAndIsAskedAgainEveryTenSeconds) {
    const std::string url = server().Url(kPicturePath);
    Address(url);
    settings_->CheckAvatar();
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(settings_->textAvatarHelp->activeSelf());
    EXPECT_FALSE(settings_->textNoAvatarHelp->activeSelf());
    EXPECT_TRUE(settings_->avatarToggleControl->activeSelf());
    ASSERT_NE(settings_->_avatarSprite, nullptr);
    EXPECT_EQ(settings_->avatarImage->sprite(), settings_->_avatarSprite);
    EXPECT_EQ(settings_->_avatarSprite->width(), 4);
    EXPECT_EQ(world().prefs().GetString("avatarUrl"), url);
    EXPECT_EQ(Asks(), 1u) << "asked at once";

    // 10.5 s passes the second ask at 10 s but stays short of a third at 20 s; the wait after it
    // leaves the request time to reach the server.
    Step(static_cast<int>(10.5f / kFrame));
    ASSERT_TRUE(RunUntil([&] { return Asks() == 2u; }, 200));
    // Twenty more frames give a second download, if one were started, time to show up in the
    // count.
    Step(20);
    EXPECT_EQ(server().RequestsTo(kPicturePath).size(), 1u) << "the same address, no download";

    settings_->EndAvatarRoutine();
    Step(static_cast<int>(11.0f / kFrame));
    EXPECT_EQ(Asks(), 2u) << "no asks once the screen closed";
}

}  // namespace
