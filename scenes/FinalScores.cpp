/*
 * Builds the four screens shown at the end of a game on the menu canvas and returns pointers to
 * them. Two show score cards and two show rankings; all have the same outcome part with a title
 * and buttons, which BuildOutcome adds. In the card screens it fills the screen's own component,
 * in the rankings a companion object. Small helpers create a child with the needed components, and
 * the builders store its pointer in the screen. The screens themselves are hidden last.
 */
#include "scenes/FinalScores.h"

#include <string>

#include "competition/ClassificationTable.h"
#include "core/SetTextLocalizationComponent.h"
#include "displays/ClassificationRow.h"
#include "displays/ScoreCurrentPG.h"
#include "displays/ScoreFinalBase.h"
#include "displays/ScoreFinalGC.h"
#include "displays/ScoreFinalPG.h"
#include "displays/ScoreFinalRanking.h"
#include "displays/ScoreFullGC.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/FreeAnimations.h"
#include "round/GolfManager.h"
#include "scenes/ScorePanels.h"
#include "shot/ClubType.h"

namespace Tarsel::Scenes {

using engine::SceneObject;

namespace {

// Used both for the marks in a ranking row and as the number of ClubType values, 0 to 3, that get
// a column head.
constexpr int kClubEvents = 4;
// A menu ranking row: two leading children, the values 2 to 9, the marks under child 10.
constexpr int kRankingRowChildren = 11;

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

engine::RichText& Text(SceneObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::RichText>();
}

// A text written through its translation.
SetTextLocalizationComponent& Label(SceneObject& parent, const std::string& name) {
    SceneObject& object = Child(parent, name);
    object.AddComponent<engine::RichText>();
    return object.AddComponent<SetTextLocalizationComponent>();
}

SceneObject& Button(SceneObject& parent, const std::string& name) {
    SceneObject& object = Child(parent, name);
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    return object;
}

// The object must carry an engine Button, as those made by Button do, since the pointer is
// followed at once.
engine::Button& ButtonOf(SceneObject& object) {
    return *object.GetComponent<engine::Button>();
}

// The title and the buttons every final screen shares.
void BuildOutcome(SceneObject& object, ScoreFinalBase& final, int seats) {
    final.title = &Label(object, "Title");
    SceneObject& ranking = Button(object, "BtnGoRanking");
    final.btnGoRanking = &ranking;
    // The manager is looked up at each press, not when the screen is built, so the screen can
    // exist before it; with none, the press does nothing.
    ButtonOf(ranking).onClick.AddListener([] {
        if (GolfManager* gm = GolfManager::instance()) {
            gm->GoRanking();
        }
    });
    SceneObject& again = Button(object, "BtnPlayAgain");
    final.btnPlayAgain = &again;
    ButtonOf(again).onClick.AddListener([] {
        if (GolfManager* gm = GolfManager::instance()) {
            gm->GoPlayAgain();
        }
    });
    final.buttonFairPlay = &Button(object, "ButtonFairPlay");
    SceneObject& friends = Child(object, "AddFriends");
    for (int seat = 0; seat < seats; ++seat) {
        SceneObject& button = Button(friends, "AddFriend" + std::to_string(seat));
        // The listener keeps a Ref and its own copy of the seat, and tests the Ref before use, so
        // a press without a screen does nothing.
        engine::Ref<ScoreFinalBase> screen(&final);
        ButtonOf(button).onClick.AddListener([screen, seat] {
            if (screen) {
                screen->AddFriend(seat);
            }
        });
        // Starts hidden but is still listed, so the index in the list is the seat.
        button.SetActive(false);
        final.buttonsAddFriend.emplace_back(&button);
    }
}

ScoreFinalGC& BuildCourseFinal(SceneObject& canvas, int seats) {
    SceneObject& object = Child(canvas, "ScoreFinalGC");
    auto& final = object.AddComponent<ScoreFinalGC>();
    BuildOutcome(object, final, seats);
    // BuildOutcome has to run before this, because it creates the button the label goes on.
    final.txtPlayAgain = &Label(*final.btnPlayAgain, "Label");
    SceneObject& handicap = Child(object, "Handicap");
    final.objHandicap = &handicap;
    final.txtHandicap = &Label(handicap, "Text");
    SceneObject& selector = Child(object, "PlayerSelector");
    final.playerSelectorContainer = &selector;
    const engine::Ref<ScoreFinalGC> screen = &final;
    for (int seat = 0; seat < seats; ++seat) {
        SceneObject& button = Button(selector, "Player" + std::to_string(seat));
        final.playerButtons.emplace_back(&button);
        final.txtPlayers.emplace_back(&Text(button, "Nick"));
        ButtonOf(button).onClick.AddListener([screen, seat] {
            if (screen) {
                screen->ShowPlayer(seat);
            }
        });
    }
    final.txtCurrentPlayer = &Label(object, "CurrentPlayer");
    // The first pass builds the front card, the second the back card; the names tell the two
    // apart, as BuildFullCard makes both alike.
    for (bool front : {true, false}) {
        ScoreFullGC& card = BuildFullCard(object, seats);
        card.gameObject().SetName(front ? "FrontScore" : "BackScore");
        card.isFinal = true;
        (front ? final.frontScore : final.backScore) = &card;
    }
    final.frontTotal = &Child(object, "FrontTotal");
    SceneObject& totals = Child(object, "BackTotal");
    final.backTotal = &totals;
    final.txtTotalPar = &Text(totals, "TotalPar");
    final.txtTotalStroke = &Text(totals, "TotalStroke");
    final.txtTotalGross = &Text(totals, "TotalGross");
    final.txtTotalNet = &Text(totals, "TotalNet");
    final.txtTotalStableford = &Text(totals, "TotalStableford");
    final.txtThru = &Text(totals, "Thru");
    return final;
}

ScoreFinalPG& BuildGreenFinal(SceneObject& canvas, int seats) {
    SceneObject& object = Child(canvas, "ScoreFinalPG");
    auto& final = object.AddComponent<ScoreFinalPG>();
    BuildOutcome(object, final, seats);
    final.txtPlayAgain = &Label(*final.btnPlayAgain, "Label");
    auto& panel = BuildGreenStrip(object, seats);
    final.scorePanel = &panel;
    return final;
}

// The ranking rows' template: a menu row, hidden.
SceneObject& BuildRankingRow(SceneObject& parent) {
    SceneObject& object = Child(parent, "RowTemplate");
    auto& row = object.AddComponent<ClassificationRow>();
    row.background = &object.AddComponent<engine::Image>();
    // Fields 0 to 9 are texts; field 10 is a plain container for the four marks. The places have a
    // meaning, so a child added in between would shift the values.
    for (int i = 0; i < kRankingRowChildren; ++i) {
        SceneObject& child = Child(object, "Field" + std::to_string(i));
        if (i == kRankingRowChildren - 1) {
            for (int k = 0; k < kClubEvents; ++k) {
                SceneObject& mark = Child(child, "Mark" + std::to_string(k));
                mark.AddComponent<engine::Image>();
                // Kept from playing whenever a row is switched on; something has to start it.
                mark.AddComponent<SmashAnimation>().playOnEnable = false;
            }
        } else {
            child.AddComponent<engine::RichText>();
        }
    }
    // Hidden so that the template itself does not show up as a row in the table.
    object.SetActive(false);
    return object;
}

void BuildRankingFinal(SceneObject& object, ScoreFinalRanking& final, int seats) {
    // The companion carries the outcome: its object is part of the screen.
    SceneObject& outcomeObject = Child(object, "Outcome");
    auto& outcome = outcomeObject.AddComponent<ScoreFinalBase>();
    BuildOutcome(outcomeObject, outcome, seats);
    final.scoreFinalBase = &outcome;
    // The same button as the outcome's, not a second one.
    final.buttonFairPlay = outcome.buttonFairPlay;
    final.txtPlayAgain = &Label(*outcome.btnPlayAgain, "Label");
    SceneObject& heads = Child(object, "Heads");
    for (int k = 0; k < kClubEvents; ++k) {
        // The enum's name serves as the object name, and heads are added in ClubType order, so a
        // column's index is its club's value.
        SceneObject& head = Button(heads, engine::EnumName(static_cast<ClubType>(k)));
        final.hoverColumns.emplace_back(&ButtonOf(head));
    }
    // Kept out of hoverColumns, whose indexes stand for clubs.
    final.specialColumns.emplace_back(&ButtonOf(Button(heads, "Bonus")));
    SceneObject& tableObject = Child(object, "Table");
    auto& table = tableObject.AddComponent<ClassificationTable>();
    table.rowTemplate = &BuildRankingRow(tableObject);
    SceneObject& content = Child(tableObject, "Content");
    table.content = &content.transform();
    final.table = &table;
}

}  // namespace

// The returned pointers do not own the screens, which live under the menu canvas and go with it.
FinalScores BuildFinalScores(SceneObject& menuCanvas, int seats) {
    FinalScores built;
    built.course = &BuildCourseFinal(menuCanvas, seats);
    built.green = &BuildGreenFinal(menuCanvas, seats);

    SceneObject& targetsObject = Child(menuCanvas, "ScoreFinalZELK");
    built.targets = &targetsObject.AddComponent<ScoreFinalZELK>();
    BuildRankingFinal(targetsObject, *built.targets, seats);

    SceneObject& rangeObject = Child(menuCanvas, "ScoreFinalDR");
    built.range = &rangeObject.AddComponent<ScoreFinalDR>();
    BuildRankingFinal(rangeObject, *built.range, seats);
    // Of the two rankings only this one gets a total title and an event message; the rest comes
    // from the shared builder.
    built.range->txtTotalTitle = &Label(rangeObject, "TotalTitle");
    SceneObject& message = Child(rangeObject, "EventMessage");
    message.AddComponent<engine::RichText>();
    message.SetActive(false);
    built.range->txtEventMessage = &message;

    // Hidden only here, when all their parts are in place.
    for (SceneObject* screen :
         {&built.course->gameObject(), &built.green->gameObject(), &targetsObject, &rangeObject}) {
        screen->SetActive(false);
    }
    return built;
}

}  // namespace Tarsel::Scenes
