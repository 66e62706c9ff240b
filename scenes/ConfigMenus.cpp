/*
 * Builds the set-up screens under the menu canvas and wires their buttons and options to the menu
 * classes. Small helpers make labels, buttons, selectors and checkboxes; the BuildConfig functions
 * use them for the full set-ups with an online lobby, and the BuildQuick functions for the short
 * ones. BuildConfigMenus runs them so that a screen exists before a button that opens it is made,
 * then joins the pages to "MenuPlay" and the main menu. Clicks and changes travel through
 * listeners that hold a Ref to their target and test it before use. Screens start inactive, and
 * several lookups go by child name, so the names of objects matter.
 */
#include "scenes/ConfigMenus.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SetTextLocalizationComponent.h"
#include "course/ProceduralTerrain.h"
#include "displays/ConfigMenuGC.h"
#include "displays/ConfigMenuMG.h"
#include "displays/ConfigMenuPG.h"
#include "displays/ConfigMenuZELK.h"
#include "displays/ConfigMode.h"
#include "displays/GameConfigDR.h"
#include "displays/GameConfigGC.h"
#include "displays/GameConfigMG.h"
#include "displays/GameConfigPG.h"
#include "displays/GameConfigZELK.h"
#include "displays/MenuCourseSelection.h"
#include "displays/MenuInstructions.h"
#include "displays/MenuInstructionsZELK.h"
#include "displays/MenuRounds.h"
#include "displays/MenuRuvazo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Toggle.h"
#include "online/ExpectedPlayer.h"
#include "online/OnlineLobbyV2.h"
#include "online/VoiceChatManager.h"
#include "platform/Checkbox.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"
#include "platform/RetryMessage.h"
#include "platform/SpriteSlideShower.h"
#include "round/SavedGameChecker.h"
#include "scenes/PuttingGreen.h"

namespace Tarsel::Scenes {

namespace {

using engine::SceneObject;
using engine::Vector2;

// The menu canvas is laid out in millimetres around its centre (1600 by 900).
const Vector2 kButtonSize(500.0f, 110.0f);
// Size of the small Prev and Next buttons of a selector, and of a checkbox's click area.
const Vector2 kStepButtonSize(100.0f, 70.0f);
// The vertical step between buttons within a column, not the distance between the columns. It also
// sets the height of the main menu's "Play" button.
constexpr float kColumn = 140.0f;
// Options stack downwards from kFirstOptionY in steps of this height: row 0 sits at y = 300, row 3
// at 300 - 3 * 90 = 30.
constexpr float kOptionRow = 90.0f;
constexpr float kFirstOptionY = 300.0f;
const Vector2 kHeading(0.0f, 400.0f);
const Vector2 kPlayButton(450.0f, -360.0f);

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

engine::RectTransform& AddRect(SceneObject& object, Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

// Labels do not take part in raycasts, so the text laid over a button does not catch the click
// meant for the button.
engine::RichText& AddLabel(SceneObject& parent, const std::string& name, const std::string& text,
                           Vector2 position) {
    SceneObject& object = Child(parent, name);
    AddRect(object, position, Vector2(400.0f, 60.0f));
    auto& label = object.AddComponent<engine::RichText>(text);
    label.raycastTarget = false;
    return label;
}

// A labelled button that runs `action` when clicked.
engine::Button& AddButton(SceneObject& parent, const std::string& name, Vector2 position,
                          std::function<void()> action, Vector2 size = kButtonSize) {
    // The object is named with a "Button" prefix and its label is a child called "Text". AddLobby
    // and BuildCoursePage find the label by that name, so renaming it here breaks them.
    SceneObject& object = Child(parent, "Button" + name);
    AddRect(object, position, size);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    AddLabel(object, "Text", name, Vector2(0.0f, 0.0f));
    button.onClick.AddListener(std::move(action));
    return button;
}

// A button that opens `screen` over the current one.
engine::Button& AddOpenButton(SceneObject& parent, const std::string& name, Vector2 position,
                              MenuBase& screen) {
    // The menu manager is looked up at the click, not now, so it need not exist while the menus
    // are being built. Without a manager or a target the click does nothing.
    engine::Ref<MenuBase> target = &screen;
    return AddButton(parent, name, position, [target] {
        if (MenuManager* menus = MenuManager::main(); menus != nullptr && target) {
            menus->Open(*target);
        }
    });
}

// A screen of the menu canvas, hidden until the stack opens it.
template <class T>
T& AddScreen(SceneObject& canvas, const std::string& name) {
    SceneObject& object = Child(canvas, name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the screen fill the canvas and
    // follow its size.
    rect.anchorMin = Vector2(0.0f, 0.0f);
    rect.anchorMax = Vector2(1.0f, 1.0f);
    rect.sizeDelta = Vector2(0.0f, 0.0f);
    auto& screen = object.AddComponent<T>();
    // Deactivated only after the component has been added. Callers go on adding children to the
    // inactive object.
    object.SetActive(false);
    return screen;
}

// The heading starts empty and carries a localization component. The quick menus use a plain label
// for their title instead.
engine::RichText& AddHeading(SceneObject& screen) {
    engine::RichText& text = AddLabel(screen, "Title", "", kHeading);
    text.gameObject().AddComponent<SetTextLocalizationComponent>();
    return text;
}

// Position of the i-th button of a screen's column (two columns of five).
Vector2 ColumnSlot(int i) {
    // Slots 0 to 4 fill the left column and 5 to 9 the right one. Slot 0 is at (-300, 280), slot 4
    // at (-300, 280 - 4 * 140 = -280), and slot 5 starts again at the top at (300, 280).
    const float x = i < 5 ? -300.0f : 300.0f;
    return Vector2(x, 280.0f - kColumn * static_cast<float>(i % 5));
}

// One option row: its name, the chosen value and the two step buttons.
template <class Selector>
Selector& AddSelector(SceneObject& parent, const std::string& name, int row,
                      std::vector<std::string> values, const std::string& defaultValue) {
    // The prefix gives names such as "OptionBots". The row number sets only the height, so two
    // controls given the same row on a screen would overlap.
    SceneObject& object = Child(parent, "Option" + name);
    AddRect(object, Vector2(0.0f, kFirstOptionY - kOptionRow * static_cast<float>(row)),
            Vector2(1200.0f, 80.0f));
    auto& selector = object.AddComponent<Selector>();
    selector.values = std::move(values);
    selector.defaultValue = defaultValue;
    selector.label = &AddLabel(object, "Label", name, Vector2(-450.0f, 0.0f));
    // The test is for the exact type, so a selector type derived from OptionSelector would take
    // the image branch and need an `image` member.
    if constexpr (std::is_same_v<Selector, OptionSelector>) {
        selector.text = &AddLabel(object, "Text", defaultValue, Vector2(100.0f, 0.0f));
    } else {
        selector.image = &Child(object, "Image").AddComponent<engine::Image>();
        selector.image->raycastTarget = false;
        AddRect(selector.image->gameObject(), Vector2(100.0f, 0.0f), Vector2(160.0f, 80.0f));
    }
    // The step buttons reach the selector through a Ref tested at each click. The selector itself
    // does the stepping and tells its listeners.
    engine::Ref<Selector> self = &selector;
    selector.btnPrev = &AddButton(
        object, "Prev", Vector2(-150.0f, 0.0f),
        [self] {
            if (self) {
                self->OnPrevClicked();
            }
        },
        kStepButtonSize);
    selector.btnNext = &AddButton(
        object, "Next", Vector2(350.0f, 0.0f),
        [self] {
            if (self) {
                self->OnNextClicked();
            }
        },
        kStepButtonSize);
    return selector;
}

// Laid out like a selector row, so checkboxes and selectors can share one run of row numbers on a
// screen.
Checkbox& AddCheckbox(SceneObject& parent, const std::string& name, int row, bool checked) {
    SceneObject& object = Child(parent, "Option" + name);
    AddRect(object, Vector2(0.0f, kFirstOptionY - kOptionRow * static_cast<float>(row)),
            Vector2(1200.0f, 80.0f));
    auto& box = object.AddComponent<Checkbox>();
    // The default is kept as the text "true" or "false", in the same string form as the default of
    // a selector.
    box.defaultValue = checked ? "true" : "false";
    box.label = &AddLabel(object, "Label", name, Vector2(-450.0f, 0.0f));
    box.imgCheck = &Child(object, "Check").AddComponent<engine::Image>();
    box.imgCheck->raycastTarget = false;
    engine::Ref<Checkbox> self = &box;
    AddButton(
        object, "Check", Vector2(100.0f, 0.0f),
        [self] {
            if (self) {
                self->OnClicked();
            }
        },
        kStepButtonSize);
    return box;
}

// Runs `handler` with the control whenever the player changes it.
template <class Control, class Menu>
void OnChange(Control& control, Menu& menu, void (Menu::*handler)(Control&)) {
    // Both the control and the menu are checked, because this handler is passed the control
    // itself. The overload below serves handlers without a parameter and checks only the menu.
    engine::Ref<Control> c = &control;
    engine::Ref<Menu> m = &menu;
    control.OnValueChanged.AddListener([c, m, handler] {
        if (c && m) {
            ((*m).*handler)(*c);
        }
    });
}

// Overload resolution picks between the two by the handler's signature. In both, Menu is deduced
// from the object and from the member pointer, and the two must agree. A handler declared in a
// base class therefore needs the menu cast to that base, as AddBaseOptions does.
template <class Menu>
void OnChange(UIControlBase& control, Menu& menu, void (Menu::*handler)()) {
    engine::Ref<Menu> m = &menu;
    control.OnValueChanged.AddListener([m, handler] {
        if (m) {
            ((*m).*handler)();
        }
    });
}

// Option values are strings throughout, numbers included. The handlers on the menu classes receive
// the control or read it, so a new entry must be one they understand.
const std::vector<std::string> kBotCounts{"0", "1", "2", "3"};
const std::vector<std::string> kScoreTypes{"0", "1", "2", "3", "4"};
const std::vector<std::string> kScorings{"0", "1", "2"};
const std::vector<std::string> kFlags{"0", "1"};
// Shared by the course selectors and the course-selection page. The names must begin with a
// lower-case ASCII letter, because BuildConfigMenus capitalises them by arithmetic for the button
// captions.
const std::vector<std::string> kCourses{"quenby", "forest", "tropical", "dubai"};

// The options every set-up starts with: computer opponents and the game mode (the mode's own
// score type until a club-house lobby changes it).
template <class Menu>
void AddBaseOptions(Menu& menu, ScoreType type) {
    SceneObject& screen = menu.gameObject();
    // The cast to GameConfigBase makes the menu type agree with the class that declares the
    // handler; without it the template deduction would fail.
    auto& bots = AddSelector<OptionSelector>(screen, "Bots", 0, kBotCounts, "0");
    OnChange(bots, static_cast<GameConfigBase&>(menu), &GameConfigBase::OnNumBotsUpdated);
    auto& mode = AddSelector<OptionSelector>(screen, "GameMode", 1, kScoreTypes,
                                             std::to_string(static_cast<int>(type)));
    // The value is set before the handler is attached, so this first setting cannot reach
    // OnGameModeUpdated.
    mode.SetValue(mode.defaultValue, false);
    OnChange(mode, static_cast<GameConfigBase&>(menu), &GameConfigBase::OnGameModeUpdated);
    // This assigns the list and does not append, so AddBaseOptions must run before AddScoring and
    // before the builders add their own options, or those would be lost.
    menu.options = {&bots, &mode};
}

// The room's lobby beside an online set-up: the play button turns READY / CANCEL, one row per
// seat with its ready mark, and the notice shown while the master sends the configuration.
void AddLobby(GameConfigBase& menu) {
    SceneObject& screen = menu.gameObject();
    // Uses menu.btnPlay, so the play button must be made first; AddConfigFrame sees to that order.
    auto& lobby = screen.AddComponent<OnlineLobbyV2>();
    lobby.config = &menu;
    lobby.btnPlay = menu.btnPlay;
    if (menu.btnPlay) {
        // The lobby needs the caption as well as the button, since it changes the text. The
        // caption is found by the child name "Text" that AddButton gives it.
        if (engine::Transform* label = menu.btnPlay->transform().Find("Text")) {
            lobby.txtPlay = label->gameObject().GetComponent<engine::RichText>();
        }
    }
    SceneObject& loading = Child(screen, "Loading");
    AddRect(loading, Vector2(0.0f, 0.0f), Vector2(600.0f, 120.0f));
    loading.AddComponent<engine::RichText>("LOADING...");
    loading.SetActive(false);
    lobby.loadingMessage = &loading;
    engine::Button& remove = AddButton(screen, "DeleteMatch", Vector2(-450.0f, -360.0f), [] {});
    remove.gameObject().SetActive(false);
    lobby.deleteMatchButton = &remove.gameObject();
    SceneObject& chat = Child(screen, "PrivateChat");
    AddRect(chat, Vector2(-150.0f, -360.0f), Vector2(200.0f, 60.0f));
    // The match's private voice chat: the toggle the voice manager reads and the host's
    // setting from the lobby sets.
    auto& privateChat = chat.AddComponent<engine::Toggle>();
    // Set without notification, so building the screen does not switch the voice chat.
    privateChat.SetIsOnWithoutNotify(false);
    engine::Ref<engine::Toggle> chatToggle = &privateChat;
    // The new state passed to the listener is ignored. The voice manager is handed the toggle
    // itself and then told to act, so the assignment must come before TogglePrivateChat. With no
    // voice manager, the change has no effect on the chat.
    privateChat.onValueChanged.AddListener([chatToggle](bool) {
        VoiceChatManager* voice = VoiceChatManager::instance();
        if (voice != nullptr && chatToggle) {
            voice->tglPrivateChat = chatToggle;
            voice->TogglePrivateChat();
        }
    });
    chat.SetActive(false);
    lobby.chkChat = &chat;
    SceneObject& header =
        AddLabel(screen, "PlayersHeader", "PLAYERS", Vector2(700.0f, 300.0f)).gameObject();
    header.SetActive(false);
    lobby._playerListHeader = &header;
    // One row per possible player, named from "Player1" and placed 90 apart: seat 0 at y = 220,
    // seat 1 at 130. The rows start hidden and are handed to the lobby in seat order.
    for (int seat = 0; seat < GameConfigBase::kMaxPlayers; ++seat) {
        SceneObject& row = Child(screen, "Player" + std::to_string(seat + 1));
        AddRect(row, Vector2(700.0f, 220.0f - kOptionRow * static_cast<float>(seat)),
                Vector2(400.0f, 80.0f));
        auto& player = row.AddComponent<ExpectedPlayer>();
        player.txtNick = &AddLabel(row, "Nick", "", Vector2(40.0f, 0.0f));
        SceneObject& mark = Child(row, "State");
        AddRect(mark, Vector2(-170.0f, 0.0f), Vector2(50.0f, 50.0f));
        player.imgState = &mark.AddComponent<engine::Image>();
        row.SetActive(false);
        lobby._playerList.emplace_back(&player);
    }
    // Config and lobby now point at each other: lobby.config was set at the top and the link back
    // is made once the lobby is complete.
    menu.lobby = &lobby;
}

// The parts every full set-up has besides its options.
template <class Menu>
void AddConfigFrame(SceneObject& canvas, Menu& menu) {
    // Needs a menu derived from GameConfigBase, as the Ref below and AddLobby take it as one.
    SceneObject& screen = menu.gameObject();
    menu.txtPlayers = &AddHeading(screen);
    engine::Ref<GameConfigBase> self = &menu;
    menu.btnPlay = &AddButton(screen, "Play", kPlayButton, [self] {
        if (self) {
            self->PlayButtonClicked();
        }
    });
    // The message is a child of the canvas and not of the screen, so hiding the screen does not
    // hide it. Its name comes from the screen, for example "MenuConfigGCMessage".
    SceneObject& message = Child(canvas, screen.name() + "Message");
    auto& userMessage = message.AddComponent<MenuMessage>();
    userMessage.message = &Child(message, "Message").AddComponent<engine::RichText>("");
    userMessage.btnOk = &Child(message, "ButtonOk");
    userMessage.btnCancel = &Child(message, "ButtonCancel");
    message.SetActive(false);
    menu.userMessage = &userMessage;
    // Comes last because the lobby picks up the play button made above.
    AddLobby(menu);
}

// For menus derived from GameConfigStrokesBase only. It takes row 2, so the builders that call it
// start their own options at row 3, while the others start at row 2.
template <class Menu>
void AddScoring(Menu& menu) {
    auto& scoring = AddSelector<OptionSelector>(menu.gameObject(), "Scoring", 2, kScorings, "1");
    // Display texts pair with kScorings by position: "0" shows as Match, "1" as Medal and "2" as
    // Stableford, so the default "1" is Medal. Both lists must keep the same length and order.
    scoring.showingValues = {"Match", "Medal", "Stableford"};
    OnChange(scoring, static_cast<GameConfigStrokesBase&>(menu),
             &GameConfigStrokesBase::OnScoringUpdated);
    menu.options.emplace_back(&scoring);
}

// The options end up in the order bots, mode, scoring, course, holes, valuable, scratch, which is
// also their order by row.
GameConfigGC& BuildConfigGC(SceneObject& canvas) {
    auto& gc = AddScreen<GameConfigGC>(canvas, "MenuConfigGC");
    AddBaseOptions(gc, ScoreType::Classic);
    AddScoring(gc);
    SceneObject& screen = gc.gameObject();
    // The course is shown as a picture, hence the image selector; it is kept in
    // optionSelectorImage as well as in the option list.
    auto& course = AddSelector<OptionSelectorImage>(screen, "Course", 3, kCourses, "quenby");
    OnChange(course, gc, &GameConfigGC::OnCourseUpdatedImage);
    auto& holes =
        AddSelector<OptionSelector>(screen, "Holes", 4, {"Front", "Back", "All"}, "Front");
    OnChange(holes, gc, &GameConfigGC::OnHolesUpdated);
    auto& valuable = AddSelector<OptionSelector>(screen, "Valuable", 5, kFlags, "0");
    OnChange(valuable, gc, &GameConfigGC::OnValuableUpdated);
    auto& scratch = AddSelector<OptionSelector>(screen, "Scratch", 6, kFlags, "0");
    OnChange(scratch, gc, &GameConfigGC::OnScratchUpdated);
    gc.options.insert(gc.options.end(), {&course, &holes, &valuable, &scratch});
    gc.optionSelectorImage = &course;
    AddConfigFrame(canvas, gc);
    // The retry panel is a child of the screen, so it can show only while the screen is active. It
    // stays hidden until something activates it, and its two buttons just pass the click to
    // RetryMessage.
    SceneObject& retry = Child(screen, "Retry");
    auto& retryMessage = retry.AddComponent<RetryMessage>();
    engine::Ref<RetryMessage> r = &retryMessage;
    AddButton(retry, "Retry", Vector2(-300.0f, -360.0f), [r] {
        if (r) {
            r->OnRetryClicked();
        }
    });
    AddButton(retry, "Cancel", Vector2(0.0f, -360.0f), [r] {
        if (r) {
            r->OnCancelClicked();
        }
    });
    retry.SetActive(false);
    gc.retryMessage = &retryMessage;
    // The checker is looked up, not built, so the "SavedGames" objects must already be under the
    // canvas at this point. If they are not found, savedGameChecker is left as it was.
    if (engine::Transform* check = canvas.transform().Find("SavedGames/SavedGameCheckClassic")) {
        gc.savedGameChecker = check->gameObject().GetComponent<SavedGameChecker>();
    }
    return gc;
}

// Scoring takes row 2, so the one option of its own, the number of holes, goes on row 3 and last
// in the list.
GameConfigMG& BuildConfigMG(SceneObject& canvas) {
    auto& mg = AddScreen<GameConfigMG>(canvas, "MenuConfigMG");
    AddBaseOptions(mg, ScoreType::Minigolf);
    AddScoring(mg);
    auto& holes =
        AddSelector<OptionSelector>(mg.gameObject(), "Holes", 3, {"4", "6", "9", "12", "18"}, "9");
    OnChange(holes, mg, &GameConfigMG::OnHolesUpdated);
    mg.options.emplace_back(&holes);
    AddConfigFrame(canvas, mg);
    return mg;
}

// The terrain is kept by reference and is the same object the quick putting menu uses, so it must
// outlive both screens.
GameConfigPG& BuildConfigPG(SceneObject& canvas, ProceduralTerrain& terrain) {
    auto& pg = AddScreen<GameConfigPG>(canvas, "MenuConfigPG");
    AddBaseOptions(pg, ScoreType::PuttingGreen);
    AddScoring(pg);
    SceneObject& screen = pg.gameObject();
    auto& relief = AddSelector<OptionSelector>(screen, "Relief", 3, {"0", "1", "2"}, "1");
    // Paired by position with the values: "0" is Easy, "1" Medium, "2" Hard. The default here is
    // Medium, whereas the quick menu starts at "0".
    relief.showingValues = {"Easy", "Medium", "Hard"};
    OnChange(relief, pg, &GameConfigPG::OnOrographyUpdated);
    auto& speed =
        AddSelector<OptionSelector>(screen, "GreenSpeed", 4, {"7", "9", "11", "13", "15"}, "11");
    OnChange(speed, pg, &GameConfigPG::OnGreenSpeedUpdated);
    auto& holes = AddSelector<OptionSelector>(screen, "Holes", 5, {"4", "6", "9", "12", "18"}, "4");
    OnChange(holes, pg, &GameConfigPG::OnHolesUpdated);
    pg.options.insert(pg.options.end(), {&relief, &speed, &holes});
    pg.terrain = &terrain;
    AddConfigFrame(canvas, pg);
    return pg;
}

// Distance play has no scoring choice, so its own options begin at row 2, straight after the game
// mode.
GameConfigDR& BuildConfigDR(SceneObject& canvas) {
    auto& dr = AddScreen<GameConfigDR>(canvas, "MenuConfigDR");
    AddBaseOptions(dr, ScoreType::Distance);
    SceneObject& screen = dr.gameObject();
    auto& range = AddSelector<OptionSelector>(screen, "Range", 2, {"ForestDR"}, "ForestDR");
    OnChange(range, dr, &GameConfigDR::OnCourseUpdated);
    auto& shots = AddSelector<OptionSelector>(screen, "Shots", 3, {"3", "5", "10"}, "5");
    OnChange(shots, dr, &GameConfigDR::OnShotsUpdated);
    auto& rounds = AddSelector<OptionSelector>(screen, "Rounds", 4, {"1", "2", "3"}, "1");
    OnChange(rounds, dr, &GameConfigDR::OnRoundsUpdated);
    dr.options.insert(dr.options.end(), {&range, &shots, &rounds});
    AddConfigFrame(canvas, dr);
    return dr;
}

// Points play also goes without scoring: the selectors take rows 2 to 4 and the four club
// checkboxes rows 5 to 8.
GameConfigZELK& BuildConfigZELK(SceneObject& canvas) {
    auto& zelk = AddScreen<GameConfigZELK>(canvas, "MenuConfigZELK");
    AddBaseOptions(zelk, ScoreType::Points);
    SceneObject& screen = zelk.gameObject();
    auto& scene = AddSelector<OptionSelector>(screen, "Range", 2, {"ForestZELK", "TropicalZELK"},
                                              "ForestZELK");
    OnChange(scene, zelk, &GameConfigZELK::OnCourseUpdated);
    auto& shots = AddSelector<OptionSelector>(screen, "Shots", 3, {"1", "3", "5"}, "3");
    OnChange(shots, zelk, &GameConfigZELK::OnShotsUpdated);
    auto& rounds = AddSelector<OptionSelector>(screen, "Rounds", 4, {"1", "2", "3"}, "1");
    OnChange(rounds, zelk, &GameConfigZELK::OnRoundsUpdated);
    zelk.options.insert(zelk.options.end(), {&scene, &shots, &rounds});
    int row = 5;
    // Handlers and kNames are matched by position through row - 5: row 5 gives "Wood" and row 8
    // gives "Putt". A change to the first row or to either list must be made in the other places
    // too.
    for (auto handler : {&GameConfigZELK::OnWoodCheck, &GameConfigZELK::OnIronCheck,
                         &GameConfigZELK::OnPitchCheck, &GameConfigZELK::OnPuttCheck}) {
        static const char* const kNames[] = {"Wood", "Iron", "Pitch", "Putt"};
        Checkbox& box = AddCheckbox(screen, kNames[row - 5], row, true);
        OnChange(box, zelk, handler);
        // The checkboxes join the same option list as the selectors, after them, giving nine
        // entries: bots, mode, range, shots, rounds and the four clubs.
        zelk.options.emplace_back(&box);
        ++row;
    }
    AddConfigFrame(canvas, zelk);
    return zelk;
}

// The quick menus keep a pointer to each selector in a field of its own. They have no option list,
// no lobby and no bot count, and rows start at 0.
ConfigMenuGC& BuildQuickGC(SceneObject& canvas) {
    auto& quick = AddScreen<ConfigMenuGC>(canvas, "MenuQuickGC");
    SceneObject& screen = quick.gameObject();
    quick.txtPlayers = &AddLabel(screen, "Title", "", kHeading);
    quick.osCourse = &AddSelector<OptionSelector>(screen, "Course", 0, kCourses, "quenby");
    OnChange(*quick.osCourse, quick, &ConfigMenuGC::OnCourseUpdated);
    engine::Ref<ConfigMenuGC> self = &quick;
    quick.btnPlay = &AddButton(screen, "Play", kPlayButton, [self] {
        if (self) {
            self->Play();
        }
    });
    return quick;
}

ConfigMenuMG& BuildQuickMG(SceneObject& canvas) {
    auto& quick = AddScreen<ConfigMenuMG>(canvas, "MenuQuickMG");
    SceneObject& screen = quick.gameObject();
    quick.txtPlayers = &AddLabel(screen, "Title", "", kHeading);
    quick.osNumHoles =
        &AddSelector<OptionSelector>(screen, "Holes", 0, {"4", "6", "9", "12", "18"}, "4");
    OnChange(*quick.osNumHoles, quick, &ConfigMenuMG::OnHolesUpdated);
    // Only "1" and "2" are offered, so value "0", which the full set-up shows as Match, cannot be
    // chosen in a quick game.
    quick.osScoring = &AddSelector<OptionSelector>(screen, "Scoring", 1, {"1", "2"}, "1");
    OnChange(*quick.osScoring, quick, &ConfigMenuMG::OnScoringUpdated);
    engine::Ref<ConfigMenuMG> self = &quick;
    quick.btnPlay = &AddButton(screen, "Play", kPlayButton, [self] {
        if (self) {
            self->Play();
        }
    });
    return quick;
}

ConfigMenuPG& BuildQuickPG(SceneObject& canvas, ProceduralTerrain& terrain) {
    auto& quick = AddScreen<ConfigMenuPG>(canvas, "MenuQuickPG");
    SceneObject& screen = quick.gameObject();
    quick.txtPlayers = &AddLabel(screen, "Title", "", kHeading);
    // Assigned before the handlers are connected, so a change of relief or speed finds the terrain
    // in place.
    quick.terrain = &terrain;
    quick.osOrography = &AddSelector<OptionSelector>(screen, "Relief", 0, {"0", "1", "2"}, "0");
    OnChange(*quick.osOrography, quick, &ConfigMenuPG::OnOrographyUpdated);
    quick.osGreenSpeed =
        &AddSelector<OptionSelector>(screen, "GreenSpeed", 1, {"7", "9", "11", "13", "15"}, "11");
    OnChange(*quick.osGreenSpeed, quick, &ConfigMenuPG::OnGreenSpeedUpdated);
    quick.osNumHoles =
        &AddSelector<OptionSelector>(screen, "Holes", 2, {"4", "6", "9", "12", "18"}, "4");
    OnChange(*quick.osNumHoles, quick, &ConfigMenuPG::OnHolesUpdated);
    quick.osScoring = &AddSelector<OptionSelector>(screen, "Scoring", 3, {"1", "2"}, "1");
    OnChange(*quick.osScoring, quick, &ConfigMenuPG::OnScoringUpdated);
    engine::Ref<ConfigMenuPG> self = &quick;
    quick.btnPlay = &AddButton(screen, "Play", kPlayButton, [self] {
        if (self) {
            self->Play();
        }
    });
    return quick;
}

ConfigMenuZELK& BuildQuickZELK(SceneObject& canvas) {
    auto& quick = AddScreen<ConfigMenuZELK>(canvas, "MenuQuickZELK");
    SceneObject& screen = quick.gameObject();
    quick.txtPlayers = &AddLabel(screen, "Title", "", kHeading);
    quick.osCourse = &AddSelector<OptionSelector>(screen, "Range", 0,
                                                  {"ForestZELK", "TropicalZELK"}, "ForestZELK");
    OnChange(*quick.osCourse, quick, &ConfigMenuZELK::OnCourseUpdated);
    quick.osShots = &AddSelector<OptionSelector>(screen, "Shots", 1, {"1", "3", "5"}, "3");
    OnChange(*quick.osShots, quick, &ConfigMenuZELK::OnShotsUpdated);
    quick.osRounds = &AddSelector<OptionSelector>(screen, "Rounds", 2, {"1", "2", "3"}, "1");
    OnChange(*quick.osRounds, quick, &ConfigMenuZELK::OnRoundsUpdated);
    // Shared by the four club listeners and the play button below; each lambda keeps its own copy.
    engine::Ref<ConfigMenuZELK> self = &quick;
    using Handler = void (ConfigMenuZELK::*)(bool);
    // These handlers take a bool, which neither OnChange overload accepts, so the loop connects
    // them by hand and passes the checkbox's state.
    const std::pair<const char*, Handler> clubs[] = {{"Wood", &ConfigMenuZELK::OnWoodCheck},
                                                     {"Iron", &ConfigMenuZELK::OnIronCheck},
                                                     {"Pitch", &ConfigMenuZELK::OnPitchCheck},
                                                     {"Putt", &ConfigMenuZELK::OnPuttCheck}};
    // The index serves as table position, as tglClubs position and, plus 3, as row. Wood is 0 on
    // row 3 and Putt is 3 on row 6, below the three selectors.
    for (std::size_t i = 0; i < 4; ++i) {
        Checkbox& box = AddCheckbox(screen, clubs[i].first, 3 + static_cast<int>(i), true);
        engine::Ref<Checkbox> b = &box;
        const Handler handler = clubs[i].second;
        box.OnValueChanged.AddListener([self, b, handler] {
            if (self && b) {
                ((*self).*handler)(b->GetBool());
            }
        });
        quick.tglClubs[i] = &box;
    }
    AddButton(screen, "Play", kPlayButton, [self] {
        if (self) {
            self->Play();
        }
    });
    return quick;
}

// The target-shot instructions, shown before the challenge's quick menu until ticked away.
MenuInstructions& BuildInstructions(SceneObject& canvas, MenuBase& zelkMenu) {
    auto& instructions = AddScreen<MenuInstructions>(canvas, "MenuInstructions");
    SceneObject& screen = instructions.gameObject();
    // The same menu is the target of the "Continue" button below, so the instructions lead to one
    // place by either way.
    instructions.menuZELKMode = &zelkMenu;
    // Starts unticked, on row 6 at y = 300 - 6 * 90 = -240. Each change calls OnToggleChange,
    // which can read the box through tglShow.
    Checkbox& show = AddCheckbox(screen, "DontShowAgain", 6, false);
    engine::Ref<MenuInstructions> self = &instructions;
    show.OnValueChanged.AddListener([self] {
        if (self) {
            self->OnToggleChange();
        }
    });
    instructions.tglShow = &show;
    // The button sits inside an area of its own so that the way on can be hidden and shown as one
    // object, by the instructions and by the bonus page.
    SceneObject& area = Child(screen, "ContinueArea");
    AddOpenButton(area, "Continue", kPlayButton, zelkMenu);
    instructions.continueArea = &area;

    // The bonus-points page keeps the way on out of sight while it shows.
    auto& ruvazoPage = AddScreen<MenuBase>(canvas, "MenuRuvazo");
    // The page is a plain MenuBase screen and MenuRuvazo is a second component on the same object.
    // It is given the area to hide.
    auto& ruvazo = ruvazoPage.gameObject().AddComponent<MenuRuvazo>();
    ruvazo.hide.emplace_back(&area);
    instructions.menuRuvazo = &ruvazo;
    AddButton(screen, "Ruvazo", ColumnSlot(4), [self] {
        if (self) {
            self->OpenRuvazo();
        }
    });
    // Closing deactivates the page object directly and does not go through the menu manager,
    // unlike the buttons made by AddOpenButton.
    engine::Ref<SceneObject> ruvazoObject = &ruvazoPage.gameObject();
    AddButton(ruvazoPage.gameObject(), "Close", kPlayButton, [ruvazoObject] {
        if (ruvazoObject) {
            ruvazoObject->SetActive(false);
        }
    });

    // The challenge's rules, one page per kind of event.
    auto& slides = AddScreen<MenuInstructionsZELK>(canvas, "MenuInstructionsZELK");
    SceneObject& slideScreen = slides.gameObject();
    slides._image = &Child(slideScreen, "Slide").AddComponent<engine::Image>();
    engine::Ref<MenuInstructionsZELK> slideShow = &slides;
    slides._nextSlide = &AddButton(slideScreen, "Next", Vector2(450.0f, 0.0f), [slideShow] {
        if (slideShow) {
            slideShow->OnNextSlideButton();
        }
    });
    slides._previousSlide =
        &AddButton(slideScreen, "Previous", Vector2(-450.0f, 0.0f), [slideShow] {
            if (slideShow) {
                slideShow->OnPreviousSlideButton();
            }
        });
    // The page texts share one position, so they start hidden and only one should be active at a
    // time. The order of this list is the order of the slides.
    for (const char* page : {"Wood", "Iron", "Pitch", "Putt"}) {
        SpriteSlide slide;
        slide.sprite = std::make_shared<engine::Texture>();
        slide.textSlide =
            &AddLabel(slideScreen, std::string("Text") + page, page, Vector2(0.0f, -300.0f))
                 .gameObject();
        slide.textSlide->SetActive(false);
        slides._slides.push_back(slide);
    }
    AddOpenButton(screen, "Slides", ColumnSlot(3), slides);
    return instructions;
}

// A kind of game's page: its quick game and the full set-up against the club professional or
// alone.
template <class Config>
MenuBase& BuildModePage(SceneObject& canvas, const std::string& name, MenuBase* quick,
                        Config& config) {
    auto& page = AddScreen<MenuBase>(canvas, "Menu" + name);
    SceneObject& screen = page.gameObject();
    int slot = 0;
    // Without a quick menu the button is left out and the rest move up: "Individual" takes slot 0
    // instead of 1.
    if (quick != nullptr) {
        AddOpenButton(screen, "Quick", ColumnSlot(slot++), *quick);
    }
    engine::Ref<Config> c = &config;
    AddButton(screen, "Individual", ColumnSlot(slot++), [c] {
        if (c) {
            c->OpenIndividual();
        }
    });
    AddButton(screen, "VsBots", ColumnSlot(slot++), [c] {
        if (c) {
            // The argument asks for a single computer opponent.
            c->OpenVSBots(1);
        }
    });
    return page;
}

// Course play's page: the rounds of the chosen course, a round against the club professional
// and the quick game.
MenuBase& BuildCoursePage(SceneObject& canvas, GameConfigGC& gc, ConfigMenuGC& quick) {
    auto& rounds = AddScreen<MenuRounds>(canvas, "MenuRounds");
    SceneObject& roundsScreen = rounds.gameObject();
    engine::Ref<GameConfigGC> c = &gc;
    // Makes the click action for a set of holes. The inner lambda keeps the bare pointer, so it
    // must be given string literals or other text that outlives the buttons. The names match the
    // values of the "Holes" selector in BuildConfigGC.
    const auto practice = [c](const char* holeSet) {
        return [c, holeSet] {
            if (c) {
                c->OpenPractice(holeSet);
            }
        };
    };
    rounds.buttonFullRound = &AddButton(roundsScreen, "FullRound", ColumnSlot(0), practice("All"));
    rounds.buttonFront9 = &AddButton(roundsScreen, "Front9", ColumnSlot(1), practice("Front"));
    rounds.buttonBack9 = &AddButton(roundsScreen, "Back9", ColumnSlot(2), practice("Back"));
    // Starts the same "All" practice as the full round. The button and its caption are both handed
    // to MenuRounds, so that it can change them.
    rounds.buttonSpecial = &AddButton(roundsScreen, "Special", ColumnSlot(3), practice("All"));
    // The result of Find is used without a test because AddButton has just created the "Text"
    // child.
    rounds.textSpecial = rounds.buttonSpecial->gameObject()
                             .transform()
                             .Find("Text")
                             ->gameObject()
                             .GetComponent<engine::RichText>();

    MenuBase& page = BuildModePage(canvas, "Course", &quick, gc);
    // Slot 5 is the top of the right column, clear of the three buttons that BuildModePage puts in
    // slots 0 to 2.
    AddOpenButton(page.gameObject(), "Rounds", ColumnSlot(5), rounds);
    return page;
}

}  // namespace

void BuildConfigMenus(SceneObject& canvas, ProceduralTerrain& terrain) {
    // The menus draw the next green's layout on the putting green's grid.
    terrain.size = {PuttingGreen::kCells, PuttingGreen::kCells};
    // The order here follows the references: the course page needs both the full and the quick
    // set-up, and the course selection needs the page.
    GameConfigGC& gc = BuildConfigGC(canvas);
    ConfigMenuGC& quickGC = BuildQuickGC(canvas);
    MenuBase& coursePage = BuildCoursePage(canvas, gc, quickGC);

    auto& courses = AddScreen<MenuCourseSelection>(canvas, "MenuCourseSelection");
    courses.courseMenu = &coursePage;
    engine::Ref<MenuCourseSelection> selection = &courses;
    int slot = 0;
    for (const std::string& course : kCourses) {
        std::string name = course;
        // Capitalises the caption only: "quenby" becomes "Quenby". The selector map and the click
        // still use the lower-case name, which is the course's key.
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        courses.selectors[course] =
            &AddButton(courses.gameObject(), name, ColumnSlot(slot++), [selection, course] {
                if (selection) {
                    selection->Select(course);
                }
            });
    }
    AddButton(courses.gameObject(), "Continue", kPlayButton, [selection] {
        if (selection) {
            selection->Continue();
        }
    });

    // Built before the instructions, which take it as the menu to continue to.
    ConfigMenuZELK& quickZELK = BuildQuickZELK(canvas);
    MenuInstructions& instructions = BuildInstructions(canvas, quickZELK);
    courses.menuInstructions = &instructions;
    // C++ does not fix the order in which the two set-ups are built as arguments, here and in the
    // next call, so neither may rely on the other being there.
    MenuBase& minigolf =
        BuildModePage(canvas, "Minigolf", &BuildQuickMG(canvas), BuildConfigMG(canvas));
    MenuBase& green = BuildModePage(canvas, "Green", &BuildQuickPG(canvas, terrain),
                                    BuildConfigPG(canvas, terrain));
    // A null quick menu leaves out the "Quick" button. For the targets, the quick menu is reached
    // through the "Instructions" button instead.
    MenuBase& range = BuildModePage(canvas, "Range", nullptr, BuildConfigDR(canvas));
    MenuBase& targets = BuildModePage(canvas, "Targets", nullptr, BuildConfigZELK(canvas));
    engine::Ref<MenuInstructions> zelkInstructions = &instructions;
    // Placed at the top of the right column. The instructions object decides at the click whether
    // to show itself or go to the menu.
    AddButton(targets.gameObject(), "Instructions", ColumnSlot(5), [zelkInstructions] {
        if (zelkInstructions) {
            zelkInstructions->OpenZELKInstructionsOrMenu();
        }
    });

    // The game-mode page: how many play the quick games, and one button per kind of game.
    auto& play = AddScreen<ConfigMode>(canvas, "MenuPlay");
    SceneObject& playScreen = play.gameObject();
    auto& players =
        AddSelector<OptionSelector>(playScreen, "QuickNumPlayers", 0, {"1", "2", "3", "4"}, "2");
    // AddSelector put the row at y = 300, where it would run into the first mode button at y =
    // 280. It is moved below the column, whose last button is at y = -280.
    players.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        Vector2(0.0f, -400.0f));
    OnChange(players, play, &ConfigMode::OnQuickNumPlayersUpdated);
    play.optQuickNumPlayers = &players;
    int row = 0;
    // Spelling out the pair type in the first entry lets the compiler deduce the list; the others
    // follow it. "Course" opens the course selection, which then leads to the course page, while
    // the other four open their mode page directly. The five buttons fill the left column.
    for (auto [name, screen] : {std::pair<const char*, MenuBase*>{"Course", &courses},
                                {"Minigolf", &minigolf},
                                {"Green", &green},
                                {"Range", &range},
                                {"Targets", &targets}}) {
        AddOpenButton(playScreen, name, ColumnSlot(row++), *screen);
    }

    // The main menu's entry to all of it, above its other buttons.
    if (engine::Transform* mainHome = canvas.transform().Find("MainMenu")) {
        AddOpenButton(mainHome->gameObject(), "Play", Vector2(0.0f, kColumn), play);
    }
}

}  // namespace Tarsel::Scenes
