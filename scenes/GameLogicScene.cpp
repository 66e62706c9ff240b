#include "scenes/GameLogicScene.h"

#include <memory>
#include <string>
#include <utility>

#include "account/ClubSelector.h"
#include "account/MaintenanceCheck.h"
#include "account/MenuWelcome.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "account/VersionCheck.h"
#include "competition/GolfAchievements.h"
#include "competition/TournamentMenu.h"
#include "competition/TournamentRewards.h"
#include "core/DownloadManager.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "core/SetTextLocalizationComponent.h"
#include "course/CourseMap.h"
#include "course/CourseMapLine.h"
#include "course/ProceduralTerrain.h"
#include "displays/GameConfigBase.h"
#include "displays/PanelGreenInfo.h"
#include "displays/PlayPanel.h"
#include "displays/ScoreFinalGC.h"
#include "displays/ScoreFinalPG.h"
#include "displays/ScoreFinalRanking.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/TransformSync.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/xr/ControllerModel.h"
#include "engine/xr/XR.h"
#include "lessons/ClassDownloadManager.h"
#include "lessons/ConfigModeLearning.h"
#include "lessons/LearningClassButton.h"
#include "online/AvatarBalls.h"
#include "online/AvatarManager.h"
#include "online/BallDummy.h"
#include "online/BallRemoteController.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/CleanZone.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/OnlineMatch.h"
#include "online/OnlinePlayerNoAvatar.h"
#include "platform/AsyncAction.h"
#include "platform/Checkbox.h"
#include "platform/CursorLaser.h"
#include "platform/DLCManager.h"
#include "platform/DemoVideo.h"
#include "platform/DetectController.h"
#include "platform/DetectGuardianSystem.h"
#include "platform/DontShowAgainButton.h"
#include "platform/FadeScreen.h"
#include "platform/MainMenu.h"
#include "platform/MenuInitializer.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/NumberInput.h"
#include "platform/OVRAdvancedSettings.h"
#include "platform/OVRBoundaryDetector.h"
#include "platform/ObjectSelector.h"
#include "platform/PlatformAPI.h"
#include "platform/ProgressBar.h"
#include "platform/SettingsDummy.h"
#include "platform/VRApi.h"
#include "platform/VRApiSetup.h"
#include "platform/VRControllerHelperOculus.h"
#include "platform/VREventsBehaviour.h"
#include "platform/VRInputModule.h"
#include "platform/VRRigs.h"
#include "presentation/CameraFlexible.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraSM.h"
#include "presentation/GraphicSettings.h"
#include "presentation/Music.h"
#include "presentation/SoundSM.h"
#include "presentation/SoundSettings.h"
#include "round/EventManager.h"
#include "round/FastForward.h"
#include "round/GameEvents.h"
#include "round/GameRequirements.h"
#include "round/GameSaver.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/AccountScreens.h"
#include "scenes/AchievementParts.h"
#include "scenes/BallAssembly.h"
#include "scenes/BotAssembly.h"
#include "scenes/BroadcastCameras.h"
#include "scenes/ClubAssembly.h"
#include "scenes/ClubHouseScreens.h"
#include "scenes/CommentaryScene.h"
#include "scenes/ConfigMenus.h"
#include "scenes/ContentPacks.h"
#include "scenes/CourseInfoScreens.h"
#include "scenes/CourseLayers.h"
#include "scenes/CourseMapPanel.h"
#include "scenes/DiagnosticsParts.h"
#include "scenes/FinalScores.h"
#include "scenes/FrontDoorScreens.h"
#include "scenes/KioskScreens.h"
#include "scenes/LaunchMonitor.h"
#include "scenes/OnlinePlayerAssembly.h"
#include "scenes/PlayScreens.h"
#include "scenes/PlayerMessages.h"
#include "scenes/PuttingGreen.h"
#include "scenes/RankingScreens.h"
#include "scenes/SavedGameScreens.h"
#include "scenes/SceneSettings.h"
#include "scenes/ShotAids.h"
#include "scenes/SoundScenes.h"
#include "scenes/StoreScreens.h"
#include "scenes/TournamentScreens.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/BallStateBase.h"
#include "shot/BallStopper.h"
#include "shot/BounceSounds.h"
#include "shot/Club.h"
#include "shot/ClubSpeedBoost.h"
#include "shot/ControllerResponse.h"
#include "shot/ControllerSelector.h"
#include "shot/DDAManager.h"
#include "shot/DebugDDA.h"
#include "shot/DirectionDDA.h"
#include "shot/ForceDDA.h"
#include "shot/HapticsManager.h"
#include "shot/LeftHanded.h"
#include "shot/PhysicsManager.h"
#include "shot/PlayerLimiter.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/PlayerTeleport.h"
#include "shot/PuttDDA.h"
#include "shot/ServeZone.h"
#include "shot/ShotDetails.h"
#include "shot/ShotDirection.h"
#include "shot/ShotResultGuideLines.h"
#include "shot/Swing.h"
#include "shot/Tee.h"
#include "shot/TeleportHalo.h"
#include "shot/WeatherManager.h"
#include "social/EventShowManager.h"

namespace Tarsel::Scenes {

namespace {

using engine::Scene;
using engine::SceneObject;

// The development user of the Dummy platform (no headset platform answers in this build).
constexpr const char* kDevelopmentUserId = "1001";
constexpr const char* kDevelopmentUserName = "Player";
constexpr int kSeats = TurnManager::kMaxSeats;
// Metres above the rig's floor where an untracked headset stands.
constexpr float kEyeHeight = 1.6f;
constexpr int kHaloRings = 3;
// The teleport target's rings, the blue of the pointer that allows the move.
constexpr engine::Color kHaloColor{0.2f, 0.6f, 1.0f, 1.0f};
const engine::Vector3 kClubHandRest(0.25f, 1.22f, 0.15f);
constexpr float kClubHandPitch = 85.0f;
// The layer of the play area's floor, which only the point test casts against.
constexpr int kBoundaryLayer = 11;
// The menu canvas: a world-space panel 1.6 m by 0.9 m, 1.5 m in front of the player, laid out in
// millimetres.
constexpr float kCanvasScale = 0.001f;
// The menus stand 1.5 m in front of the eyes, the stand-off in front of their canvas.
const engine::Vector3 kCanvasPosition(0.0f, kMenuEyeHeight, kMenuDistance - kPanelStandOff);
const engine::Vector2 kCanvasSize(1600.0f, 900.0f);
const engine::Vector2 kMenuButtonSize(500.0f, 110.0f);
constexpr float kMenuButtonSpacing = 140.0f;

// The screens the main menu's buttons open, top to bottom: the button "Button" + name opens
// the screen "Menu" + name.
constexpr const char* kMainMenuEntries[] = {"Practice", "Tournaments", "ClubHouse", "Store"};

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

// The loading screen in front of the eyes: background, loading picture and text.
FadeScreen& BuildLoadingScreen(Scene& scene) {
    SceneObject& screen = scene.CreateObject("LoadingScreen");
    auto& fade = screen.AddComponent<FadeScreen>();
    auto& background = Child(screen, "Background").AddComponent<engine::Image>();
    background.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    fade.background = &background;
    fade.loadingImage = &Child(screen, "LoadingImage").AddComponent<engine::Image>();
    fade.text = &Child(screen, "Text").AddComponent<engine::RichText>("Loading...");
    fade.SetAlpha(0.0f);
    screen.SetActive(false);
    return fade;
}

// What the platform's templates take from the player rig once it is built.
struct PlatformRig {
    VRRigs* rigs = nullptr;
    VRControllerHelperOculus* controller = nullptr;
    CursorLaser* laser = nullptr;
};

// The camera rig. The tracked head and hands are the player rig's own (BuildGameLogic); the
// platform's camera rig keeps only its model and names the player rig's anchors.
SceneObject& BuildCameraRig(Scene& scene, PlatformRig& made) {
    SceneObject& rig = scene.CreateTemplate("OVRCameraRig");
    Child(rig, "CameraRigModel");
    made.rigs = &rig.AddComponent<VRRigs>();
    return rig;
}

// The anchors of the player's tracked rig as the camera rig names them; the eye sees the menus.
void AttachPlayerRig(const PlatformRig& made, SceneObject& trackingSpace, SceneObject& head,
                     SceneObject& leftHand, SceneObject& rightHand) {
    head.AddComponent<engine::Camera>();
    VRRigs& rigs = *made.rigs;
    rigs.trackingSpace = &trackingSpace.transform();
    rigs.centerEyeAnchor = &head.transform();
    rigs.leftEyeAnchor = &head.transform();
    rigs.rightEyeAnchor = &head.transform();
    rigs.leftControllerAnchor = &leftHand.transform();
    rigs.rightControllerAnchor = &rightHand.transform();
    // The laser leaves from the tip of the hand that points at the panels.
    made.controller->laserOrigin = &Child(rightHand, "LaserOrigin").transform();
}

// The play area's floor and its centre marker.
SceneObject& BuildBoundary(Scene& scene) {
    SceneObject& boundary = scene.CreateTemplate("Boundary");
    boundary.SetLayer(kBoundaryLayer);
    auto& detector = boundary.AddComponent<OVRBoundaryDetector>();
    detector.layerMask = 1 << kBoundaryLayer;
    detector.center = &Child(boundary, "Center");
    return boundary;
}

// The hand controller: its model; the laser's origin is on the tracked hand (AttachPlayerRig).
SceneObject& BuildController(Scene& scene, PlatformRig& made) {
    SceneObject& controller = scene.CreateTemplate("OVRController");
    auto& helper = controller.AddComponent<VRControllerHelperOculus>();
    helper.helper = &Child(controller, "Model").AddComponent<engine::xr::ControllerModel>();
    made.controller = &helper;
    return controller;
}

// The interface's event system with the laser as its input module, and the laser's line.
VRInputModule& BuildEventSystem(Scene& scene) {
    SceneObject& object = scene.CreateObject("EventSystem");
    object.AddComponent<engine::EventSystem>();
    auto& module = object.AddComponent<VRInputModule>();
    // The headset has no mouse: the laser is the pointer.
    module.m_AllowActivationOnMobileDevice = true;
    SceneObject& laser = Child(object, "LaserPointer");
    laser.AddComponent<engine::LineRenderer>();
    module.m_Cursor = &laser.AddComponent<CursorLaser>();
    return module;
}

PlatformRig BuildPlatform(Scene& scene) {
    SceneObject& platform = scene.CreateObject("Platform");
    platform.AddComponent<Platform::PlatformAPI>().platformType =
        SceneSettings::Current().platformType;
    auto& settings = platform.AddComponent<SettingsDummy>();
    settings.UserId = kDevelopmentUserId;
    settings.DisplayName = kDevelopmentUserName;
    // Every course of this build ships with the app: no course is a downloadable pack.
    auto& packs = platform.AddComponent<Platform::DLCManager>();
    SceneObject& progress = Child(platform, "DLCProgress");
    packs.progressBar = &progress.AddComponent<ProgressBar>();
    packs.progressBar->bar = &Child(progress, "Bar").transform();
    packs.progressBar->title = &Child(progress, "Title").AddComponent<engine::RichText>("");
    progress.SetActive(false);

    platform.AddComponent<VREventsBehaviour>();
    platform.AddComponent<OVRAdvancedSettings>();
    auto& vr = platform.AddComponent<VRApi>();
    vr.platformType = VRPlatform::Oculus;
    SceneObject& setupObject = Child(platform, "VRSetupOculus");
    auto& setup = setupObject.AddComponent<VRApiSetup>();
    PlatformRig made;
    setup.VRCameraRigTemplate = &BuildCameraRig(scene, made);
    setup.VRControllerTemplate = &BuildController(scene, made);
    setup.VRBoundaryTemplate = &BuildBoundary(scene);
    vr.apiSetups.emplace_back(&setupObject);
    vr.inputModule = &BuildEventSystem(scene);
    made.laser = dynamic_cast<CursorLaser*>(vr.inputModule->m_Cursor.get());
    vr.cameraDummy = &Child(platform, "CameraDummy");
    vr.vrCameraRigParent = &Child(platform, "Rig").transform();
    vr.vrControllerParent = &Child(platform, "Hand").transform();
    return made;
}

DontShowAgainButton& AddHelp(SceneObject& helps, const std::string& name) {
    SceneObject& object = Child(helps, name);
    auto& help = object.AddComponent<DontShowAgainButton>();
    help._playerPrefKey = "Help" + name;
    object.SetActive(false);
    return help;
}

MenuMessage& AddMessage(SceneObject& canvas, const std::string& name, const std::string& text) {
    SceneObject& object = Child(canvas, name);
    auto& message = object.AddComponent<MenuMessage>();
    message.message = &Child(object, "Message").AddComponent<engine::RichText>(text);
    message.btnOk = &Child(object, "ButtonOk");
    message.btnCancel = &Child(object, "ButtonCancel");
    object.SetActive(false);
    return message;
}

void SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.children()) {
        SetLayerRecursively(*child, layer);
    }
}

engine::RectTransform& AddStretchedRect(SceneObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = engine::Vector2(0.0f, 0.0f);
    rect.anchorMax = engine::Vector2(1.0f, 1.0f);
    rect.sizeDelta = engine::Vector2(0.0f, 0.0f);
    return rect;
}

// A world-space canvas in front of the player, pointed at with the laser.
void MakeWorldCanvas(SceneObject& canvas) {
    canvas.transform().SetPosition(kCanvasPosition);
    canvas.transform().SetLocalScale(engine::Vector3(kCanvasScale, kCanvasScale, kCanvasScale));
    canvas.AddComponent<engine::RectTransform>().sizeDelta = kCanvasSize;
    canvas.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    canvas.AddComponent<engine::GraphicRaycaster>();
}

// A labelled button of a menu panel at `position` from the panel's centre.
engine::Button& AddPanelButton(SceneObject& panel, const std::string& name,
                               engine::Vector2 position) {
    SceneObject& object = Child(panel, "Button" + name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = kMenuButtonSize;
    rect.SetAnchoredPosition(position);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    SceneObject& label = Child(object, "Text");
    AddStretchedRect(label);
    label.AddComponent<engine::RichText>(name).raycastTarget = false;
    return button;
}

// A button of a menu that opens a screen over it.
void AddMenuButton(SceneObject& panel, const std::string& name, MenuBase& target, int row) {
    engine::Button& button = AddPanelButton(
        panel, name, engine::Vector2(0.0f, -kMenuButtonSpacing * static_cast<float>(row)));
    engine::Ref<MenuBase> screen = &target;
    button.onClick.AddListener([screen] {
        if (MenuManager* menus = MenuManager::main(); menus != nullptr && screen) {
            menus->Open(*screen);
        }
    });
}

// A screen of the menu canvas, hidden until the stack opens it.
MenuBase& AddScreen(SceneObject& canvas, const std::string& name) {
    SceneObject& screenObject = Child(canvas, name);
    AddStretchedRect(screenObject);
    auto& screen = screenObject.AddComponent<MenuBase>();
    screenObject.SetActive(false);
    return screen;
}

// The main menu: a column of buttons over a background, each opening its screen; the store
// leads on to its club list.
// The lesson page: a page of lesson buttons from the lesson services and the paging buttons.
ConfigModeLearning& BuildLessonPage(SceneObject& canvas) {
    constexpr int kLessonButtons = 4;
    SceneObject& pageObject = Child(canvas, "MenuLearning");
    AddStretchedRect(pageObject);
    auto& page = pageObject.AddComponent<ConfigModeLearning>();
    page.gameMode = ScoreType::Learning;
    pageObject.SetActive(false);
    for (int i = 0; i < kLessonButtons; ++i) {
        engine::Button& button =
            AddPanelButton(pageObject, "Lesson" + std::to_string(i + 1),
                           engine::Vector2(0.0f, -kMenuButtonSpacing * static_cast<float>(i)));
        auto& lesson = button.gameObject().AddComponent<LearningClassButton>();
        lesson._label = button.gameObject().children().front()->GetComponent<engine::RichText>();
        engine::Ref<LearningClassButton> ref = &lesson;
        button.onClick.AddListener([ref] {
            if (ref) {
                ref->LoadClass();
            }
        });
        page.buttons.emplace_back(&lesson);
    }
    const float below = -kMenuButtonSpacing * static_cast<float>(kLessonButtons);
    engine::Ref<ConfigModeLearning> ref = &page;
    engine::Button& previous = AddPanelButton(pageObject, "PreviousPage",
                                              engine::Vector2(-kMenuButtonSize.x * 0.5f, below));
    previous.onClick.AddListener([ref] {
        if (ref) {
            ref->GoPreviousPage();
        }
    });
    engine::Button& next =
        AddPanelButton(pageObject, "NextPage", engine::Vector2(kMenuButtonSize.x * 0.5f, below));
    next.onClick.AddListener([ref] {
        if (ref) {
            ref->GoNextPage();
        }
    });
    page.previousPageButton = &previous;
    page.nextPageButton = &next;
    return page;
}

void BuildMainMenu(SceneObject& canvas, SceneObject& mainHome, SceneObject& greenConfig) {
    AddStretchedRect(mainHome);
    mainHome.AddComponent<engine::Image>().raycastTarget = false;
    // The header: nick, online counts and the club set in use.
    auto& header = mainHome.AddComponent<MainMenu>();
    for (auto [label, name] : {std::pair{&header.txtPlayerNick, "Nick"},
                               std::pair{&header.txtPlayersOnline, "PlayersOnline"},
                               std::pair{&header.txtFriendsOnline, "FriendsOnline"}}) {
        auto& text = Child(mainHome, name).AddComponent<engine::RichText>("");
        text.raycastTarget = false;
        *label = &text;
    }
    SceneObject& clubSets = Child(mainHome, "ClubSet");
    header.clubSetSelector = &clubSets.AddComponent<ObjectSelector>();
    header.clubSetSelector->defaultSelected = 0;  // the basic set until the record says
    for (const char* set : {"Basic", "Veltro", "Quorvel", "Skellan", "Orvind", "Marlock"}) {
        header.clubSetSelector->objects.emplace_back(&Child(clubSets, set));
    }
    int row = 0;
    for (const char* entry : kMainMenuEntries) {
        MenuBase& screen = std::string(entry) == "Practice"
                               ? BuildPracticeMenus(canvas, greenConfig, AddPanelButton)
                           : std::string(entry) == "ClubHouse"
                               ? BuildClubSelection(canvas)
                               : AddScreen(canvas, std::string("Menu") + entry);
        AddMenuButton(mainHome, entry, screen, row++);
        if (std::string(entry) == "Practice") {
            AddMenuButton(screen.gameObject(), "Lessons", BuildLessonPage(canvas), 0);
        }
        if (std::string(entry) == "Store") {
            AddMenuButton(screen.gameObject(), "Clubs", AddScreen(canvas, "MenuStoreClubs"), 0);
        }
    }
}

// The shared back and home buttons in the canvas's top corners, above every screen.
void AddNavigationButtons(SceneObject& canvas, MenuManager& menus) {
    const float x = (kCanvasSize.x - kMenuButtonSize.x) * 0.5f;
    const float y = (kCanvasSize.y - kMenuButtonSize.y) * 0.5f;
    menus.backButton = &AddPanelButton(canvas, "Back", engine::Vector2(-x, y));
    menus.homeButton = &AddPanelButton(canvas, "Home", engine::Vector2(x, y));
    menus.backButton->onClick.AddListener([] {
        if (MenuManager* main = MenuManager::main()) {
            main->Back();
        }
    });
    menus.homeButton->onClick.AddListener([] {
        if (MenuManager* main = MenuManager::main()) {
            main->Home();
        }
    });
    menus.backButton->gameObject().SetActive(false);
}

// The menus: the stack, the homes of the menu and of a game, the version gate and the login;
// returns their canvas.
SceneObject& BuildMenus(Scene& scene, GolfManager& gm, SceneObject& greenConfig) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    MakeWorldCanvas(canvas);
    auto& menus = canvas.AddComponent<MenuManager>();
    auto& initializer = canvas.AddComponent<MenuInitializer>();
    SceneObject& mainHome = Child(canvas, "MainMenu");
    BuildMainMenu(canvas, mainHome, greenConfig);
    AddNavigationButtons(canvas, menus);
    SceneObject& playHome = Child(canvas, "PlayMenu");
    initializer.mainHome = &mainHome.AddComponent<MenuBase>();
    PlayPanel& playPanel = BuildPlayPanel(playHome, canvas, AddPanelButton);
    initializer.playHome = &playPanel;
    gm.playPanel = &playPanel;
    gm.courseMap = playPanel.courseMap->GetComponentInChildren<CourseMap>(true);
    mainHome.SetActive(false);
    playHome.SetActive(false);
    SceneObject& versionLabel = Child(mainHome, "VersionText");
    versionLabel.AddComponent<engine::RichText>("");
    versionLabel.AddComponent<SetTextLocalizationComponent>();
    versionLabel.AddComponent<VersionText>();
    // The services may go into maintenance during a run; a game's home says so when it opens.
    playHome.AddComponent<MaintenanceCheck>().checkMaintenanceMenu =
        &AddMessage(canvas, "MenuMaintenance", "");
    initializer.mainOptions = &Child(canvas, "MainOptions");
    menus.blockingPanel = &Child(canvas, "BlockingPanel");
    menus.blockingPanel->SetActive(false);

    auto& check = canvas.AddComponent<VersionCheck>();
    check.checkVersionMenu = &AddMessage(canvas, "MenuCheckVersion", "Checking version...");
    check.checkEventMenu = &AddMessage(canvas, "MenuCheckEvent", "Event show");
    check.blocker = &Child(canvas, "Blocker");
    check.blocker->SetActive(false);
    SceneObject& welcomeObject = Child(canvas, "Welcome");
    auto& welcome = welcomeObject.AddComponent<MenuWelcome>();
    welcome.menuBlocker = &Child(welcomeObject, "MenuBlocker");
    welcome.loading = &Child(welcomeObject, "Loading");
    welcome.menuBlocker->SetActive(false);
    welcome.loading->SetActive(false);
    welcome.messageScreen = &AddMessage(canvas, "MenuMessage", "");
    if (OnlineMatch* match =
            gm.onlineManager ? gm.onlineManager->GetComponent<OnlineMatch>() : nullptr) {
        match->message = welcome.messageScreen;
    }
    check.welcome = &welcome;
    BuildAccountScreens(canvas);
    BuildRankingScreens(canvas, gm);
    // The demo screen: the scene's broadcast cameras run while it is open.
    SceneObject& demo = Child(canvas, "MenuDemoVideo");
    AddStretchedRect(demo);
    demo.AddComponent<DemoVideo>();
    demo.SetActive(false);

    SceneObject& helps = Child(canvas, "Helps");
    gm.setBallHelp = &AddHelp(helps, "SetBall");
    gm.dropBallHelp = &AddHelp(helps, "DropBall");
    gm.directionHelp = &AddHelp(helps, "Direction");
    gm.topographyHelp = &AddHelp(helps, "Topography");

    SceneObject& titles = Child(canvas, "GroundTitle");
    auto& groundTitle = titles.AddComponent<ObjectSelector>();
    // The course's title, one per target-shot event (wood to putt) and the open driving range's.
    for (const char* name :
         {"TitleMenu", "TitleWood", "TitleIron", "TitlePitch", "TitlePutt", "TitleRange"}) {
        groundTitle.objects.emplace_back(&Child(titles, name));
    }
    gm.groundTitle = &groundTitle;

    // The warnings of a missing controller and of a ball outside the play area.
    auto& controllerCheck = Child(canvas, "DetectController").AddComponent<DetectController>();
    controllerCheck.noControllerMessage = &Child(canvas, "NoControllerMessage");
    SceneObject& ballOutside = Child(canvas, "BallOutsideMessage");
    ballOutside.AddComponent<DetectGuardianSystem>();
    ballOutside.SetActive(false);
    return canvas;
}

void BuildRequirements(Scene& scene, GameRequirements& requirements) {
    SceneObject& menus = scene.CreateObject("RequirementMenus");
    for (auto [name, slot] : {std::pair{"MenuNoEquipment", &requirements.menuNoEquipment},
                              std::pair{"MenuNoZelkFees", &requirements.menuNoZelkFees},
                              std::pair{"MenuNoHandicap", &requirements.menuNoHandicap}}) {
        SceneObject& menu = Child(menus, name);
        menu.SetActive(false);
        *slot = &menu;
    }
}

// How the rig moves the player: eye height over the terrain, the teleport pointer of the club
// hand (stepped before the hand's trigger response, so that the release that teleports does not
// also set the ball) with its halo, and the hand that holds the club.
void BuildRigMoves(PlayerSetter& rig, ControllerSelector& controller, SceneObject& head,
                   ClubSelector& clubs, Swing& swing, CursorLaser* laser) {
    SceneObject& rigObject = rig.gameObject();
    auto& limiter = rigObject.AddComponent<PlayerLimiter>();
    limiter.terrainLayer = 1 << CourseLayers::kTerrain;
    limiter.headTracker = &head.transform();
    limiter.container = &rigObject.transform();
    // The tracking space has its origin on the floor: the rig stands on the ground.
    limiter.eyeHeight = kEyeHeight;
    limiter.eyeLevel = kEyeHeight;
    limiter.enableHeight = true;
    rig.limiter = &limiter;

    auto& teleport = rigObject.AddComponent<PlayerTeleport>();
    teleport.SetExecutionOrder(PlayerTeleport::kExecutionOrder);
    teleport.controller = &controller;
    teleport.pointerOffset = &controller.transform();
    teleport.laser = laser;
    teleport.layerMask = (1 << CourseLayers::kTerrain) | (1 << CourseLayers::kObstacle);
    teleport.validMask = 1 << CourseLayers::kSurface;
    SceneObject& halo = Child(rigObject, "TeleportHalo");
    halo.transform().SetParent(nullptr, true);
    auto& rings = halo.AddComponent<TeleportHalo>();
    // Each ring and the base with a material of its own, which the halo colours every frame.
    const auto haloPart = [&halo](const std::string& name) -> SceneObject& {
        SceneObject& part = Child(halo, name);
        auto material = std::make_shared<engine::Material>(name);
        material->SetColor(TeleportHalo::kColorProperty, kHaloColor);
        part.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
        return part;
    };
    for (int i = 0; i < kHaloRings; ++i) {
        rings.circles.emplace_back(&haloPart("Circle" + std::to_string(i)).transform());
    }
    rings.baseHalo = haloPart("Base").GetComponent<engine::MeshRenderer>();
    halo.SetActive(false);
    teleport.teleportPoint = &rings;

    auto& hand = clubs.gameObject().AddComponent<LeftHanded>();
    hand.club = &clubs.transform();
    hand.swing = &swing.transform();
    hand.playerSetter = &rig;
}

// The adaptive shot correction: the predicted landing's surface is read from the course's
// surface and water layers, the ground from the terrain.
DDAManager& BuildShotCorrection(SceneObject& managers) {
    auto& dda = managers.AddComponent<DDAManager>();
    dda.testMask = (1 << CourseLayers::kSurface) | (1 << CourseLayers::kWater);
    dda.terrainMask = 1 << CourseLayers::kTerrain;
    dda.forceDDA = &managers.AddComponent<ForceDDA>();
    dda.directionDDA = &managers.AddComponent<DirectionDDA>();
    dda.puttDDA = &managers.AddComponent<PuttDDA>();
    // The developer panel, hidden in play: the levels, their overrides and the tuning values.
    SceneObject& panelObject = Child(managers, "DebugDDA");
    auto& panel = panelObject.AddComponent<DebugDDA>();
    panel.force = dda.forceDDA;
    panel.direction = dda.directionDDA;
    panel.putt = dda.puttDDA;
    const std::pair<engine::Ref<NumberInput>*, const char*> inputs[] = {
        {&panel.forceInput, "ForceLevel"},
        {&panel.directionInput, "DirectionLevel"},
        {&panel.puttInput, "PuttLevel"}};
    for (const auto& [input, name] : inputs) {
        *input = &Child(panelObject, name).AddComponent<NumberInput>();
    }
    panel.forceOverride = &Child(panelObject, "ForceOverride").AddComponent<Checkbox>();
    panel.directionOverride = &Child(panelObject, "DirectionOverride").AddComponent<Checkbox>();
    panel.puttOverride = &Child(panelObject, "PuttOverride").AddComponent<Checkbox>();
    panel.forceLevelText = &Child(panelObject, "ForceText").AddComponent<engine::RichText>("");
    panel.directionLevelText =
        &Child(panelObject, "DirectionText").AddComponent<engine::RichText>("");
    panel.puttLevelText = &Child(panelObject, "PuttText").AddComponent<engine::RichText>("");
    panelObject.SetActive(false);
    dda.debug = &panel;
    return dda;
}

}  // namespace

void BuildGameLogic(Scene& scene) {
    SceneObject& managers = scene.CreateObject("Managers");
    // The web-service client takes its roots and proving text from the game's configuration.
    managers.AddComponent<Services>().Configure(GameConfig::Current());
    AddLocalization(managers);
    managers.AddComponent<SoundSettings>();
    managers.AddComponent<GraphicSettings>();
    auto& gm = managers.AddComponent<GolfManager>();
    auto& loader = managers.AddComponent<GolfLoader>();
    loader.defaultScene = SceneSettings::Current().defaultScene;
    managers.AddComponent<GameEvents>();
    managers.AddComponent<AsyncAction>();
    managers.AddComponent<FastForward>();
    auto& requirements = managers.AddComponent<GameRequirements>();
    auto& saver = managers.AddComponent<GameSaver>();
    managers.AddComponent<PlayerManager>();
    auto& store = managers.AddComponent<StoreManager>();
    managers.AddComponent<WeatherManager>();
    managers.AddComponent<Music>();
    managers.AddComponent<TournamentRewards>();
    managers.AddComponent<EventShowManager>();
    managers.AddComponent<ClassDownloadManager>();
    managers.AddComponent<DownloadManager>();
    BuildAchievements(scene, managers.AddComponent<GolfAchievements>());
    auto& events = managers.AddComponent<EventManager>();
    BuildRequirements(scene, requirements);
    const PlatformRig platformRig = BuildPlatform(scene);
    loader.loadingScreen = &BuildLoadingScreen(scene);

    // The settings the putting-green menus choose for the next green.
    SceneObject& greenConfig = scene.CreateObject("ProceduralTerrainConfig");
    auto& terrainConfig = greenConfig.AddComponent<ProceduralTerrain>();
    // The green scenes' own border: the generated green takes it from these settings.
    terrainConfig.terrainMargin = PuttingGreen::kTerrainMargin;

    CourseLayers::Configure();
    SceneObject& ballObject = scene.CreateObject("Ball");
    auto& ball = BuildPlayedBall(ballObject);
    AddBallModels(ball);
    ball.remoteController = &ballObject.AddComponent<BallRemoteController>();
    SceneObject& setterObject = scene.CreateObject("BallSetter");
    auto& ballSetter = setterObject.AddComponent<BallSetter>();
    ballSetter.tee = &Child(setterObject, "Tee").AddComponent<Tee>();
    // The tee is a course surface: the check below the setter must not stop at the player's own
    // volumes (the hand's catch volume) or the ball.
    ballSetter.teeMask = 1 << CourseLayers::kSurface;

    SceneObject& offsetObject = scene.CreateObject("PlayerOffset");
    auto& playerOffset = offsetObject.AddComponent<PlayerOffset>();
    SceneObject& zoneObject = scene.CreateObject("ServeZone");
    auto& serveZone = zoneObject.AddComponent<ServeZone>();
    serveZone.terrainMask = 1 << CourseLayers::kTerrain;
    serveZone.grassMask = 1 << CourseLayers::kSurface;
    AddServeDisc(serveZone);
    playerOffset.serveZone = &zoneObject.transform();
    SceneObject& rigObject = scene.CreateObject("PlayerRig");
    auto& rig = rigObject.AddComponent<PlayerSetter>();
    // The tracked rig: the headset and both hands move in the player's tracking space. The right
    // hand is the club hand: in controller mode it points at the panels, in club mode it holds
    // the club in hand (the driver until a club is chosen).
    SceneObject& trackingSpace = Child(rigObject, "TrackingSpace");
    SceneObject& head = Child(trackingSpace, "CenterEyeAnchor");
    head.SetTag("MainCamera");
    head.transform().SetLocalPosition(engine::Vector3(0.0f, kEyeHeight, 0.0f));
    rig.headCamera = &head;
    rig.grassMask = 1 << CourseLayers::kSurface;
    SceneObject& leftHand = Child(trackingSpace, "LeftHandAnchor");
    SceneObject& clubHand = Child(trackingSpace, "RightHandAnchor");
    // Until it is tracked the club hand holds the club down at the player's right, the head
    // hovering over the ground the ball is served on: 0.35 m from a ball set in front of the
    // feet (the address pose) and from one set on the right (a tee's spawn spot), inside the
    // serve zone either way, so that a pull sets the ball without aiming. The hand points at
    // the ground within a step, so that the teleport pointer does not take it.
    clubHand.transform().SetLocalPosition(kClubHandRest);
    clubHand.transform().SetLocalRotation(engine::Quaternion::Euler(kClubHandPitch, 0.0f, 0.0f));
    auto& controller = clubHand.AddComponent<ControllerSelector>();
    // The golf cart takes the pointer like a panel: a release on it is not a shot or a teleport.
    controller.uiLayerMask = (1 << CourseLayers::kUI) | (1 << CourseLayers::kCart);
    clubHand.AddComponent<ControllerResponse>();
    ClubSelector& clubSelector = BuildClubHand(clubHand.transform(), ClubId::Drive);
    clubSelector.isLocalPlayerClub = true;
    Club& club = *clubSelector.GetSelectedClub();
    club.isLocalPlayerClub = true;
    // The aim arrow at the stopped ball while a grip is held.
    auto& shotDirection = Child(rigObject, "ShotDirection").AddComponent<ShotDirection>();
    shotDirection.ball = &ball;
    shotDirection.clubSelector = &clubSelector;
    shotDirection.arrowConform = &scene.CreateObject("ShotDirectionArrow");
    shotDirection.arrowConform->SetActive(false);
    shotDirection.terrainMask = 1 << CourseLayers::kTerrain;
    controller.club = &club.gameObject();
    AttachPlayerRig(platformRig, trackingSpace, head, leftHand, clubHand);
    if (engine::xr::HeadsetRuntime* runtime = engine::xr::Runtime()) {
        runtime->AttachTrackingSpace(&trackingSpace.transform());
        runtime->AttachNode(engine::xr::Node::Head, &head.transform());
        runtime->AttachNode(engine::xr::Node::LeftHand, &leftHand.transform());
        runtime->AttachNode(engine::xr::Node::RightHand, &clubHand.transform());
    }
    playerOffset.player = &rigObject.transform();
    for (int seat = 0; seat < kSeats; ++seat) {
        playerOffset.onlinePlayers.emplace_back(
            &Child(offsetObject, "Wait" + std::to_string(seat)).transform());
    }

    SceneObject& cameraObject = scene.CreateObject("Cameras");
    auto& cameras = cameraObject.AddComponent<CameraManager>();
    const BroadcastCameras broadcast = BuildBroadcastCameras(cameraObject, cameras);
    events.cameraSM = broadcast.director;
    events.flexible = broadcast.flexible;
    events.soundSM = &AddCommentary(scene);
    events.settings = managers.GetComponent<SoundSettings>();
    events.haptics = &managers.AddComponent<HapticsManager>();
    events.bounce = ballObject.GetComponent<BounceSounds>();
    AddGameLogicSound(scene, managers, &rigObject, *events.bounce);
    AddWindRose(scene);
    AddBallCoin(scene, ballObject);
    AddCatchDetector(leftHand);

    SceneObject& physicsObject = scene.CreateObject("Physics");
    auto& physics = physicsObject.AddComponent<PhysicsManager>();
    physics.ball = &ball;
    physics.clubSpeedBoost = &BuildSpeedHelpPanel(physicsObject);

    SceneObject& onlineObject = scene.CreateObject("Online");
    auto& online = onlineObject.AddComponent<OnlineManager>();
    online.connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
    auto& avatars = onlineObject.AddComponent<AvatarManager>();
    AddVoiceChat(onlineObject);
    online.playerOffset = &playerOffset;
    auto& match = onlineObject.AddComponent<OnlineMatch>();
    BuildPlayerMessages(onlineObject);
    match.onlineManager = &online;
    scene.CreateObject("CleanZone").AddComponent<CleanZone>();
    // What the room creates by name: each player's networked body and his shared ball.
    SceneObject& playerTemplate = BuildOnlinePlayerTemplate(scene, online.playerTemplate);
    auto& realtime = engine::RealtimeClient::Of(onlineObject.world());
    realtime.RegisterTemplate(online.playerTemplate, playerTemplate);
    auto& bots = scene.CreateObject("Bots").AddComponent<BotManager>();
    bots.botTemplate = &BuildBotTemplate(scene, "BotNoAvatar");
    realtime.RegisterTemplate("BotNoAvatar", *bots.botTemplate);

    SceneObject& turnObject = scene.CreateObject("Turns");
    auto& turns = turnObject.AddComponent<TurnManager>();
    auto& avatarBalls = turnObject.AddComponent<AvatarBalls>();
    avatarBalls.gameBall = &ball;
    SceneObject& sharedBall = scene.CreateTemplate(avatarBalls.sharedBallTemplate);
    sharedBall.AddComponent<engine::NetworkView>();
    sharedBall.AddComponent<engine::TransformSync>();
    sharedBall.AddComponent<BallAvatar>();
    realtime.RegisterTemplate(avatarBalls.sharedBallTemplate, sharedBall);
    for (int seat = 0; seat < kSeats; ++seat) {
        SceneObject& dummyObject = Child(turnObject, "Dummy" + std::to_string(seat));
        auto& dummy = dummyObject.AddComponent<BallDummy>();
        dummy.ball = &Child(dummyObject, "DummyBall").AddComponent<BallStateBase>();
        avatarBalls.dummyBalls.emplace_back(&dummy);
    }
    turns.onlineManager = &online;
    turns.avatarBalls = &avatarBalls;

    gm.ball = &ball;
    gm.ballSetter = &ballSetter;
    gm.serveZone = &serveZone;
    // The swing ring turns towards the ball around the player; the club's detector reports to it.
    auto& swing = Child(rigObject, "Swing").AddComponent<Swing>();
    swing.autoRotate = true;
    SceneObject& volume = scene.CreateTemplate("SwingVolume");
    volume.SetTag("swing");
    auto& volumeShape = volume.AddComponent<engine::SphereCollider>();
    volumeShape.SetIsTrigger(true);
    // Apart from its neighbours, 0.29 m away on the ring.
    volumeShape.SetRadius(0.12f);
    swing.colliderPrefab = &volume;
    gm.swing = &swing;
    BuildRigMoves(rig, controller, head, clubSelector, swing, platformRig.laser);
    gm.playerTeleport = rigObject.GetComponent<PlayerTeleport>();
    if (auto* detector = club.clubEnd->gameObject().GetComponent<SwingQuest>()) {
        detector->swing = &swing;
    }
    gm.clubSelector = &clubSelector;
    auto& hitError = Child(rigObject, "HitError").AddComponent<HitError>();
    hitError.plane = &Child(hitError.gameObject(), "Plane").transform();
    ballSetter.hitError = &hitError;
    BuildShotPlanner(scene, &hitError);
    gm.cameraManager = &cameras;
    gm.eventManager = &events;
    gm.playerOffset = &playerOffset;
    gm.playerSetter = &rig;
    gm.controller = &controller;
    if (auto* graphics = managers.GetComponent<GraphicSettings>()) {
        graphics->selector = &controller;  // the trail colour wheel's pointer
    }
    gm.onlineManager = &online;
    gm.turnManager = &turns;
    gm.avatarManager = &avatars;
    gm.botManager = &bots;
    gm.ddaManager = &BuildShotCorrection(managers);
    gm.requirements = &requirements;
    SceneObject& menuCanvas = BuildMenus(scene, gm, greenConfig);
    PlacePanelWithRig(menuCanvas, rig);
    // Each scene's offset brings the menus back before the player, where the placement took
    // them during the last round.
    playerOffset.panel = &menuCanvas.transform();
    // The green's strip names the green that the putting-green menus chose.
    if (auto* greenInfo = menuCanvas.GetComponentInChildren<PanelGreenInfo>(true)) {
        greenInfo->terrain = &terrainConfig;
    }
    // The course map's measuring line follows the club hand's pointer.
    if (gm.courseMap && gm.courseMap->mapLine) {
        if (auto* line = gm.courseMap->mapLine->GetComponent<CourseMapLine>()) {
            line->controller = &clubHand.transform();
        }
    }
    // The launch monitor's guide lines start at the played ball.
    if (ShotDetails* monitor = gm.playPanel->shotDetails->GetComponent<ShotDetails>()) {
        monitor->guideLines->ball = &ball;
    }
    BuildStore(menuCanvas, gm, store);
    BuildSavedGameScreens(menuCanvas, saver);
    BuildClubHouse(menuCanvas, managers, match);
    BuildSocialScreens(menuCanvas, managers, match);
    BuildLocationLauncher(menuCanvas, managers);
    BuildLogSaver(managers, menuCanvas);
    Advertisement& advert = BuildAdvertisement(menuCanvas, gm);
    BuildNewsViewer(menuCanvas);
    BuildResourceLoader(menuCanvas, managers);
    BuildFrontDoorDeveloperPage(menuCanvas, advert);
    BuildConfigMenus(menuCanvas, terrainConfig);
    if (auto* onlineManager = onlineObject.GetComponent<OnlineManager>();
        onlineManager != nullptr && onlineManager->connectionChecker) {
        onlineManager->connectionChecker->menuWaitOpponents = &BuildWaitOpponentsMenu(menuCanvas);
        onlineManager->connectionChecker->menuRetryConnection =
            &BuildRetryConnectionMenu(menuCanvas);
    }
    // An online match opens the set-up of its mode, by score-type id, as its lobby.
    if (auto* match = onlineObject.GetComponent<OnlineMatch>()) {
        for (const char* name :
             {"MenuConfigZELK", "MenuConfigGC", "MenuConfigDR", "MenuConfigPG", "MenuConfigMG"}) {
            engine::Transform* screen = menuCanvas.transform().Find(name);
            match->lobbies.emplace_back(
                screen != nullptr ? screen->gameObject().GetComponent<GameConfigBase>() : nullptr);
        }
    }
    TournamentMenu& tournaments = BuildTournamentScreens(menuCanvas, gm);
    auto* rewards = gm.GetComponent<TournamentRewards>();
    LinkRankingsToTournaments(gm, tournaments, rewards ? rewards->rewardsTable.get() : nullptr);
    if (auto* kiosk = gm.GetComponent<EventShowManager>()) {
        BuildKioskScreens(menuCanvas, *kiosk, tournaments);
    }
    BuildPauseMenus(menuCanvas, saver, AddPanelButton);
    // The play panel opens the end-of-game screen of its kind of game.
    const FinalScores finals = BuildFinalScores(menuCanvas, kSeats);
    gm.playPanel->finalScoreGC = finals.course;
    gm.playPanel->finalScorePG = finals.green;
    gm.playPanel->finalScoreZELK = finals.targets;
    gm.playPanel->finalScoreDR = finals.range;
    BuildCourseInfoScreens(menuCanvas, menuCanvas.transform().Find("MainMenu")->gameObject());
    StandMenusOff(menuCanvas);
    // Everything on the menu canvas is pointed at with the laser.
    SetLayerRecursively(menuCanvas, VRApiSetup::kUILayer);
}

}  // namespace Tarsel::Scenes
