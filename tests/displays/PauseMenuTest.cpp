/*
 * Runs the pause menu, the game clock and the settings page against the real game scene, each
 * group through its own fixture derived from GameFixture. A test usually starts a round with
 * StartGame(), acts as the player would through menus, toggles or sliders, advances frames with
 * Step(), then reads back the menu stack, the labels or the stored preferences. Pausing reaches
 * across all of this: it closes the hit gate, stops the count of playing time and installs an
 * override on the way to the main menu. The physics version is shared in the same way between the
 * settings page and the running round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DistanceUnits.h"
#include "core/SystemConfig.h"
#include "displays/GameClock.h"
#include "displays/GameplaySettings.h"
#include "displays/MenuPause.h"
#include "displays/PlayPanel.h"
#include "engine/core/DateTime.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClockManual.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/DontShowAgainButton.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GameSaverUtil.h"
#include "round/GolfManager.h"
#include "shot/PhysicsManager.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

class PauseMenuTest : public golftest::GameFixture {
protected:
    MenuPause& pause() { return *menus().pauseMenu; }
    std::string Chosen() {
        MenuBase* menu = pause().ChooseMenu();
        return menu != nullptr ? menu->gameObject().name() : "none";
    }
    std::string Top() {
        MenuBase* menu = menus().GetCurrentMenu();
        return menu != nullptr ? menu->gameObject().name() : "none";
    }
};

// One row of the menu choice: the kind of game, whether an autosave exists for it, and the scene
// object name of the menu expected.
struct ChoiceCase {
    ScoreType type;
    GameMode mode;
    bool autoSaved;
    std::string menu;
};

TEST_F(PauseMenuTest, TheMenuIsChosenByTheKindOfGameAndWhatCanBeSaved) {
    EXPECT_EQ(Chosen(), "none") << "the main menu pauses nothing";
    // With no round running there is no menu to choose, so the request must do nothing rather than
    // open an empty pause.
    pause().PauseGame();
    EXPECT_FALSE(pause().isShowingMenu());

    // Only a competition round with an autosave leads to the save menu. A practice round gets
    // MenuExit even when an autosave exists, and a points game has a menu of its own.
    const std::vector<ChoiceCase> cases = {
        {ScoreType::Points, GameMode::Practice, false, "MenuPauseZELK"},
        {ScoreType::Distance, GameMode::Practice, true, "MenuExit"},
        {ScoreType::Classic, GameMode::Practice, true, "MenuExit"},
        {ScoreType::Classic, GameMode::Competition, false, "MenuExit"},
        {ScoreType::Classic, GameMode::Competition, true, "MenuSaveGame"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type) + " " + engine::EnumName(c.mode));
        ASSERT_TRUE(StartGame(MakeGame(c.type, c.mode)));
        // Each row starts without an autosave, so one left by an earlier row or by starting the
        // round cannot decide the choice. The round must already be running, because the autosave
        // below is written under the current game's name.
        GameSaverUtil::DeleteAutoSaved();
        if (c.autoSaved) {
            GameSaverUtil::WriteAutoSave(GameSaverUtil::GetCurrentGameName(), "{}");
        }
        EXPECT_EQ(Chosen(), c.menu);
    }
}

// The pause holds the round from the opening of its menu until the menu has left the stack;
// then the round goes on where it stood.
TEST_F(PauseMenuTest, ThePauseMenuHoldsTheRoundUntilItIsGone) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    int backs = 0;
    pause().PauseGame([&] { ++backs; }, [] {});
    EXPECT_TRUE(pause().isShowingMenu());
    EXPECT_EQ(Top(), "MenuExit");
    EXPECT_TRUE(gm().paused);
    EXPECT_TRUE(static_cast<bool>(gm().goMainMenuOverride));
    EXPECT_FALSE(gm().OnMainAction(false)) << "the hit gate is closed";
    // Thirty idle frames show that the pause does not run out by itself and that the back action
    // waits for a real return.
    Step(30);
    EXPECT_TRUE(pause().isShowingMenu());
    EXPECT_TRUE(gm().paused);
    EXPECT_EQ(backs, 0);

    menus().Back();
    // The return is checked after two frames, not straight after Back(), since the menu has to
    // leave the stack first.
    Step(2);
    EXPECT_FALSE(pause().isShowingMenu());
    EXPECT_FALSE(gm().paused);
    EXPECT_FALSE(static_cast<bool>(gm().goMainMenuOverride));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(menus().GetCurrentMenu(), &playPanel());
    EXPECT_TRUE(gm().OnMainAction(false)) << "the ball can be set again";
    // More frames after the return would reveal a back action that fires again on a later update.
    Step(30);
    EXPECT_EQ(backs, 1);
}

// A second request while the menu shows keeps the one pause: one return, one back action, and
// the later quit action replaces the first.
TEST_F(PauseMenuTest, ASecondPauseWhileTheMenuShowsKeepsOneReturnToTheGame) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    int firstBacks = 0;
    int secondBacks = 0;
    int firstQuits = 0;
    int secondQuits = 0;
    pause().PauseGame([&] { ++firstBacks; }, [&] { ++firstQuits; });
    Step(3);
    pause().PauseGame([&] { ++secondBacks; }, [&] { ++secondQuits; });
    EXPECT_EQ(Top(), "MenuExit");
    // The override takes this call, so only the quit counter moves and the round stays paused with
    // its menu open for the Back() below.
    gm().GoMainMenu();
    EXPECT_EQ(firstQuits, 0);
    EXPECT_EQ(secondQuits, 1) << "the later quit action is the one in force";
    menus().Back();
    Step(5);
    EXPECT_FALSE(pause().isShowingMenu());
    EXPECT_EQ(menus().GetCurrentMenu(), &playPanel());
    // The sum leaves open which of the two back actions runs; it only demands that exactly one
    // does.
    EXPECT_EQ(firstBacks + secondBacks, 1) << "the return to the game runs once";
    EXPECT_FALSE(gm().paused);
}

// A back on the game's home asks through the pause menu; the first one after returning arms it.
TEST_F(PauseMenuTest, ABackOnTheGamesHomeOpensThePauseMenu) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    ASSERT_EQ(menus().GetCurrentMenu(), &playPanel());
    menus().Back();
    EXPECT_EQ(Top(), "MenuExit");
    menus().Back();
    Step(2);
    EXPECT_EQ(menus().GetCurrentMenu(), &playPanel());
    EXPECT_FALSE(pause().isShowingMenu());
    menus().Back();
    EXPECT_EQ(Top(), "MenuExit");
}

TEST_F(PauseMenuTest, TheQuitOverrideClearsItselfBeforeItsActionRuns) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    bool clearedFirst = false;
    int quits = 0;
    pause().PauseGame(nullptr, [&] {
        // Read inside the action, because a check after GoMainMenu() could not tell whether the
        // override was cleared before or after it. With the override already empty, an action that
        // calls GoMainMenu() itself would not land here again.
        clearedFirst = !gm().goMainMenuOverride;
        ++quits;
    });
    gm().GoMainMenu();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(clearedFirst);
    EXPECT_FALSE(gm().IsMainMenu()) << "the override replaced the return";
}

class GameClockTest : public golftest::GameFixture {
protected:
    GameClock& clock() { return *playPanel().GetComponent<GameClock>(); }
};

// Seconds are dropped, not rounded: 3725 s is 1 h 2 min 5 s and shows "01:02", and 59 s is still
// "00:00". A negative time shows as zero.
TEST_F(GameClockTest, PlayingTimeShowsAsHoursAndMinutes) {
    EXPECT_EQ(GameClock::FormatPlayingTime(3725), "01:02");
    EXPECT_EQ(GameClock::FormatPlayingTime(0), "00:00");
    EXPECT_EQ(GameClock::FormatPlayingTime(59), "00:00");
    EXPECT_EQ(GameClock::FormatPlayingTime(-5), "00:00");
}

TEST_F(GameClockTest, APausedGameCountsNoPlayingTimeButTheTimeOfDayGoesOn) {
    // The test keeps its own handle to the clock so that it can move the time of day later,
    // independently of the frames stepped.
    auto wall = std::make_shared<engine::WallClockManual>(engine::DateTime(2026, 12, 27, 9, 41));
    engine::WallClock::SetCurrent(wall);
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    GameInfo& info = *gm().GetGameInfo();
    info.playingTime = 3720;
    // Converts seconds of play into a number of frames. Five seconds take 3720 to 3725, which
    // stays within the same displayed minute.
    Step(static_cast<int>(5.0f / kFrame));
    EXPECT_EQ(info.playingTime, 3725);
    EXPECT_EQ(clock().txtPlayingTime->text(), "01:02");
    EXPECT_EQ(clock().txtCurrentTime->text(), "09:41");

    gm().SetPause(true);
    wall->Set(engine::DateTime(2026, 12, 27, 10, 5));
    Step(static_cast<int>(3.0f / kFrame));
    EXPECT_EQ(info.playingTime, 3725);
    EXPECT_EQ(clock().txtCurrentTime->text(), "10:05");
    gm().SetPause(false);
    Step(static_cast<int>(2.0f / kFrame));
    // Only the two seconds after the pause are added. A result of 3730 would mean the three paused
    // seconds had been made up afterwards.
    EXPECT_EQ(info.playingTime, 3727);
}

// The settings page of the game scene, opened from the play panel's settings button.
class SettingsTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A help button that is hidden before the page opens, so the reset of the instructions can
        // be shown to reach inactive objects too.
        engine::SceneObject& help = Create("HelpButton");
        help.AddComponent<DontShowAgainButton>()._playerPrefKey = "HelpTest";
        help.SetActive(false);
        engine::Transform* found =
            engine::SceneObject::Find("Canvas")->transform().Find("MenuGameplaySettings");
        // A fatal failure in SetUp() makes gtest skip the test body, so settings() is not used
        // with a null pointer.
        ASSERT_NE(found, nullptr);
        engine::SceneObject* page = &found->gameObject();
        menus().Open(*page->GetComponent<MenuBase>());
        Step();
        settings_ = page->GetComponent<GameplaySettings>();
    }
    GameplaySettings& settings() { return *settings_; }
    engine::Prefs& prefs() { return world().prefs(); }
    // In these tests 0 is the model with the toggle off and 1 the model with it on.
    int PhysicsVersion() { return PhysicsManager::instance()->GetPhysicsVersion(); }

    // Points into the scene's page and is set at the end of SetUp(); the fixture does not own it.
    GameplaySettings* settings_ = nullptr;
};

// The length label counts from the slider's minimum of -0.2, so that value reads "0". Angles are
// cut toward zero: 37.9 gives "37" and -4.6 gives "-4", where rounding down would give "-5".
TEST_F(SettingsTest, TheLabelsShowTheLengthFromItsMinimumAndWholeAngles) {
    settings().clubLengthSlider->SetValue(-0.2f);
    settings().clubAngleXSlider->SetValue(37.9f);
    settings().clubAngleYSlider->SetValue(-4.6f);
    settings().UpdateSettings();
    EXPECT_EQ(settings().numberClubLength->text(), "0");
    EXPECT_EQ(settings().numberClubAngleX->text(), "37");
    EXPECT_EQ(settings().numberClubAngleY->text(), "-4");
    settings().clubLengthSlider->SetValue(-0.03f);
    // 0.17 m above the minimum: in centimetres, or in inches in US units.
    auto& units = Create("SystemConfig").AddComponent<SystemConfig>();
    // 0.17 m is 17 cm, or about 6.69 inches, which is rounded to "7". The new unit appears only
    // once UpdateSettings() has run again.
    for (auto [system, shown] :
         {std::pair{DistanceUnits::Metric, "17"}, std::pair{DistanceUnits::US, "7"}}) {
        units.unitSystem = system;
        settings().UpdateSettings();
        EXPECT_EQ(settings().numberClubLength->text(), shown);
    }
    // The preferences hold the raw slider values, not the label texts: -0.03 rather than 17, and
    // 37.9 rather than 37.
    EXPECT_FLOAT_EQ(prefs().GetFloat("clubLength2"), -0.03f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("clubAngle2"), 37.9f);
}

TEST_F(SettingsTest, NothingIsStoredWhileTheControlsAreBeingSet) {
    prefs().SetInt("vibrationOn", 1);
    // While this flag is false, both UpdateSettings() and SaveSettings() must leave the
    // preferences alone, so half-set controls cannot overwrite stored values.
    settings().canBeUpdated = false;
    settings().vibrationToggle->SetIsOnWithoutNotify(false);
    settings().UpdateSettings();
    settings().SaveSettings();
    EXPECT_EQ(prefs().GetInt("vibrationOn"), 1);
    settings().canBeUpdated = true;
    // The toggle kept its new state while writing was blocked, so the first save after the flag is
    // raised stores 0.
    settings().SaveSettings();
    EXPECT_EQ(prefs().GetInt("vibrationOn"), 0);
}

TEST_F(SettingsTest, ACountedGameRefusesAChangeOfFlightModel) {
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Classic, GameMode::Competition)));
    // Loads the page again with the round running, so the toggle's state is settled before the
    // click is imitated.
    settings().LoadSettings();
    const int before = PhysicsVersion();
    const bool on = settings().rlxToggle->isOn();
    settings().rlxToggle->SetIsOnWithoutNotify(!on);  // the player's click
    // The handler does not flip the toggle; it reads the state the click has already set, then
    // either applies it or puts it back.
    settings().ToggleRLX();
    EXPECT_EQ(settings().rlxToggle->isOn(), on) << "set back";
    EXPECT_TRUE(settings().rlxError->activeSelf());
    EXPECT_EQ(PhysicsVersion(), before);
    // The reset keeps the model of the game as well.
    settings().ResetToDefault();
    EXPECT_EQ(PhysicsVersion(), before);
    EXPECT_EQ(settings().rlxToggle->isOn(), on);
}

TEST_F(SettingsTest, InPracticeAndInTheMenuTheFlightModelFollowsTheToggles) {
    settings().rlxToggle->SetIsOnWithoutNotify(false);
    settings().ToggleRLX();
    // The page has two toggles for one setting, and each handler copies its state to the other.
    EXPECT_FALSE(settings().rlxToggleMainMenu->isOn());
    EXPECT_EQ(PhysicsVersion(), 0);
    settings().rlxToggleMainMenu->SetIsOnWithoutNotify(true);
    settings().ToggleRLXMain();
    EXPECT_TRUE(settings().rlxToggle->isOn());
    EXPECT_EQ(PhysicsVersion(), 1);

    // A practice round does not lock the model, so the same click that a competition refuses goes
    // through without the error.
    ASSERT_TRUE(StartGame(MakeGame(ScoreType::Distance, GameMode::Practice)));
    settings().rlxToggle->SetIsOnWithoutNotify(false);
    settings().ToggleRLX();
    EXPECT_FALSE(settings().rlxError->activeSelf());
    EXPECT_EQ(PhysicsVersion(), 0);
}

TEST_F(SettingsTest, TheResetsRestoreTheDefaultsAndTheInstructions) {
    settings().rlxToggle->SetIsOnWithoutNotify(false);
    // Both toggles are set by hand, since setting them without notification runs no handler that
    // would keep them equal.
    settings().rlxToggleMainMenu->SetIsOnWithoutNotify(false);
    settings().vibrationToggle->SetIsOnWithoutNotify(false);
    settings().clubAngleXSlider->SetValue(12.0f);
    settings().SaveSettings();
    // Saving alone applies the model here, without a toggle handler. Starting from 0 proves that
    // the 1 below comes from the reset.
    ASSERT_EQ(PhysicsVersion(), 0);
    settings().ResetToDefault();
    EXPECT_EQ(PhysicsVersion(), 1) << "the aerodynamic model";
    EXPECT_EQ(prefs().GetInt("vibrationOn"), 1);
    EXPECT_FLOAT_EQ(prefs().GetFloat("clubLength2"), -0.03f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("clubAngle2"), 38.0f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("clubAngleY2"), 0.0f);

    for (const char* key : GameplaySettings::kInstructionKeys) {
        // Zero marks an instruction as dismissed and one as to be shown, so every key starts
        // dismissed.
        prefs().SetInt(key, 0);
    }
    prefs().SetInt("HelpTest", 0);
    ASSERT_FALSE(settings().dontShowButtons.empty()) << "found inactive as well";
    settings().ResetHelp();
    for (const char* key : GameplaySettings::kInstructionKeys) {
        EXPECT_EQ(prefs().GetInt(key), 1) << key;
    }
    // The fallback of 1 accepts either outcome of the reset: the key written back to 1 or removed
    // altogether.
    EXPECT_EQ(prefs().GetInt("HelpTest", 1), 1) << "the hidden help is offered again";
}

}  // namespace
