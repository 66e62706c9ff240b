/*
 * Builds the panels that report a shot and offer the next command, one entry per score type, and
 * returns pointers to them. BuildShotPanels walks the score types by value, hands each entry to
 * the builder of its panel and lists the entries in one selector. The panel builders share small
 * helpers for children, texts, labels and command buttons, and fill the public fields of the panel
 * components. Nearly everything that can appear starts hidden, and a press on a command button
 * goes to the GolfManager that exists at that moment. The objects belong to the scene hierarchy,
 * so the returned pointers own nothing.
 */
#include "scenes/ShotPanels.h"

#include <string>

#include "core/SetTextLocalizationComponent.h"
#include "core/UnitTexts.h"
#include "displays/NextCompetition.h"
#include "displays/ScoreDistance.h"
#include "displays/ScoreShotClassic.h"
#include "displays/ScoreShotLearning.h"
#include "displays/ScoreShotPG.h"
#include "displays/ScoreShotPanelScreen.h"
#include "displays/ScoreShotZELK.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "platform/ObjectSelector.h"
#include "round/GameCodes.h"
#include "round/GolfManager.h"

namespace Tarsel::Scenes {

using engine::SceneObject;

namespace {

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

// Creates a text with no content, for values that the panel's component fills in later. Fixed
// captions go through Label instead.
engine::RichText& Text(SceneObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::RichText>();
}

// Returns the object and not its text, because the panels keep captions as objects that they can
// show or hide as a whole.
SceneObject& Label(SceneObject& parent, const std::string& name, const std::string& text) {
    SceneObject& object = Child(parent, name);
    object.AddComponent<engine::RichText>(text);
    return object;
}

// A button of the panel's controls bound to a round command.
// Where a panel's stroke and hole controls show (one at a time): the bottom row's middle,
// clear of the course map at the panel's centre, in the size of the menus' buttons.
const engine::Vector2 kCommandPosition(0.0f, -395.0f);
const engine::Vector2 kCommandSize(500.0f, 110.0f);

// Makes one hidden command button with its hit area and its click handler. `command` is a plain
// function pointer, so callers may pass a lambda without captures or the address of a static
// function, and nothing has to outlive the call. The buttons of a panel share one position and
// size, so showing two together would stack them.
SceneObject& Command(SceneObject& controls, const std::string& name,
                     void (*command)(GolfManager&)) {
    SceneObject& object = Child(controls, name);
    // A control the laser can find: a button of no size is never hit.
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = kCommandSize;
    rect.SetAnchoredPosition(kCommandPosition);
    // The controller takes a press while it points at the control for one on a panel (no
    // stroke, and the hole controls go on): a trigger box over it, on the canvas's layer.
    auto& box = object.AddComponent<engine::BoxCollider>();
    // The box matches the button's 500 by 110 and adds a depth of 10, so the trigger and the
    // visible button cover the same area. Both read kCommandSize and stay in step if it changes.
    box.SetSize(engine::Vector3(kCommandSize.x, kCommandSize.y, 10.0f));
    box.SetIsTrigger(true);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    // The manager is looked up at each press and not captured, so the button may be built before
    // one exists. Without a manager the press does nothing.
    button.onClick.AddListener([command] {
        if (GolfManager* gm = GolfManager::instance()) {
            command(*gm);
        }
    });
    object.SetActive(false);
    return object;
}

// Builds two sibling objects, the distance with its units and the "IN THE HOLE" caption. As
// neither is a child of the other, a panel can swap them freely. The two texts sit under
// PinDistance and vanish with it. Both start hidden.
void BuildPinDistance(SceneObject& panelObject, ScoreShotBase& panel) {
    SceneObject& pin = Child(panelObject, "PinDistance");
    panel.PinDistance = &pin;
    panel.txtPinDistance = &Text(pin, "Distance");
    panel.txtPinUnits = &Text(pin, "Units");
    panel.PinDistanceInTheHole = &Label(panelObject, "PinDistanceInTheHole", "IN THE HOLE");
    panel.PinDistance->SetActive(false);
    panel.PinDistanceInTheHole->SetActive(false);
}

// The live distance box of the flight, beside the panel, which hides at the hit.
ScoreDistance& BuildLiveDistance(SceneObject& entry) {
    // The box hangs from the entry and not from the panel object, which lets it stay visible while
    // the panel is off.
    SceneObject& object = Child(entry, "ShotDistance");
    auto& box = object.AddComponent<ScoreDistance>();
    box.updateRealtime = true;
    SceneObject& label = Child(object, "Label");
    label.AddComponent<engine::RichText>("Distance");
    box.lblDistance = &label.AddComponent<SetTextLocalizationComponent>();
    box.txtDistance = &Text(object, "Distance");
    SceneObject& units = Child(object, "Units");
    units.AddComponent<engine::RichText>();
    box.txtDistanceUnits = &units.AddComponent<UnitTexts>();
    box.txtDistanceUnits->unitsOnly = true;
    object.SetActive(false);
    return box;
}

// The course-play panel's parts on `panel`, a course-play panel or the lesson's.
void BuildCourseParts(SceneObject& entry, SceneObject& object, ScoreShotClassic& panel) {
    // This is the one part that goes under `entry`; the rest goes under `object`. That is why both
    // are passed in.
    panel.shot = &BuildLiveDistance(entry);
    BuildPinDistance(object, panel);
    panel.textHole = &Text(object, "Hole");
    panel.textPar = &Text(object, "Par");
    panel.textHandicap = &Text(object, "Handicap");
    panel.textTotalDistance = &Text(object, "TotalDistance");
    panel.textStroke = &Text(object, "Stroke");
    panel.lblShotDistance = &Label(object, "LblShotDistance", "Shot distance");
    panel.textShotDistance = &Text(object, "ShotDistance");
    panel.lblHoleDistance = &Label(object, "LblHoleDistance", "To the hole");
    panel.textHoleDistance = &Text(object, "HoleDistance");
    panel.lblHoleGross = &Label(object, "LblHoleGross", "Gross");
    panel.textHoleGross = &Text(object, "HoleGross");
    panel.lblHoleNet = &Label(object, "LblHoleNet", "Net");
    panel.textHoleNet = &Text(object, "HoleNet");
    panel.outOfBounds = &Label(object, "OutOfBounds", "OUT OF BOUNDS");
    SceneObject& controls = Child(object, "Controls");
    panel.controls = &controls;
    panel.btnNextStroke =
        &Command(controls, "BtnNextStroke", [](GolfManager& gm) { gm.GoNextStroke(); });
    // Trying again and going on to the next stroke run the same command. They are separate objects
    // so that the panel can choose which one to show.
    panel.btnTryAgain =
        &Command(controls, "BtnTryAgain", [](GolfManager& gm) { gm.GoNextStroke(); });
    panel.btnNextHole =
        &Command(controls, "BtnNextHole", [](GolfManager& gm) { gm.GoNextTarget(); });
    // The finish options after the last hole: back to the menu.
    SceneObject& finish = Child(controls, "OptionsFinish");
    panel.optionsFinish = &finish;
    // Command returns its button hidden. This one is switched on again because its parent,
    // OptionsFinish, decides whether it shows, so one SetActive on the parent is enough.
    Command(finish, "BtnFinish", [](GolfManager& gm) { gm.GoMainMenu(); }).SetActive(true);
    finish.SetActive(false);
}

ScoreShotClassic& BuildCoursePanel(SceneObject& entry) {
    SceneObject& object = Child(entry, "ScoreShotClassic");
    auto& panel = object.AddComponent<ScoreShotClassic>();
    // ScoreShotLearning goes through this same function, so a part added there appears on the
    // course panel and on the lesson's.
    BuildCourseParts(entry, object, panel);
    return panel;
}

// A screen of the lesson panel: its image, hidden until a lesson camera is shown on it, over the
// panel's own texts.
ScoreShotPanelScreen& BuildLessonScreen(SceneObject& screens, const std::string& name,
                                        SceneObject& covered) {
    SceneObject& object = Child(screens, name);
    auto& screen = object.AddComponent<ScoreShotPanelScreen>();
    SceneObject& image = Child(object, "Image");
    screen.screen = &image.AddComponent<engine::RawImage>();
    image.SetActive(false);
    // `covered` is the panel object whose texts the image replaces. The screen itself must not lie
    // under it, or it would go dark along with what it covers.
    screen.toDeactivate.emplace_back(&covered);
    return screen;
}

ScoreShotLearning& BuildLessonPanel(SceneObject& entry) {
    SceneObject& object = Child(entry, "ScoreShotLearning");
    auto& panel = object.AddComponent<ScoreShotLearning>();
    BuildCourseParts(entry, object, panel);
    panel.inputs = &Text(object, "Inputs");
    // The screens are placed beside the panel object, under the entry, because each of them lists
    // that object in toDeactivate.
    SceneObject& screens = Child(entry, "Screens");
    panel.fullScreen = &BuildLessonScreen(screens, "FullScreen", object);
    panel.leftScreen = &BuildLessonScreen(screens, "LeftScreen", object);
    panel.rightScreen = &BuildLessonScreen(screens, "RightScreen", object);
    // Fills `images` in the order full, left, right, so index 0 is the full screen's image. The
    // three screens must be assigned before this loop reads them.
    for (const auto* screen : {&panel.fullScreen, &panel.leftScreen, &panel.rightScreen}) {
        panel.images.emplace_back((*screen)->screen);
    }
    return panel;
}

ScoreShotPG& BuildGreenPanel(SceneObject& entry) {
    SceneObject& object = Child(entry, "ScoreShotPG");
    auto& panel = object.AddComponent<ScoreShotPG>();
    panel.shot = &BuildLiveDistance(entry);
    BuildPinDistance(object, panel);
    SceneObject& controls = Child(object, "Controls");
    panel.controls = &controls;
    // Five buttons share two commands, so each command is written once. Neither lambda captures
    // anything, which is what lets it turn into the function pointer that Command takes.
    const auto stroke = [](GolfManager& gm) { gm.GoNextStroke(); };
    const auto next = [](GolfManager& gm) { gm.GoNextTarget(); };
    // Starting the shot and going to the next hole both advance the target, while the three
    // buttons below advance the stroke.
    panel.btnStartYourShot = &Command(controls, "BtnStartYourShot", next);
    panel.btnNextHole = &Command(controls, "BtnNextHole", next);
    panel.btnPuttTheBall = &Command(controls, "BtnPuttTheBall", stroke);
    panel.btnTryAgain = &Command(controls, "BtnTryAgain", stroke);
    panel.btnSetTheBall = &Command(controls, "BtnSetTheBall", stroke);
    return panel;
}

// The target-shot and range panel with its result row on the same object.
ScoreShotZELK& BuildTargetPanel(SceneObject& entry) {
    SceneObject& object = Child(entry, "ScoreShotZELK");
    auto& panel = object.AddComponent<ScoreShotZELK>();
    panel.shot = &BuildLiveDistance(entry);
    BuildPinDistance(object, panel);
    // The result component shares the panel's object, so hiding that object hides the result row
    // too. Its texts and captions are children of the same object.
    auto& result = object.AddComponent<ScoreShotMain>();
    panel.result = &result;
    result.textPoints = &Text(object, "Points");
    result.textDistance = &Text(object, "Distance");
    result.textDistanceLine = &Text(object, "DistanceLine");
    result.distanceLine = &Child(object, "LblDistanceLine");
    result.textShots = &Text(object, "Shots");
    result.shots = &Text(object, "LblShots");
    result.textAttempts = &Text(object, "Attempts");
    result.attempts = &Child(object, "LblAttempts");
    result.textHoles = &Text(object, "Holes");
    result.textScore = &Text(object, "Score");
    result.textGameMode = &Text(object, "GameMode");
    result.outOfBounds = &Text(object, "OutOfBounds");
    result.zelk = &Child(object, "Achievement");
    SceneObject& controls = Child(object, "Controls");
    panel.controls = &controls;
    const auto stroke = [](GolfManager& gm) { gm.GoNextStroke(); };
    const auto next = [](GolfManager& gm) { gm.GoNextTarget(); };
    // NextAttempt is passed by address since it already takes a GolfManager, whereas the other
    // buttons use the small lambdas above.
    result.buttonNextAttempt = &Command(controls, "ButtonNextAttempt", &ScoreShotMain::NextAttempt);
    result.buttonTryAgain = &Command(controls, "ButtonTryAgain", stroke);
    result.buttonPuttTheBall = &Command(controls, "ButtonPuttTheBall", stroke);
    result.buttonNextShot = &Command(controls, "ButtonNextShot", stroke);
    result.nextCompetition = &Command(controls, "NextCompetition", next);
    // The button names the challenge's next club event whenever it shows.
    auto& nextEvent = result.nextCompetition->AddComponent<NextCompetition>();
    nextEvent.nextOptions = result.nextCompetition;
    nextEvent.txtTitle = &Child(*result.nextCompetition, "Title").AddComponent<engine::RichText>();
    nextEvent.txtNextEvent =
        &Child(*result.nextCompetition, "NextEvent").AddComponent<engine::RichText>();
    nextEvent.txtButton = &Child(*result.nextCompetition, "Text").AddComponent<engine::RichText>();
    SceneObject& prizes = Child(object, "Prizes");
    // Each pass adds one button and one text, so prizeObjects[i] and textPrize[i] belong to the
    // same prize. The names run from Prize0 to Prize3, and each prize starts hidden.
    for (int i = 0; i < 4; ++i) {
        SceneObject& prize = Child(prizes, "Prize" + std::to_string(i));
        result.prizeObjects.emplace_back(&prize.AddComponent<engine::Button>());
        SceneObject& label = Child(prize, "Text");
        label.AddComponent<engine::RichText>();
        result.textPrize.emplace_back(&label.AddComponent<SetTextLocalizationComponent>());
        prize.SetActive(false);
    }
    return panel;
}

}  // namespace

// Builds the selector first, then its entries in order of score type, and returns the panels by
// type. A caller reaches a panel through the struct and its entry through the selector, where the
// index is the score type's value.
ShotPanels BuildShotPanels(SceneObject& playPanel) {
    ShotPanels built;
    SceneObject& selectorObject = Child(playPanel, "ShotView");
    auto& selector = selectorObject.AddComponent<ObjectSelector>();
    // The loop runs from 0 up to and including Learning, so a score type with a higher value would
    // get no entry. The values have to be contiguous for the cast to be meaningful.
    for (int type = 0; type <= static_cast<int>(ScoreType::Learning); ++type) {
        SceneObject& entry =
            Child(selectorObject, "Shot" + engine::EnumName(static_cast<ScoreType>(type)));
        switch (static_cast<ScoreType>(type)) {
            case ScoreType::Classic:
                built.course = &BuildCoursePanel(entry);
                break;
            case ScoreType::Points:
                built.targets = &BuildTargetPanel(entry);
                break;
            // Points and Distance use the same builder but get a panel each, so what is shown on
            // one does not touch the other. PuttingGreen and Minigolf share BuildGreenPanel in the
            // same way.
            case ScoreType::Distance:
                built.range = &BuildTargetPanel(entry);
                break;
            case ScoreType::PuttingGreen:
                built.green = &BuildGreenPanel(entry);
                break;
            case ScoreType::Minigolf:
                built.miniGolf = &BuildGreenPanel(entry);
                break;
            case ScoreType::Learning:
                built.lesson = &BuildLessonPanel(entry);
                break;
            // A type without a panel still gets its empty entry. Skipping it would shift the later
            // entries, and the selector's index would no longer equal the score type.
            default:
                break;
        }
        // The whole entry is hidden after its panel is built, including the live distance and the
        // lesson screens that hang beside the panel object.
        entry.SetActive(false);
        selector.objects.emplace_back(&entry);
    }
    built.shotView = &selector;
    return built;
}

}  // namespace Tarsel::Scenes
