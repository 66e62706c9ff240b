/*
 * Drives a MenuManager through openings, backs, home, saving and restoring, and mostly compares
 * two records: the names in its history, bottom first, and the calls its screens received. The
 * fixture builds a manager with a back button and a home screen. Screens made through it write to
 * one shared log, so the order of calls between different screens can be read from a single
 * vector. Tests clear that log just before the step they examine. The last two tests use the same
 * world for a message and an object selector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/ObjectSelector.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// A screen that writes down what the stack asks of it.
class RecordingMenu : public MenuBase {
public:
    // Notes the call and then lets the base class do the work, so screens are really shown and
    // hidden and a test can check activeSelf besides the log.
    void Open() override {
        Note("Open");
        MenuBase::Open();
    }
    void Close() override {
        Note("Close");
        MenuBase::Close();
    }
    // The qualified MenuBase::Close() does not dispatch to the override above, so being replaced
    // logs one entry such as "Home.Close(A)" and no extra "Home.Close".
    void Close(MenuBase& next) override {
        Note("Close(" + next.gameObject().name() + ")");
        MenuBase::Close();
    }
    // Closes through the base Close() for the same reason: a back leaves only "A.Back" in the log
    // and can be told apart from a close.
    void Back() override {
        Note("Back");
        MenuBase::Close();
    }
    void OnFront() override { Note("OnFront"); }
    void OpenOtherOverThis() override { Note("OpenOtherOverThis"); }
    // Answers from the flag and notes nothing, so being asked leaves no trace in the expected call
    // lists.
    bool PreBack() override { return acceptsBack; }

    void Note(const std::string& what) { calls->push_back(gameObject().name() + "." + what); }
    // The fixture's log, not owned. It must be set before the stack reaches the screen, because
    // Note() dereferences it without a check.
    std::vector<std::string>* calls = nullptr;
    bool acceptsBack = true;
};

class MenuStackTest : public testing_support::WorldTest {
protected:
    // The home has to be assigned before Initialize(), which puts it at the bottom of the history;
    // no test opens it by hand. Whatever the home noted during the setup is cleared, so each test
    // starts with an empty log.
    void SetUp() override {
        engine::SceneObject& canvas = Create("Canvas");
        menus_ = &canvas.AddComponent<MenuManager>();
        menus_->backButton =
            &engine::SceneObject::Create("Back", canvas.transform()).AddComponent<engine::Button>();
        home_ = &Menu("Home");
        menus_->home = home_;
        menus_->Initialize();
        calls.clear();
    }
    // The object is deactivated before the component is added, so a new screen starts hidden and
    // is found active later only if something showed it.
    RecordingMenu& Menu(const std::string& name) {
        engine::SceneObject& object = Create(name);
        object.SetActive(false);
        auto& menu = object.AddComponent<RecordingMenu>();
        menu.calls = &calls;
        return menu;
    }
    // Reads from the bottom up, so {"Home", "A"} means that A is on top.
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const auto& menu : menus_->history()) {
            names.push_back(menu->gameObject().name());
        }
        return names;
    }
    bool BackShown() const { return menus_->backButton->gameObject().activeSelf(); }

    MenuManager& menus() { return *menus_; }
    MenuManager* menus_ = nullptr;
    RecordingMenu* home_ = nullptr;
    std::vector<std::string> calls;
};

TEST_F(MenuStackTest, OpeningOverTheHomeAndGoingBack) {
    RecordingMenu& a = Menu("A");
    menus().Open(a);
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "A"}));
    // The leaving screen is closed first and is told which screen replaces it.
    EXPECT_EQ(calls, (std::vector<std::string>{"Home.Close(A)", "A.Open"}));
    EXPECT_FALSE(home_->gameObject().activeSelf());
    EXPECT_TRUE(BackShown());
    // Opening a screen disarms the quit that was armed while the home was on top; coming back to
    // the home below arms it again.
    EXPECT_FALSE(menus()._confirmQuit);

    calls.clear();
    menus().Back();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home"}));
    // The home was closed when A opened, so the back has to open it again rather than merely bring
    // it to the front.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Back", "Home.Open"}));
    EXPECT_FALSE(BackShown());
    EXPECT_TRUE(menus()._confirmQuit) << "the next back on the home asks to quit";
}

TEST_F(MenuStackTest, BackWithThreeMenusClosesTheNewTopBeforeTheLeavingOne) {
    RecordingMenu& a = Menu("A");
    RecordingMenu& b = Menu("B");
    menus().Open(a);
    menus().Open(b);
    calls.clear();
    menus().Back();
    // A was already closed when B opened over it, yet it gets another close before B's back and is
    // opened last. With only the home underneath, as in the test above, there is no such extra
    // close.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Close", "B.Back", "A.Open"}));
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "A"}));
}

TEST_F(MenuStackTest, AMenuNotKeptInTheHistoryLeavesWhenAnotherOpensOverIt) {
    RecordingMenu& a = Menu("A");
    // The flag takes effect when the next screen opens: A is dropped as B arrives, so the history
    // goes from Home, A to Home, B.
    a.saveHistory = false;
    RecordingMenu& b = Menu("B");
    menus().Open(a);
    menus().Open(b);
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "B"}));
}

TEST_F(MenuStackTest, AMenuOverAnotherWithoutClosingItBringsItToTheFrontOnBack) {
    RecordingMenu& overlay = Menu("Overlay");
    // With this flag off the screen underneath stays shown. It is told OpenOtherOverThis instead
    // of Close, and OnFront instead of Open when the overlay leaves.
    overlay.closePrevious = false;
    menus().Open(overlay);
    EXPECT_EQ(calls, (std::vector<std::string>{"Home.OpenOtherOverThis", "Overlay.Open"}));
    EXPECT_TRUE(home_->gameObject().activeSelf());
    calls.clear();
    menus().Back();
    EXPECT_EQ(calls, (std::vector<std::string>{"Overlay.Back", "Home.OnFront"}));
}

TEST_F(MenuStackTest, ABlockingMenuOnTopRefusesEveryOpen) {
    RecordingMenu& blocker = Menu("Blocker");
    // Set before opening, since the back button is already expected to be hidden once the blocker
    // is on top.
    blocker.blocking = true;
    menus().Open(blocker);
    EXPECT_FALSE(BackShown());
    menus().Open(Menu("A"));
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "Blocker"}));
}

TEST_F(MenuStackTest, TheSavedHistoryReopensBottomFirstOnlyTheMenusMeantForIt) {
    RecordingMenu& a = Menu("A");
    RecordingMenu& transient = Menu("Transient");
    transient.restoreOnStartMenu = false;
    RecordingMenu& b = Menu("B");
    menus().Open(a);
    menus().Open(transient);
    menus().Open(b);
    // The saved list has to outlive both the clearing and the second Initialize(), because the
    // restore takes A and B from it. Transient was on the stack when it was saved but is left out
    // through its restoreOnStartMenu flag.
    menus().SaveAllHistory();
    menus().ClearHistory(0);
    menus().Initialize();
    calls.clear();

    menus().RestoreHistory();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "A", "B"}));
    // Restoring closes the home with the plain Close(), so the entry names no next screen.
    EXPECT_EQ(calls.front(), "Home.Close");
    EXPECT_TRUE(b.gameObject().activeSelf());
}

TEST_F(MenuStackTest, RestoringWithNothingSavedOrOnlyDestroyedMenusChangesNothing) {
    RecordingMenu& a = Menu("A");
    menus().Open(a);
    menus().RestoreHistory();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "A"}));

    RecordingMenu& inOldScene = Menu("Old");
    menus().Open(inOldScene);
    menus().SaveAllHistory();
    // Old leaves the stack before its object is destroyed, so only the saved list still refers to
    // it when the restore runs. A is saved as well and still on the stack, and must not be added
    // twice.
    menus().Back();
    engine::Destroy(inOldScene.gameObject());
    Step();
    menus().RestoreHistory();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "A"}))
        << "the menu of the unloaded scene is skipped";
}

TEST_F(MenuStackTest, ClearingToAMenuStopsAtOneThatRefusesItsBack) {
    RecordingMenu& a = Menu("A");
    RecordingMenu& lobby = Menu("Lobby");
    lobby.acceptsBack = false;
    RecordingMenu& c = Menu("C");
    menus().Open(a);
    menus().Open(lobby);
    menus().Open(c);
    // Works from the top down: C accepts its back and goes, Lobby refuses and ends the clearing,
    // so A stays too although the target was the home.
    menus().ClearHistoryTo(*home_);
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "A", "Lobby"}));
    // A target that is not in the history leaves the stack as it is.
    menus().ClearHistoryTo(Menu("NotThere"));
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "A", "Lobby"}));
}

// A screen of its own type, for the removal by type.
class OtherMenu : public RecordingMenu {};

// Open, back, home and restore as sequences of steps: "A" opens screen A (B, C likewise),
// "<" goes back, "^" goes home, "s" saves the history, "r" restores it.
struct StackScenario {
    const char* steps;
    std::vector<std::string> history;
    std::vector<std::string> active;  // the screens whose objects are shown afterwards
};

TEST_F(MenuStackTest, ScenariosOfOpenBackHomeAndRestore) {
    // Some traces: "AA" opens the top screen again and adds no second entry. "<<" stays on the
    // home, as no quit menu is set here. "ABs^r" saves with A and B open, drops to the home, then
    // brings both back with only B shown.
    const StackScenario scenarios[] = {
        {"A", {"Home", "A"}, {"A"}},
        {"A<", {"Home"}, {"Home"}},
        {"AB<", {"Home", "A"}, {"A"}},
        {"AB<<", {"Home"}, {"Home"}},
        {"ABC^", {"Home"}, {"Home"}},
        {"A^B", {"Home", "B"}, {"B"}},
        {"AA", {"Home", "A"}, {"A"}},
        {"<<", {"Home"}, {"Home"}},
        {"ABs^r", {"Home", "A", "B"}, {"B"}},
        {"Asr", {"Home", "A"}, {"A"}},
        {"r", {"Home"}, {"Home"}},
    };
    for (const StackScenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.steps);
        // One manager serves all scenarios, so stack and saved list are reset each time. Without
        // deleting the list, the last scenario, "r", would start with what "Asr" had saved.
        menus().ClearHistory(0);
        menus().DeleteSavedHistory();
        menus().Initialize();
        std::vector<RecordingMenu*> screens;
        for (const char* name : {"A", "B", "C"}) {
            screens.push_back(&Menu(name));
        }
        for (const char* step = scenario.steps; *step != '\0'; ++step) {
            switch (*step) {
                case '<':
                    menus().Back();
                    break;
                case '^':
                    menus().Home();
                    break;
                case 's':
                    menus().SaveAllHistory();
                    break;
                case 'r':
                    menus().RestoreHistory();
                    break;
                default:
                    // Any other character is taken as a screen letter: 'B' - 'A' is 1 and picks
                    // screens[1]. A letter past C would index beyond the three screens.
                    menus().Open(*screens[static_cast<std::size_t>(*step - 'A')]);
                    break;
            }
        }
        EXPECT_EQ(History(), scenario.history);
        std::vector<std::string> active;
        // Goes through the screens in a fixed order, home first, so the expected lists follow this
        // order and not that of the stack.
        for (MenuBase* menu :
             {static_cast<MenuBase*>(home_), static_cast<MenuBase*>(screens[0]),
              static_cast<MenuBase*>(screens[1]), static_cast<MenuBase*>(screens[2])}) {
            if (menu->gameObject().activeSelf()) {
                active.push_back(menu->gameObject().name());
            }
        }
        EXPECT_EQ(active, scenario.active);
        // The next scenario creates screens with the same names, so these are destroyed and a
        // frame is run before it starts.
        for (RecordingMenu* screen : screens) {
            engine::Destroy(screen->gameObject());
        }
        Step();
    }
}

TEST_F(MenuStackTest, TheRoundClearsTheStackDownToTheScreenOnThePlayPanelsObject) {
    RecordingMenu& panel = Menu("PlayPanel");
    // A second component on the panel's object, never opened itself. Clearing to it must find the
    // screen that shares its object, so Scores and Store go and PlayPanel is shown again.
    auto& panelPart = panel.gameObject().AddComponent<RecordingMenu>();  // any part of the object
    panelPart.calls = &calls;
    menus().Open(panel);
    menus().Open(Menu("Scores"));
    menus().Open(Menu("Store"));
    MenuManager::ClearMainHistoryTo(&panelPart);
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "PlayPanel"}));
    EXPECT_TRUE(panel.gameObject().activeSelf());

    // Neither a screen outside the history nor a null pointer may change the stack.
    RecordingMenu& elsewhere = Menu("Elsewhere");
    MenuManager::ClearMainHistoryTo(&elsewhere);
    MenuManager::ClearMainHistoryTo(nullptr);
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "PlayPanel"}));
}

TEST_F(MenuStackTest, RemovingByTypeKeepsTheOthersInOrderWithoutClosingThem) {
    RecordingMenu& a = Menu("A");
    engine::SceneObject& otherObject = Create("Other");
    auto& other = otherObject.AddComponent<OtherMenu>();
    other.calls = &calls;
    RecordingMenu& b = Menu("B");
    // B opens without closing Other, so Other is still active when it is removed, and the check on
    // its object can show that the removal did not hide it.
    b.closePrevious = false;
    menus().Open(a);
    menus().Open(other);
    menus().Open(b);
    EXPECT_TRUE(menus().HasMenuOfType<OtherMenu>());
    EXPECT_TRUE(menus().HasMenu("Other"));
    calls.clear();
    menus().DeleteMenuFromHistory<OtherMenu>();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "A", "B"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(otherObject.activeSelf());
    EXPECT_FALSE(menus().HasMenu("Other"));
    // Home, A and B are exactly RecordingMenu, so this call takes all three and leaves even the
    // home out of the history.
    menus().DeleteMenuFromHistory<RecordingMenu>();
    EXPECT_TRUE(menus().history().empty()) << "the exact type, not its derived ones";
}

TEST_F(MenuStackTest, TheSecondBackOnTheHomeAsksToQuitAndConfirmingLiftsBlocking) {
    RecordingMenu& quit = Menu("Quit");
    menus().quitGameMenu = &quit;
    menus().Back();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "Quit"})) << "armed at the start";
    // Leaves Quit for the home. Opening A then disarms the quit and the back from A arms it again,
    // so it takes one more back on the home to show Quit.
    menus().Back();
    menus().Open(Menu("A"));
    menus().Back();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home"})) << "the first back arms";
    menus().Back();
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "Quit"}));

    menus().Back();
    RecordingMenu& blocker = Menu("Blocker");
    blocker.blocking = true;
    menus().Open(blocker);
    // A blocking screen on top refuses every opening, so its flag has to be lifted before the quit
    // menu can go over it.
    menus().ConfirmQuit();
    EXPECT_FALSE(blocker.blocking);
    EXPECT_EQ(History(), (std::vector<std::string>{"Home", "Blocker", "Quit"}));
}

TEST_F(MenuStackTest, AMessageShowsAButtonPerActionAndRunsItBeforeGoingBack) {
    engine::SceneObject& object = Create("Message");
    object.SetActive(false);
    auto& message = object.AddComponent<MenuMessage>();
    message.message =
        &engine::SceneObject::Create("Text", object.transform()).AddComponent<engine::RichText>();
    message.btnOk = &engine::SceneObject::Create("Ok", object.transform());
    message.btnCancel = &engine::SceneObject::Create("Cancel", object.transform());
    int oks = 0;
    bool onTopDuringAction = false;
    // The cancel action is null, so its button stays hidden. The OK action records whether the
    // message is on top while it runs, because after the click it no longer is.
    message.Show(
        "Are you sure?",
        [&] {
            ++oks;
            onTopDuringAction = menus().IsOnTop(message);
        },
        nullptr);
    EXPECT_TRUE(menus().IsOnTop(message));
    EXPECT_EQ(message.Text(), "Are you sure?");
    EXPECT_TRUE(message.btnOk->activeSelf());
    EXPECT_FALSE(message.btnCancel->activeSelf());
    message.OnOKClicked();
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(onTopDuringAction);
    EXPECT_FALSE(menus().IsOnTop(message));

    // Sets a text without any action, so the OK button left from the earlier Show() is hidden.
    message.SetMessage("Could not connect.");
    EXPECT_FALSE(message.btnOk->activeSelf());
    EXPECT_EQ(message.Text(), "Could not connect.");
    EXPECT_FALSE(object.activeSelf()) << "setting the text does not open the message";
}

TEST_F(MenuStackTest, ASelectorOutOfRangeWarnsAndSelectsNothing) {
    engine::SceneObject& object = Create("Variants");
    auto& selector = object.AddComponent<ObjectSelector>();
    for (const char* name : {"V0", "V1"}) {
        selector.objects.emplace_back(&engine::SceneObject::Create(name, object.transform()));
    }
    selector.Select(1);
    EXPECT_FALSE(selector.objects[0]->activeSelf());
    EXPECT_TRUE(selector.objects[1]->activeSelf());
    // With two objects, 2 is one past the end: a warning is logged and V1 is hidden as well. The
    // index is still stored as given, so GetSelectedIndex() can return a value that fits no
    // object.
    selector.Select(2);
    EXPECT_TRUE(log().Contains("ObjectSelector: Object index out of range: 2"));
    EXPECT_FALSE(selector.objects[1]->activeSelf());
    EXPECT_EQ(selector.GetSelectedIndex(), 2);
}

}  // namespace
