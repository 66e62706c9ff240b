/*
 * Opens notices on the message stack and answers them through the one window that the game's scene
 * builder makes. The window shows the newest notice, and an answer runs that notice's action and
 * brings back the one beneath. The game manager stays paused while a notice is left, so the tests
 * step a few frames before they read that flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "online/MessageManager.h"
#include "online/UserMessage.h"
#include "round/GolfManager.h"
#include "scenes/PlayerMessages.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// The notices' stack and window as the game's scene builds them, beside the game manager.
class PlayerMessages : public testing_support::WorldTest {
protected:
    PlayerMessages() {
        gm = &Create("Managers").AddComponent<GolfManager>();
        messages = &Scenes::BuildPlayerMessages(Create("Online"));
        window = messages->menuMessage.get();
    }
    bool Shown() const { return window->gameObject().activeInHierarchy(); }
    std::string Text() const { return window->message->text(); }
    // Asks for the button's own flag, so the result does not depend on whether the window around
    // it is shown.
    bool ButtonShown(const engine::Ref<engine::SceneObject>& b) const { return b->activeSelf(); }

    GolfManager* gm = nullptr;
    MessageManager* messages = nullptr;
    UserMessage* window = nullptr;
};

TEST_F(PlayerMessages, TheNewestIsAnsweredFirstAndTheLastAnswerLetsTheGameGoOn) {
    std::vector<std::string> answers;
    MessageInfo first;
    first.text = "A left the game";
    // Both actions write to the local list by reference, so they may run only while this test's
    // body does.
    first.onYes = [&] { answers.push_back("first"); };
    MessageInfo second;
    second.text = "B saved the game and left";
    second.onYes = [&] { answers.push_back("second"); };
    messages->Open(first);
    messages->Open(second);
    Step(2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Text(), "B saved the game and left");
    EXPECT_TRUE(gm->paused);

    window->OnYesClicked();
    Step(2);
    EXPECT_EQ(Text(), "A left the game");
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(gm->paused);

    window->OnYesClicked();
    Step(2);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(gm->paused);
    // Last in, first out: the order of the answers is the reverse of the order of opening.
    EXPECT_EQ(answers, (std::vector<std::string>{"second", "first"}));
}

TEST_F(PlayerMessages, OnlyTheButtonsOfTheGivenActionsShow) {
    struct Case {
        const char* what;
        bool yes, no, cancel;
    };
    for (const Case& c :
         {Case{"yes only", true, false, false}, Case{"yes and no", true, true, false},
          Case{"all three", true, true, true}, Case{"cancel only", false, false, true}}) {
        MessageInfo info;
        info.text = c.what;
        // Given in each case, even where the yes button stays hidden, while the no label is never
        // given and has to fall back to "NO".
        info.txtYes = "RETRY";
        if (c.yes) {
            info.onYes = [] {};
        }
        if (c.no) {
            info.onNo = [] {};
        }
        if (c.cancel) {
            info.onCancel = [] {};
        }
        messages->Open(info);
        // No frame is stepped after Open, so the buttons and labels must be set within that call.
        EXPECT_EQ(ButtonShown(window->btnYes), c.yes) << c.what;
        EXPECT_EQ(ButtonShown(window->btnNo), c.no) << c.what;
        EXPECT_EQ(ButtonShown(window->btnCancel), c.cancel) << c.what;
        EXPECT_EQ(window->txtYes->text(), "RETRY") << c.what;
        EXPECT_EQ(window->txtNo->text(), "NO") << c.what;
        // Without this the notices of the earlier cases would pile up under the next one.
        messages->CloseAll();
    }
}

TEST_F(PlayerMessages, AnAnswerThatOpensANoticeKeepsItAndTheMenuStartClosesAll) {
    MessageInfo retry;
    retry.text = "Connection lost";
    retry.onYes = [&] {
        // Opened from inside the answer to another notice. The one entry left afterwards must be
        // this one: taking off the top after the action ran would remove the wrong notice.
        MessageInfo gone;
        gone.text = "Playing offline";
        gone.onYes = [] {};
        messages->Open(gone);
    };
    messages->Open(retry);
    window->OnYesClicked();
    ASSERT_EQ(messages->messageStack.size(), 1u);
    EXPECT_EQ(Text(), "Playing offline");
    EXPECT_TRUE(Shown());
    // A notice the game still pauses for goes with the next menu start.
    gm->paused = false;
    Step(1);
    EXPECT_TRUE(gm->paused);
    gm->OnStarted();
    EXPECT_TRUE(messages->messageStack.empty());
    EXPECT_FALSE(Shown());
}

}  // namespace
