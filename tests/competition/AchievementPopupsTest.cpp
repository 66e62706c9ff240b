#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "competition/AchievementNotification.h"
#include "competition/AchievementView.h"
#include "competition/AchievementsMenu.h"
#include "competition/AchievementsRow.h"
#include "competition/AchievementsTable.h"
#include "competition/GolfAchievements.h"
#include "core/Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "presentation/InterfaceSound.h"
#include "scenes/AchievementParts.h"
#include "tests/competition/AchievementsWorld.h"
#include "tests/support/FakeAchievementsDB.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

AchievementInfo Entry(int id, const std::string& name, int prizeNum, float multiplier = 1.0f) {
    AchievementInfo info;
    info.id = id;
    info.name = name;
    info.prizeNum = prizeNum;
    info.prizeMultiplier = multiplier;
    return info;
}

// The achievements' pop-up and screen as the GameLogic scene builds them.
class AchievementPopupsTest : public competitiontest::AchievementsWorld {
protected:
    AchievementNotification& popup() { return *achievements_->notification; }
    AchievementsMenu& menu() { return *achievements_->achievementsMenu; }
    AchievementsTable& table() { return *menu().table; }
    bool Visible() { return popup().popup->activeInHierarchy(); }
    std::string Shown() { return popup().shown() ? popup().shown()->name : std::string(); }
    // Seconds of game time, frame by frame.
    void Wait(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
};

TEST_F(AchievementPopupsTest, ThreeAchievementsAtOnceShowOneAfterAnother) {
    engine::SceneObject& soundObject = Create("InterfaceSound");
    auto& sounds = soundObject.AddComponent<InterfaceSound>();
    engine::AudioSource& source = soundObject.AddComponent<engine::AudioSource>();
    sounds.achievementNotification =
        engine::AudioClip::Create("UIAchievementNotification", 1, 1000, std::vector<float>(100));
    Step();
    // Whether the achievement sound started since the last look.
    auto sounded = [&] {
        const bool playing = source.isPlaying() && source.clip == sounds.achievementNotification;
        source.Stop();
        return playing;
    };

    for (const char* name : {"First", "Second", "Third"}) {
        popup().AddAchievement(Entry(1, name, 10));
    }
    EXPECT_TRUE(sounded());
    EXPECT_EQ(log().Count("Show first achievement"), 1);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Shown(), "") << "the first shows half a second later";
    Wait(0.5f);
    EXPECT_EQ(Shown(), "First");

    EXPECT_FALSE(sounded()) << "once for the three";
    popup().btnDismiss->Click();
    EXPECT_TRUE(sounded()) << "again for the next";
    EXPECT_EQ(Shown(), "");
    Wait(0.5f);
    EXPECT_EQ(Shown(), "Second");
    popup().btnGo->Click();
    EXPECT_TRUE(sounded());
    EXPECT_TRUE(menu().gameObject().activeSelf()) << "go opens the achievements screen";
    Wait(0.5f);
    EXPECT_EQ(Shown(), "Third");
    EXPECT_EQ(log().Count("Show next achievement"), 2);

    // Left alone, it closes after five seconds and the pop-up hides.
    Wait(4.9f);
    EXPECT_EQ(Shown(), "Third");
    Wait(0.2f);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(Visible());
}

TEST_F(AchievementPopupsTest, AnEntryThatArrivesWhileAnotherIsShownWaitsItsTurn) {
    popup().AddAchievement(Entry(1, "First", 10));
    Wait(4.0f);
    popup().AddAchievement(Entry(2, "Second", 10));
    Wait(1.0f);
    EXPECT_EQ(Shown(), "First") << "not replaced, and its own five seconds are kept";
    Wait(0.6f);
    EXPECT_EQ(Shown(), "") << "the first closed by itself at 5.5 s";
    Wait(0.5f);
    EXPECT_EQ(Shown(), "Second");
    Wait(4.8f);
    EXPECT_EQ(Shown(), "Second") << "shown its own five seconds";
    Wait(0.2f);
    EXPECT_FALSE(Visible());
}

TEST_F(AchievementPopupsTest, TheMessageShowsTheCoinsPaidBeforeTheyAreCut) {
    struct Case {
        int prizeNum;
        float multiplier;
        const char* text;
    };
    for (const Case& c : {Case{50, 1.0f, "Hole in one<br>50 <sprite=\"vcoins_\" index=0>"},
                          Case{3, 2.5f, "Hole in one<br>7.5 <sprite=\"vcoins_\" index=0>"}}) {
        popup().SetData(Entry(7, "Hole in one", c.prizeNum, c.multiplier));
        EXPECT_EQ(popup().txtMessage->text(), c.text);
    }
}

TEST_F(AchievementPopupsTest, TheUnreadEntryStaysUntilThePlayerGoesToTheScreen) {
    popup().NotifyUnread();
    EXPECT_TRUE(log().ContainsExactly("Notify unread"));
    Wait(0.5f);
    EXPECT_EQ(popup().txtMessage->text(),
              "You have new achievements<br>0 <sprite=\"vcoins_\" index=0>");
    Wait(60.0f);
    EXPECT_EQ(Shown(), "You have new achievements") << "it never closes by itself";
    table().userid = "someone else";
    popup().btnGo->Click();
    EXPECT_TRUE(menu().gameObject().activeSelf());
    EXPECT_EQ(table().userid, "") << "the local player's list";
    EXPECT_EQ(table().achievementId, -1);
    EXPECT_FALSE(Visible());
}

TEST_F(AchievementPopupsTest, TheScreenListsTheLocalAchievementsLatestFirst) {
    auto db = std::make_shared<golftest::FakeAchievementsDB>();
    AchievementInfo repeat = Entry(1, "Regular player", 50);
    repeat.type = "Permanent";
    repeat.total = 10;
    repeat.progress = 0;
    repeat.achieved = "2024-01-15 10:40:00";
    AchievementInfo pending = Entry(2, "Ten birdies", 20);
    pending.type = "OneTime";
    pending.total = 10;
    pending.progress = 4;
    db->list.rows = {pending, repeat};
    achievements_->Initialize("OC-1", db);

    menu().OpenAchievement(1);
    ASSERT_TRUE(table().isActiveAndEnabled());
    struct Row {
        const char* name;
        const char* progress;
        bool achieved;
    };
    const Row expected[] = {{"Regular player", "(10/10)", true}, {"Ten birdies", "(4/10)", false}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        AchievementsRow& row = *table().rows[i];
        EXPECT_EQ(row.texts[0]->text(), expected[i].name);
        EXPECT_EQ(row.texts[1]->text(), expected[i].progress);
        EXPECT_EQ(row.highlighted, expected[i].achieved);
        EXPECT_EQ(row.imgLogo->activeSelf(), expected[i].achieved);
    }
    EXPECT_EQ(table().rows[2]->texts[0]->text(), "") << "rows past the list are empty";
    EXPECT_FALSE(table().CanGoNext());

    table().rows[0]->gameObject().GetComponent<engine::Button>()->Click();
    AchievementView& view = *table().achievementsView;
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_TRUE(table().rows[0]->selected);
    EXPECT_EQ(view.txtPrize->text(), "BONUS: 50 <sprite=\"vcoins_\" index=0>");
    EXPECT_EQ(view.txtType->text(), "Type: Repeatable, Non-retroactive");
    table().rows[1]->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(table().rows[0]->selected);
    EXPECT_EQ(view.txtType->text(), "Type: One time, Non-retroactive");

    menu().Close();
    EXPECT_TRUE(menu().txtInfo->activeSelf());
    EXPECT_FALSE(view.gameObject().activeSelf());
}

TEST_F(AchievementPopupsTest, AFailedListLoadShowsTheTablesErrorMessage) {
    auto& services = Create("Services").AddComponent<Services>();
    services.debugError = Response::ErrorType::ConnectionError;
    menu().OpenPlayerAchievements("OC-2");
    ASSERT_TRUE(RunUntil([&] { return !table().txtMessage->text().empty(); }, 100));
    EXPECT_EQ(table().txtMessage->text(), "CONNECTION ERROR. PLEASE TRY AGAIN LATER");
    EXPECT_EQ(table().rows[0]->texts[0]->text(), "");
}

}  // namespace
