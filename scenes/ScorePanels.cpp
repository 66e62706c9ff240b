/*
 * Builds the score displays of the play panel as object trees and fills the references their
 * components work with. BuildScorePanels is the main entry: it makes the live score with one entry
 * per score type, the two card pages, the full card and the information strips, and returns
 * pointers to them in one struct. The small builders above it each make one table, column, tab or
 * row and are shared between displays. Many lists are filled in seat order or in ClubType order,
 * so an index in one list means the same player or event in the next.
 */
#include "scenes/ScorePanels.h"

#include <string>
#include <vector>

#include "core/SetTextLocalizationComponent.h"
#include "displays/PlayerInfo.h"
#include "displays/PlayerInfoPanel.h"
#include "displays/PlayerInfoPanelZELK.h"
#include "displays/ScoreClassicColumn.h"
#include "displays/ScoreCurrentClassic.h"
#include "displays/ScoreCurrentPG.h"
#include "displays/ScoreCurrentTableZELK.h"
#include "displays/ScoreCurrentZELK.h"
#include "displays/ScoreDistance.h"
#include "displays/ScoreFullGC.h"
#include "displays/ScoreHoleGC.h"
#include "displays/ScoreLearning.h"
#include "displays/ScoreNamesGC.h"
#include "displays/ScorePanel.h"
#include "displays/ScorePlayerRowGC.h"
#include "displays/ScoreRanking.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RichText.h"
#include "platform/FreeAnimations.h"
#include "platform/ObjectSelector.h"
#include "round/GameCodes.h"
#include "shot/ClubType.h"

namespace Tarsel::Scenes {

using engine::SceneObject;

namespace {

// The card's layout on the panel, in millimetres.
constexpr float kHoleSeparation = 40.0f;
// Nine columns at 40 mm are centred on the panel with this start: the first lies at -160, the last
// at -160 + 8 * 40 = 160. A change of separation or column count needs a new start.
constexpr float kHole1PosX = -160.0f;
constexpr float kRowHeight = 30.0f;
// Holes on one card page, and so also the index at which the back page starts.
constexpr int kCardColumns = 9;
// Loops up to this count cast their index to ClubType, so the club events must be the enum's
// values 0 to 3.
constexpr int kClubEvents = 4;
// Slots in a ranking row, counting the one that holds the achievement marks instead of a text.
constexpr int kRankingFields = 10;
constexpr float kGreenRowHeight = 29.0f;

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

engine::RichText& Text(SceneObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::RichText>();
}

// Builds the stroke-play table: a header text and one row per seat, added to playerRows in seat
// order.
void BuildHoleTable(SceneObject& entry, int seats) {
    auto& table = entry.AddComponent<ScoreHoleGC>();
    table.txtThruHeader = &Text(entry, "ThruHeader");
    for (int seat = 0; seat < seats; ++seat) {
        SceneObject& rowObject = Child(entry, "Player" + std::to_string(seat));
        // Seat + 1 leaves the top line to the header: seat 0 lies at -30, seat 3 at -120.
        rowObject.transform().SetLocalPosition(
            engine::Vector3(0.0f, -kRowHeight * static_cast<float>(seat + 1), 0.0f));
        auto& row = rowObject.AddComponent<ScorePlayerRowGC>();
        row.txtNick = &Text(rowObject, "Nick");
        row.txtHandicap = &Text(rowObject, "Handicap");
        row.txtLastDistance = &Text(rowObject, "LastDistance");
        row.txtStrokes = &Text(rowObject, "Strokes");
        row.txtGross = &Text(rowObject, "Gross");
        row.txtThru = &Text(rowObject, "Thru");
        row.txtToThePin = &Text(rowObject, "ToThePin");
        SceneObject& marker = Child(rowObject, "Turn");
        marker.AddComponent<engine::Image>();
        row.turnInfo = &marker;
        table.playerRows.emplace_back(&row);
    }
}

// Makes one column of a card page, used for a hole as well as for the total. It gets no position
// here; the card receives the start and the spacing and the column only its vertical growth.
ScoreClassicColumn& BuildColumn(SceneObject& parent, const std::string& name, int seats) {
    SceneObject& object = Child(parent, name);
    auto& column = object.AddComponent<ScoreClassicColumn>();
    column.txtHole = &Text(object, "Hole");
    column.txtPar = &Text(object, "Par");
    column.txtHandicap = &Text(object, "Handicap");
    for (int seat = 0; seat < seats; ++seat) {
        // The index in txtScores is the seat, matching the order of the names beside the columns.
        column.txtScores.emplace_back(&Text(object, "Score" + std::to_string(seat)));
    }
    column.background = &Child(object, "Background").AddComponent<engine::Image>();
    // The column grows downwards by a row per player: its centre moves half a row down.
    column.startPosY = 0.0f;
    column.rowSeparation = -kRowHeight * 0.5f;
    // Together the two fills reach a whole background at four rows: 0.4 + 4 * 0.15 = 1.0.
    column.startFill = 0.4f;
    column.rowFill = 0.15f;
    return column;
}

ScoreCurrentClassic& BuildCardPage(SceneObject& parent, const std::string& name, int firstHole,
                                   int seats) {
    SceneObject& page = Child(parent, name);
    auto& card = page.AddComponent<ScoreCurrentClassic>();
    SceneObject& container = Child(page, "Columns");
    // Hole columns, total and names all hang under this container, so moving it shifts the page as
    // a whole and keeps them aligned.
    card.columnsContainer = &container.transform();
    for (int i = 0; i < kCardColumns; ++i) {
        card.columns.emplace_back(&BuildColumn(container, "Column" + std::to_string(i), seats));
    }
    // The total is kept out of the columns list, so that list holds holes only and its index can
    // be added to firstHole.
    card.totalColumn = &BuildColumn(container, "Total", seats);
    SceneObject& labelsObject = Child(container, "Names");
    auto& labels = labelsObject.AddComponent<ScoreNamesGC>();
    for (int seat = 0; seat < seats; ++seat) {
        labels.names.emplace_back(&Text(labelsObject, "Name" + std::to_string(seat)));
    }
    labels.background = &Child(labelsObject, "Background").AddComponent<engine::Image>();
    // The same growth values as in BuildColumn. The names' background has to grow in step with the
    // columns, so change both places together.
    labels.rowSeparation = -kRowHeight * 0.5f;
    labels.startFill = 0.4f;
    labels.rowFill = 0.15f;
    card.labels = &labels;
    card.hole1posX = kHole1PosX;
    card.holeSeparation = kHoleSeparation;
    card.maxHoles = kCardColumns;
    card.alignCenter = true;
    card.moveTotal = true;
    // Counted from zero: 0 for the front page, 9 for the back page, whose nine columns then stand
    // for indexes 9 to 17.
    card.firstHole = firstHole;
    return card;
}

// A small tab of the target-shot strip with its texts over an anchor.
ScoreShotSmall& BuildTab(SceneObject& parent, const std::string& name) {
    // The same tab serves each club event and the driving range. It carries all five texts
    // whatever the mode, and the achievement object lies outside the text anchor, so moving the
    // anchor leaves it in place.
    SceneObject& object = Child(parent, name);
    object.AddComponent<engine::Image>();
    auto& tab = object.AddComponent<ScoreShotSmall>();
    SceneObject& anchor = Child(object, "Texts");
    tab.textAnchor = &anchor.transform();
    tab.textPoints = &Text(anchor, "Points");
    tab.textShots = &Text(anchor, "Shots");
    tab.textAttempts = &Text(anchor, "Attempts");
    tab.textHoles = &Text(anchor, "Holes");
    tab.textDistance = &Text(anchor, "Distance");
    tab.zelk = &Child(object, "Achievement");
    return tab;
}

// Builds the player's own ranking line. The texts of the fields are made as children only and no
// reference to them is stored here, so their names and creation order are what tells them apart.
ScoreRanking& BuildRankingRow(SceneObject& parent) {
    SceneObject& object = Child(parent, "ScoreRanking");
    auto& ranking = object.AddComponent<ScoreRanking>();
    object.AddComponent<engine::Image>();
    // The in-round layout: position, nick, four events, bonus, total, the marks, handicap.
    for (int i = 0; i < kRankingFields; ++i) {
        // Slot 8 becomes the group of achievement marks, and the continue skips its text. The
        // names therefore run from "Field0" to "Field7" and go on with "Field9", the handicap.
        if (i == 8) {
            SceneObject& marks = Child(object, "Achievements");
            for (int k = 0; k < kClubEvents; ++k) {
                SceneObject& mark = Child(marks, "Mark" + std::to_string(k));
                mark.AddComponent<engine::Image>();
                // Without this the animation would start whenever the row is shown, not just when
                // a mark is earned.
                mark.AddComponent<SmashAnimation>().playOnEnable = false;
            }
            continue;
        }
        Text(object, "Field" + std::to_string(i));
    }
    // One image and one text per club event for the disabled state, in ClubType order; the bonus
    // has its own pair below, as it is no club event.
    for (int k = 0; k < kClubEvents; ++k) {
        const std::string event = engine::EnumName(static_cast<ClubType>(k));
        ranking.imgDisabled.emplace_back(
            &Child(object, "Disabled" + event).AddComponent<engine::Image>());
        ranking.txtDisabled.emplace_back(&Text(object, "DisabledText" + event));
    }
    ranking.imgDisabledZelk = &Child(object, "DisabledBonus").AddComponent<engine::Image>();
    ranking.txtDisabledZelk = &Text(object, "DisabledBonusText");
    SceneObject& button = Child(object, "BtnRanking");
    button.AddComponent<engine::Button>();
    ranking.btnRanking = &button;
    return ranking;
}

// The target-shot and driving-range strip: the event and, after a first shot, its distance.
PlayerInfoPanelZELK& BuildTargetInfo(SceneObject& parent) {
    SceneObject& object = Child(parent, "PlayerInfoZELK");
    auto& info = object.AddComponent<PlayerInfoPanelZELK>();
    info.txtPlayer = &Text(object, "Player");
    info.txtHandicap = &Text(object, "Handicap");
    info.txtGameInfo = &Text(object, "GameInfo");
    SceneObject& event = Child(object, "Event");
    info.eventPanel = &event;
    SceneObject& icons = Child(event, "Icons");
    auto& selector = icons.AddComponent<ObjectSelector>();
    // The selector's index equals the ClubType value, so an event can be cast straight to the icon
    // to show.
    for (int k = 0; k < kClubEvents; ++k) {
        selector.objects.emplace_back(
            &Child(icons, "Icon" + engine::EnumName(static_cast<ClubType>(k))));
    }
    info.eventIconSelector = &selector;
    SceneObject& name = Child(event, "Name");
    name.AddComponent<engine::RichText>();
    // The localisation component sits on the same object as the text it is to fill, and the panel
    // keeps the component instead of the text.
    info.txtZelkEvent = &name.AddComponent<SetTextLocalizationComponent>();
    SceneObject& box = Child(object, "LastDistance");
    auto& distance = box.AddComponent<ScoreDistanceZELK>();
    distance.txtDistance = &Text(box, "Distance");
    distance.txtLine = &Text(box, "Line");
    // The box of the line is the line text's own object, so switching boxLine off hides that text
    // and leaves the distance visible.
    distance.boxLine = &distance.txtLine->gameObject();
    info.lastDistance = &distance;
    box.SetActive(false);
    return info;
}

PlayerInfoPanel& BuildCourseInfo(SceneObject& parent) {
    SceneObject& object = Child(parent, "PlayerInfoGC");
    auto& info = object.AddComponent<PlayerInfoPanel>();
    info.txtPlayer = &Text(object, "Player");
    info.txtHandicap = &Text(object, "Handicap");
    info.txtGameInfo = &Text(object, "GameInfo");
    SceneObject& hole = Child(object, "HoleInfo");
    // The hole's texts hang under one object, so they can be hidden together while the player's
    // name, handicap and game info stay.
    info.holeInfo = &hole;
    info.txtHole = &Text(hole, "Hole");
    info.txtPinPosition = &Text(hole, "PinPosition");
    info.txtDistance = &Text(hole, "Distance");
    info.txtPar = &Text(hole, "Par");
    info.txtHoleHandicap = &Text(hole, "HoleHandicap");
    return info;
}

// The putting green's strips, one per seat, on `panelObject`.
ScoreCurrentPG& BuildGreenStripOn(SceneObject& panelObject, int seats) {
    auto& panel = panelObject.AddComponent<ScoreCurrentPG>();
    for (int seat = 0; seat < seats; ++seat) {
        // Each strip sits in a holder of its own, which centres a short strip.
        SceneObject& holder = Child(panelObject, "Strip" + std::to_string(seat));
        // No header line here, so seat 0 lies at 0 and seat 3 at -87. The offset goes on the
        // holder, which leaves the row inside free to be shifted for centring.
        holder.transform().SetLocalPosition(
            engine::Vector3(0.0f, -kGreenRowHeight * static_cast<float>(seat), 0.0f));
        SceneObject& rowObject = Child(holder, "Row");
        auto& row = rowObject.AddComponent<ScoreCurrentPGRow>();
        // Players are numbered from one here, unlike the seats: seat 0 is player 1.
        row.player = seat + 1;
        SceneObject& box = Child(rowObject, "BoxPlayer");
        row.boxPlayer = &box.transform();
        row.txtNick = &Text(box, "Nick");
        row.txtTotal = &Text(rowObject, "Total");
        row.tableBackground = &Child(rowObject, "Background").AddComponent<engine::Image>();
        row.iconTurn = &Child(rowObject, "Turn");
        SceneObject& cell = Text(rowObject, "HoleCell").gameObject();
        // The cell is a pattern for the hole cells and not a cell itself; it stays inactive so
        // that it does not show up in the strip.
        cell.SetActive(false);
        row.txtHolesPrefab = &cell;
        panel.rows.emplace_back(&row);
    }
    return panel;
}

// The target-shot tab strip: a tab per club event and the bonus box.
ScoreCurrent& BuildTargetTabs(SceneObject& entry) {
    auto& strip = entry.AddComponent<ScoreCurrent>();
    // Tabs are added in ClubType order, so shots[k] belongs to the event with value k.
    for (int k = 0; k < kClubEvents; ++k) {
        strip.shots.emplace_back(
            &BuildTab(entry, "Tab" + engine::EnumName(static_cast<ClubType>(k))));
    }
    SceneObject& bonusObject = Child(entry, "Bonus");
    auto& bonus = bonusObject.AddComponent<ScoreZelk>();
    bonus.textZelks = &Text(bonusObject, "Points");
    for (int k = 0; k < kClubEvents; ++k) {
        // The bonus icons are named by number and not by event, but they count through the same
        // four events.
        bonus.zelkIcons.emplace_back(&Child(bonusObject, "Icon" + std::to_string(k)));
    }
    strip.zelk = &bonus;
    return strip;
}

// The player table of target shots and the driving range: a row per seat.
void BuildTargetTable(SceneObject& entry, int seats) {
    auto& table = entry.AddComponent<ScoreCurrentTableZELK>();
    SceneObject& heads = Child(entry, "Heads");
    for (int k = 0; k < kClubEvents; ++k) {
        const std::string event = engine::EnumName(static_cast<ClubType>(k));
        SceneObject& head = Child(heads, event);
        // The outline sits on the head object itself, so zelkEventOutlines[k] and eventHeaders[k]
        // are two views of one head, while the arrow beside it is an object of its own.
        table.zelkEventOutlines.emplace_back(&head.AddComponent<engine::Outline>());
        table.eventHeaders.emplace_back(&head);
        table.arrowHeaders.emplace_back(&Child(heads, "Arrow" + event));
    }
    // Bonus and total come in the same order as in columnsZelk of the rows below, so a header and
    // its cells can be switched as a pair.
    table.zelkHeaders.emplace_back(&Child(heads, "Bonus"));
    table.zelkHeaders.emplace_back(&Child(heads, "Total"));
    table.helpButtons.emplace_back(&Child(entry, "Help"));
    for (int seat = 0; seat < seats; ++seat) {
        SceneObject& rowObject = Child(entry, "Player" + std::to_string(seat));
        rowObject.transform().SetLocalPosition(
            engine::Vector3(0.0f, -kRowHeight * static_cast<float>(seat + 1), 0.0f));
        auto& row = rowObject.AddComponent<ScoreCurrentRowZELK>();
        row.txtNick = &Text(rowObject, "Nick");
        row.txtHandicap = &Text(rowObject, "Handicap");
        row.txtLastDistance = &Text(rowObject, "LastDistance");
        row.txtAttempts = &Text(rowObject, "Attempts");
        row.txtLastDistanceLine = &Text(rowObject, "LastDistanceLine");
        for (int k = 0; k < kClubEvents; ++k) {
            SceneObject& column = Child(rowObject, "Score" + std::to_string(k));
            // columnScores holds the whole column and the other two lists hold parts inside it.
            // All three grow by one per event, so index k must stay the same event in each;
            // switching the column off hides its points and achievement too.
            row.columnScores.emplace_back(&column);
            row.txtScores.emplace_back(&Text(column, "Points"));
            row.iconAchievements.emplace_back(&Child(column, "Achievement"));
        }
        SceneObject& bonus = Child(rowObject, "Bonus");
        row.txtZelk = &Text(bonus, "Points");
        SceneObject& total = Child(rowObject, "Total");
        row.txtTotal = &Text(total, "Points");
        row.columnsZelk = {&bonus, &total};
        row.turnInfo = &Child(rowObject, "Turn");
        table.playerRows.emplace_back(&row);
    }
}

}  // namespace

// Gives the strips an object of their own, for use outside the score panel. Inside it the same
// strips are put directly on the entry of their score type.
ScoreCurrentPG& BuildGreenStrip(SceneObject& parent, int seats) {
    return BuildGreenStripOn(Child(parent, "ScoreCurrentPG"), seats);
}

ScoreFullGC& BuildFullCard(SceneObject& parent, int seats) {
    SceneObject& object = Child(parent, "ScoreFull");
    auto& card = object.AddComponent<ScoreFullGC>();
    // Pairs the name of a card row with the card's list for it, so one loop can fill all seven
    // rows.
    struct RowOf {
        const char* name;
        std::vector<engine::Ref<engine::RichText>>* texts;
    };
    // The pointers lead into the card itself, so the loop fills the card's own lists and not
    // copies. The braced list lives until the loop ends.
    for (const RowOf& row : {RowOf{"Hole", &card.txtHole}, RowOf{"Par", &card.txtPar},
                             RowOf{"Handicap", &card.txtHandicap}, RowOf{"Stroke", &card.txtStroke},
                             RowOf{"Gross", &card.txtGross}, RowOf{"Net", &card.txtNet},
                             RowOf{"Stableford", &card.txtStableford}}) {
        SceneObject& rowObject = Child(object, row.name);
        // Each row gets kColumns texts, named from zero, such as "Par0"; the same index in every
        // list is the same column of the card.
        for (int i = 0; i < ScoreFullGC::kColumns; ++i) {
            row.texts->emplace_back(&Text(rowObject, std::string(row.name) + std::to_string(i)));
        }
    }
    card.txtTotalPar = &Text(object, "TotalPar");
    card.txtTotalStroke = &Text(object, "TotalStroke");
    card.txtTotalGross = &Text(object, "TotalGross");
    card.txtTotalNet = &Text(object, "TotalNet");
    card.txtTotalStableford = &Text(object, "TotalStableford");
    card.txtThru = &Text(object, "Thru");
    card.txtTitle = &Text(object, "Title");
    SceneObject& front = Child(object, "BtnFront");
    card.btnFront = &front.AddComponent<engine::Button>();
    SceneObject& back = Child(object, "BtnBack");
    card.btnBack = &back.AddComponent<engine::Button>();
    // The buttons' handlers outlive this function, so they capture a Ref by value and test it
    // before use. Capturing the local reference instead would give no way to notice that the card
    // is gone.
    const engine::Ref<ScoreFullGC> cardRef = &card;
    card.btnFront->onClick.AddListener([cardRef] {
        if (cardRef) {
            cardRef->ShowSelectedFront();
        }
    });
    card.btnBack->onClick.AddListener([cardRef] {
        if (cardRef) {
            cardRef->ShowSelectedBack();
        }
    });
    for (int seat = 0; seat < seats; ++seat) {
        card.arrows.emplace_back(&Child(object, "Arrow" + std::to_string(seat)));
    }
    // The card starts hidden; children added to it later, such as the player's head, are shown and
    // hidden with it.
    object.SetActive(false);
    return card;
}

ScorePanels BuildScorePanels(SceneObject& playPanel, int seats) {
    ScorePanels built;
    SceneObject& panelObject = Child(playPanel, "ScorePanel");
    auto& panel = panelObject.AddComponent<ScorePanel>();
    SceneObject& selectorObject = Child(panelObject, "ScoreCurrent");
    auto& selector = selectorObject.AddComponent<ObjectSelector>();
    // One entry per score type, by its value. The other modes' displays join their entries as
    // they are built; an entry without a display initialises nothing.
    for (int type = 0; type <= static_cast<int>(ScoreType::Learning); ++type) {
        // An entry is made for every value from 0 to Learning, even for types without a display,
        // because the selector finds it by position: leaving one out would shift all later types.
        // Learning has to stay the last value, since types after it would get no entry.
        SceneObject& entry =
            Child(selectorObject, "Score" + engine::EnumName(static_cast<ScoreType>(type)));
        switch (static_cast<ScoreType>(type)) {
            case ScoreType::Classic:
                BuildHoleTable(entry, seats);
                break;
            case ScoreType::Points:
            case ScoreType::Distance:
                // Points and Distance share the table's layout, but each gets a table of its own
                // on its own entry.
                BuildTargetTable(entry, seats);
                break;
            case ScoreType::PuttingGreen:
            case ScoreType::Minigolf:
                // The strips stand on the entry itself, which the selector initialises.
                BuildGreenStripOn(entry, seats);
                break;
            case ScoreType::Learning:
                entry.AddComponent<ScoreLearning>();
                break;
            default:
                break;
        }
        // All entries start hidden, so no score shows until the selector picks one.
        entry.SetActive(false);
        selector.objects.emplace_back(&entry);
    }
    panel.scoreSelector = &selector;
    panel.ranking = &BuildRankingRow(panelObject);
    built.scorePanel = &panel;

    SceneObject& cardObject = Child(playPanel, "ScoreCard");
    // Both pages are built alike and differ only in the first hole. They are siblings under one
    // card object, so front and back can be shown one at a time or together.
    built.cardFront = &BuildCardPage(cardObject, "Front", 0, seats);
    built.cardBack = &BuildCardPage(cardObject, "Back", kCardColumns, seats);
    built.fullCard = &BuildFullCard(playPanel, seats);
    built.courseInfo = &BuildCourseInfo(playPanel);
    built.targetInfo = &BuildTargetInfo(playPanel);
    // The current score of the shot modes beside the table: the event tabs and the range's tab.
    SceneObject& current = Child(playPanel, "CurrentScore");
    built.targetTabs = &BuildTargetTabs(Child(current, "Targets"));
    SceneObject& range = Child(current, "Range");
    // The range has a single tab instead of one per club event, so its component takes one shot
    // and no list.
    built.rangeTab = &range.AddComponent<ScoreCurrentDR>();
    built.rangeTab->shot = &BuildTab(range, "TabRange");
    // The full card's head: who the card is of.
    SceneObject& label = Child(built.fullCard->gameObject(), "PlayerInfo");
    auto& info = label.AddComponent<PlayerInfo>();
    info.txtPlayer = &Text(label, "Player");
    info.txtHandicap = &Text(label, "Handicap");
    built.playerInfo = &info;
    return built;
}

}  // namespace Tarsel::Scenes
