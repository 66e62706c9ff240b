#include "scenes/RankingScreens.h"

#include <string>

#include "competition/ClassificationMenu.h"
#include "competition/ClassificationSortableTable.h"
#include "competition/TopPlayersRow.h"
#include "competition/TopPlayersTable.h"
#include "competition/UlvarClassificationRow.h"
#include "competition/UlvarClassificationSortableTable.h"
#include "displays/ClassificationRow.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/MenuBase.h"
#include "round/GameCodes.h"
#include "round/GolfManager.h"

namespace Tarsel::Scenes {

namespace {

constexpr int kRowsPerPage = 10;
// A menu row: two leading children, the fields 2 to 9 and the achievement marks under child 10.
constexpr int kRowChildren = 11;
constexpr int kMarks = 4;

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::Create(name, parent.transform());
}

engine::RichText& Text(engine::SceneObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::RichText>("");
}

ClassificationRow& BuildRow(engine::SceneObject& table, int index) {
    engine::SceneObject& object = Child(table, "Row" + std::to_string(index));
    auto& row = object.AddComponent<ClassificationRow>();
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
    return row;
}

// The page buttons, loading icon, error message and the find-me button of a paged table.
template <class Table>
void BindPageButtons(Table& table, engine::SceneObject& tableObject) {
    table.btnPrevPage = &Child(tableObject, "PrevPage").AddComponent<engine::Button>();
    table.btnNextPage = &Child(tableObject, "NextPage").AddComponent<engine::Button>();
    table.loadingIcon = &Child(tableObject, "Loading");
    table.msgError = &Child(tableObject, "Error");
    table.loadingIcon->SetActive(false);
    table.msgError->SetActive(false);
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
    auto& find = Child(tableObject, "FindPlayer").AddComponent<engine::Button>();
    find.onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->OnFindPlayerClicked();
        }
    });
}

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
        for (std::size_t k = 0; k < TopPlayersRow::kFields; ++k) {
            row.texts[k] = &Text(rowObject, "Field" + std::to_string(k));
        }
        table.pageRows.emplace_back(&row);
    }
}

}  // namespace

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
    menu.bgrDifficulty = &Child(object, "Difficulty");

    engine::SceneObject& tableObject = Child(object, "Table");
    auto& table = tableObject.AddComponent<ClassificationSortableTable>();
    table.defaultOrder = "total";
    table.classificationMenu = &menu;
    table.txtPlayer = &Text(tableObject, "Player");
    table.txtPosition = &Text(tableObject, "Position");
    BindPageButtons(table, tableObject);
    for (int i = 0; i < kRowsPerPage; ++i) {
        table.pageRows.emplace_back(&BuildRow(tableObject, i));
    }
    menu.table = &table;

    engine::SceneObject& account = Child(canvas, "ClassificationAccountRequired");
    account.SetActive(false);
    menu.accountRequired = &account.AddComponent<MenuBase>();
    menu.accountRequiredText = &Text(account, "Message");

    BuildFederationRanking(canvas);
    BuildTopPlayers(canvas);

    gm.classificationMenus[ScoreType::Points] = &menu;
    gm.classificationMenus[ScoreType::Distance] = &menu;
}

}  // namespace Tarsel::Scenes
