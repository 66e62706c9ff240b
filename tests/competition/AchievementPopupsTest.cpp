/*
 * Checks the achievement pop-up and the achievements screen it leads to, stepping game time frame
 * by frame. Entries handed to the pop-up wait in a queue; one is shown after a short opening
 * delay, and it leaves on a click or after its time, which brings up the next. The Go button opens
 * the screen, whose table takes the local player's records from the list held by the achievements
 * object and another player's from the services. Choosing a row fills the detail view.
 */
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
#include "engine/anim/Animator.h"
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

// The prize paid is prizeNum times the multiplier, so the default of 1 leaves it as given. Type,
// progress and date keep their defaults until a test sets them.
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
    AchievementsRow& Row(std::size_t i) {
        // A cast to a reference throws if the row is of another type, so a wrongly built table
        // fails at once.
        return dynamic_cast<AchievementsRow&>(*table().pageRows[i]);
    }
    bool Visible() { return popup().popup->activeInHierarchy(); }
    // Empty while no entry is on display, which is not the same as hidden: during the opening
    // delay and the closing animation the pop-up is visible and this is still empty.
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
        // Stopping the source makes the next look report a new start, not the rest of a sound
        // already heard.
        source.Stop();
        return playing;
    };

    // The three entries share id 1 and are still shown one by one, so the queue does not merge
    // entries by id.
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
    // A click moves on without the closing animation: the sound starts at once and the next name
    // follows half a second later.
    popup().btnDismiss->Click();
    EXPECT_TRUE(sounded()) << "again for the next";
    EXPECT_EQ(Shown(), "");
    Wait(0.5f);
    EXPECT_EQ(Shown(), "Second");
    // Go does not drop the queue: the screen opens and the third entry still gets its turn.
    popup().btnGo->Click();
    EXPECT_TRUE(sounded());
    EXPECT_TRUE(menu().gameObject().activeSelf()) << "go opens the achievements screen";
    Wait(0.5f);
    EXPECT_EQ(Shown(), "Third");
    EXPECT_EQ(log().Count("Show next achievement"), 2);

    // Left alone, it closes after five seconds and the pop-up hides at the end of its closing.
    Wait(4.9f);
    EXPECT_EQ(Shown(), "Third");
    // Now 5.1 seconds after the name appeared, past its five seconds.
    Wait(0.2f);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(Visible()) << "the closing plays";
    EXPECT_TRUE(popup().popup->GetComponent<engine::anim::Animator>()->GetBool("Close"));
    Wait(0.3f);
    EXPECT_FALSE(Visible());
    // The flag is cleared once the pop-up is hidden, so that the next opening does not begin in
    // the closing state.
    EXPECT_FALSE(popup().popup->GetComponent<engine::anim::Animator>()->GetBool("Close"));
}

TEST_F(AchievementPopupsTest, AnEntryThatArrivesWhileAnotherIsShownWaitsItsTurn) {
    popup().AddAchievement(Entry(1, "First", 10));
    // On a clock that starts with the first entry, its name appears at 0.5 s and the second entry
    // arrives at 4.0 s. The checks that follow fall at 5.0, 5.6, 5.9 and 6.3 s.
    Wait(4.0f);
    popup().AddAchievement(Entry(2, "Second", 10));
    Wait(1.0f);
    EXPECT_EQ(Shown(), "First") << "not replaced, and its own five seconds are kept";
    Wait(0.6f);
    EXPECT_EQ(Shown(), "") << "the first closed by itself at 5.5 s";
    // The next waits for the end of the closing animation, then its half second.
    Wait(0.3f);
    EXPECT_EQ(Shown(), "");
    Wait(0.4f);
    EXPECT_EQ(Shown(), "Second");
    // The clock is at 11.1 s. Had the second entry's time run from its arrival at 4.0 s, it would
    // have closed long before.
    Wait(4.8f);
    EXPECT_EQ(Shown(), "Second") << "shown its own five seconds";
    Wait(0.5f);
    EXPECT_FALSE(Visible());
}

TEST_F(AchievementPopupsTest, TheMessageShowsTheCoinsPaidBeforeTheyAreCut) {
    struct Case {
        int prizeNum;
        float multiplier;
        const char* text;
    };
    // 3 times 2.5 is 7.5, and the message keeps the half coin. A whole amount such as 50 is
    // written without decimals.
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
    // Twelve times the five seconds after which an ordinary entry closes.
    Wait(60.0f);
    EXPECT_EQ(Shown(), "You have new achievements") << "it never closes by itself";
    // A value left from another player's list, so the check below proves that Go resets it.
    table().userid = "someone else";
    popup().btnGo->Click();
    EXPECT_TRUE(menu().gameObject().activeSelf());
    EXPECT_EQ(table().userid, "") << "the local player's list";
    EXPECT_EQ(table().achievementId, -1);
    // Checked with no wait after the click: with nothing queued, the pop-up hides at once.
    EXPECT_FALSE(Visible());
}

TEST_F(AchievementPopupsTest, TheScreenListsTheLocalAchievementsLatestFirst) {
    auto db = std::make_shared<golftest::FakeAchievementsDB>();
    AchievementInfo repeat = Entry(1, "Regular player", 50);
    repeat.type = "Permanent";
    repeat.total = 10;
    // Progress starts again at 0 for this repeatable entry, yet the row must read (10/10), because
    // it has been achieved.
    repeat.progress = 0;
    repeat.achieved = "2024-01-15 10:40:00";
    AchievementInfo pending = Entry(2, "Ten birdies", 20);
    pending.type = "OneTime";
    pending.total = 10;
    pending.progress = 4;
    // Stored with the pending entry first, so the order expected below has to come from sorting.
    db->list.rows = {pending, repeat};
    achievements_->Initialize("OC-1", db);

    menu().OpenAchievement(1);
    ASSERT_TRUE(table().isActiveAndEnabled());
    struct Expected {
        const char* name;
        const char* progress;
        bool achieved;
    };
    const Expected expected[] = {{"Regular player", "(10/10)", true},
                                 {"Ten birdies", "(4/10)", false}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        AchievementsRow& row = Row(i);
        EXPECT_EQ(row.texts[0]->text(), expected[i].name);
        EXPECT_EQ(row.texts[1]->text(), expected[i].progress);
        EXPECT_EQ(row.highlighted, expected[i].achieved);
        EXPECT_EQ(row.imgLogo->activeSelf(), expected[i].achieved);
    }
    EXPECT_EQ(Row(2).texts[0]->text(), "") << "rows past the list are empty";
    EXPECT_FALSE(table().CanGoNext());

    Row(0).gameObject().GetComponent<engine::Button>()->Click();
    AchievementView& view = *table().achievementsView;
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_TRUE(Row(0).selected);
    EXPECT_EQ(view.txtPrize->text(), "BONUS: 50 <sprite=\"vcoins_\" index=0>");
    EXPECT_EQ(view.txtType->text(), "Type: Repeatable, Non-retroactive");
    // Choosing another row moves the selection and refills the same view.
    Row(1).gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(Row(0).selected);
    EXPECT_EQ(view.txtType->text(), "Type: One time, Non-retroactive");

    // Closing also puts the detail view away and brings the info text back, ready for the next
    // opening.
    menu().Close();
    EXPECT_TRUE(menu().txtInfo->activeSelf());
    EXPECT_FALSE(view.gameObject().activeSelf());
}

TEST_F(AchievementPopupsTest, TheLocalListPagesFromTheRecordsItHolds) {
    auto db = std::make_shared<golftest::FakeAchievementsDB>();
    for (int id = 1; id <= 10; ++id) {
        AchievementInfo info = Entry(id, "A" + std::to_string(id), 5);
        info.total = 1;
        db->list.rows.push_back(info);
    }
    achievements_->Initialize("OC-1", db);
    menu().OpenAchievement(3);
    // The first page may still be loading after the call, so the test steps until it is done.
    ASSERT_TRUE(RunUntil([&] { return !table().loading; }, 100));
    ASSERT_EQ(table().PageSize(), 8);
    EXPECT_EQ(table().totalRows, 10);
    EXPECT_TRUE(table().CanGoNext());
    EXPECT_TRUE(table().btnNextPage->gameObject().activeSelf());
    // Remembered instead of written out, because the ten entries have no dates and the test does
    // not fix their order.
    const std::string first = Row(0).texts[0]->text();
    table().btnNextPage->Click();
    EXPECT_FALSE(table().loading) << "the second page comes from the list held";
    // Pages count from 0, so this is the second one. With 8 rows to a page, it holds the remaining
    // 2 of the 10 records.
    EXPECT_EQ(table().currentPage, 1);
    EXPECT_NE(Row(0).texts[0]->text(), "");
    EXPECT_NE(Row(0).texts[0]->text(), first);
    EXPECT_NE(Row(1).texts[0]->text(), "");
    EXPECT_EQ(Row(2).texts[0]->text(), "") << "ten records: two on the second page";
    EXPECT_FALSE(table().CanGoNext());
    table().btnPrevPage->Click();
    EXPECT_EQ(Row(0).texts[0]->text(), first);
}

TEST_F(AchievementPopupsTest, AFailedListLoadShowsTheTablesErrorMessage) {
    auto& services = Create("Services").AddComponent<Services>();
    // Makes the request for the list fail. The other player's id matters, since the local list
    // would be filled from the records already held.
    services.debugError = Response::ErrorType::ConnectionError;
    menu().OpenPlayerAchievements("OC-2");
    ASSERT_TRUE(RunUntil([&] { return !table().txtMessage->text().empty(); }, 100));
    EXPECT_EQ(table().txtMessage->text(), "CONNECTION ERROR. PLEASE TRY AGAIN LATER");
    EXPECT_TRUE(table().msgError->activeSelf()) << "the table's error message";
    EXPECT_FALSE(table().btnNextPage->gameObject().activeSelf());
    EXPECT_EQ(Row(0).texts[0]->text(), "");
}

}  // namespace
