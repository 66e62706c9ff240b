/*
 * Builds the ranking screens under one canvas, all of them closed, and connects their texts,
 * buttons, rows and tables. BuildRankingScreens makes the shot ranking itself and then calls a
 * builder for each of the other screens: course rounds, open tournaments, federation and top
 * players. GolfManager is the meeting point: its map leads from a score type to a screen, several
 * types sharing one, and the open tournaments' board has a field of its own.
 * LinkRankingsToTournaments finds the screens through those two places, so it has to run after
 * BuildRankingScreens. Button listeners hold a Ref to their table and test it on each click.
 */
#include "scenes/RankingScreens.h"

#include <functional>
#include <string>

#include "competition/ClassicClassificationMenu.h"
#include "competition/ClassicClassificationRow.h"
#include "competition/ClassicClassificationSortableTable.h"
#include "competition/ClassicClassificationTable.h"
#include "competition/ClassificationMenu.h"
#include "competition/ClassificationSortableTable.h"
#include "competition/ClassificationTable.h"
#include "competition/SpecialClassificationMenu.h"
#include "competition/SpecialClassificationRow.h"
#include "competition/SpecialClassificationSortableTable.h"
#include "competition/TopPlayersRow.h"
#include "competition/TopPlayersTable.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewardsTable.h"
#include "competition/UlvarClassificationRow.h"
#include "competition/UlvarClassificationSortableTable.h"
#include "displays/ClassificationRow.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/MenuBase.h"
#include "platform/MenuMessage.h"
#include "platform/RetryMessage.h"
#include "round/GameCodes.h"
#include "round/GolfManager.h"
#include "scenes/SceneParts.h"

namespace Tarsel::Scenes {

namespace {

// Sets both the number of rows built for each paged table and, in BuildFixedTable, the index given
// to the row template.
constexpr int kRowsPerPage = 10;
// A menu row: two leading children, the fields 2 to 9 and the achievement marks under child 10.
constexpr int kRowChildren = 11;
// The marks are bare objects without a text, named Mark0 to Mark3.
constexpr int kMarks = 4;

// Takes only a name and a parent, so whatever the object shows or does is added by the caller. The
// object starts out active; screens, panels and icons that must begin hidden are switched off one
// by one.
engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::Create(name, parent.transform());
}

// Returns a reference to the component, whose address the builders store in the menus, tables and
// rows.
engine::RichText& Text(engine::SceneObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::RichText>("");
}

// Serves the visible rows of the paged table and the hidden template of the fixed one, so both
// have the same child layout. A change to that layout reaches both tables.
engine::SceneObject& BuildRowObject(engine::SceneObject& table, int index) {
    engine::SceneObject& object = Child(table, "Row" + std::to_string(index));
    object.AddComponent<ClassificationRow>();
    // The order of creation is the layout: the row's fields go by child position, so a child
    // inserted in the middle would shift those after it. Children 0 to 9 get a text, and the last,
    // Field10, holds the marks instead.
    for (int i = 0; i < kRowChildren; ++i) {
        engine::SceneObject& child = Child(object, "Field" + std::to_string(i));
        if (i == kRowChildren - 1) {
            for (int k = 0; k < kMarks; ++k) {
                Child(child, "Mark" + std::to_string(k));
            }
        } else {
            child.AddComponent<engine::RichText>("");
        }
    }
    return object;
}

// A closed message screen with its text.
MenuMessage& BuildMessage(engine::SceneObject& canvas, const std::string& name) {
    // The callers pass the canvas and not their menu, so the message is a sibling of the menu and
    // can be shown while the menu itself is closed.
    engine::SceneObject& object = Child(canvas, name);
    object.SetActive(false);
    auto& message = object.AddComponent<MenuMessage>();
    message.message = &Text(object, "Message");
    return message;
}

// Only the component is wanted here, and the lookup cannot fail, since BuildRowObject has just
// added it. BuildFixedTable calls BuildRowObject directly because it needs the object.
ClassificationRow& BuildRow(engine::SceneObject& table, int index) {
    return *BuildRowObject(table, index).GetComponent<ClassificationRow>();
}

// The page buttons, loading icon, error message and the find-me button of a paged table.
template <class Table>
void BindPageButtons(Table& table, engine::SceneObject& tableObject) {
    // Works for a table type that has these four fields and the methods NextPage, PrevPage and
    // OnFindPlayerClicked; the table types need no common base for it. The fields must be set
    // before the listeners below, which are attached through them.
    table.btnPrevPage = &Child(tableObject, "PrevPage").AddComponent<engine::Button>();
    table.btnNextPage = &Child(tableObject, "NextPage").AddComponent<engine::Button>();
    table.loadingIcon = &Child(tableObject, "Loading");
    table.msgError = &Child(tableObject, "Error");
    table.loadingIcon->SetActive(false);
    table.msgError->SetActive(false);
    // The listeners outlive this function, so they copy the Ref; capturing the `table` parameter
    // by reference would tie them to a table that may be gone when the button is pressed.
    engine::Ref<Table> tableRef(&table);
    table.btnNextPage->onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->NextPage();
        }
    });
    table.btnPrevPage->onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->PrevPage();
        }
    });
    // No field of the table keeps this button, unlike the two page buttons, so it is reached only
    // through its listener or by its name.
    auto& find = Child(tableObject, "FindPlayer").AddComponent<engine::Button>();
    find.onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->OnFindPlayerClicked();
        }
    });
}

// The ten-row table of the 2019 boards, with its page arrows and a retry panel.
ClassificationTable& BuildFixedTable(engine::SceneObject& menuObject, ClassificationMenu& menu) {
    engine::SceneObject& object = Child(menuObject, "FixedTable");
    auto& table = object.AddComponent<ClassificationTable>();
    table.classificationMenu = &menu;
    // No visible rows are made here, as they are for the paged tables: the table gets a hidden
    // template and the `content` parent. Index 10 follows the indices 0 to 9 of the paged rows and
    // names the template "Row10".
    engine::SceneObject& rowTemplate = BuildRowObject(object, kRowsPerPage);
    rowTemplate.SetActive(false);
    table.rowTemplate = &rowTemplate;
    table.content = &Child(object, "Content").transform();
    table.arrowUp = &Child(object, "ArrowUp");
    table.arrowDown = &Child(object, "ArrowDown");
    table.loadingIcon = &Child(object, "Loading");
    table.loadingIcon->SetActive(false);
    table.textPosition = &Text(object, "Position");
    table.titleWood = &Child(object, "TitleWood");
    table.titleIron = &Child(object, "TitleIron");
    table.titlePitch = &Child(object, "TitlePitch");
    table.titlePutt = &Child(object, "TitlePutt");
    table.titleZelk = &Child(object, "TitleZelk");
    engine::Ref<ClassificationTable> ref(&table);
    // The outer lambda may capture by reference because it is used only inside this function. The
    // listener it attaches stays with the button, so that one copies both the Ref and the action.
    auto button = [&](const char* name, std::function<void(ClassificationTable&)> action) {
        Child(object, name).AddComponent<engine::Button>().onClick.AddListener([ref, action] {
            if (ref) {
                action(*ref);
            }
        });
    };
    button("Up", [](ClassificationTable& t) { t.Prevous(); });
    button("Down", [](ClassificationTable& t) { t.Next(); });
    button("FindPlayer", [](ClassificationTable& t) { t.FindPlayer(); });
    table.retryMessage = &AddRetryPanel(object, "Retry");
    // Closed last, unlike the screens, which are closed before their components are added. The
    // order makes no difference here, as the menu above it is already inactive when
    // BuildRankingScreens calls this.
    object.SetActive(false);
    return table;
}

// The action is called as given, so a caller whose action touches a component has to test its own
// Ref inside it. The returned button lets the caller keep it in a field, as the hole buttons do,
// or ignore it.
engine::Button& PlainButton(engine::SceneObject& parent, const std::string& name,
                            std::function<void()> action) {
    auto& button = Child(parent, name).AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(action));
    return button;
}

// Builds both the paged rows and the fixed table's template. `classification` is left unset here,
// because only the paged rows belong to a table that they have to point to; BuildCourseRanking
// sets it.
ClassicClassificationRow& BuildCourseRow(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& rowObject = Child(parent, name);
    auto& row = rowObject.AddComponent<ClassicClassificationRow>();
    row.background = &rowObject.AddComponent<engine::Image>();
    row.backgroundActiveColor = engine::Color::white();
    row.backgroundInactiveColor = engine::Color(1.0f, 1.0f, 1.0f, 0.4f);
    row.txtPosition = &Text(rowObject, "Position");
    row.txtNick = &Text(rowObject, "Nick");
    row.txtTotal = &Text(rowObject, "Total");
    // One set of hole cells is enough for a whole round: the same cells serve holes 1 to 9 and 10
    // to 18, and the table's buttons switch between them. The cells are appended in order, so
    // index 0 is the first hole of the shown set.
    for (std::size_t h = 0; h < ClassicClassificationRow::kHolesPerSet; ++h) {
        row.txtHoles.emplace_back(&Text(rowObject, "Hole" + std::to_string(h)));
    }
    return row;
}

// The older ten-row course ranking beside the paged one; board 0 shows the federation ranking.
void BuildCourseFixedTable(engine::SceneObject& menuObject, ClassicClassificationMenu& menu) {
    engine::SceneObject& object = Child(menuObject, "FixedTable");
    // Closed at once, so the paged table is the one that shows when the menu opens.
    object.SetActive(false);
    auto& table = object.AddComponent<ClassicClassificationTable>();
    table.classicClassificationMenu = &menu;
    ClassicClassificationRow& rowTemplate = BuildCourseRow(object, "RowTemplate");
    rowTemplate.gameObject().SetActive(false);
    table.rowTemplate = &rowTemplate.gameObject();
    table.content = &Child(object, "Content").transform();
    table.arrowUp = &Child(object, "ArrowUp");
    table.arrowDown = &Child(object, "ArrowDown");
    table.arrowLeft = &Child(object, "ArrowLeft");
    table.arrowRight = &Child(object, "ArrowRight");
    table.loadingIcon = &Child(object, "Loading");
    table.loadingIcon->SetActive(false);
    table.textPosition = &Text(object, "Position");
    engine::SceneObject& header = Child(object, "Header");
    // One heading for each hole cell of a row, with the same count and order, so heading and cell
    // with the same index form a column.
    for (std::size_t h = 0; h < ClassicClassificationRow::kHolesPerSet; ++h) {
        table.txtHeader.emplace_back(&Text(header, "Hole" + std::to_string(h)));
    }
    engine::Ref<ClassicClassificationTable> ref(&table);
    // Takes a pointer to a member function where BuildFixedTable takes a callable; this suffices
    // because each button calls one method without arguments. The parentheses in the call are
    // needed, since a function call binds tighter than the .* operator.
    auto button = [&](const char* name, void (ClassicClassificationTable::*action)()) {
        PlainButton(object, name, [ref, action] {
            if (ref) {
                ((*ref).*action)();
            }
        });
    };
    button("Up", &ClassicClassificationTable::Previous);
    button("Down", &ClassicClassificationTable::Next);
    // Left and right choose the half of the round, and up and down move through the places.
    button("Left", &ClassicClassificationTable::Holes1To9);
    button("Right", &ClassicClassificationTable::Holes10To18);
    button("FindPlayer", &ClassicClassificationTable::FindPlayer);
    engine::SceneObject& retry = Child(object, "Retry");
    auto& retryMessage = retry.AddComponent<RetryMessage>();
    // The retry and cancel buttons answer to the RetryMessage and not to the table, so their
    // listeners hold a Ref of their own type.
    engine::Ref<RetryMessage> r(&retryMessage);
    PlainButton(retry, "Retry", [r] {
        if (r) {
            r->OnRetryClicked();
        }
    });
    PlainButton(retry, "Cancel", [r] {
        if (r) {
            r->OnCancelClicked();
        }
    });
    // The whole panel is hidden with its two buttons; the table reaches it through `retryMessage`.
    retry.SetActive(false);
    table.retryMessage = &retryMessage;
    menu.fixedTable = &table;
}

// The course-round ranking: place, nick, total and nine hole columns, front or back nine.
void BuildCourseRanking(engine::SceneObject& canvas, GolfManager& gm,
                        const engine::Ref<MenuBase>& accountRequired,
                        const engine::Ref<engine::RichText>& accountRequiredText) {
    // The prompt for a missing account is not built here: the caller makes it once and passes it
    // in, so this screen and the shot ranking share one prompt and its text.
    engine::SceneObject& object = Child(canvas, "ClassicClassificationMenu");
    object.SetActive(false);
    auto& menu = object.AddComponent<ClassicClassificationMenu>();
    menu.txtTitle = &Text(object, "Title");
    menu.txtTournamentName = &Text(object, "TournamentName");
    menu.txtDates = &Text(object, "Dates");
    menu.txtScoring = &Text(object, "Scoring");
    menu.handicap = &Text(object, "Handicap");
    menu.nick = &Text(object, "Nick");
    menu.btnInfo = &Child(object, "BtnInfo");
    menu.btnInfo->AddComponent<engine::Button>();
    menu.btnPlay = &Child(object, "BtnPlay");
    menu.btnPlay->AddComponent<engine::Button>();
    menu.bgrDifficulty = &Child(object, "Difficulty");
    menu.logo = &Child(object, "Logo").AddComponent<engine::Image>();
    menu.messageScreen = &BuildMessage(canvas, "ClassicClassificationMessage");
    menu.accountRequired = accountRequired;
    menu.accountRequiredText = accountRequiredText;

    engine::SceneObject& tableObject = Child(object, "Table");
    auto& table = tableObject.AddComponent<ClassicClassificationSortableTable>();
    // Set before the screen can open, as the screen is still inactive at this point.
    table.defaultOrder = "strokes";
    table.classicClassificationMenu = &menu;
    table.txtPlayer = &Text(tableObject, "Player");
    table.txtPosition = &Text(tableObject, "Position");
    BindPageButtons(table, tableObject);
    engine::Ref<ClassicClassificationSortableTable> ref(&table);
    table.btnNextHoles = &PlainButton(tableObject, "NextHoles", [ref] {
        if (ref) {
            ref->Holes10To18();
        }
    });
    table.btnPrevHoles = &PlainButton(tableObject, "PrevHoles", [ref] {
        if (ref) {
            ref->Holes1To9();
        }
    });
    // Both hole buttons begin hidden, so neither half can be chosen until one of them is switched
    // on.
    table.btnNextHoles->gameObject().SetActive(false);
    table.btnPrevHoles->gameObject().SetActive(false);
    engine::SceneObject& titles = Child(tableObject, "HoleTitles");
    for (int h = 0; h < ClassicClassificationSortableTable::kHolesPerSet; ++h) {
        table.holeTitles.emplace_back(&Text(titles, "Hole" + std::to_string(h)));
    }
    // The rows are linked both ways: each row points to its table and the table lists the rows
    // from top to bottom. Ten are made once, and paging has to refill them.
    for (int i = 0; i < kRowsPerPage; ++i) {
        ClassicClassificationRow& row = BuildCourseRow(tableObject, "Row" + std::to_string(i));
        row.classification = &table;
        table.pageRows.emplace_back(&row);
    }
    menu.classicClassificationSortableTable = &table;
    BuildCourseFixedTable(object, menu);

    // Three score types lead to this one screen, so the map holds the same menu three times.
    // Assigning by key replaces an earlier entry for that type.
    for (ScoreType type : {ScoreType::Classic, ScoreType::PuttingGreen, ScoreType::Minigolf}) {
        gm.classificationMenus[type] = &menu;
    }
}

// The open tournaments' board; every text cell sits on its own coloured image.
void BuildOpenTournamentRanking(engine::SceneObject& canvas, GolfManager& gm) {
    engine::SceneObject& object = Child(canvas, "SpecialClassificationMenu");
    object.SetActive(false);
    auto& menu = object.AddComponent<SpecialClassificationMenu>();
    menu.txtTournamentName = &Text(object, "TournamentName");
    menu.txtDates = &Text(object, "Dates");
    menu.txtInfo = &Text(object, "Info");
    menu.btnInfo = &Child(object, "BtnInfo");
    menu.btnInfo->AddComponent<engine::Button>();
    // This screen has a message but, unlike the shot and course rankings, is given no prompt for a
    // missing account.
    menu.messageScreen = &BuildMessage(canvas, "SpecialClassificationMessage");

    engine::SceneObject& tableObject = Child(object, "Table");
    auto& table = tableObject.AddComponent<SpecialClassificationSortableTable>();
    table.defaultOrder = "strokes";
    table.specialClassificationMenu = &menu;
    table.txtPlayer = &Text(tableObject, "Player");
    table.txtPosition = &Text(tableObject, "Position");
    BindPageButtons(table, tableObject);
    engine::Ref<SpecialClassificationSortableTable> ref(&table);
    // One method serves both directions here: the next button passes false and the previous one
    // true, where the course table has a method for each half.
    table.btnNextHoles = &PlainButton(tableObject, "NextHoles", [ref] {
        if (ref) {
            ref->SwitchHoleSet(false);
        }
    });
    table.btnPrevHoles = &PlainButton(tableObject, "PrevHoles", [ref] {
        if (ref) {
            ref->SwitchHoleSet(true);
        }
    });
    table.btnNextHoles->gameObject().SetActive(false);
    table.btnPrevHoles->gameObject().SetActive(false);
    engine::SceneObject& titles = Child(tableObject, "HoleTitles");
    for (int h = 0; h < SpecialClassificationSortableTable::kHolesPerSet; ++h) {
        table.holeTitles.emplace_back(&Text(titles, "Hole" + std::to_string(h)));
    }
    // Returns the inner text and not the image, so the row reaches the cell's background through
    // the text's parent. The image and the text sit on separate objects, the text below, so that
    // it is drawn over its background.
    auto cell = [](engine::SceneObject& row, const std::string& name) {
        engine::SceneObject& image = Child(row, name);
        image.AddComponent<engine::Image>();
        return &Text(image, "Text");
    };
    for (int i = 0; i < kRowsPerPage; ++i) {
        engine::SceneObject& rowObject = Child(tableObject, "Row" + std::to_string(i));
        auto& row = rowObject.AddComponent<SpecialClassificationRow>();
        // Four colours are given to each row as plain values, and which of them applies is not
        // decided here. The inactive one is the same white at 0.4 opacity.
        row.backgroundActiveColor = engine::Color::white();
        row.backgroundInactiveColor = engine::Color(1.0f, 1.0f, 1.0f, 0.4f);
        row.backgroundPlayerColor = engine::Color(0.42f, 0.62f, 0.9f, 1.0f);
        row.backgroundQualified = engine::Color(0.55f, 0.8f, 0.45f, 1.0f);
        row.txtPosition = cell(rowObject, "Position");
        row.txtNick = cell(rowObject, "Nick");
        row.txtHandicap = cell(rowObject, "Handicap");
        row.txtTotal = cell(rowObject, "Total");
        for (int h = 0; h < SpecialClassificationSortableTable::kHolesPerSet; ++h) {
            row.txtHoles.emplace_back(&Text(rowObject, "Hole" + std::to_string(h)));
        }
        row.classification = &table;
        table.pageRows.emplace_back(&row);
    }
    menu.specialClassificationSortableTable = &table;
    // Kept in a field of its own and not in the map of score types, which is why
    // LinkRankingsToTournaments needs a separate step for it.
    gm.specialClassificationMenu = &menu;
}

// Not registered with GolfManager, and so out of reach of LinkRankingsToTournaments: a plain
// MenuBase opens and closes the screen, and the table has no link to a tournament menu.
void BuildFederationRanking(engine::SceneObject& canvas) {
    engine::SceneObject& object = Child(canvas, "UlvarRankingMenu");
    // Closed from the start: the table loads the ranking when the screen opens.
    object.SetActive(false);
    object.AddComponent<MenuBase>();
    engine::SceneObject& tableObject = Child(object, "Table");
    auto& table = tableObject.AddComponent<UlvarClassificationSortableTable>();
    table.txtPlayer = &Text(tableObject, "Player");
    table.txtPosition = &Text(tableObject, "Position");
    BindPageButtons(table, tableObject);
    for (int i = 0; i < kRowsPerPage; ++i) {
        engine::SceneObject& rowObject = Child(tableObject, "Row" + std::to_string(i));
        auto& row = rowObject.AddComponent<UlvarClassificationRow>();
        row.txtPosition = &Text(rowObject, "Position");
        row.txtNick = &Text(rowObject, "Nick");
        row.txtTotal = &Text(rowObject, "Total");
        table.pageRows.emplace_back(&row);
    }
}

// Follows the federation ranking: a plain MenuBase with a paged table, registered nowhere. It adds
// an initial order and the texts for a range of dates.
void BuildTopPlayers(engine::SceneObject& canvas) {
    engine::SceneObject& object = Child(canvas, "TopPlayersMenu");
    // Closed from the start: the table loads the list when the screen opens.
    object.SetActive(false);
    object.AddComponent<MenuBase>();
    engine::SceneObject& tableObject = Child(object, "Table");
    auto& table = tableObject.AddComponent<TopPlayersTable>();
    table.defaultOrder = "eagle";
    table.txtPlayer = &Text(tableObject, "Player");
    table.txtPosition = &Text(tableObject, "Position");
    table.txtDateFrom = &Text(tableObject, "DateFrom");
    table.txtDateTo = &Text(tableObject, "DateTo");
    table.txtRange = &Text(tableObject, "Range");
    BindPageButtons(table, tableObject);
    for (int i = 0; i < kRowsPerPage; ++i) {
        engine::SceneObject& rowObject = Child(tableObject, "Row" + std::to_string(i));
        auto& row = rowObject.AddComponent<TopPlayersRow>();
        // The texts are assigned by index into places that already exist, not appended as hole
        // cells are, so the loop must stay within kFields.
        for (std::size_t k = 0; k < TopPlayersRow::kFields; ++k) {
            row.texts[k] = &Text(rowObject, "Field" + std::to_string(k));
        }
        table.pageRows.emplace_back(&row);
    }
}

}  // namespace

// Call it once for a canvas: a second call would add a second set of objects and point GolfManager
// at the new screens.
void BuildRankingScreens(engine::SceneObject& canvas, GolfManager& gm) {
    engine::SceneObject& object = Child(canvas, "ClassificationMenu");
    // Closed from the start: the table loads its board when the screen opens.
    object.SetActive(false);
    auto& menu = object.AddComponent<ClassificationMenu>();
    menu.txtTitle = &Text(object, "Title");
    menu.txtTournamentName = &Text(object, "TournamentName");
    menu.txtDates = &Text(object, "Dates");
    menu.handicap = &Text(object, "Handicap");
    menu.nick = &Text(object, "Nick");
    menu.btnInfo = &Child(object, "BtnInfo");
    menu.btnInfo->AddComponent<engine::Button>();
    menu.bgrDifficulty = &Child(object, "Difficulty");
    // The difficulty box needs an image here and holds its text as a child; the course ranking
    // keeps only the bare object.
    menu.bgrDifficulty->AddComponent<engine::Image>();
    menu.txtDifficulty = &Text(*menu.bgrDifficulty, "Text");
    menu.logo = &Child(object, "Logo").AddComponent<engine::Image>();

    engine::SceneObject& tableObject = Child(object, "Table");
    auto& table = tableObject.AddComponent<ClassificationSortableTable>();
    table.defaultOrder = "total";
    table.classificationMenu = &menu;
    table.txtPlayer = &Text(tableObject, "Player");
    table.txtPosition = &Text(tableObject, "Position");
    table.txtTitleWood = &Text(tableObject, "TitleWood");
    table.txtTitleIron = &Text(tableObject, "TitleIron");
    table.txtTitlePitch = &Text(tableObject, "TitlePitch");
    table.txtTitlePutt = &Text(tableObject, "TitlePutt");
    table.txtTitleZelk = &Text(tableObject, "TitleZelk");
    BindPageButtons(table, tableObject);
    // These rows get no pointer back to the table, unlike the course and open tournament rows.
    for (int i = 0; i < kRowsPerPage; ++i) {
        table.pageRows.emplace_back(&BuildRow(tableObject, i));
    }
    menu.table = &table;
    menu.fixedTable = &BuildFixedTable(object, menu);

    // Placed under the canvas, since two screens share it: as a child of this menu it would be
    // hidden whenever the course ranking is open instead. It must exist before BuildCourseRanking
    // is called, which copies both references.
    engine::SceneObject& account = Child(canvas, "ClassificationAccountRequired");
    account.SetActive(false);
    menu.accountRequired = &account.AddComponent<MenuBase>();
    menu.accountRequiredText = &Text(account, "Message");

    BuildCourseRanking(canvas, gm, menu.accountRequired, menu.accountRequiredText);
    BuildOpenTournamentRanking(canvas, gm);
    BuildFederationRanking(canvas);
    BuildTopPlayers(canvas);

    // Completes the map: points and distance open this screen, and the three types set by
    // BuildCourseRanking open the course ranking.
    gm.classificationMenus[ScoreType::Points] = &menu;
    gm.classificationMenus[ScoreType::Distance] = &menu;
}

// Only screens already registered are reached, so calling this before BuildRankingScreens would
// link nothing. `tournamentMenu` has to exist, while `rewardsTable` is a pointer, may be null and
// is handed on as given.
void LinkRankingsToTournaments(GolfManager& gm, TournamentMenu& tournamentMenu,
                               TournamentRewardsTable* rewardsTable) {
    // A screen shared by several types comes up once for each of them and just gets the same
    // values again. The casts sort the entries by menu class; an empty entry gives null in both
    // casts and is passed over.
    for (auto& [type, screen] : gm.classificationMenus) {
        if (auto* shots = dynamic_cast<ClassificationMenu*>(screen.get())) {
            shots->tournamentMenu = &tournamentMenu;
            shots->rewardsTable = rewardsTable;
        } else if (auto* rounds = dynamic_cast<ClassicClassificationMenu*>(screen.get())) {
            rounds->tournamentMenu = &tournamentMenu;
            rounds->rewardsTable = rewardsTable;
        }
    }
    // Tested first because the field stays empty if no open tournament board was built.
    if (SpecialClassificationMenu* open = gm.specialClassificationMenu.get()) {
        open->tournamentMenu = &tournamentMenu;
        open->rewardsTable = rewardsTable;
    }
}

}  // namespace Tarsel::Scenes
