/*
 * Checks the advert screen: which requests show an advert, what the player sees meanwhile, and
 * that the caller's action runs once whether or not one is shown. The tests share the actions
 * counter, raised by the action handed to ShowAd. Request reads it right after the call to tell a
 * skipped advert from a shown one, then waits for a shown one to end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/Advertisement.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Text.h"
#include "platform/MenuInitializer.h"
#include "platform/MenuManager.h"
#include "round/GolfManager.h"
#include "scenes/FrontDoorScreens.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// The game's advert screen with one short clip, so that an advert ends within a few frames.
class AdvertisementTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MenuInitializer::instance()->Setup();
        ad = &Scenes::BuildAdvertisement(menus().gameObject(), gm());
        ad->cachedClips = {{"Short", 1.0f}};
    }
    // One request; true when it showed the advert (the action then runs when the advert ends).
    bool Request(bool force) {
        const int before = actions;
        ad->ShowAd([this] { ++actions; }, force);
        // A skipped advert runs the action inside ShowAd, so the count has already risen by one
        // here.
        if (actions == before + 1) {
            return false;
        }
        EXPECT_TRUE(menus().IsOnTop(*ad));
        EXPECT_TRUE(RunUntil([&] { return actions == before + 1; }, 400));
        return true;
    }

    Advertisement* ad = nullptr;
    int actions = 0;
};

TEST_F(AdvertisementTest, TheFrequencyDecidesWhichRequestsShowTheAdvert) {
    struct Case {
        int frequency;
        std::vector<bool> forced;
        std::vector<bool> shown;
    };
    // A frequency of 4 shows the fourth and eighth requests. Forced requests are counted too: with
    // the second one forced, the fourth still shows. The sign has no effect, as -3 shows the third
    // and sixth, and 0 leaves only forced requests.
    const std::vector<Case> cases = {
        {4, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 1}},
        {4, {0, 1, 0, 0}, {0, 1, 0, 1}},
        {1, {0, 0, 0}, {1, 1, 1}},
        {-1, {0, 0}, {1, 1}},
        {-3, {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, {0, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frequency " + std::to_string(c.frequency));
        ad->frequency = c.frequency;
        ad->requestCount = 0;
        actions = 0;
        for (std::size_t i = 0; i < c.forced.size(); ++i) {
            EXPECT_EQ(Request(c.forced[i]), c.shown[i]) << "request " << i + 1;
        }
        EXPECT_EQ(actions, static_cast<int>(c.forced.size())) << "every action ran once";
        EXPECT_EQ(ad->requestCount, static_cast<int>(c.forced.size()));
    }
}

TEST_F(AdvertisementTest, AdvertsSwitchedOffRunTheActionAtOnceAndCountNothing) {
    ad->EnableAds(false);
    EXPECT_EQ(world().prefs().GetString("Ads"), "False");
    for (int i = 0; i < 5; ++i) {
        // Forced on purpose: the switch outweighs force.
        EXPECT_FALSE(Request(true));
    }
    EXPECT_EQ(actions, 5);
    EXPECT_EQ(ad->requestCount, 0);
    ad->EnableAds(true);
    EXPECT_EQ(world().prefs().GetString("Ads"), "True");
    EXPECT_TRUE(Request(true));
}

TEST_F(AdvertisementTest, TheAdvertBlocksCountsDownAndEndsBackWhereThePlayerWas) {
    ad->cachedClips = {{"Long", 3.0f}};
    MenuBase* before = menus().GetCurrentMenu();
    ad->ShowAd([this] { ++actions; }, true);
    ASSERT_TRUE(menus().IsOnTop(*ad));
    EXPECT_TRUE(ad->blocking);
    EXPECT_FALSE(ad->enableBack);
    EXPECT_EQ(ad->textEnds->text(), "Ad ends in 3 seconds");
    Step(60);  // 1.2 s played
    // 1.8 s of the 3 s are left, and the text drops the fraction.
    EXPECT_EQ(ad->textEnds->text(), "Ad ends in 1 seconds");
    EXPECT_EQ(actions, 0) << "nothing runs while the clip plays";
    ASSERT_TRUE(RunUntil([&] { return actions == 1; }, 200));
    EXPECT_FALSE(ad->blocking);
    EXPECT_EQ(menus().GetCurrentMenu(), before);
    // Another second of steps, in which a second run of the action would show up.
    Step(50);
    EXPECT_EQ(actions, 1) << "the action runs once";
}

TEST_F(AdvertisementTest, WithoutClipsTheCallerIsNeverLeftWaiting) {
    ad->cachedClips.clear();
    // With a frequency of 1 the unforced request is due as well, so the missing clips are the sole
    // reason that neither shows.
    ad->frequency = 1;
    EXPECT_FALSE(Request(false));
    EXPECT_FALSE(Request(true));
    EXPECT_EQ(actions, 2);
}

}  // namespace
