#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/CompetitionEnd.h"
#include "competition/TournamentConfigFriends.h"
#include "competition/TournamentCourseInfoRow.h"
#include "competition/TournamentCourseInfoTable.h"
#include "competition/TournamentDB.h"
#include "competition/TournamentDates.h"
#include "competition/TournamentFilter.h"
#include "competition/TournamentHolePanel.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentPanel.h"
#include "competition/TournamentPrizesMenu.h"
#include "competition/TournamentPrizesRow.h"
#include "competition/TournamentPrizesTable.h"
#include "competition/TournamentPrizesView.h"
#include "competition/TournamentRecords.h"
#include "competition/TournamentRewards.h"
#include "competition/TournamentRewardsTable.h"
#include "competition/TournamentSegmentsInfo.h"
#include "competition/TournamentSegmentsSelector.h"
#include "competition/TournamentSpecialPanel.h"
#include "competition/TournamentTable.h"
#include "engine/core/Find.h"
#include "engine/core/Prefs.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"
#include "presentation/InterfaceSound.h"
#include "round/GolfManager.h"
#include "server/services/TournamentSeed.h"
#include "tests/scenes/TournamentLists.h"
#include "tests/support/GameProgram.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using golfserver::TournamentSeed;
using View = TournamentSpecialPanel::View;
using Action = TournamentSpecialPanel::PlayAction;

// The text must be a time that Parse accepts, because the result is unwrapped without a check.
engine::DateTime At(const char* text) {
    return TournamentDates::Parse(text).value();
}

// The tournament lists of the game's own menu against the stand-in services, with the panels
// the carousel lays out for them.
class TournamentPanels : public golftest::GameProgram {
protected:
    // Goes through the rewards singleton and dereferences both steps, so a test must have passed
    // Boot before it calls this.
    TournamentMenu& Menu() { return *TournamentRewards::instance()->tournamentMenu; }

    // Opens a list with its selector text and waits for its panels.
    TournamentTable& OpenList(const std::string& selector) {
        TournamentMenu& fast = Menu();
        fast.ShowTournamentList(selector);
        TournamentTable& table = *fast.tournamentTable;
        // EXPECT is used because ASSERT cannot return from a function with a result. A list that
        // stays empty is reported with its selector, and the table is still returned, so the
        // caller's own lookup then has to catch the missing panel.
        EXPECT_TRUE(RunUntil([&] { return !table.panels.empty(); }, 3000, kFrame)) << selector;
        return table;
    }

    // Gives null both when no panel has the id and when the panel with that id is of another kind.
    // Callers therefore check the result before they use it.
    template <class Panel>
    Panel* Find(TournamentTable& table, int id) {
        return golftest::FindPanel<Panel>(table, id);
    }

    int Coins() { return PlayerManager::instance()->GetPlayerData().ZelkFees; }

    // T comes first so that a caller names only the answer's type and Call is deduced. The inner
    // lambda reduces RunUntil to the single argument that AskServices passes. A failed response or
    // a wait that runs out marks the test as failed, and without an answer the result is a default
    // T.
    template <class T, class Call>
    T Ask(Call call) {
        return golftest::AskServices<T>(call,
                                        [&](auto done) { return RunUntil(done, 3000, kFrame); });
    }
};

TEST_F(TournamentPanels, TheCarouselLaysOutOnePanelPerTournamentFromItsKindsTemplate) {
    ASSERT_TRUE(Boot());
    TournamentTable& table = OpenList("Special");
    ASSERT_EQ(table.panels.size(), table.rows.size());
    // Held as a Ref, not as a plain pointer, because the end of the test asks whether the panel
    // still exists after the reload.
    engine::Ref<TournamentHolePanel> sprint(
        Find<TournamentHolePanel>(table, TournamentSeed::kSprintId));
    ASSERT_TRUE(sprint);
    EXPECT_EQ(sprint->gameObject().name(),
              "TournamentHolePanel" + std::to_string(TournamentSeed::kSprintId));
    EXPECT_TRUE(sprint->gameObject().activeSelf());
    EXPECT_EQ(sprint->table.get(), &table);
    EXPECT_EQ(sprint->overridedId, TournamentSeed::kSprintId);
    // The carousel keeps the order of the panels vector: panel 0 stands at initialPosX, panel 1
    // one distance further and panel 2 two distances further.
    for (std::size_t i = 0; i < table.panels.size(); ++i) {
        EXPECT_FLOAT_EQ(table.panels[i]->transform().localPosition().x,
                        table.initialPosX + TournamentTable::distance * static_cast<float>(i));
    }
    EXPECT_EQ(sprint->txtName->text(), "FOREST SPRINT");
    // The par text arrives after the panel has been laid out, so the hole count is read only once
    // that text is no longer empty.
    EXPECT_TRUE(RunUntil([&] { return !sprint->txtPar->text().empty(); }, 3000, kFrame));
    EXPECT_EQ(sprint->txtHoles->text(), "1 hole");
    EXPECT_TRUE(sprint->PlayEnabled());

    // A new load replaces the panels.
    table.RestartList();
    Step(1, kFrame);
    EXPECT_FALSE(sprint) << "the old panels are gone";
}

// The time is passed to CheckStatus, which makes the cases independent of the real clock. Both
// ends of the period belong to it: 2020-02-01 00:00:00 and 2099-12-31 23:59:59 can be played,
// while one second earlier or later cannot.
TEST_F(TournamentPanels, ShotAndCoursePanelsReadTheirStatusFromDatesClosingAndFee) {
    ASSERT_TRUE(Boot());
    TournamentTable& table = OpenList("Special");
    TournamentHolePanel* course = Find<TournamentHolePanel>(table, TournamentSeed::kSprintId);
    ASSERT_NE(course, nullptr);
    // A shot-kind panel beside it, from the same carousel's template.
    engine::SceneObject& object = engine::Instantiate(*table.panelTemplate, table.transform());
    TournamentPanel& shots = *object.GetComponent<TournamentPanel>();

    // The two panel kinds get separate labels because they differ before the start, where the shot
    // panel says "Pending" and the course panel already says "Closed".
    struct Case {
        const char* name;
        const char* now;
        bool isClosed;
        int fee;
        const char* shotLabel;
        const char* courseLabel;
        bool playable;
        bool rewardsInfo;
    };
    // A fee changes the label and the rewards button together: fee 30 gives "Play 30" with the
    // coin sprite and shows the button, fee 0 gives a plain "Play" and hides it. Early closing
    // wins over dates that would still allow play.
    const Case cases[] = {
        {"before the start", "2020-01-31 23:59:59", false, 0, "Pending", "Closed", false, false},
        {"at the start", "2020-02-01 00:00:00", false, 0, "Play", "Play", true, false},
        {"running with a fee", "2050-06-01 12:00:00", false, 30,
         "Play 30 <sprite=\"vcoins_\" index=0>", "Play 30 <sprite=\"vcoins_\" index=0>", true,
         true},
        {"at the end", "2099-12-31 23:59:59", false, 0, "Play", "Play", true, false},
        {"one second after the end", "2100-01-01 00:00:00", false, 0, "Closed", "Closed", false,
         false},
        {"closed early", "2050-06-01 12:00:00", true, 0, "Closed", "Closed", false, false},
    };
    for (const Case& c : cases) {
        TournamentData data;
        data.id = 900;
        data.name = "Long drive";
        data.scoreType = "Distance";
        data.course = "ForestDR";
        data.club = "wood";
        data.startDate = TournamentSeed::kRunningStart;
        data.endDate = TournamentSeed::kRunningEnd;
        data.isClosed = c.isClosed;
        data.zelkFees = c.fee;
        shots.SetData(data);
        // CheckStatus receives only the time, so the dates, the fee and the closing flag must
        // already be on the panel from SetData.
        shots.CheckStatus(At(c.now));
        EXPECT_EQ(shots.PlayLabel(), c.shotLabel) << c.name;
        EXPECT_EQ(shots.PlayEnabled(), c.playable) << c.name;

        // Works on a copy of the listed row so that its dates and course stay as the services sent
        // them. Attempts are set to 0 because a limited tournament keeps its button disabled until
        // the played list has answered, which would spoil the playable cases.
        TournamentData round = course->row;
        round.isClosed = c.isClosed;
        round.zelkFees = c.fee;
        round.attempts = 0;
        course->row = round;
        course->CheckStatus(At(c.now));
        EXPECT_EQ(course->PlayLabel(), c.courseLabel) << c.name;
        EXPECT_EQ(course->PlayEnabled(), c.playable) << c.name;
        // The rewards button is compared only for playable cases. The false in the other rows of
        // the table is a filler that nothing checks.
        if (c.playable) {
            EXPECT_EQ(course->btnRewardsInfo->gameObject().activeSelf(), c.rewardsInfo) << c.name;
        }
    }
}

TEST_F(TournamentPanels, ASingleAttemptIsOfferedOnlyUntilPlayedAndAFailedCheckCountsAsPlayed) {
    ASSERT_TRUE(Boot());
    TournamentTable& table = OpenList("Special");
    TournamentHolePanel* course = Find<TournamentHolePanel>(table, TournamentSeed::kSprintId);
    ASSERT_NE(course, nullptr);
    engine::SceneObject& object = engine::Instantiate(*table.panelTemplate, table.transform());
    TournamentPanel& shots = *object.GetComponent<TournamentPanel>();
    TournamentData data;
    data.id = 901;
    data.scoreType = "Points";
    // The club list keeps the order of the text and drops names it does not know: "putt,wood,foo"
    // becomes Putt, Wood.
    data.club = "putt,wood,foo";
    data.attempts = 1;
    data.startDate = TournamentSeed::kRunningStart;
    data.endDate = TournamentSeed::kRunningEnd;
    shots.SetData(data);
    EXPECT_EQ(shots.clubs, (std::vector<ClubType>{ClubType::Putt, ClubType::Wood}));
    EXPECT_FALSE(shots.PlayEnabled()) << "disabled until the played list answers";
    ASSERT_TRUE(RunUntil([&] { return shots.PlayEnabled(); }, 3000, kFrame))
        << "not played yet: offered";
    EXPECT_EQ(shots.txtAttempts->text(), "1 ATTEMPT");

    // A player the services do not know: the played list fails, so no attempt is offered.
    PlayerManager::instance()->GetPlayerData().Userid = "nobody-at-all";
    // Setting the same data again starts a new check of the played list, this time under the
    // unknown user id, and disables the button that the first check had enabled.
    shots.SetData(data);
    // There is no change to wait for, since the expected result is that the button stays disabled.
    // A fixed number of frames gives the failed answer time to arrive.
    Step(200, kFrame);
    EXPECT_FALSE(shots.PlayEnabled());
    EXPECT_NE(shots.PlayLabel(), "Played") << "the label stays as it was";
}

// The panels' texts go through the translation, which lives in a world.
class TournamentTexts : public testing_support::WorldTest {};

// Decide takes all its input as arguments and returns the texts, the action and the ranking flag
// together, so each combination is tested without a panel or services.
TEST_F(TournamentTexts, TheOpenPhasesStatusTableOfTimeStateAndPhase) {
    using S = SpecialTournamentStatus;
    using T = TournamentTime;
    struct Case {
        const char* name;
        T time;
        S status;
        bool replayable;
        bool final;
        bool maySignUp;
        bool played;
        const char* info;
        const char* label;
        Action action;
        bool ranking;
    };
    const char* signUp = "Sign up 50 <sprite=\"vcoins_\" index=0>";
    // While the phase runs, a player who is not signed up to a qualifying phase gets the sign-up
    // even if the status is Complete or maySignUp is false. Before the start both matter: Complete
    // gives "Open complete", and a player who may not sign up gets "Register required", unless he
    // is already Qualified. Once the phase has ended no action is left, whatever the status.
    const Case cases[] = {
        {"running, signed up, replayable", T::Running, S::Available, true, false, true, false,
         "You can play games in this phase as many times as you want to climb on the rankings.",
         "Play 20 <sprite=\"vcoins_\" index=0>", Action::Play, true},
        {"running, qualified, single game not played", T::Running, S::Qualified, false, true, true,
         false, "You can play only a game in this phase. Good luck!",
         "Play 20 <sprite=\"vcoins_\" index=0>", Action::Play, true},
        {"running, single game played", T::Running, S::Available, false, false, true, true,
         "This phase of the tournament can be played only once.", "Played", Action::None, true},
        {"running, not qualified", T::Running, S::NotQualified, true, true, true, false,
         "You did not qualify for the finals of this tournament. Good luck next time!",
         "Not qualified", Action::None, true},
        {"running, not signed up, qualifying", T::Running, S::NotInscribed, true, false, true,
         false, "This tournament is available for signing up.", signUp, Action::SignUpRunning,
         false},
        {"running, complete, qualifying", T::Running, S::Complete, true, false, false, false,
         "This tournament is available for signing up.", signUp, Action::SignUpRunning, false},
        {"running, not signed up, final", T::Running, S::NotInscribed, true, true, true, false,
         "You didn't sign up for this tournament.", "Not signed up", Action::None, false},
        {"ended final", T::Ended, S::Available, true, true, true, false,
         "This tournament has ended.", "Closed", Action::None, true},
        {"ended qualifying", T::Ended, S::NotInscribed, true, false, true, false,
         "The qualifiying phase of this tournament has ended. Go check the ranking.", "Closed",
         Action::None, true},
        {"pending, complete", T::Pending, S::Complete, true, false, true, false,
         "There are no more places available in this tournament.", "Open complete", Action::None,
         false},
        {"pending, may not sign up", T::Pending, S::NotInscribed, true, false, false, false,
         "You must register your email through the Vantor mobile app to sign up for this "
         "tournament.",
         "Register required", Action::None, false},
        {"pending, may sign up", T::Pending, S::NotInscribed, true, false, true, false,
         "This tournament is available for signing up.", signUp, Action::SignUpPending, false},
        {"pending, qualified", T::Pending, S::Qualified, true, false, false, false,
         "This tournament is available for signing up.", signUp, Action::SignUpPending, false},
        {"pending, signed up", T::Pending, S::Available, true, false, true, false,
         "You signed up for this tournament. Please, wait for it to start.", "Not started yet",
         Action::None, false},
    };
    for (const Case& c : cases) {
        // The last two arguments are the sign-up fee and the fee for a game. They differ so that a
        // label with the wrong one is noticed: sign-up labels must read 50 and play labels 20.
        const View view = TournamentSpecialPanel::Decide(c.time, c.status, c.replayable, c.final,
                                                         c.maySignUp, c.played, 50, 20);
        EXPECT_EQ(view.info, c.info) << c.name;
        EXPECT_EQ(view.label, c.label) << c.name;
        EXPECT_EQ(view.action, c.action) << c.name;
        // The ranking is open after the end for every status tested, and during the phase for
        // players who are signed up, qualified or not qualified. It stays closed before the start
        // and for players who have not signed up to a running phase.
        EXPECT_EQ(view.ranking, c.ranking) << c.name;
    }
    // With a game fee of 0 the label loses both the number and the coin sprite.
    EXPECT_EQ(
        TournamentSpecialPanel::Decide(T::Running, S::Available, true, false, true, false, 50, 0)
            .label,
        "Play");
}

TEST(TournamentSpecialStatus, TheRegistrationRule) {
    struct Case {
        int rule;
        const char* email;
        bool may;
    };
    // Rule 0 accepts a player with or without an email, rule 1 needs one, and rule 2 refuses even
    // a player who has one.
    const Case cases[] = {{0, "", true},      {0, "a@b.c", true}, {1, "", false},
                          {1, "a@b.c", true}, {2, "", false},     {2, "a@b.c", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(TournamentSpecialPanel::MaySignUp(c.rule, c.email), c.may)
            << c.rule << " " << c.email;
    }
}

TEST(TournamentCoursePanel, CourseNamesAndTheValuableRule) {
    EXPECT_EQ(TournamentHolePanel::CourseName("ForestClassic"), "FOREST");
    EXPECT_EQ(TournamentHolePanel::CourseName("TropicalClassic"), "TROPICAL");
    EXPECT_EQ(TournamentHolePanel::CourseName("QuenbyClassic"), "RERIZOV UVEDO");
    // A course name without a display name of its own comes back unchanged, not empty.
    EXPECT_EQ(TournamentHolePanel::CourseName("DubaiClassic"), "DubaiClassic");
    struct Case {
        const char* scoreType;
        const char* courseType;
        bool qualifying;
        bool valuable;
    };
    // In these cases a Classic tournament counts as valuable on an Ulvar course, but on a Special
    // course only if it is a qualifying one. The Points row shows that an Ulvar course alone is
    // not enough.
    const Case cases[] = {{"Classic", "Ulvar", false, true},
                          {"Classic", "Special", false, false},
                          {"Classic", "Special", true, true},
                          {"Points", "Ulvar", false, false}};
    for (const Case& c : cases) {
        TournamentData data;
        data.scoreType = c.scoreType;
        data.golfCourseType = c.courseType;
        data.isQualifying = c.qualifying;
        EXPECT_EQ(TournamentHolePanel::IsValuable(data), c.valuable)
            << c.scoreType << " " << c.courseType << " " << c.qualifying;
    }
}

// The open tournament's qualifying phase: the panel offers the sign-up, a balance below the fee
// sends nothing, and a sign-up the services take is paid once and opens the phase.
TEST_F(TournamentPanels, APlayerSignsUpToTheOpenTournamentFromItsPanel) {
    ASSERT_TRUE(Boot());
    TournamentTable& table = OpenList("Special Open");
    TournamentSpecialPanel* open =
        Find<TournamentSpecialPanel>(table, TournamentSeed::kQualifyingId);
    ASSERT_NE(open, nullptr);
    // The panel is found before its sign-up state is known, so the label and text are read only
    // after the button has become enabled.
    ASSERT_TRUE(RunUntil([&] { return open->PlayEnabled(); }, 3000, kFrame));
    EXPECT_EQ(open->PlayLabel(), "Sign up 50 <sprite=\"vcoins_\" index=0>");
    EXPECT_EQ(open->txtInfo->text(), "This tournament is available for signing up.");
    EXPECT_EQ(open->txtName->text(), "SPECIAL OPEN DUBAI");

    // A reference to the live data, not a copy: the panel sees the balances written here, and the
    // payment it makes shows up in the same variable.
    PlayerData& player = PlayerManager::instance()->GetPlayerData();
    // One coin below the fee of 50, the highest balance that must still be refused.
    player.ZelkFees = 49;
    open->btnPlay->Click();
    Step(100, kFrame);
    EXPECT_EQ(player.ZelkFees, 49) << "too few coins: nothing paid";
    // Asks the services directly, because an unchanged local balance alone would not show whether
    // a sign-up had been sent.
    EXPECT_EQ(Ask<int>([&](auto done) {
                  TournamentDB::PlayerSignedUp(player.Userid, TournamentSeed::kQualifyingId,
                                               std::move(done));
              }),
              static_cast<int>(SpecialTournamentStatus::NotInscribed))
        << "and nothing sent";

    player.ZelkFees = 120;
    open->btnPlay->Click();
    // The status changes only when the services have taken the sign-up, so the balance is checked
    // after that: 120 - 50 = 70.
    ASSERT_TRUE(
        RunUntil([&] { return open->status == SpecialTournamentStatus::Available; }, 3000, kFrame));
    EXPECT_EQ(player.ZelkFees, 70);
    EXPECT_EQ(open->txtInfo->text(),
              "You can play games in this phase as many times as you want to climb on the "
              "rankings.");
    EXPECT_TRUE(open->PlayEnabled());
    EXPECT_TRUE(open->RankingEnabled());
    EXPECT_EQ(Ask<int>([&](auto done) {
                  TournamentDB::PlayerSignedUp(player.Userid, TournamentSeed::kQualifyingId,
                                               std::move(done));
              }),
              static_cast<int>(SpecialTournamentStatus::Available));

    // Loaded again, the list shows him signed up.
    table.RestartList();
    Menu().CheckListToLoad();
    TournamentTable& again = table;
    ASSERT_TRUE(RunUntil([&] { return !again.panels.empty(); }, 3000, kFrame));
    // The reload has replaced the panels, so the earlier pointer is no longer valid and the panel
    // must be looked up again.
    open = Find<TournamentSpecialPanel>(again, TournamentSeed::kQualifyingId);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(RunUntil([&] { return open->PlayEnabled(); }, 3000, kFrame));
    EXPECT_EQ(open->status, SpecialTournamentStatus::Available);
    // Loading a list in which the player is signed up must not charge the fee a second time.
    EXPECT_EQ(player.ZelkFees, 70);
}

// The list's filter button opens the filter window over the list; applying it asks the list
// again with the choice and leaves the window for the list.
TEST_F(TournamentPanels, TheFilterWindowOpensFromTheListAndAppliesItsChoice) {
    ASSERT_TRUE(Boot());
    TournamentTable& table = OpenList("Special");
    TournamentMenu& menu = Menu();
    TournamentFilter& filter = *menu.filter;
    // The button is looked up by its name under the menu, so renaming it in the menu's layout
    // breaks this test.
    engine::Transform* button = menu.transform().Find("BtnFilter");
    ASSERT_NE(button, nullptr);
    button->gameObject().GetComponent<engine::Button>()->Click();
    Step(5, kFrame);
    ASSERT_TRUE(filter.filterWindow->activeInHierarchy());
    EXPECT_EQ(filter.currentPanel.get(), filter.coursePanel.get());
    // These three calls take their courses out of the choice, which leaves dubai as the one
    // selected course.
    filter.OnCourseChange("forest");
    filter.OnCourseChange("tropical");
    filter.OnCourseChange("quenby");
    engine::Transform* apply = filter.filterWindow->transform().Find("BtnApply");
    ASSERT_NE(apply, nullptr);
    apply->gameObject().GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(RunUntil([&] { return menu.gameObject().activeInHierarchy(); }, 300, kFrame));
    EXPECT_FALSE(filter.filterWindow->activeSelf());
    // The choice is stored as names that each end in a comma. This check proves only that dubai is
    // among them; that forest has gone is shown by the list below.
    EXPECT_NE(world().prefs().GetString("FiltersClassicGolfCourseFast").find("dubai,"),
              std::string::npos);
    // Only the dubai course is left: the forest sprint is no longer listed.
    ASSERT_TRUE(RunUntil([&] { return !table.loadingIcon->activeSelf(); }, 3000, kFrame));
    // Looked up only after the loading icon has gone. Before that, a list that is still empty
    // would also give null and the check would pass without proving anything.
    EXPECT_EQ(Find<TournamentHolePanel>(table, TournamentSeed::kSprintId), nullptr);
}

// First checks how board names are built from the rows' bounds, then clicks the selector past both
// ends of its boards.
TEST_F(TournamentTexts, BoardNamesFollowTheirSegmentAndTheSelectorStaysOnABoard) {
    SpecialTournamentSegmentsList two;
    two.rows = {{20, 0, 0, 0, 0}, {21, 0, 1, 12, 0}, {22, 0, 2, 12, 0}};
    two.segmentNum = 2;
    SpecialTournamentSegmentsList three = two;
    three.rows = {{20, 0, 0, 0, 0}, {21, 0, 1, 12, 0}, {22, 0, 2, 12, 24}, {23, 0, 3, 12, 24}};
    three.segmentNum = 3;
    struct Case {
        const SpecialTournamentSegmentsList* list;
        std::vector<std::string> names;
    };
    // The same kind of row is named by its place and bounds. With two handicap boards the bound 12
    // gives "HCP <12" and "HCP >12". With three, the last two rows both carry 12 and 24, and their
    // place decides between "HCP 12-24" and "HCP >24".
    const Case cases[] = {{&two, {"Scratch", "HCP <12", "HCP >12"}},
                          {&three, {"Scratch", "HCP <12", "HCP 12-24", "HCP >24"}}};
    for (const Case& c : cases) {
        TournamentSegmentsInfo info;
        info.SetData(*c.list);
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(info.GetSegmentName(static_cast<int>(i)), c.names[i]) << i;
        }
        // An index one past the last board gives an empty name and does not fail.
        EXPECT_EQ(info.GetSegmentName(static_cast<int>(c.names.size())), "");
    }

    // The services may count more boards than they send: Next never leaves the last board.
    engine::SceneObject& object = Create("Selector");
    auto& selector = object.AddComponent<TournamentSegmentsSelector>();
    selector.txtSegment = &Create("Text").AddComponent<engine::RichText>("");
    // The count says 9 while three rows are present, so a limit taken from the count would let the
    // index run to boards that do not exist.
    two.totalNum = 9;
    selector.segments.SetData(two);
    std::vector<int> reported;
    selector.onSegmentUpdated = [&](const TournamentSegmentsInfo&, int index) {
        reported.push_back(index);
    };
    for (int i = 0; i < 5; ++i) {
        selector.OnNextSegmentClicked();
    }
    EXPECT_EQ(selector.segmentIndex, 2);
    // Five clicks give only two reports, because a click on the last board changes nothing and so
    // must not call the handler.
    EXPECT_EQ(reported, (std::vector<int>{1, 2}));
    EXPECT_EQ(selector.txtSegment->text(), "HCP >12");
    // The type is not the index: board 2 has type 1, and board 0 below has type 0.
    EXPECT_EQ(selector.GetCurrentSegmentType(), 1);
    // Two clicks lead from board 2 back to board 0, and the third checks that the index does not
    // fall below zero.
    selector.OnPrevSegmentClicked();
    selector.OnPrevSegmentClicked();
    selector.OnPrevSegmentClicked();
    EXPECT_EQ(selector.segmentIndex, 0);
    EXPECT_EQ(selector.GetCurrentSegmentType(), 0);
}

// The course panel's information button shows the course's holes nine a page.
TEST_F(TournamentPanels, TheCourseInformationTablePagesAnEighteenHoleCourse) {
    ASSERT_TRUE(Boot());
    TournamentTable& table = OpenList("Ulvar");
    TournamentHolePanel* championship = Find<TournamentHolePanel>(table, 2);
    ASSERT_NE(championship, nullptr);
    TournamentCourseInfoTable& info = *championship->courseInfoTable;
    championship->btnCourseInfo->Click();
    ASSERT_TRUE(RunUntil(
        [&] {
            // The order of the conditions matters: the row count is tested before rows[8] is read,
            // which would otherwise be out of range. The wait is for the last row's text because
            // rows can exist before their texts have arrived.
            return info.Initialized() && info.rows.size() == 9 && info.rows[8]->rHole->text() != "";
        },
        3000, kFrame));
    const auto holeText = [&](std::size_t i) { return info.rows[i]->rHole->text(); };
    // dataRows counts the holes of the whole course, while rows holds just the nine of the page on
    // show.
    EXPECT_EQ(info.dataRows, 18);
    EXPECT_EQ(holeText(0), "Hole 1");
    EXPECT_EQ(holeText(8), "Hole 9");
    EXPECT_EQ(info.rows[0]->rDistanceMen->text().back(), 'm');
    // An arrow shows only where there is a page to go to: the first page has no up arrow, and the
    // second and last page has no down arrow.
    EXPECT_FALSE(info.arrowUp->activeSelf());
    EXPECT_TRUE(info.arrowDown->activeSelf());
    // Rows are stacked downwards, so each lies one kRowStep below the row before it, in the
    // panel's own coordinates.
    EXPECT_FLOAT_EQ(info.rows[1]->transform().localPosition().y,
                    TournamentCourseInfoTable::kFirstRowY - TournamentCourseInfoTable::kRowStep);

    info.Next();
    // The new page's texts arrive later, so the test waits for the first row to change from "Hole
    // 1" to "Hole 10" before it reads the rest.
    ASSERT_TRUE(RunUntil([&] { return holeText(0) == "Hole 10"; }, 3000, kFrame));
    EXPECT_EQ(holeText(8), "Hole 18");
    EXPECT_TRUE(info.arrowUp->activeSelf());
    EXPECT_FALSE(info.arrowDown->activeSelf());
    info.Previous();
    ASSERT_TRUE(RunUntil([&] { return holeText(0) == "Hole 1"; }, 3000, kFrame));

    info.Close();
    // Closing works at once, without a frame in between: the table is no longer initialized and
    // its rows are gone.
    EXPECT_FALSE(info.Initialized());
    EXPECT_TRUE(info.rows.empty());
}

// A final with real prizes shows its goods in place of a coin scale, with each good's detail.
TEST_F(TournamentPanels, ATournamentWithRealPrizesListsItsGoods) {
    ASSERT_TRUE(Boot());
    const auto data = Ask<TournamentData>([&](auto done) {
        TournamentDB::GetTournamentData(TournamentSeed::kFinalId, std::move(done));
    });
    // The rest of the test depends on this flag, since it makes OpenRewardsTable open the prizes
    // menu and leave the coin table uninitialized.
    ASSERT_TRUE(data.hasRealPrizes);
    TournamentRewardsTable& rewards = *TournamentRewards::instance()->rewardsTable;
    rewards.OpenRewardsTable(data);
    ASSERT_TRUE(rewards.prizesMenu);
    TournamentPrizesMenu& menu = *rewards.prizesMenu;
    EXPECT_TRUE(menu.gameObject().activeSelf());
    EXPECT_FALSE(rewards.Initialized()) << "no coin scale";
    TournamentPrizesTable& table = *menu.table;
    // The page holds its rows by a base type, so the cast relies on this table being built with
    // prize rows only.
    auto& first = static_cast<TournamentPrizesRow&>(*table.pageRows[0]);
    // The prizes are fetched after the menu opens. The name field is the sign that they have
    // arrived, and the other rows are read only after it.
    ASSERT_TRUE(RunUntil([&] { return !first.fields[1]->text().empty(); }, 3000, kFrame));
    EXPECT_EQ(table.tournamentId, TournamentSeed::kFinalId);
    EXPECT_EQ(first.fields[0]->text(), "1");
    EXPECT_EQ(first.fields[1]->text(), "Tour bag");
    EXPECT_TRUE(first.goodMark->activeSelf());
    EXPECT_FALSE(first.coinsMark->activeSelf());
    auto& second = static_cast<TournamentPrizesRow&>(*table.pageRows[1]);
    EXPECT_EQ(second.fields[1]->text(), "500 Vantor Coins");
    EXPECT_TRUE(second.coinsMark->activeSelf());
    auto& fourth = static_cast<TournamentPrizesRow&>(*table.pageRows[3]);
    EXPECT_FALSE(fourth.btnInfo->gameObject().activeSelf()) << "a row past the prizes is cleaned";

    // The click fills the view within the same call, so the name can be checked without running a
    // frame, while the picture is still on its way.
    first.btnInfo->Click();
    TournamentPrizesView& view = *first.view;
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_EQ(view.txtName->text(), "Tour bag");
    EXPECT_EQ(view.image->color().r, 0.0f) << "black until the picture arrives";

    // Several of one good read with their quantity.
    PrizeData three = first.prize;
    three.quantity = 3;
    three.real = false;
    first.SetValues(1, three);
    EXPECT_EQ(first.fields[1]->text(), "3 Tour bag");
    EXPECT_TRUE(first.coinsMark->activeSelf());
}

}  // namespace

namespace {

// The name of the picture an image shows, empty without one.
std::string SpriteName(const engine::Ref<engine::Image>& image) {
    // The reference and then the sprite are tested before use, so a panel without a picture fails
    // the comparison with an empty name and does not crash the test.
    return image && image->sprite() ? image->sprite()->name() : std::string();
}

TEST_F(TournamentPanels, EachPanelKindPicksItsBackgroundAndPictures) {
    ASSERT_TRUE(Boot());
    TournamentTable& table = OpenList("Special");
    engine::SceneObject& shotsObject = engine::Instantiate(*table.panelTemplate, table.transform());
    TournamentPanel& shots = *shotsObject.GetComponent<TournamentPanel>();
    struct ShotCase {
        const char* name;
        const char* scoreType;
        const char* course;
        const char* club;
        const char* holes;
        int handicap, shotCount, attempts;
        const char* greenLevel;
        const char* background;
        const char* difficulty;
    };
    // The clubs rank pitch, putt, iron, wood, whatever their order in the text, and all four
    // together have a picture of their own. In the target cases, handicap 50 with 5 shots is easy
    // and handicap 5 with 1 shot and 1 attempt is hard. The putting green has those same hard
    // numbers but comes out easy, because its greenLevel decides.
    const ShotCase shotCases[] = {
        {"all clubs in the forest", "Points", "ForestClassic", "wood,iron,pitch,putt", "", 50, 5, 0,
         "", "ForestTargetsAllClubs", "DifficultyEasy"},
        {"wood only on the beach", "Points", "TropicalClassic", "wood", "", 50, 5, 0, "",
         "TropicalTargetsWood", "DifficultyEasy"},
        {"pitch beats putt", "Points", "forest", "putt,pitch", "", 50, 5, 0, "",
         "ForestTargetsPitch", "DifficultyEasy"},
        {"putt beats iron", "Points", "forest", "iron,putt", "", 50, 5, 0, "", "ForestTargetsPutt",
         "DifficultyEasy"},
        {"iron and wood", "Points", "forest", "wood,iron", "", 5, 1, 1, "", "ForestTargetsIron",
         "DifficultyHard"},
        {"putting green by its level", "PuttingGreen", "ForestPG", "putt", "9", 5, 1, 1, "Easy",
         "PuttingGreen", "DifficultyEasy"},
        {"nine mini-golf holes", "Minigolf", "ForestMG", "putt", "9", 20, 2, 0, "", "MinigolfNine",
         "DifficultyMedium"},
        {"four mini-golf holes", "Minigolf", "ForestMG", "putt", "4", 20, 2, 0, "", "MinigolfFour",
         "DifficultyMedium"},
    };
    // One panel takes all the rows in turn, so each case also checks that SetData replaces the
    // pictures left by the one before.
    for (const ShotCase& c : shotCases) {
        SCOPED_TRACE(c.name);
        TournamentData row;
        row.id = 9000;
        row.name = c.name;
        row.scoreType = c.scoreType;
        row.course = c.course;
        row.club = c.club;
        row.holes = c.holes;
        row.handicap = c.handicap;
        row.shots = c.shotCount;
        row.attempts = c.attempts;
        row.greenLevel = c.greenLevel;
        shots.SetData(row);
        EXPECT_EQ(SpriteName(shots.imgBackground), c.background);
        EXPECT_EQ(SpriteName(shots.imgDifficulty), c.difficulty);
    }
    EXPECT_TRUE(InterfaceSound::HasHoverSound(shots.btnPlay->gameObject()));
    // The icons of the clubs played show lit.
    EXPECT_EQ(SpriteName(shots.clubIcons[0]), "WoodOff");
    // The icons reflect the last row set in the loop, which lists only the putter, so wood is off
    // and putt is on.
    EXPECT_EQ(SpriteName(shots.clubIcons[3]), "PuttOn");

    engine::SceneObject& courseObject =
        engine::Instantiate(*table.holePanelTemplate, table.transform());
    TournamentHolePanel& course = *courseObject.GetComponent<TournamentHolePanel>();
    struct CourseCase {
        const char* course;
        const char* holeSet;
        const char* background;
    };
    // On the Quenby course only "All" and "Front" have pictures of their own here; "Par3" and
    // "Even" both fall back to the one for the back holes.
    const CourseCase courseCases[] = {
        {"QuenbyClassic", "All", "DunesAll"},       {"QuenbyClassic", "Par3", "DunesBack"},
        {"QuenbyClassic", "Even", "DunesBack"},     {"QuenbyClassic", "Front", "DunesFront"},
        {"DubaiClassic", "All", "DubaiFull"},       {"ForestClassic", "All", "ForestFullNight"},
        {"TropicalClassic", "All", "TropicalFull"},
    };
    for (const CourseCase& c : courseCases) {
        TournamentData row;
        row.id = 9001;
        row.scoreType = "Classic";
        row.course = c.course;
        row.holeSet = c.holeSet;
        course.SetData(row);
        EXPECT_EQ(SpriteName(course.imgBackground), c.background) << c.course << " " << c.holeSet;
    }
    EXPECT_FALSE(course.btnFriends->gameObject().activeSelf()) << "not offered from the list";

    // A phase of an open tournament draws from its course's set.
    engine::SceneObject& openObject =
        engine::Instantiate(*table.specialPanelTemplate, table.transform());
    TournamentSpecialPanel& open = *openObject.GetComponent<TournamentSpecialPanel>();
    auto draws = std::make_shared<engine::ScriptedRandom>();
    // The draw is a zero-based index while the picture names count from one, so a queued 1 selects
    // "OpenDubai2".
    draws->QueueInt(1);
    // Must be set before SetData, which draws the background; otherwise the picture would not come
    // from the scripted value.
    open.random = draws;
    TournamentData phase;
    phase.id = 9002;
    phase.course = "DubaiClassic";
    open.SetData(phase);
    EXPECT_EQ(SpriteName(open.imgBackground), "OpenDubai2");
}

TEST_F(TournamentPanels, AFriendsTournamentIsCreatedFromACourseTournament) {
    ASSERT_TRUE(Boot());
    TournamentTable& table = OpenList("Special");
    TournamentHolePanel* sprint = Find<TournamentHolePanel>(table, TournamentSeed::kSprintId);
    ASSERT_NE(sprint, nullptr);
    ASSERT_TRUE(sprint->configFriends);
    TournamentConfigFriends& screen = *sprint->configFriends;
    // The friends button (hidden in the list) opens the screen for its tournament.
    table.SaveScroll();
    // Invokes the handlers directly, because the button is inactive in the list and the test is
    // about what they do.
    sprint->btnFriends->onClick.Invoke();
    EXPECT_TRUE(screen.gameObject().activeSelf());
    // The table remembers which tournament the friends' one is made from, and Save later depends
    // on this id.
    EXPECT_EQ(table.ParentTournamentId, TournamentSeed::kSprintId);
    auto& duration =
        static_cast<OptionSelector&>(*screen.options[TournamentConfigFriends::kDuration]);
    auto& valuable =
        static_cast<OptionSelector&>(*screen.options[TournamentConfigFriends::kValuable]);
    // A value set this way is shown in changedColor. Clicking on to the next option, from "3" to
    // "7", returns the text to fixedColor.
    screen.SetValue(TournamentConfigFriends::kDuration, "3", true, true);
    EXPECT_EQ(duration.text->color(), screen.changedColor);
    duration.OnNextClicked();
    EXPECT_EQ(duration.GetString(), "7");
    EXPECT_EQ(duration.text->color(), screen.fixedColor) << "a change is not highlighted";
    valuable.OnNextClicked();
    EXPECT_TRUE(screen.GetBool(TournamentConfigFriends::kValuable));

    struct Case {
        int parent;
        const char* message;
        bool scrollForgotten;
    };
    // The first parent exists and the creation succeeds. The second id is unknown to the services,
    // which gives the failure message and must leave the list's scroll position alone.
    const Case cases[] = {
        {TournamentSeed::kSprintId, "TOURNAMENT CREATED", true},
        {987654, "THERE WAS A PROBLEM CREATING THE TOURNAMENT. PLEASE TRY AGAIN LATER", false},
    };
    for (const Case& c : cases) {
        table.ParentTournamentId = c.parent;
        // Set again for each case, so that a value of -1 afterwards can come only from this Save.
        table.savedScrollValue = 0.5f;
        // Emptied first, because the wait below ends at any text and would otherwise stop at once
        // on the message of the case before.
        screen.messageScreen->message->SetText("");
        screen.Save();
        ASSERT_TRUE(
            RunUntil([&] { return !screen.messageScreen->message->text().empty(); }, 3000, kFrame));
        EXPECT_EQ(screen.messageScreen->message->text(), c.message);
        EXPECT_TRUE(screen.messageScreen->gameObject().activeSelf());
        // -1 marks a forgotten scroll position. The value is assigned and not calculated, so exact
        // comparison of the floats is sound.
        EXPECT_EQ(table.savedScrollValue == -1.0f, c.scrollForgotten) << c.message;
    }
}

TEST_F(TournamentPanels, TheOpenListCarriesTheCompetitionEndsScreens) {
    ASSERT_TRUE(Boot());
    auto* end = engine::FindObjectOfType<CompetitionEnd>(true);
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->tournamentMenu);
    EXPECT_EQ(end->tournamentMenu->tournamentType, TournamentType::GolfCourseOpen);
    // Compares addresses, not contents: the competition end must use the very same table and
    // message screen as its menu, so that a change made through one is seen by the other.
    EXPECT_EQ(end->tournamentTable.get(), end->tournamentMenu->tournamentTable.get());
    EXPECT_EQ(end->messageScreen.get(), end->tournamentMenu->messageScreen.get());
    EXPECT_TRUE(end->btnFinalRanking);
}

}  // namespace
