#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competition/FilterData.h"
#include "competition/TournamentData.h"
#include "competition/TournamentFilter.h"
#include "competition/TournamentTable.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Record.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// A carousel with its two arrows, and the filter that feeds it.
class TournamentList : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::SceneObject& object = Create("Carousel");
        table_ = &object.AddComponent<TournamentTable>();
        table_->leftArrow =
            &engine::SceneObject::Create("Left", object.transform()).AddComponent<engine::Button>();
        table_->rightArrow = &engine::SceneObject::Create("Right", object.transform())
                                  .AddComponent<engine::Button>();
        filter_ = &Create("Filter").AddComponent<TournamentFilter>();
    }
    bool Left() const { return table_->leftArrow->gameObject().activeSelf(); }
    bool Right() const { return table_->rightArrow->gameObject().activeSelf(); }

    static TournamentData Tournament(int id, bool ended, int handicap = 48, int handicapSup = 0) {
        TournamentData data;
        data.id = id;
        data.name = "T" + std::to_string(id);
        data.startDate = "2020-02-01 00:00:00";
        data.endDate = ended ? "2020-03-01 00:00:00" : "2099-12-31 23:59:59";
        data.handicap = handicap;
        data.handicapSup = handicapSup;
        return data;
    }
    static std::vector<std::string> Keys(const FilterData& fd) {
        std::vector<std::string> keys;
        for (const Filter& f : fd.filters) {
            keys.push_back(f.key);
        }
        return keys;
    }
    static std::string Value(const FilterData& fd, const std::string& key) {
        for (const Filter& f : fd.filters) {
            if (f.key == key) {
                return f.value;
            }
        }
        return "<none>";
    }

    TournamentTable* table_ = nullptr;
    TournamentFilter* filter_ = nullptr;
};

TEST_F(TournamentList, TheFirstViewAndArrowsFollowTheClosedTournaments) {
    struct Case {
        const char* name;
        int n;
        int closed;
        float percent;
        int left;
        int right;
        bool leftArrow;
        bool rightArrow;
        float value;
    };
    const Case cases[] = {
        {"five, the first two closed", 5, 2, 0.5f, 2, 0, true, false, 1.0f},
        {"four open", 4, 0, 1.0f, 0, 1, false, true, 0.0f},
        {"three", 3, 0, 0.0f, 0, 0, false, false, 0.0f},
        {"all closed", 5, 5, 0.5f, 4, -2, true, false, 1.0f},
        {"six, one closed", 6, 1, 1.0f / 3.0f, 1, 2, true, true, 1.0f / 3.0f},
    };
    for (const Case& c : cases) {
        table_->InitializeScroll(c.n, c.closed);
        EXPECT_FLOAT_EQ(table_->scrollPercent, c.percent) << c.name;
        EXPECT_EQ(table_->panelsLeft, c.left) << c.name;
        EXPECT_EQ(table_->panelsRight, c.right) << c.name;
        EXPECT_EQ(Left(), c.leftArrow) << c.name;
        EXPECT_EQ(Right(), c.rightArrow) << c.name;
        EXPECT_FLOAT_EQ(table_->scrollValue, c.value) << c.name;
    }
}

TEST_F(TournamentList, TheArrowsScrollOneTournamentInHalfASecond) {
    table_->InitializeScroll(4, 0);
    table_->Next();
    EXPECT_FALSE(table_->rightArrow->interactable()) << "a second press waits for the scroll";
    Step(18, 1.0f / 72.0f);
    EXPECT_GT(table_->scrollValue, 0.0f);
    EXPECT_LT(table_->scrollValue, 1.0f);
    Step(20, 1.0f / 72.0f);
    EXPECT_FLOAT_EQ(table_->scrollValue, 1.0f);
    EXPECT_FALSE(Right());
    EXPECT_TRUE(Left());
    EXPECT_TRUE(table_->rightArrow->interactable());
    table_->Previous();
    Step(40, 1.0f / 72.0f);
    EXPECT_FLOAT_EQ(table_->scrollValue, 0.0f);
    EXPECT_FALSE(Left());
    EXPECT_TRUE(Right());
}

TEST_F(TournamentList, TheLevelFilterHidesTournamentsBelowThePlayersHandicap) {
    table_->levelFilter = "level";
    const std::vector<TournamentData> list = {Tournament(1, true), Tournament(2, false, 18),
                                              Tournament(3, false), Tournament(4, false, 10, 24),
                                              Tournament(5, false, 30, 40)};
    table_->ShowList(list, 20.0f);
    std::vector<int> ids;
    for (const TournamentData& row : table_->rows) {
        ids.push_back(row.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4}));
    EXPECT_FLOAT_EQ(table_->contentWidth, 3 * TournamentTable::distance);
    // With "all" nothing is hidden.
    table_->levelFilter = "all";
    table_->ShowList(list, 20.0f);
    EXPECT_EQ(table_->rows.size(), 5u);
    EXPECT_EQ(table_->panelsLeft, 1) << "the ended tournament is left of the view";
}

TEST_F(TournamentList, TheOpeningRequestHoldsTheKeysOfTheListKindInOrder) {
    TournamentFilter::ListKind fast{ScoreType::Classic, TournamentType::GolfCourseFast,
                                    GolfCourseType::Special, ""};
    FilterData fd = filter_->ApplyGameModeFilter(fast);
    EXPECT_EQ(Keys(fd), (std::vector<std::string>{"maxreward", "handicap", "zelkfees", "course",
                                                  "scoretype", "enddate", "level", "holes",
                                                  "golfcoursetype", "holeset", "scratch", "open"}));
    EXPECT_EQ(Value(fd, "course"), "forest,tropical,quenby,dubai,");
    EXPECT_EQ(Value(fd, "scoretype"), "Classic,");
    EXPECT_EQ(Value(fd, "golfcoursetype"), "Special");
    EXPECT_EQ(Value(fd, "holeset"), "All,Back,Odd,Par3,Par5,Front,Even,");
    EXPECT_EQ(Value(fd, "scratch"), "all");
    EXPECT_EQ(Value(fd, "level"), "level");
    EXPECT_EQ(Value(fd, "open"), "");

    TournamentFilter::ListKind open{ScoreType::Classic, TournamentType::GolfCourseOpen,
                                    GolfCourseType::Special, "dubai"};
    fd = filter_->ApplyGameModeFilter(open);
    EXPECT_EQ(Value(fd, "course"), "dubai,");
    EXPECT_EQ(Value(fd, "open"), "isopen");
    EXPECT_EQ(Value(fd, "holeset"), "") << "the open list shows no hole sets";

    TournamentFilter::ListKind points{ScoreType::Points, TournamentType::Points,
                                      GolfCourseType::None, ""};
    fd = filter_->ApplyGameModeFilter(points);
    EXPECT_EQ(Value(fd, "club"), "wood,iron,pitch,putt,");
    EXPECT_EQ(Value(fd, "golfcoursetype"), "<none>");
    TournamentFilter::ListKind greens{ScoreType::PuttingGreen, TournamentType::PuttingGreen,
                                      GolfCourseType::None, ""};
    fd = filter_->ApplyGameModeFilter(greens);
    EXPECT_EQ(Value(fd, "holes"), "4,9,12,18,");
    EXPECT_EQ(Value(fd, "course"), "") << "the greens list shows no courses";
}

TEST_F(TournamentList, AppliedChoicesAreKeptPerListKindAndRestoredOnTheNextOpening) {
    TournamentFilter::ListKind points{ScoreType::Points, TournamentType::Points,
                                      GolfCourseType::None, ""};
    filter_->ApplyGameModeFilter(points);
    filter_->clubsOn = true;
    filter_->clubSelected = {"iron", "putt"};
    filter_->toggleDay = true;
    filter_->statusSelected = "active";
    filter_->feesOn = true;
    filter_->costText = "50";
    FilterData applied = filter_->ApplyFilters(points);
    EXPECT_EQ(Value(applied, "club"), "iron,putt,");
    EXPECT_EQ(Value(applied, "enddate"), "active");
    EXPECT_EQ(Value(applied, "zelkfees"), "50");
    const std::string saved = world().prefs().GetString("FiltersPointsPoints");
    EXPECT_NE(saved.find("iron,putt,"), std::string::npos) << saved;
    EXPECT_NE(world().prefs().GetString("StatusPointsPoints").find("\"true\""), std::string::npos);

    // Reset, then restored; the fees are not restored.
    FilterData reopened = filter_->ApplyGameModeFilter(points);
    EXPECT_EQ(Value(reopened, "club"), "iron,putt,");
    EXPECT_EQ(Value(reopened, "enddate"), "active");
    EXPECT_EQ(Value(reopened, "zelkfees"), "");
    // Another kind keeps its own choices.
    TournamentFilter::ListKind range{ScoreType::Distance, TournamentType::Distance,
                                     GolfCourseType::None, ""};
    EXPECT_EQ(Value(filter_->ApplyGameModeFilter(range), "enddate"), "");
    // A damaged record is logged and the reset values stand.
    world().prefs().SetString("FiltersPointsPoints", "{not json");
    EXPECT_EQ(Value(filter_->ApplyGameModeFilter(points), "club"), "wood,iron,pitch,putt,");
}

TEST_F(TournamentList, TheWindowsChoicesKeepOneCourseClubAndHoleSetButNotHoleCounts) {
    TournamentFilter::ListKind greens{ScoreType::PuttingGreen, TournamentType::PuttingGreen,
                                      GolfCourseType::None, ""};
    filter_->ApplyGameModeFilter(greens);
    filter_->courseOn = true;
    filter_->coursesSelected = {"dubai"};
    filter_->OnCourseChange("dubai");
    EXPECT_EQ(filter_->coursesSelected, std::vector<std::string>{"dubai"}) << "the last course";
    filter_->OnCourseChange("forest");
    filter_->OnCourseChange("dubai");
    EXPECT_EQ(filter_->coursesSelected, std::vector<std::string>{"forest"});
    filter_->clubSelected = {"putt"};
    filter_->OnClubChange("putt");
    EXPECT_EQ(filter_->clubSelected, std::vector<std::string>{"putt"});
    filter_->holeSetSelected = {"All"};
    filter_->OnHoleSetChange("All");
    EXPECT_EQ(filter_->holeSetSelected, std::vector<std::string>{"All"});

    // Hole counts come and go freely; three of four send no hole filter, one or two do.
    struct Case {
        std::vector<std::string> flips;
        const char* sent;
    };
    const Case cases[] = {{{"4"}, "9,12,18,"},
                          {{"4", "9"}, "12,18,"},
                          {{"4", "9", "12"}, "18,"},
                          {{"4", "9", "12", "18"}, ""},
                          {{"4", "9", "12", "18", "9"}, "9,"}};
    for (const Case& c : cases) {
        filter_->holesSelected = {"4", "9", "12", "18"};
        filter_->holesOn = true;
        for (const std::string& flip : c.flips) {
            filter_->OnHolesChange(flip);
        }
        const FilterData fd = filter_->ApplyFilters(greens);
        const std::string expected =
            filter_->holesSelected.size() == 1 || filter_->holesSelected.size() == 2 ? c.sent : "";
        EXPECT_EQ(Value(fd, "holes"), expected) << c.flips.size();
    }
}

TEST_F(TournamentList, TheSwitchesApplyAtOnceAndTheLabelsFollowTheChoices) {
    TournamentFilter::ListKind fast{ScoreType::Classic, TournamentType::GolfCourseFast,
                                    GolfCourseType::Special, ""};
    engine::SceneObject& window = Create("Window");
    engine::SceneObject& panel = engine::SceneObject::Create("PanelHoleSet", window.transform());
    panel.SetActive(false);
    filter_->filterWindow = &window;
    filter_->holeSetPanel = &panel;
    filter_->txtStatus = &Create("Status").AddComponent<engine::RichText>("");
    filter_->txtLevel = &Create("Level").AddComponent<engine::RichText>("");
    filter_->txtScratch = &Create("Scratch").AddComponent<engine::RichText>("");
    filter_->ApplyGameModeFilter(fast);

    // The panel shown switches its category on when the window applies.
    filter_->Open(panel);
    EXPECT_TRUE(panel.activeSelf());
    filter_->holeSetSelected = {"Front", "Back"};
    FilterData fd = filter_->ApplyFilters(fast);
    EXPECT_TRUE(filter_->holeSetOn);
    EXPECT_EQ(Value(fd, "holeset"), "Front,Back,");
    EXPECT_FALSE(window.activeSelf()) << "applying closes the window";
    EXPECT_FALSE(panel.activeSelf());

    // Switched off: the hole sets no longer filter, and the list is asked again at once.
    filter_->ToggleHoleSetFilter(false);
    EXPECT_EQ(Value(filter_->ApplyFilters(fast), "holeset"), "");
    filter_->ToggleCourseFilter(false);
    EXPECT_EQ(filter_->currentCourseFilter, "forest,tropical,quenby,dubai,");
    filter_->ToggleScratchFilter(false);
    EXPECT_EQ(filter_->currentScratchFilter, "all");

    struct Case {
        const char* status;
        const char* label;
        bool dayAfter;
    };
    const Case cases[] = {{"", "ALL", false}, {"day", "ALL", true}, {"active", "ACTIVE", false}};
    for (const Case& c : cases) {
        filter_->toggleDay = true;
        filter_->ToggleStatusFilter(c.status);
        EXPECT_EQ(filter_->txtStatus->text(), c.label) << c.status;
        EXPECT_EQ(filter_->toggleDay, c.dayAfter) << c.status;
    }
    filter_->ToggleLevelFilter("level");
    EXPECT_EQ(filter_->txtLevel->text(), "YOUR LEVEL");
    filter_->ToggleLevelFilter("all");
    EXPECT_EQ(filter_->txtLevel->text(), "ALL");
    filter_->OnScratchChange("all");
    EXPECT_EQ(filter_->txtScratch->text(), "SCRATCH/HCP");
    filter_->OnScratchChange("handicap");
    EXPECT_EQ(filter_->txtScratch->text(), "HANDICAP");

    // The today switch from its button flips the status between today and all.
    filter_->toggleDay = false;
    filter_->FilterDayDate();
    EXPECT_TRUE(filter_->toggleDay);
    EXPECT_EQ(filter_->currentStatusFilter, "day");
    filter_->FilterDayDate();
    EXPECT_FALSE(filter_->toggleDay);
    EXPECT_EQ(filter_->currentStatusFilter, "");
}

}  // namespace
