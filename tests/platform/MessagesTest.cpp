/*
 * Tests hints that remember a choice, messages with action buttons, a retry panel, a delayed
 * action and a progress bar. The hint tests put a value in the preferences, open a hint, and
 * compare whether it stays shown and what is stored afterwards. The message tests let screens open
 * and close on a MenuManager and read its history from the bottom up, which shows what a button's
 * action did to the stack.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "platform/AsyncAction.h"
#include "platform/DontShowAgainButton.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/ProgressBar.h"
#include "platform/RetryMessage.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class HintTest : public testing_support::WorldTest {
protected:
    // Sets up one of the two marks, a check mark object or a toggle, and leaves the other alone.
    // The hint starts hidden and uses the key that Stored() reads.
    DontShowAgainButton& Hint(bool withCheckMark) {
        engine::SceneObject& object = Create("Hint");
        object.SetActive(false);
        auto& hint = object.AddComponent<DontShowAgainButton>();
        hint._playerPrefKey = "HelpSetBall";
        if (withCheckMark) {
            hint.checkMark = &engine::SceneObject::Create("CheckMark", object.transform());
        } else {
            hint.toggle = &engine::SceneObject::Create("Toggle", object.transform())
                               .AddComponent<engine::Toggle>();
        }
        return hint;
    }
    // Tells a missing key from a stored number, which GetInt() alone could not do when the number
    // equals its default.
    std::optional<int> Stored() {
        if (!world().prefs().HasKey("HelpSetBall")) {
            return std::nullopt;
        }
        return world().prefs().GetInt("HelpSetBall", -1);
    }
};

TEST_F(HintTest, TheStoredChoiceDecidesWhetherAnEnabledHintStaysAndHowItsMarkShows) {
    struct Case {
        std::optional<int> stored;
        bool debug;
        bool staysShown;
        std::optional<int> storedAfter;
    };
    // A missing value and 1 keep the hint shown. In the last case the debug flag deletes the
    // stored 0 before it is judged, so the hint stays and nothing is stored afterwards.
    const Case cases[] = {
        {std::nullopt, false, true, std::nullopt},
        {1, false, true, 1},
        {0, false, false, 0},
        {2, false, false, 2},           // anything but 1 hides it
        {0, true, true, std::nullopt},  // forgotten once per run
    };
    for (bool withCheckMark : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "stored " << c.stored.value_or(-1) << " debug "
                                            << c.debug << " check mark " << withCheckMark);
            // The preferences last through the whole test, so a value left by the previous case
            // has to go first.
            world().prefs().DeleteKey("HelpSetBall");
            if (c.stored) {
                world().prefs().SetInt("HelpSetBall", *c.stored);
            }
            DontShowAgainButton& hint = Hint(withCheckMark);
            hint._debug = c.debug;
            hint.Open();
            EXPECT_EQ(hint.gameObject().activeSelf(), c.staysShown);
            const bool marked = withCheckMark ? hint.checkMark->activeSelf() : hint.toggle->isOn();
            // The mark is on exactly when the stored choice hides the hint, whichever kind of mark
            // it has.
            EXPECT_EQ(marked, !c.staysShown);
            EXPECT_EQ(Stored(), c.storedAfter);
            // The same component is opened a second time with 0 stored. Its debug flag has already
            // done its deleting, so this time the value counts and the hint hides.
            if (c.debug) {
                world().prefs().SetInt("HelpSetBall", 0);
                hint.Hide();
                hint.Open();
                EXPECT_FALSE(hint.gameObject().activeSelf()) << "forgotten only once";
            }
            engine::Destroy(hint.gameObject());
            Step();
        }
    }
}

TEST_F(HintTest, CheckingStoresZeroAndUncheckingDeletesTheChoice) {
    DontShowAgainButton& hint = Hint(true);
    hint.Open();
    // Each call flips the choice by itself: the first stores 0 and shows the mark, the second
    // deletes the key and hides it.
    hint.DontShowAgain();
    EXPECT_TRUE(hint.checkMark->activeSelf());
    EXPECT_EQ(Stored(), 0);
    hint.DontShowAgain();
    EXPECT_FALSE(hint.checkMark->activeSelf());
    EXPECT_EQ(Stored(), std::nullopt);

    DontShowAgainButton& toggled = Hint(false);
    // This variant follows the toggle's state instead of flipping, so the toggle is set before
    // each call.
    toggled.toggle->SetIsOn(true);
    toggled.DontShowAgainToggle();
    EXPECT_EQ(Stored(), 0);
    toggled.toggle->SetIsOn(false);
    toggled.DontShowAgainToggle();
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(HintTest, ResettingShowsAHiddenHintAsSetWithTheSceneAndLeavesAShownOneAlone) {
    struct Case {
        bool active;
        bool initialActiveState;
        bool activeAfter;
    };
    for (const Case& c :
         {Case{false, true, true}, Case{false, false, false}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.active << c.initialActiveState);
        DontShowAgainButton& hint = Hint(true);
        hint._initialActiveState = c.initialActiveState;
        if (c.active) {
            hint.Open();
        }
        // Stored only after the opening, because Open() would hide a hint that finds 0. The reset
        // has to delete the value in all three cases, even where the hint stays hidden.
        world().prefs().SetInt("HelpSetBall", 0);
        hint.ResetAndSetActive();
        EXPECT_EQ(Stored(), std::nullopt);
        EXPECT_EQ(hint.gameObject().activeSelf(), c.activeAfter);
        engine::Destroy(hint.gameObject());
        Step();
    }
}

class MessageTest : public testing_support::WorldTest {
protected:
    // As in the stack tests, the home is assigned before Initialize() so that it lies at the
    // bottom of the history.
    void SetUp() override {
        engine::SceneObject& canvas = Create("Canvas");
        menus_ = &canvas.AddComponent<MenuManager>();
        home_ = &Screen<MenuBase>("Home");
        menus_->home = home_;
        menus_->Initialize();
    }
    // Creates a hidden object with a screen of the given type; it becomes visible only when it is
    // opened.
    template <class T>
    T& Screen(const std::string& name) {
        engine::SceneObject& object = Create(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const auto& menu : menus_->history()) {
            names.push_back(menu->gameObject().name());
        }
        return names;
    }
    MenuManager* menus_ = nullptr;
    MenuBase* home_ = nullptr;
};

TEST_F(MessageTest, AnActionThatOpensAMenuHasItLeftByTheBackAndTheMessageStaysUnder) {
    auto& message = Screen<MenuMessage>("Message");
    message.btnOk = &Create("Ok");
    message.btnCancel = &Create("Cancel");
    MenuBase& next = Screen<MenuBase>("Next");
    // The action puts Next over the message, and the back that follows the action takes off
    // whatever is on top then. So Next leaves and the message remains until CloseMessage().
    message.Show(
        "", [&] { menus_->Open(next); }, nullptr);
    EXPECT_TRUE(message.btnOk->activeSelf());
    EXPECT_FALSE(message.btnCancel->activeSelf());
    message.OnOKClicked();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "Message"}));
    message.CloseMessage();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home"}));

    message.Show("", nullptr, nullptr);
    menus_->Open(next);
    message.CloseMessage();  // not on top: nothing
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "Message", "Next"}));
}

TEST_F(MessageTest, TheRetryPanelRunsItsActionAndHides) {
    engine::SceneObject& panel = Create("Retry");
    panel.SetActive(false);
    auto& retry = panel.AddComponent<RetryMessage>();
    std::vector<std::string> ran;
    retry.ShowMessage([&] { ran.push_back("retry"); }, [&] { ran.push_back("cancel"); });
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(log().Contains("ShowMessage"));
    // Runs the retry action and hides the panel.
    retry.OnRetryClicked();
    EXPECT_FALSE(panel.activeSelf());
    retry.ShowMessage(nullptr, [&] { ran.push_back("cancel"); });
    retry.OnRetryClicked();  // no action given: only hides
    retry.ShowMessage(nullptr, [&] { ran.push_back("cancel"); });
    retry.OnCancelClicked();
    // Of three clicks only two had an action. The null retry neither ran the earlier retry action
    // again nor fell through to cancel, so each name appears once.
    EXPECT_EQ(ran, (std::vector<std::string>{"retry", "cancel"}));
    retry.HideMessage();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(MessageTest, ADelayedActionRunsOnTheFrameItsTimeIsUpAndABarFollowsProgress) {
    auto& async = Create("Async").AddComponent<AsyncAction>();
    int ran = 0;
    // At 0.02 seconds a frame, four frames make 0.08 and the action must still wait; two more make
    // 0.12, past the 0.1 asked for. Ten further frames show that it does not repeat.
    async.Run([&] { ++ran; }, 0.1f);
    // Falls due within the first four frames and must pass without calling the null action.
    async.Run(nullptr, 0.05f);
    Step(4, 0.02f);
    EXPECT_EQ(ran, 0);
    Step(2, 0.02f);
    EXPECT_EQ(ran, 1);
    Step(10, 0.02f);
    EXPECT_EQ(ran, 1);

    engine::SceneObject& barObject = Create("Progress");
    auto& bar = barObject.AddComponent<ProgressBar>();
    bar.bar = &Create("Bar").transform();
    // Progress becomes the horizontal scale alone: 0.25 gives a quarter of the width at full
    // height.
    bar.OnProgress(0.25f);
    EXPECT_FLOAT_EQ(bar.bar->localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(bar.bar->localScale().y, 1.0f);
}

}  // namespace
