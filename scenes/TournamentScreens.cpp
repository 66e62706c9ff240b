/*
 * Assembles the tournament menus in code: each step takes an object under the canvas or a menu,
 * adds its component and points the component's references at the labels, buttons and pictures
 * below it. BuildTournamentScreens drives the work: the shared course table first, then one list
 * per row of its local table, then the competition end, the reward screens and the links from the
 * instruction screen. Order matters inside a list, because later steps copy references that
 * earlier ones stored. Click handlers run long after these functions return, so the ones written
 * here hold engine::Ref handles and test them before use.
 */
#include "scenes/TournamentScreens.h"

#include <functional>
#include <string>

#include "competition/CompetitionEnd.h"
#include "competition/MenuFilter.h"
#include "competition/TournamentConfigFriends.h"
#include "competition/TournamentCourseInfoRow.h"
#include "competition/TournamentCourseInfoTable.h"
#include "competition/TournamentFilter.h"
#include "competition/TournamentHolePanel.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentPanel.h"
#include "competition/TournamentPanelBase.h"
#include "competition/TournamentPrizesMenu.h"
#include "competition/TournamentPrizesRow.h"
#include "competition/TournamentPrizesTable.h"
#include "competition/TournamentPrizesView.h"
#include "competition/TournamentRewards.h"
#include "competition/TournamentRewardsRow.h"
#include "competition/TournamentRewardsTable.h"
#include "competition/TournamentSegmentsSelector.h"
#include "competition/TournamentSpecialPanel.h"
#include "competition/TournamentTable.h"
#include "displays/GameConfigPG.h"
#include "displays/MenuInstructions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Toggle.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"
#include "round/GolfManager.h"
#include "scenes/MenuParts.h"

namespace Tarsel::Scenes {

namespace {

using MenuParts::Child;
using MenuParts::Message;
using MenuParts::OnClick;
using MenuParts::SolidSprite;
using MenuParts::Text;

// Gives MenuParts::Button a name of its own here, so that it is not mixed up with the type
// engine::Button.
engine::Button& ButtonOf(engine::SceneObject& parent, const std::string& name) {
    return MenuParts::Button(parent, name);
}

// Plain pictures standing in for a background set's artwork, named `prefix` and each name.
TournamentPanelBase::Sprites SpriteSet(const std::string& prefix,
                                       std::initializer_list<const char*> names,
                                       const engine::Color& color) {
    // A picture's index is its place in `names`: prefix "Forest" with "Front", "Full" puts
    // ForestFront at 0 and ForestFull at 1. One colour serves the whole set, so only the names
    // tell its pictures apart.
    TournamentPanelBase::Sprites set;
    for (const char* name : names) {
        set.push_back(SolidSprite(prefix + name, color));
    }
    return set;
}

// What every panel kind shows: name, dates, handicap, the play label and the entry buttons.
void PanelCommon(engine::SceneObject& object, TournamentPanelBase& panel) {
    // Taking the base class lets one routine serve all three panel kinds. The caller adds its own
    // component first, passes it in, and then binds the fields that only its kind has.
    panel.txtName = &Text(object, "Name");
    panel.txtStartDate = &Text(object, "StartDate");
    panel.txtEndDate = &Text(object, "EndDate");
    panel.txtHandicap = &Text(object, "Handicap");
    engine::Button& play = ButtonOf(object, "BtnPlay");
    panel.btnPlay = &play;
    // The label is looked up under the play button's object, not the panel's, so it belongs to the
    // button.
    panel.txtPlay = &Text(play.gameObject(), "Label");
    panel.btnRanking = &ButtonOf(object, "BtnRanking");
    panel.btnRewardsInfo = &ButtonOf(object, "BtnRewardsInfo");
}

// The carousel's three panel templates, kept out of sight beside it; the carousel clones one
// per tournament.
void BuildPanelTemplates(engine::SceneObject& menuObject, TournamentTable& table,
                         engine::SceneObject& canvas, TournamentCourseInfoTable* courseInfo,
                         TournamentConfigFriends* configFriends) {
    // Only this shared parent is switched off. The three templates keep their own active flags, so
    // what hides them is where they hang.
    engine::SceneObject& templates = Child(menuObject, "PanelTemplates");
    templates.SetActive(false);

    engine::SceneObject& shots = Child(templates, "TournamentPanel");
    auto& panel = shots.AddComponent<TournamentPanel>();
    PanelCommon(shots, panel);
    panel.txtCourse = &Text(shots, "Course");
    panel.txtShots = &Text(shots, "Shots");
    panel.txtHoles = &Text(shots, "Holes");
    panel.txtAttempts = &Text(shots, "Attempts");
    panel.txtAttempts->SetText("1 ATTEMPT");
    // The canvas is searched once, at this point, so the GameConfigPG object has to be under it
    // before the lists are built.
    panel.greenConfig = canvas.GetComponentInChildren<GameConfigPG>(true);
    panel.imgBackground = &Child(shots, "Background").AddComponent<engine::Image>();
    panel.imgDifficulty = &Child(shots, "Difficulty").AddComponent<engine::Image>();
    panel.bgrEasy = SolidSprite("DifficultyEasy", engine::Color::green());
    panel.bgrMedium = SolidSprite("DifficultyMedium", engine::Color::yellow());
    panel.bgrHard = SolidSprite("DifficultyHard", engine::Color::red());
    engine::SceneObject& clubIcons = Child(shots, "Clubs");
    const char* clubNames[] = {"Wood", "Iron", "Pitch", "Putt"};
    // The bound comes from the panel's own array, so clubNames must have a name for each of its
    // slots. clubSprites is filled by the same index, which keeps icon and pictures in step.
    for (std::size_t i = 0; i < panel.clubIcons.size(); ++i) {
        panel.clubIcons[i] = &Child(clubIcons, clubNames[i]).AddComponent<engine::Image>();
        // The pair's order is off, then on: for slot 0 that is WoodOff in grey followed by WoodOn
        // in white.
        panel.clubSprites[i] = {
            SolidSprite(std::string(clubNames[i]) + "Off", engine::Color::grey()),
            SolidSprite(std::string(clubNames[i]) + "On", engine::Color::white())};
    }
    // This deduces to an initializer_list of const char*, whose array lives as long as the
    // variable, so both calls below can read it. The two sets therefore share one order, AllClubs
    // at 0 through Putt at 4.
    const auto targets = {"AllClubs", "Wood", "Iron", "Pitch", "Putt"};
    panel.forestBackgrounds = SpriteSet("ForestTargets", targets, engine::Color::green());
    panel.tropicalBackgrounds = SpriteSet("TropicalTargets", targets, engine::Color::cyan());
    panel.drivingRangeBackgrounds =
        SpriteSet("DrivingRange", {"Morning", "Evening"}, engine::Color::green());
    panel.puttingGreenBackgrounds = SpriteSet("PuttingGreen", {""}, engine::Color::green());
    // The names are not in ascending order: index 1 is MinigolfFour and index 2 is
    // MinigolfEighteen.
    panel.minigolfBackgrounds =
        SpriteSet("Minigolf", {"Nine", "Four", "Eighteen"}, engine::Color::magenta());
    // The table is given the whole object rather than the component, because the labels and
    // pictures below it belong to the template too.
    table.panelTemplate = &shots;

    engine::SceneObject& course = Child(templates, "TournamentHolePanel");
    auto& hole = course.AddComponent<TournamentHolePanel>();
    PanelCommon(course, hole);
    hole.imgUlvar = &Child(course, "ImgUlvar");
    hole.txtCourse = &Text(course, "Course");
    hole.txtHoles = &Text(course, "Holes");
    hole.txtPar = &Text(course, "Par");
    hole.txtScoring = &Text(course, "Scoring");
    hole.txtScratch = &Text(course, "Scratch");
    hole.txtHandicapTitle = &Text(course, "HandicapTitle");
    hole.panelType = &Child(course, "PanelType");
    hole.txtType = &Text(*hole.panelType, "Label");
    hole.btnRankingInfo = &ButtonOf(course, "BtnRankingInfo");
    hole.btnCourseInfo = &ButtonOf(course, "BtnCourseInfo");
    hole.btnCourseInfo2 = &ButtonOf(course, "BtnCourseInfo2");
    hole.btnFriends = &ButtonOf(course, "BtnFriends");
    // The course table is one object shared by the panels of all three lists, while the friends'
    // screen belongs to this list alone.
    hole.courseInfoTable = courseInfo;
    hole.configFriends = configFriends;
    hole.imgBackground = &Child(course, "Background").AddComponent<engine::Image>();
    // The order differs from set to set, so an index means something only within its own set:
    // index 0 is DunesAll here, ForestFront and TropicalFull below.
    hole.dunesBackgrounds = SpriteSet("Dunes", {"All", "Back", "Front"}, engine::Color::yellow());
    hole.dubaiBackgrounds = SpriteSet("Dubai", {"Full"}, engine::Color::yellow());
    hole.forestBackgrounds =
        SpriteSet("Forest", {"Front", "Full", "Back", "FullNight"}, engine::Color::green());
    hole.tropicalBackgrounds =
        SpriteSet("Tropical", {"Full", "Front", "Back"}, engine::Color::cyan());
    table.holePanelTemplate = &course;

    engine::SceneObject& open = Child(templates, "TournamentSpecialPanel");
    auto& special = open.AddComponent<TournamentSpecialPanel>();
    PanelCommon(open, special);
    special.imgUlvar = &Child(open, "ImgUlvar");
    special.txtHolesScoring = &Text(open, "HolesScoring");
    special.txtReplayable = &Text(open, "Replayable");
    special.txtInfo = &Text(open, "Info");
    special.txtQualifyingInfo = &Text(open, "QualifyingInfo");
    special.panelType = &Child(open, "PanelType");
    special.txtType = &Text(*special.panelType, "Label");
    // PanelType itself becomes the button here, with the type label beneath it. On the hole panel
    // the object of that name is only a holder.
    special.btnType = &special.panelType->AddComponent<engine::Button>();
    special.btnTrophy = &ButtonOf(open, "BtnTrophy");
    special.panelRegister = &Child(open, "PanelRegister");
    special.rankingNotStarted = &Child(open, "RankingNotStarted");
    special.rankingNotPlayed = &Child(open, "RankingNotPlayed");
    special.imgBackground = &Child(open, "Background").AddComponent<engine::Image>();
    special.forestBackgrounds = SpriteSet("OpenForest", {"1", "2"}, engine::Color::green());
    special.quenbyBackgrounds = SpriteSet("OpenQuenby", {"1", "2"}, engine::Color::yellow());
    special.tropicalBackgrounds = SpriteSet("OpenTropical", {"1", "2"}, engine::Color::cyan());
    special.dubaiBackgrounds = SpriteSet("OpenDubai", {"1", "2"}, engine::Color::yellow());
    table.specialPanelTemplate = &open;
}

// Adds a toggle that starts off and passes each later change to `onChange`. The starting value is
// set without notifying and before the listener is added, so building a window does not call into
// the filter.
engine::Toggle& ToggleOf(engine::SceneObject& parent, const std::string& name,
                         std::function<void(bool)> onChange) {
    auto& toggle = Child(parent, name).AddComponent<engine::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    toggle.onValueChanged.AddListener(std::move(onChange));
    return toggle;
}

// The filter window of one list, hosted by its own menu: a category button per panel, the
// panels' switches and choices, the status, level and scratch choices, and the apply button.
void BuildFilterWindow(engine::SceneObject& canvas, const std::string& name, TournamentMenu& menu,
                       TournamentFilter& filter) {
    // The window hangs from the canvas while the filter component sits under the list. They reach
    // each other only through the references set here: host.filter one way and filter.filterWindow
    // the other.
    engine::SceneObject& object = Child(canvas, name + "Filter");
    object.SetActive(false);
    auto& host = object.AddComponent<MenuFilter>();
    host.filter = &filter;
    host.tournamentMenu = &menu;
    filter.filterWindow = &object;
    engine::Ref<TournamentFilter> ref(&filter);
    engine::Ref<MenuFilter> hostRef(&host);
    // Wraps an action on the filter into a handler that does nothing once the handle is empty. The
    // inner lambda takes whatever the event passes, so the same wrapper serves buttons, which pass
    // nothing, and toggles, which pass a bool: a switch going on ends as action(*ref, true).
    const auto call = [ref](auto action) {
        return [ref, action](auto&&... args) {
            if (ref) {
                action(*ref, args...);
            }
        };
    };
    // One row per filter category. The pointers to members let a single loop fill a different
    // field of TournamentFilter for each row. A null `toggle` marks a category whose panel gets no
    // on/off switch, as with Fees and Handicap.
    struct Category {
        const char* name;
        engine::Ref<engine::SceneObject> TournamentFilter::*panel;
        engine::Ref<engine::Button> TournamentFilter::*button;
        void (TournamentFilter::*toggle)(bool);
    };
    const Category categories[] = {
        {"Course", &TournamentFilter::coursePanel, &TournamentFilter::btnCourse,
         &TournamentFilter::ToggleCourseFilter},
        {"Clubs", &TournamentFilter::clubsPanel, &TournamentFilter::btnClubs,
         &TournamentFilter::ToggleClubsFilter},
        {"Fees", &TournamentFilter::feesPanel, &TournamentFilter::btnFees, nullptr},
        {"Handicap", &TournamentFilter::handicapPanel, &TournamentFilter::btnHandicap, nullptr},
        {"Holes", &TournamentFilter::holesPanel, &TournamentFilter::btnHoles,
         &TournamentFilter::ToggleHolesFilter},
        {"HoleSet", &TournamentFilter::holeSetPanel, &TournamentFilter::btnHoleSet,
         &TournamentFilter::ToggleHoleSetFilter},
        {"Scratch", &TournamentFilter::scratchPanel, &TournamentFilter::btnScratch,
         &TournamentFilter::ToggleScratchFilter},
    };
    for (const Category& category : categories) {
        engine::SceneObject& panel = Child(object, std::string("Panel") + category.name);
        panel.SetActive(false);
        // For the "Course" row this is filter.coursePanel = &panel. The loops further down
        // dereference these fields, so this loop has to run before them.
        filter.*category.panel = &panel;
        engine::Button& button = ButtonOf(object, std::string("Btn") + category.name);
        filter.*category.button = &button;
        engine::Ref<engine::SceneObject> panelRef(&panel);
        // Each pass captures its own panel handle, so every category button opens the panel made
        // beside it.
        button.onClick.AddListener([ref, panelRef] {
            if (ref && panelRef) {
                ref->Open(*panelRef);
            }
        });
        if (category.toggle != nullptr) {
            // The member pointer is copied out so that the handler holds its value. `category`
            // refers into a local array that is gone by the time the switch is used.
            const auto toggle = category.toggle;
            ToggleOf(panel, "Switch",
                     call([toggle](TournamentFilter& f, bool on) { (f.*toggle)(on); }));
        }
    }
    for (const char* course : {"forest", "tropical", "quenby", "dubai"}) {
        const std::string word = course;
        ButtonOf(*filter.coursePanel, "Course_" + word)
            .onClick.AddListener(call([word](TournamentFilter& f) { f.OnCourseChange(word); }));
    }
    for (const char* club : {"wood", "iron", "pitch", "putt"}) {
        const std::string word = club;
        // The toggle's state is dropped: OnClubChange runs when a club is switched on and again
        // when it is switched off, with only the word to go by. Turning wood on and off makes two
        // calls with "wood". The hole counts and hole sets below work the same way.
        ToggleOf(*filter.clubsPanel, "Club_" + word,
                 call([word](TournamentFilter& f, bool) { f.OnClubChange(word); }));
    }
    for (const char* holes : {"4", "9", "12", "18"}) {
        const std::string word = holes;
        ToggleOf(*filter.holesPanel, "Holes_" + word,
                 call([word](TournamentFilter& f, bool) { f.OnHolesChange(word); }));
    }
    for (const char* set : {"All", "Front", "Back", "Even", "Odd", "Par5", "Par3"}) {
        const std::string word = set;
        ToggleOf(*filter.holeSetPanel, "HoleSet_" + word,
                 call([word](TournamentFilter& f, bool) { f.OnHoleSetChange(word); }));
    }
    for (const char* type : {"all", "handicap", "scratch"}) {
        const std::string word = type;
        ToggleOf(*filter.scratchPanel, std::string("Scratch_") + type,
                 call([word](TournamentFilter& f, bool on) {
                     // Unlike the club switches, these act only on being switched on; switching
                     // one off calls nothing. A change from "handicap" to "scratch" thus reaches
                     // the filter once, with the new word. The status and level choices follow the
                     // same rule.
                     if (on) {
                         f.OnScratchChange(word);
                     }
                 }));
    }
    for (const char* status : {"", "active", "inactive"}) {
        const std::string word = status;
        ToggleOf(object, "Status_" + (word.empty() ? std::string("all") : word),
                 call([word](TournamentFilter& f, bool on) {
                     if (on) {
                         f.ToggleStatusFilter(word);
                     }
                 }));
    }
    // Here both states are passed through, so switching the toggle off reaches the filter as well.
    ToggleOf(object, "ToggleDay",
             call([](TournamentFilter& f, bool on) { f.ToggleDayFilter(on); }));
    for (const char* level : {"all", "level"}) {
        const std::string word = level;
        ToggleOf(object, std::string("Level_") + level, call([word](TournamentFilter& f, bool on) {
                     if (on) {
                         f.ToggleLevelFilter(word);
                     }
                 }));
    }
    filter.txtStatus = &Text(object, "StatusLabel");
    filter.txtLevel = &Text(object, "LevelLabel");
    filter.txtScratch = &Text(object, "ScratchLabel");
    // The filter is applied before its window closes. The two handles are tested separately, so
    // the window still closes if the filter is gone.
    ButtonOf(object, "BtnApply").onClick.AddListener([ref, hostRef] {
        if (ref) {
            ref->Apply();
        }
        if (hostRef) {
            hostRef->Close();
        }
    });
    // Cancel closes the window without calling Apply. It does not touch the choices either: each
    // one went to the filter at the moment its toggle or button was used.
    ButtonOf(object, "BtnCancel").onClick.AddListener([hostRef] {
        if (hostRef) {
            hostRef->Close();
        }
    });
    // The list's filter button opens the window on its course panel.
    ButtonOf(menu.gameObject(), "BtnFilter").onClick.AddListener([ref, hostRef] {
        if (!ref || !hostRef) {
            return;
        }
        // Two different Open calls: the manager opens the window as a menu, then the filter opens
        // the course panel inside it. Without a main manager the first is skipped and the second
        // still runs. coursePanel was set by the category loop above.
        if (MenuManager* menus = MenuManager::main()) {
            menus->Open(*hostRef);
        }
        ref->Open(*ref->coursePanel);
    });
}

// The friends' tournament screen of one list: the duration in days, whether it counts for the
// handicap, and the save button.
TournamentConfigFriends& BuildConfigFriends(engine::SceneObject& canvas, const std::string& name,
                                            TournamentMenu& menu, TournamentTable& table) {
    engine::SceneObject& object = Child(canvas, name + "Friends");
    object.SetActive(false);
    auto& screen = object.AddComponent<TournamentConfigFriends>();
    screen.table = &table;
    // Copied from the menu now, so the caller must have set menu.messageScreen already; BuildList
    // does that near its start.
    screen.messageScreen = menu.messageScreen;
    // Each selector is stored under the screen's own index constant, so the two must not be
    // swapped. The duration choices are strings, in days, from one day to two weeks.
    screen.options[TournamentConfigFriends::kDuration] =
        &MenuParts::Selector(object, "Duration", {"1", "3", "7", "14"});
    screen.options[TournamentConfigFriends::kValuable] =
        &MenuParts::Selector(object, "Valuable", {"", "valuable"});
    OnClick(object, "BtnSave", screen, &TournamentConfigFriends::Save);
    return screen;
}

// Builds one list menu with its carousel, filter, friends' screen and message screens, and returns
// it closed. `name` prefixes the screens placed directly on the canvas, for example
// TournamentMenuHCPMessage and TournamentMenuHCPFilter, so each list needs a different name to
// keep its screens apart. The kind of tournament is left for the caller to set.
TournamentMenu& BuildList(engine::SceneObject& canvas, const std::string& name,
                          TournamentCourseInfoTable* courseInfo) {
    engine::SceneObject& object = Child(canvas, name);
    // Closed until the instruction screens open it.
    object.SetActive(false);
    auto& menu = object.AddComponent<TournamentMenu>();
    // The screens open over the list: they are the canvas's, not the list's.
    menu.accountRequired = &Message(canvas, name + "AccountRequired");
    // Set this before the friends' screen is built, and before BuildCompetitionEnd runs: both copy
    // the reference instead of reading it from the menu later.
    menu.messageScreen = &Message(canvas, name + "Message");
    engine::SceneObject& handicap = Child(canvas, name + "HandicapRequired");
    handicap.SetActive(false);
    // This one is a plain menu, not a message screen like the two above, so it is switched off by
    // hand.
    menu.handicapRequired = &handicap.AddComponent<MenuBase>();
    menu.loadingIcon = &Child(object, "Loading");
    menu.loadingIcon->SetActive(false);
    menu.mainMenuButtons = &Child(object, "MainMenuButtons");
    menu.tournamentsButtons = &Child(object, "TournamentsButtons");
    menu.hint = &Text(object, "Hint");
    engine::SceneObject& carousel = Child(object, "Carousel");
    auto& table = carousel.AddComponent<TournamentTable>();
    table.leftArrow = &Child(carousel, "ArrowLeft").AddComponent<engine::Button>();
    table.rightArrow = &Child(carousel, "ArrowRight").AddComponent<engine::Button>();
    // Both arrows start hidden, although their click handlers are bound just below.
    table.leftArrow->gameObject().SetActive(false);
    table.rightArrow->gameObject().SetActive(false);
    engine::Ref<TournamentTable> tableRef(&table);
    table.leftArrow->onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->Previous();
        }
    });
    table.rightArrow->onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->Next();
        }
    });
    table.loadingIcon = &Child(carousel, "Loading");
    table.background = &Child(carousel, "Background");
    table.message = &Text(carousel, "Message");
    table.message->gameObject().SetActive(false);
    // Menu and table refer to each other, and both links are made before the friends' screen, the
    // templates and the filter are built around them.
    menu.tournamentTable = &table;
    table.menu = &menu;
    // The friends' screen is built as an argument, so it exists before the templates do and the
    // hole panel can store its address. The reference stays good after the call because the
    // component belongs to an object on the canvas.
    BuildPanelTemplates(object, table, canvas, courseInfo,
                        &BuildConfigFriends(canvas, name, menu, table));
    auto& filter = Child(object, "Filter").AddComponent<TournamentFilter>();
    filter.table = &table;
    menu.filter = &filter;
    // Last, because the window's handlers need the filter component and its button is placed on
    // the finished menu object.
    BuildFilterWindow(canvas, name, menu, filter);
    return menu;
}

// What the two scrolled tables share: the rows' holder, the row template (out of sight: the
// table clones one row per entry), the arrows and the Previous and Next buttons. Returns the
// template for the caller's row.
template <class Table>
engine::SceneObject& ScrolledRows(engine::SceneObject& object, Table& table) {
    // Table needs no common base class. Any type will do that has the fields table, rowTemplate,
    // arrowUp and arrowDown and the methods Previous and Next.
    engine::SceneObject& rows = Child(object, "Table");
    rows.SetActive(false);
    table.table = &rows;
    // The template is a sibling of the rows' holder, not a child of it, so it does not count among
    // the rows there.
    engine::SceneObject& rowTemplate = Child(object, "RowTemplate");
    rowTemplate.SetActive(false);
    table.rowTemplate = &rowTemplate;
    table.arrowUp = &Child(object, "ArrowUp");
    table.arrowDown = &Child(object, "ArrowDown");
    OnClick(object, "Previous", table, &Table::Previous);
    OnClick(object, "Next", table, &Table::Next);
    return rowTemplate;
}

// The holes of a course tournament, nine a page, opened from the course panels.
TournamentCourseInfoTable& BuildCourseInfoTable(engine::SceneObject& canvas) {
    engine::SceneObject& object = Child(canvas, "TournamentCourseInfoTable");
    object.SetActive(false);
    auto& info = object.AddComponent<TournamentCourseInfoTable>();
    // The helper leaves the template without a row component, since the row type differs per
    // table; it is added and bound here.
    engine::SceneObject& rowTemplate = ScrolledRows(object, info);
    auto& row = rowTemplate.AddComponent<TournamentCourseInfoRow>();
    row.rHole = &Text(rowTemplate, "Hole");
    row.rPar = &Text(rowTemplate, "Par");
    row.rHandicap = &Text(rowTemplate, "Handicap");
    row.rDistanceWomen = &Text(rowTemplate, "DistanceWomen");
    row.rDistanceMen = &Text(rowTemplate, "DistanceMen");
    // Set outside ScrolledRows because the rewards table, which uses the same helper, is not given
    // a loading icon.
    info.loadingIcon = &Child(object, "Loading");
    return info;
}

// The goods of a tournament with real prizes: the board selector, a page of prize rows and the
// prize's detail.
TournamentPrizesMenu& BuildPrizesMenu(engine::SceneObject& canvas) {
    engine::SceneObject& object = Child(canvas, "TournamentPrizesMenu");
    object.SetActive(false);
    auto& menu = object.AddComponent<TournamentPrizesMenu>();
    // The prizes menu and the prize detail both leave the menu before them open, so closing the
    // detail uncovers the page of prizes again.
    menu.closePrevious = false;

    // The detail view is made before the table because each prize row stores its address. It hangs
    // from the canvas, beside the prizes menu and not inside it.
    engine::SceneObject& viewObject = Child(canvas, "TournamentPrizesView");
    viewObject.SetActive(false);
    auto& view = viewObject.AddComponent<TournamentPrizesView>();
    view.closePrevious = false;
    view.txtName = &Text(viewObject, "Name");
    view.txtDescription = &Text(viewObject, "Description");
    view.image = &Child(viewObject, "Image").AddComponent<engine::Image>();

    engine::SceneObject& selectorObject = Child(object, "SegmentsSelector");
    auto& selector = selectorObject.AddComponent<TournamentSegmentsSelector>();
    selector.txtSegment = &Text(selectorObject, "Segment");
    selector.btnPrevious = &ButtonOf(selectorObject, "Previous");
    selector.btnNext = &ButtonOf(selectorObject, "Next");
    OnClick(*selector.btnPrevious, selector, &TournamentSegmentsSelector::OnPrevSegmentClicked);
    OnClick(*selector.btnNext, selector, &TournamentSegmentsSelector::OnNextSegmentClicked);
    menu.selector = &selector;

    engine::SceneObject& tableObject = Child(object, "Table");
    auto& table = tableObject.AddComponent<TournamentPrizesTable>();
    table.loadingIcon = &Child(tableObject, "Loading");
    table.msgError = &Child(tableObject, "Error");
    table.btnPrevPage = &ButtonOf(tableObject, "PrevPage");
    table.btnNextPage = &ButtonOf(tableObject, "NextPage");
    // PrevPage and NextPage are members of SortableTableBase, and a pointer to an inherited member
    // has the base's type. The cast gives the target object that same type.
    OnClick(*table.btnPrevPage, static_cast<SortableTableBase&>(table),
            &SortableTableBase::PrevPage);
    OnClick(*table.btnNextPage, static_cast<SortableTableBase&>(table),
            &SortableTableBase::NextPage);
    // The page has five fixed rows, Row0 to Row4, where the scrolled tables clone a template. They
    // are appended to pageRows in that order, so a row's index is its number.
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& rowObject = Child(tableObject, "Row" + std::to_string(i));
        auto& row = rowObject.AddComponent<TournamentPrizesRow>();
        // The order counts: field 0 is the place and field 1 the prize's name.
        row.fields = {&Text(rowObject, "Place"), &Text(rowObject, "Name")};
        row.goodMark = &Child(rowObject, "Good");
        row.coinsMark = &Child(rowObject, "Coins");
        row.btnInfo = &ButtonOf(rowObject, "Info");
        // All five rows share the one detail view.
        row.view = &view;
        table.pageRows.emplace_back(&row);
    }
    menu.table = &table;
    return menu;
}

// Builds the closed reward scale table, with its row template from ScrolledRows, and hands it to
// `rewards`. The prizes menu is made here too and is reached through this table, so it exists only
// when there is a TournamentRewards to serve.
void BuildRewardsTable(engine::SceneObject& canvas, TournamentRewards& rewards) {
    engine::SceneObject& object = Child(canvas, "TournamentRewardsTable");
    object.SetActive(false);
    auto& table = object.AddComponent<TournamentRewardsTable>();
    engine::SceneObject& rowTemplate = ScrolledRows(object, table);
    auto& row = rowTemplate.AddComponent<TournamentRewardsRow>();
    row.rPosition = &Text(rowTemplate, "Position");
    row.rHandicap = &Text(rowTemplate, "Handicap");
    row.rBucks = &Text(rowTemplate, "Bucks");
    table.hint = &Child(object, "Hint");
    table.prizesMenu = &BuildPrizesMenu(canvas);
    rewards.rewardsTable = &table;
}

// Builds the reward window and the qualifying window and binds both to one TournamentRewards. The
// reward window holds separate blocks for no reward, a reward and a prize; the reward text sits
// inside its own block, as do the prize's text and picture, so they show or hide with it.
void BuildRewardWindows(engine::SceneObject& canvas, TournamentRewards& rewards) {
    engine::SceneObject& window = Child(canvas, "TournamentRewardsWindow");
    window.SetActive(false);
    // The windows open over the list, which stays as it is behind them.
    rewards.rewardsWindow = &window.AddComponent<MenuBase>();
    rewards.rewardsWindow->closePrevious = false;
    rewards.noRewardsUI = &Child(window, "NoRewards");
    rewards.hasRewardsUI = &Child(window, "HasRewards");
    rewards.hasPrizeUI = &Child(window, "HasPrize");
    rewards.txtName = &Text(window, "Name");
    rewards.txtMessage = &Text(window, "Message");
    rewards.txtReward = &Text(*rewards.hasRewardsUI, "Reward");
    rewards.txtPrize = &Text(*rewards.hasPrizeUI, "Prize");
    rewards.imgPrize = &Child(*rewards.hasPrizeUI, "Picture").AddComponent<engine::Image>();
    rewards.panelStore = &Child(window, "PanelStore");
    // `rewards` keeps the object, while the Button component on it is needed only here, to bind
    // the click.
    engine::SceneObject& btnRewards = Child(window, "BtnRewards");
    rewards.btnRewards = &btnRewards;
    engine::Ref<TournamentRewards> ref(&rewards);
    btnRewards.AddComponent<engine::Button>().onClick.AddListener([ref] {
        if (ref) {
            ref->NextReward();
        }
    });
    rewards.btnResults = &Child(window, "BtnResults");

    engine::SceneObject& qualifying = Child(canvas, "TournamentQualifyingWindow");
    qualifying.SetActive(false);
    rewards.qualifyingWindow = &qualifying.AddComponent<MenuBase>();
    rewards.qualifyingWindow->closePrevious = false;
    rewards.txtQualifyingName = &Text(qualifying, "Name");
    rewards.txtQualifyingMessage = &Text(qualifying, "Message");
    // This button steps with NextQualify and the one above with NextReward, so each window
    // advances separately.
    Child(qualifying, "BtnNext").AddComponent<engine::Button>().onClick.AddListener([ref] {
        if (ref) {
            ref->NextQualify();
        }
    });
}

// The end of an open tournament's competition shows through these.
void BuildCompetitionEnd(engine::SceneObject& canvas, TournamentMenu& menu) {
    // The object is a child of the list menu, and the references below are copied from that menu,
    // so the list must be fully built first.
    engine::SceneObject& object = Child(menu.gameObject(), "CompetitionEnd");
    auto& end = object.AddComponent<CompetitionEnd>();
    end.messageScreen = menu.messageScreen;
    end.tournamentTable = menu.tournamentTable;
    end.tournamentMenu = &menu;
    // The ranking menu is found by name. If it is not on the canvas, rankingMenu is left as it was
    // and the rest is still bound.
    if (engine::Transform* ranking = canvas.transform().Find("SpecialClassificationMenu")) {
        end.rankingMenu = ranking->gameObject().GetComponent<MenuBase>();
    }
    end.txtStatus = &Text(object, "Status");
    end.txtTournament = &Text(object, "Tournament");
    end.loadingIcon = &Child(object, "Loading");
    end.loadingIcon->SetActive(false);
    end.btnFinalRanking = &ButtonOf(object, "BtnFinalRanking");
    end.imgDifficulty = &Child(object, "Difficulty").AddComponent<engine::Image>();
    end.bgrEasy = SolidSprite("DifficultyEasy", engine::Color::green());
    end.bgrMedium = SolidSprite("DifficultyMedium", engine::Color::yellow());
    end.bgrHard = SolidSprite("DifficultyHard", engine::Color::red());
}

}  // namespace

// Call this once the canvas holds GameConfigPG, SpecialClassificationMenu and MenuInstructions:
// each is looked up a single time during the build, and one added afterwards is not linked.
TournamentMenu& BuildTournamentScreens(engine::SceneObject& canvas, GolfManager& gm) {
    TournamentRewards* rewards = gm.GetComponent<TournamentRewards>();
    TournamentCourseInfoTable& courseInfo = BuildCourseInfoTable(canvas);
    // What tells one list from another. A null `course` leaves the menu's own value in place; only
    // the open tournaments name one.
    struct List {
        const char* name;
        TournamentType type;
        GolfCourseType golfCourseType;
        const char* course;
    };
    // Every list plays course rounds: the open tournaments' phases, the fast competitions and
    // the handicap championships.
    const List lists[] = {
        {"TournamentMenuOpen", TournamentType::GolfCourseOpen, GolfCourseType::Special, "dubai"},
        {"TournamentMenu", TournamentType::GolfCourseFast, GolfCourseType::Special, nullptr},
        {"TournamentMenuHCP", TournamentType::GolfCourseHCP, GolfCourseType::Ulvar, nullptr},
    };
    std::vector<TournamentMenu*> menus;
    for (const List& list : lists) {
        TournamentMenu& menu = BuildList(canvas, list.name, &courseInfo);
        menu.tournament = ScoreType::Classic;
        menu.tournamentType = list.type;
        menu.golfCourseType = list.golfCourseType;
        if (list.course != nullptr) {
            menu.course = list.course;
        }
        menus.push_back(&menu);
    }
    // These indices follow the order of the rows in `lists`, so moving a row means changing them
    // as well.
    TournamentMenu& open = *menus[0];
    TournamentMenu& fast = *menus[1];
    TournamentMenu& championships = *menus[2];
    BuildCompetitionEnd(canvas, open);
    // The lists work without a TournamentRewards on the manager; the reward table, the prizes menu
    // and both reward windows are then not built. When there is one, it is tied to the fast
    // competitions' menu.
    if (rewards != nullptr) {
        rewards->tournamentMenu = &fast;
        BuildRewardsTable(canvas, *rewards);
        BuildRewardWindows(canvas, *rewards);
    }
    // Both the object and its component must be present; otherwise the three menus are built but
    // not linked to the instruction screens.
    if (engine::Transform* found = canvas.transform().Find("MenuInstructions")) {
        if (auto* instructions = found->gameObject().GetComponent<MenuInstructions>()) {
            instructions->menuSpecialOpenTournaments = &open;
            instructions->menuFastCompetitions = &fast;
            instructions->menuHCPChampionships = &championships;
        }
    }
    return fast;
}

}  // namespace Tarsel::Scenes
