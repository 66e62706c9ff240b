/*
 * Assembles the menus of a round from scene objects: the play panel with its scores, map, clock
 * and drone buttons, then the pause screens and the practice screens. Each builder makes its
 * objects, hands the components pointers to them and hooks up the buttons, whose handlers test
 * their target at the moment of the click. BuildPlayPanel puts the placement component on the
 * canvas, so PlacePanelWithRig has to run after it. StandMenusOff moves the children the canvas
 * has at that time, so it belongs after the builders.
 */
#include "scenes/PlayScreens.h"

#include <memory>
#include <string>
#include <utility>

#include "core/SetTextLocalizationComponent.h"
#include "course/CourseMap.h"
#include "course/CourseMapScaler.h"
#include "course/ObstacleClearer.h"
#include "course/PGConfigUI.h"
#include "course/ProceduralTerrain.h"
#include "displays/GameClock.h"
#include "displays/GameplaySettings.h"
#include "displays/HolePages.h"
#include "displays/HoleSelectorPanel.h"
#include "displays/MenuPGFreePractice.h"
#include "displays/MenuPGSelectPractice.h"
#include "displays/MenuPause.h"
#include "displays/MenuPractice.h"
#include "displays/PanelGreenInfo.h"
#include "displays/PanelHide.h"
#include "displays/PanelSetter.h"
#include "displays/PlayPanel.h"
#include "displays/ScoreCurrentZELK.h"
#include "displays/ScoreFinalRanking.h"
#include "displays/ScorePanel.h"
#include "displays/ScoreShotZELK.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/DontShowAgainButton.h"
#include "platform/MaterialSelector.h"
#include "platform/MenuManager.h"
#include "platform/ObjectSelector.h"
#include "platform/OptionSelector.h"
#include "platform/TriggerTimer.h"
#include "presentation/CameraDynamicTexture.h"
#include "round/GameCodes.h"
#include "round/GameSaver.h"
#include "round/TurnManager.h"
#include "scenes/CourseLayers.h"
#include "scenes/CourseMapPanel.h"
#include "scenes/CourseScenery.h"
#include "scenes/LaunchMonitor.h"
#include "scenes/ScorePanels.h"
#include "scenes/ShotPanels.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/ShotDetails.h"

namespace Tarsel::Scenes {

namespace {

using engine::SceneObject;
using engine::Vector2;

// The layout grid, in offsets from the panel's centre. Columns stand at -550, 0 and 550 and rows
// are 140 apart. Counted up from kBottomY, the drone buttons stand at -395, -255 and -115.
constexpr float kColumnX = 550.0f;
constexpr float kRowY = 140.0f;
constexpr float kBottomY = -395.0f;
// Seconds a result message stays before it closes itself.
constexpr float kResultSeconds = 4.0f;
// One shot view and one information slot per score type, in the type's order.
constexpr int kScoreTypes = static_cast<int>(ScoreType::None) + 1;

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

// Anchors at the parent's two opposite corners with no extra size make the object exactly as large
// as its parent. An object that already has a rect keeps its own layout, so a caller may size it
// beforehand.
void Stretch(SceneObject& object) {
    if (object.GetComponent<engine::RectTransform>() != nullptr) {
        return;
    }
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = Vector2(0.0f, 0.0f);
    rect.anchorMax = Vector2(1.0f, 1.0f);
    rect.sizeDelta = Vector2(0.0f, 0.0f);
}

// Starts empty and takes no raycasts, so a label lying over a button does not catch the pointer
// meant for it.
engine::RichText& AddLabel(SceneObject& parent, const std::string& name) {
    auto& text = Child(parent, name).AddComponent<engine::RichText>("");
    text.raycastTarget = false;
    return text;
}

SetTextLocalizationComponent& AddTranslatedLabel(SceneObject& parent, const std::string& name) {
    engine::RichText& text = AddLabel(parent, name);
    return text.gameObject().AddComponent<SetTextLocalizationComponent>();
}

// Returns the button's object and not the button, because the panels keep objects that they can
// switch on and off. The handler is moved into the listener, so whatever it captures must outlive
// this call: capture references by value.
template <class F>
SceneObject& AddButton(const ButtonMaker& addButton, SceneObject& panel, const std::string& name,
                       Vector2 position, F onClick) {
    engine::Button& button = addButton(panel, name, position);
    button.onClick.AddListener(std::move(onClick));
    return button.gameObject();
}

// The manager is looked up at each click, so the buttons can be built before there is one; without
// a main manager the click does nothing.
void Back() {
    if (MenuManager* menus = MenuManager::main()) {
        menus->Back();
    }
}

// Both the manager and the screen are tested at the click, since either may be gone by then.
void OpenScreen(const engine::Ref<MenuBase>& screen) {
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && screen) {
        menus->Open(*screen);
    }
}

MenuBase& AddFinalScreen(SceneObject& canvas, const std::string& name) {
    SceneObject& object = Child(canvas, name);
    Stretch(object);
    auto& screen = object.AddComponent<MenuBase>();
    screen.restoreOnStartMenu = false;
    object.SetActive(false);
    return screen;
}

// Two pages of nine hole buttons with their page buttons; the scene's round flow binds what a
// hole button does.
void BuildHoleSelector(SceneObject& selector, const ButtonMaker& addButton) {
    auto& pages = selector.AddComponent<HolePages>();
    engine::Ref<HolePages> pagesRef = &pages;
    for (int page = 0; page < 2; ++page) {
        SceneObject& pageObject = Child(selector, "Page" + std::to_string(page + 1));
        auto& holes = pageObject.AddComponent<HoleSelectorPanel>();
        // Hole numbers count from zero here and from one on the buttons. With nine holes to a
        // page, the second page has firstHole 9 and its buttons run from Hole10 to Hole18.
        holes.firstHole = page * holes.maxHoles;
        for (int i = 0; i < holes.maxHoles; ++i) {
            const std::string label = std::to_string(holes.firstHole + i + 1);
            // Transforms are stored in hole order: entry i belongs to the hole labelled firstHole
            // + i + 1.
            holes.buttons.emplace_back(&addButton(pageObject, "Hole" + label, Vector2(0.0f, 0.0f))
                                            .gameObject()
                                            .transform());
        }
        (page == 0 ? pages.page1 : pages.page2) = &holes;
    }
    pages.btnPrev = &AddButton(addButton, selector, "Prev", Vector2(-kColumnX, 0.0f), [pagesRef] {
        if (pagesRef) {
            pagesRef->OnPrevClick();
        }
    });
    pages.btnNext = &AddButton(addButton, selector, "Next", Vector2(kColumnX, 0.0f), [pagesRef] {
        if (pagesRef) {
            pagesRef->OnNextClick();
        }
    });
    // Has to come after the loop, which sets page2, and after the Prev button is made.
    pages.page2->prevButton = &pages.btnPrev->transform();
}

// Makes one slot per score type, so that a type's value is its index in the list. With an empty
// `entry` the slots are null and the caller fills those it needs; otherwise each slot gets a child
// named `entry` followed by the type's name.
ObjectSelector& AddModeSelector(SceneObject& parent, const std::string& name,
                                const std::string& entry) {
    SceneObject& object = Child(parent, name);
    auto& selector = object.AddComponent<ObjectSelector>();
    for (int type = 0; type < kScoreTypes; ++type) {
        selector.objects.emplace_back(
            entry.empty() ? nullptr
                          : &Child(object, entry + engine::EnumName(static_cast<ScoreType>(type))));
    }
    return selector;
}

// The gameplay settings page: the club's grip sliders, vibration and the flight model, each
// control telling the page of the player's change.
MenuBase& BuildSettingsPage(SceneObject& canvas) {
    SceneObject& object = Child(canvas, "MenuGameplaySettings");
    Stretch(object);
    auto& page = object.AddComponent<MenuBase>();
    page.restoreOnStartMenu = false;
    auto& settings = object.AddComponent<GameplaySettings>();
    engine::Ref<GameplaySettings> self = &settings;
    // The limits are set before the listener is added, so setting them cannot reach UpdateSettings
    // while the page is still half built.
    auto slider = [&](const std::string& name, float min, float max) {
        auto& control = Child(object, name).AddComponent<engine::Slider>();
        control.minValue = min;
        control.maxValue = max;
        control.onValueChanged.AddListener([self](float) {
            if (self) {
                self->UpdateSettings();
            }
        });
        return &control;
    };
    settings.clubLengthSlider = slider("ClubLength", -0.2f, 0.2f);
    settings.clubAngleXSlider = slider("ClubAngleX", 0.0f, 60.0f);
    settings.clubAngleYSlider = slider("ClubAngleY", -30.0f, 30.0f);
    settings.numberClubLength = &AddLabel(object, "ClubLengthNumber");
    settings.numberClubAngleX = &AddLabel(object, "ClubAngleXNumber");
    settings.numberClubAngleY = &AddLabel(object, "ClubAngleYNumber");
    // Each toggle brings its own handler as a member pointer. The new state is not passed on, as
    // the handlers take no argument.
    auto toggle = [&](const std::string& name, void (GameplaySettings::*changed)()) {
        auto& control = Child(object, name).AddComponent<engine::Toggle>();
        control.onValueChanged.AddListener([self, changed](bool) {
            if (self) {
                ((*self).*changed)();
            }
        });
        return &control;
    };
    settings.vibrationToggle = toggle("Vibration", &GameplaySettings::SaveSettings);
    settings.rlxToggle = toggle("FlightModel", &GameplaySettings::ToggleRLX);
    settings.rlxToggleMainMenu = toggle("FlightModelMenu", &GameplaySettings::ToggleRLXMain);
    settings.rlxError = &Child(object, "FlightModelRefused");
    settings.rlxError->SetActive(false);
    object.SetActive(false);
    return page;
}

// The broadcast picture on the panel: one material per picture size of the broadcast cameras.
void AddBroadcastScreen(SceneObject& screen) {
    screen.SetTag(CameraDynamicTexture::kScreenTag);
    screen.AddComponent<engine::MeshRenderer>();
    // The position in this list is the index to select by: the high picture is 0, the low one 1.
    screen.AddComponent<MaterialSelector>().objects = {
        std::make_shared<engine::Material>("BroadcastScreenHigh"),
        std::make_shared<engine::Material>("BroadcastScreenLow")};
}

}  // namespace

// What goes under `body` disappears when the hide control switches the body off; the playback
// picture, the map and the buttons hang on `home` itself and do not go with it. The settings page
// and the final screens go on the canvas, beside `home`, because they are screens of their own.
PlayPanel& BuildPlayPanel(SceneObject& home, SceneObject& canvas, const ButtonMaker& addButton) {
    Stretch(home);
    auto& panel = home.AddComponent<PlayPanel>();
    engine::Ref<PlayPanel> self = &panel;
    panel.cameraPlayback = &Child(home, "CameraPlayback");
    AddBroadcastScreen(*panel.cameraPlayback);
    SceneObject& body = Child(home, "Body");
    Stretch(body);
    panel.playPanel = &body;
    panel.message = &AddTranslatedLabel(body, "Message");
    panel.messageTop = &AddLabel(body, "MessageTop");
    SceneObject& resultBox = Child(body, "MessageResultContainer");
    // The timer sits on the box that it closes, so the result line inside disappears together with
    // it.
    auto& timer = resultBox.AddComponent<TriggerTimer>();
    timer.seconds = kResultSeconds;
    engine::Ref<SceneObject> box = &resultBox;
    timer.timerEvent.AddListener([box] {
        if (box) {
            box->SetActive(false);
        }
    });
    panel.messageResultContainer = &timer;
    panel.messageResult = &AddTranslatedLabel(resultBox, "MessageResult");
    resultBox.SetActive(false);

    panel.gameInfoSelector = &AddModeSelector(body, "GameInfos", "");
    // The green's strip: its speed and relief (the scene gives it its green).
    SceneObject& greenInfoObject = Child(panel.gameInfoSelector->gameObject(), "PanelGreenInfo");
    auto& greenInfo = greenInfoObject.AddComponent<PanelGreenInfo>();
    greenInfo.txtPlayer = &AddLabel(greenInfoObject, "Player");
    greenInfo.txtHandicap = &AddLabel(greenInfoObject, "Handicap");
    greenInfo.txtGameInfo = &AddLabel(greenInfoObject, "GameInfo");
    greenInfo.txtSpeed = &AddLabel(greenInfoObject, "Speed");
    SceneObject& relief = Child(greenInfoObject, "Orography");
    greenInfo.boxOrography = &relief;
    greenInfo.txtOrography = &AddLabel(relief, "Text");
    greenInfoObject.SetActive(false);
    // The score type serves directly as the index, which works because AddModeSelector made a slot
    // for each type. The other slots stay null here.
    panel.gameInfoSelector->objects[static_cast<std::size_t>(ScoreType::PuttingGreen)] =
        &greenInfoObject;
    // The score panels come before the shot panels, whose target and range results both write to
    // the information panel made here.
    const ScorePanels scores = BuildScorePanels(body, TurnManager::kMaxSeats);
    panel.scorePanel = &scores.scorePanel->gameObject();
    // The target-shot and range tabs stand under the current score.
    panel.currentScore = &scores.targetTabs->transform().parent()->gameObject();
    const ShotPanels shots = BuildShotPanels(body);
    shots.targets->result->infoPanel = scores.targetInfo;
    shots.range->result->infoPanel = scores.targetInfo;
    panel.shotViewSelector = shots.shotView;
    SceneObject& holeSelector = Child(body, "HoleSelector");
    Stretch(holeSelector);
    BuildHoleSelector(holeSelector, addButton);
    holeSelector.SetActive(false);
    panel.holeSelectorPanel = &holeSelector;
    panel.shotDetails = &BuildShotDetails(body).gameObject();
    panel.inventory = &Child(body, "Inventory");

    SceneObject& clockObject = Child(body, "GameClock");
    // The component sits on `home` and only its texts are under the clock object, so switching off
    // panel.gameClock hides the time without deactivating the component.
    auto& clock = home.AddComponent<GameClock>();
    clock.txtCurrentTime = &AddLabel(clockObject, "CurrentTime");
    clock.txtPlayingTime = &AddLabel(clockObject, "PlayingTime");
    panel.gameClock = &clockObject;

    // The game's scene points the map's measuring line at the club hand.
    CourseMap& courseMap = BuildCourseMap(home, TurnManager::kMaxSeats, nullptr);
    panel.courseMap = &courseMap.scaler->transform().parent()->gameObject();

    // The back button leads to the pause menu from the game's home; the drone buttons offer the
    // other drone mode while one flies.
    panel.buttonBack = &AddButton(addButton, home, "PanelBack", Vector2(-kColumnX, kBottomY), Back);
    // Built before its button, whose handler captures the reference to the page.
    engine::Ref<MenuBase> settingsPage = &BuildSettingsPage(canvas);
    panel.buttonSettings =
        &AddButton(addButton, home, "PanelSettings", Vector2(-kColumnX, kBottomY + kRowY),
                   [settingsPage] { OpenScreen(settingsPage); });
    // The argument tells the two drone modes apart: false for this button, true for the flyover
    // button below it. DroneBack, the way out of either, starts hidden because no drone is flying
    // yet.
    panel.buttonDrone =
        &AddButton(addButton, home, "Drone", Vector2(kColumnX, kBottomY + kRowY), [self] {
            if (self) {
                self->EnableDrone(false);
            }
        });
    panel.buttonDroneFlyover =
        &AddButton(addButton, home, "DroneFlyover", Vector2(kColumnX, kBottomY), [self] {
            if (self) {
                self->EnableDrone(true);
            }
        });
    panel.buttonDroneBack = &AddButton(addButton, home, "DroneBack",
                                       Vector2(kColumnX, kBottomY + 2.0f * kRowY), [self] {
                                           if (self) {
                                               self->DisableDrone();
                                           }
                                       });
    panel.buttonDroneBack->SetActive(false);

    panel.finalScoreGC = &AddFinalScreen(canvas, "MenuFinalScoreGC");
    panel.finalScorePG = &AddFinalScreen(canvas, "MenuFinalScorePG");

    // The control stands on `home`, outside the body it hides; on the body it would be switched
    // off along with it and could not bring it back.
    auto& hide = home.AddComponent<PanelHide>();
    hide.panel = &body;
    hide.help = &Child(home, "PanelHidden");
    hide.help->SetActive(false);

    // The menus stand where the panel stands: the canvas is the carrier that is set on the
    // ground, tested along its foot.
    auto& setter = canvas.AddComponent<PanelSetter>();
    // The masks hold one bit per layer, so the layer number has to be shifted: layer 3, for
    // example, would give 8.
    setter.terrainMask = 1 << CourseLayers::kSurface;
    setter.safeZoneMask = 1 << CourseLayers::kSurface;
    // The order of the names fixes the indices used below: 0 is the left end, 1 the right.
    for (const char* end : {"FootLeft", "FootRight"}) {
        setter.positionTests.emplace_back(&Child(canvas, end).transform());
    }
    // The ends are the lower corners of an area 1600 by 900 units around the canvas centre, the
    // same half sizes, 800 and 450, that the obstacle clearer gets. As children of the canvas they
    // move with the menus in StandMenusOff.
    setter.positionTests[0]->SetLocalPosition(engine::Vector3(-800.0f, -450.0f, 0.0f));
    setter.positionTests[1]->SetLocalPosition(engine::Vector3(800.0f, -450.0f, 0.0f));
    // The scenery between the eyes and the panel is cleared each time the setter places the
    // panel and when a saved game is restored.
    setter.obstacleClearer = &AddObstacleClearer(canvas, 800.0f, 450.0f);
    return panel;
}

// Links the two both ways: the rig gets the placement and the placement gets the rig's transform
// as its player. On a canvas without a PanelSetter the rig's reference ends up empty and nothing
// else is set.
void PlacePanelWithRig(SceneObject& canvas, PlayerSetter& rig) {
    rig.panelSetter = canvas.GetComponent<PanelSetter>();
    if (rig.panelSetter) {
        rig.panelSetter->player = &rig.transform();
    }
}

// Children are placed in canvas units, so the distance in metres is divided by the canvas scale:
// at a scale of 0.001, 2.5 m becomes 2500 units. A scale of zero or less gives no shift instead of
// a division by zero. The shift is added to the present position, so a second call would move the
// menus twice as far, and the canvas must have its final scale beforehand.
void StandMenusOff(SceneObject& canvas) {
    engine::Transform& carrier = canvas.transform();
    const float scale = carrier.lossyScale().z;
    const float units = scale > 0.0f ? kPanelStandOff / scale : 0.0f;
    // Only direct children are moved, as what is below them follows its parent. Children added
    // later are not shifted.
    for (int i = 0; i < carrier.childCount(); ++i) {
        engine::Transform& child = *carrier.GetChild(i);
        engine::Vector3 local = child.localPosition();
        local.z += units;
        child.SetLocalPosition(local);
    }
}

// The MenuPause component goes on a root that stays active, while the three screens below it start
// hidden, so the component can choose among them while none is showing.
MenuPause& BuildPauseMenus(SceneObject& canvas, GameSaver& saver, const ButtonMaker& addButton) {
    SceneObject& root = Child(canvas, "PauseMenus");
    Stretch(root);
    auto& pause = root.AddComponent<MenuPause>();
    engine::Ref<GameSaver> saverRef = &saver;
    // The common part of the pause screens: the pause flag, a Continue button in the top row and
    // the hidden start. The return type is written out because a lambda would otherwise return a
    // copy of the screen.
    auto addScreen = [&](const std::string& name) -> MenuBase& {
        SceneObject& object = Child(root, name);
        Stretch(object);
        auto& screen = object.AddComponent<MenuBase>();
        screen.enablePause = true;
        screen.restoreOnStartMenu = false;
        AddButton(addButton, object, "Continue", Vector2(0.0f, kRowY), Back);
        object.SetActive(false);
        return screen;
    };
    MenuBase& save = addScreen("MenuSaveGame");
    AddButton(addButton, save.gameObject(), "SaveAndExit", Vector2(0.0f, 0.0f), [saverRef] {
        if (saverRef) {
            saverRef->OnSaveGameAndExitClicked();
        }
    });
    AddButton(addButton, save.gameObject(), "AbandonAndExit", Vector2(0.0f, -kRowY), [saverRef] {
        if (saverRef) {
            saverRef->OnAbandonAndExitClicked();
        }
    });
    MenuBase& exit = addScreen("MenuExit");
    AddButton(addButton, exit.gameObject(), "Exit", Vector2(0.0f, 0.0f), [saverRef] {
        if (saverRef) {
            saverRef->OnExitClicked();
        }
    });
    // Offers the same exit as MenuExit but is a screen of its own, so that MenuPause has a
    // separate one to pick.
    MenuBase& zelk = addScreen("MenuPauseZELK");
    AddButton(addButton, zelk.gameObject(), "Exit", Vector2(0.0f, 0.0f), [saverRef] {
        if (saverRef) {
            saverRef->OnExitClicked();
        }
    });
    pause.saveGameMenu = &save;
    pause.exitMenu = &exit;
    pause.zelkPauseMenu = &zelk;
    // The saver's pauseMenu is the save screen, not the MenuPause component, which goes to the
    // menu manager below.
    saver.exitMenu = &exit;
    saver.pauseMenu = &save;
    // The manager has to be on the canvas already at this point; otherwise the screens are built
    // but no manager is told of them.
    if (auto* menus = canvas.GetComponent<MenuManager>()) {
        menus->pauseMenu = &pause;
    }
    return pause;
}

// Works backwards from the last screen to the first: the drill screen needs the free practice
// screen, and the practice screen has buttons to both. All three are returned to their hidden
// state once filled.
MenuBase& BuildPracticeMenus(SceneObject& canvas, SceneObject& greenConfig,
                             const ButtonMaker& addButton) {
    // The two green screens share one terrain and one config, so a choice made in either concerns
    // the same green. A missing config is added, but a missing terrain is passed on as null.
    auto* terrain = greenConfig.GetComponent<ProceduralTerrain>();
    auto* config = greenConfig.GetComponent<PGConfigUI>();
    if (config == nullptr) {
        config = &greenConfig.AddComponent<PGConfigUI>();
    }
    auto screen = [&](const std::string& name) -> SceneObject& {
        SceneObject& object = Child(canvas, name);
        Stretch(object);
        return object;
    };

    SceneObject& freeObject = screen("MenuPGFreePractice");
    auto& free = freeObject.AddComponent<MenuPGFreePractice>();
    free.terrain = terrain;
    free.pgConfig = config;
    free.txtTitle = &AddLabel(freeObject, "Title");
    engine::Ref<MenuPGFreePractice> freeRef = &free;
    // Counts down as the buttons are made: the presets stand at 140, 0 and -140, which leaves row
    // at -2 and puts MiniGolf at -280.
    int row = 1;
    for (auto [name, preset] :
         {std::pair{"Easy", 0}, std::pair{"Medium", 1}, std::pair{"Hard", 2}}) {
        AddButton(addButton, freeObject, name, Vector2(0.0f, kRowY * static_cast<float>(row--)),
                  [freeRef, preset] {
                      if (freeRef) {
                          freeRef->CreatePreset(preset);
                      }
                  });
    }
    AddButton(addButton, freeObject, "MiniGolf", Vector2(0.0f, kRowY * static_cast<float>(row)),
              [freeRef] {
                  if (freeRef) {
                      freeRef->PlayMiniGolf(9);
                  }
              });
    freeObject.SetActive(false);

    SceneObject& drillObject = screen("MenuPGSelectPractice");
    auto& drill = drillObject.AddComponent<MenuPGSelectPractice>();
    drill.terrain = terrain;
    drill.pgConfig = config;
    drill.menuFreePractice = &free;
    engine::Ref<MenuPGSelectPractice> drillRef = &drill;
    // Starts again at the top, so the three distances stand at 140, 0 and -140.
    row = 1;
    for (int distance : {3, 5, 10}) {
        AddButton(addButton, drillObject, "Distance" + std::to_string(distance),
                  Vector2(0.0f, kRowY * static_cast<float>(row--)), [drillRef, distance] {
                      if (drillRef) {
                          drillRef->GoPractice(distance);
                      }
                  });
    }
    drillObject.SetActive(false);

    SceneObject& practiceObject = screen("MenuPractice");
    auto& practice = practiceObject.AddComponent<MenuPractice>();
    engine::Ref<MenuPractice> practiceRef = &practice;
    const float left = -kColumnX;
    row = 0;
    // The handlers capture `action` by value, as the caller's lambda is gone by the time of a
    // click. Rows are centred on the panel: row 0 stands at 210, then 70, -70 and -210. `row` is
    // shared with the enclosing function and advances with each call.
    auto addPractice = [&](const std::string& name, float x, auto action) {
        AddButton(addButton, practiceObject, name,
                  Vector2(x, kRowY * (1.5f - static_cast<float>(row++))), [practiceRef, action] {
                      if (practiceRef) {
                          action(*practiceRef);
                      }
                  });
    };
    addPractice("Course", left, [](MenuPractice& m) { m.OpenGolfCourse("forest 1"); });
    addPractice("DrivingRange", left, [](MenuPractice& m) { m.OpenDrivingRange(); });
    addPractice("Wood", left, [](MenuPractice& m) { m.OpenWood(); });
    addPractice("Iron", left, [](MenuPractice& m) { m.OpenIron(); });
    // Setting the row back to 0 starts the next column at the top.
    row = 0;
    addPractice("Pitch", 0.0f, [](MenuPractice& m) { m.OpenPitch(); });
    addPractice("Putt", 0.0f, [](MenuPractice& m) { m.OpenPutt(); });
    // Held as a MenuBase because that is what OpenScreen takes. The drill is opened through the
    // menu manager, whereas the putting green goes through its own OpenFreePractice.
    engine::Ref<MenuBase> drillScreen = &drill;
    AddButton(addButton, practiceObject, "PuttingDrill", Vector2(kColumnX, kRowY * 1.5f),
              [drillScreen] { OpenScreen(drillScreen); });
    AddButton(addButton, practiceObject, "PuttingGreen", Vector2(kColumnX, kRowY * 0.5f),
              [freeRef] {
                  if (freeRef) {
                      freeRef->OpenFreePractice();
                  }
              });
    practiceObject.SetActive(false);
    return practice;
}

}  // namespace Tarsel::Scenes
