#include "scenes/GameLogicScene.h"

#include <string>

#include "account/ClubSelector.h"
#include "account/MenuWelcome.h"
#include "account/PlayerManager.h"
#include "account/StoreManager.h"
#include "account/VersionCheck.h"
#include "competition/GolfAchievements.h"
#include "competition/TournamentRewards.h"
#include "core/GameConfig.h"
#include "core/Services.h"
#include "course/CourseMap.h"
#include "course/CourseMapScaler.h"
#include "course/ProceduralTerrain.h"
#include "displays/PlayPanel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/xr/XR.h"
#include "online/AvatarBalls.h"
#include "online/AvatarManager.h"
#include "online/BallDummy.h"
#include "online/BotManager.h"
#include "online/BotNoAvatar.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "platform/DontShowAgainButton.h"
#include "platform/FadeScreen.h"
#include "platform/MenuInitializer.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/ObjectSelector.h"
#include "platform/PlatformAPI.h"
#include "platform/SettingsDummy.h"
#include "platform/VRApi.h"
#include "platform/VRApiSetup.h"
#include "presentation/CameraFlexible.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraSM.h"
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
#include "scenes/BallAssembly.h"
#include "scenes/ClubAssembly.h"
#include "scenes/CourseLayers.h"
#include "scenes/SavedGameScreens.h"
#include "scenes/SceneSettings.h"
#include "scenes/SoundScenes.h"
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
#include "shot/HapticsManager.h"
#include "shot/PhysicsManager.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"
#include "shot/ServeZone.h"
#include "shot/Swing.h"
#include "shot/Tee.h"
#include "shot/WeatherManager.h"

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

void BuildPlatform(Scene& scene) {
    SceneObject& platform = scene.CreateObject("Platform");
    platform.AddComponent<Platform::PlatformAPI>().platformType = Platform::PlatformType::Dummy;
    auto& settings = platform.AddComponent<SettingsDummy>();
    settings.UserId = kDevelopmentUserId;
    settings.DisplayName = kDevelopmentUserName;

    auto& vr = platform.AddComponent<VRApi>();
    vr.platformType = VRPlatform::Oculus;
    SceneObject& setupObject = Child(platform, "VRSetupOculus");
    auto& setup = setupObject.AddComponent<VRApiSetup>();
    SceneObject& rig = scene.CreateTemplate("OVRCameraRig");
    // The tracked head and hands are the player rig's own (BuildGameLogic); the platform's
    // camera rig keeps only its model.
    Child(rig, "CameraRigModel");
    setup.VRCameraRigTemplate = &rig;
    setup.VRControllerTemplate = &scene.CreateTemplate("OVRController");
    setup.VRBoundaryTemplate = &scene.CreateTemplate("Boundary");
    vr.apiSetups.emplace_back(&setupObject);
    vr.cameraDummy = &Child(platform, "CameraDummy");
    vr.vrCameraRigParent = &Child(platform, "Rig").transform();
    vr.vrControllerParent = &Child(platform, "Hand").transform();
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

// The menus: the stack, the homes of the menu and of a game, the version gate and the login;
// returns their canvas.
SceneObject& BuildMenus(Scene& scene, GolfManager& gm) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    auto& menus = canvas.AddComponent<MenuManager>();
    auto& initializer = canvas.AddComponent<MenuInitializer>();
    SceneObject& mainHome = Child(canvas, "MainMenu");
    SceneObject& playHome = Child(canvas, "PlayMenu");
    initializer.mainHome = &mainHome.AddComponent<MenuBase>();
    initializer.playHome = &playHome.AddComponent<MenuBase>();
    mainHome.SetActive(false);
    playHome.SetActive(false);
    initializer.mainOptions = &Child(canvas, "MainOptions");
    menus.blockingPanel = &Child(canvas, "BlockingPanel");
    menus.blockingPanel->SetActive(false);

    auto& check = canvas.AddComponent<VersionCheck>();
    check.checkVersionMenu = &AddMessage(canvas, "MenuCheckVersion", "Checking version...");
    check.blocker = &Child(canvas, "Blocker");
    check.blocker->SetActive(false);
    SceneObject& welcomeObject = Child(canvas, "Welcome");
    auto& welcome = welcomeObject.AddComponent<MenuWelcome>();
    welcome.menuBlocker = &Child(welcomeObject, "MenuBlocker");
    welcome.loading = &Child(welcomeObject, "Loading");
    welcome.menuBlocker->SetActive(false);
    welcome.loading->SetActive(false);
    welcome.messageScreen = &AddMessage(canvas, "MenuMessage", "");
    check.welcome = &welcome;

    SceneObject& helps = Child(canvas, "Helps");
    gm.setBallHelp = &AddHelp(helps, "SetBall");
    gm.dropBallHelp = &AddHelp(helps, "DropBall");
    gm.directionHelp = &AddHelp(helps, "Direction");
    gm.topographyHelp = &AddHelp(helps, "Topography");

    SceneObject& titles = Child(canvas, "GroundTitle");
    auto& groundTitle = titles.AddComponent<ObjectSelector>();
    for (const char* name : {"TitleMenu", "TitleGame"}) {
        groundTitle.objects.emplace_back(&Child(titles, name));
    }
    gm.groundTitle = &groundTitle;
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

}  // namespace

void BuildGameLogic(Scene& scene) {
    SceneObject& managers = scene.CreateObject("Managers");
    // The web-service client takes its roots and proving text from the game's configuration.
    managers.AddComponent<Services>().Configure(GameConfig::Current());
    managers.AddComponent<SoundSettings>();
    auto& gm = managers.AddComponent<GolfManager>();
    auto& loader = managers.AddComponent<GolfLoader>();
    loader.defaultScene = SceneSettings::Current().defaultScene;
    managers.AddComponent<GameEvents>();
    managers.AddComponent<FastForward>();
    auto& requirements = managers.AddComponent<GameRequirements>();
    auto& saver = managers.AddComponent<GameSaver>();
    managers.AddComponent<PlayerManager>();
    managers.AddComponent<StoreManager>();
    managers.AddComponent<WeatherManager>();
    managers.AddComponent<Music>();
    managers.AddComponent<TournamentRewards>();
    managers.AddComponent<GolfAchievements>();
    auto& events = managers.AddComponent<EventManager>();
    BuildRequirements(scene, requirements);
    BuildPlatform(scene);
    loader.loadingScreen = &BuildLoadingScreen(scene);

    // The settings the putting-green menus choose for the next green.
    scene.CreateObject("ProceduralTerrainConfig").AddComponent<ProceduralTerrain>();

    CourseLayers::Configure();
    SceneObject& ballObject = scene.CreateObject("Ball");
    auto& ball = BuildPlayedBall(ballObject);
    SceneObject& setterObject = scene.CreateObject("BallSetter");
    auto& ballSetter = setterObject.AddComponent<BallSetter>();
    ballSetter.tee = &Child(setterObject, "Tee").AddComponent<Tee>();

    SceneObject& offsetObject = scene.CreateObject("PlayerOffset");
    auto& playerOffset = offsetObject.AddComponent<PlayerOffset>();
    SceneObject& zoneObject = scene.CreateObject("ServeZone");
    auto& serveZone = zoneObject.AddComponent<ServeZone>();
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
    auto& controller = clubHand.AddComponent<ControllerSelector>();
    controller.uiLayerMask = 1 << CourseLayers::kUI;
    clubHand.AddComponent<ControllerResponse>();
    ClubSelector& clubSelector = BuildClubHand(clubHand.transform(), ClubId::Drive);
    Club& club = *clubSelector.GetSelectedClub();
    club.isLocalPlayerClub = true;
    controller.club = &club.gameObject();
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

    SceneObject& panelObject = scene.CreateObject("PlayPanel");
    auto& playPanel = panelObject.AddComponent<PlayPanel>();
    SceneObject& mapObject = Child(panelObject, "CourseMap");
    auto& courseMap = mapObject.AddComponent<CourseMap>();
    courseMap.scaler = &mapObject.AddComponent<CourseMapScaler>();
    playPanel.courseMap = &mapObject;

    SceneObject& cameraObject = scene.CreateObject("Cameras");
    auto& cameras = cameraObject.AddComponent<CameraManager>();
    for (std::size_t type = 0; type < cameras.gameCameras.size(); ++type) {
        cameras.gameCameras[type] = &Child(cameraObject, "Camera" + std::to_string(type));
    }
    events.cameraSM = &cameraObject.AddComponent<CameraSM>();
    events.flexible = &cameraObject.AddComponent<CameraFlexible>();
    events.soundSM = &scene.CreateObject("Commentary").AddComponent<SoundSM>();
    events.settings = managers.GetComponent<SoundSettings>();
    events.haptics = &managers.AddComponent<HapticsManager>();
    events.bounce = ballObject.GetComponent<BounceSounds>();
    AddGameLogicSound(scene, managers, &rigObject, *events.bounce);

    SceneObject& physicsObject = scene.CreateObject("Physics");
    auto& physics = physicsObject.AddComponent<PhysicsManager>();
    physics.ball = &ball;
    physics.clubSpeedBoost = &BuildSpeedHelpPanel(physicsObject);

    SceneObject& onlineObject = scene.CreateObject("Online");
    auto& online = onlineObject.AddComponent<OnlineManager>();
    online.connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
    auto& avatars = onlineObject.AddComponent<AvatarManager>();
    auto& bots = scene.CreateObject("Bots").AddComponent<BotManager>();

    SceneObject& turnObject = scene.CreateObject("Turns");
    auto& turns = turnObject.AddComponent<TurnManager>();
    auto& avatarBalls = turnObject.AddComponent<AvatarBalls>();
    avatarBalls.gameBall = &ball;
    for (int seat = 0; seat < kSeats; ++seat) {
        SceneObject& dummyObject = Child(turnObject, "Dummy" + std::to_string(seat));
        auto& dummy = dummyObject.AddComponent<BallDummy>();
        dummy.ball = &Child(dummyObject, "DummyBall").AddComponent<BallStateBase>();
        avatarBalls.dummyBalls.emplace_back(&dummy);
    }
    turns.onlineManager = &online;
    turns.avatarBalls = &avatarBalls;

    gm.playPanel = &playPanel;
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
    if (auto* detector = club.clubEnd->gameObject().GetComponent<SwingQuest>()) {
        detector->swing = &swing;
    }
    gm.clubSelector = &clubSelector;
    auto& hitError = Child(rigObject, "HitError").AddComponent<HitError>();
    hitError.plane = &Child(hitError.gameObject(), "Plane").transform();
    ballSetter.hitError = &hitError;
    gm.cameraManager = &cameras;
    gm.eventManager = &events;
    gm.playerOffset = &playerOffset;
    gm.playerSetter = &rig;
    gm.controller = &controller;
    gm.onlineManager = &online;
    gm.turnManager = &turns;
    gm.avatarManager = &avatars;
    gm.botManager = &bots;
    gm.ddaManager = &managers.AddComponent<DDAManager>();
    gm.courseMap = &courseMap;
    gm.requirements = &requirements;
    BuildSavedGameScreens(BuildMenus(scene, gm), saver);
}

}  // namespace Tarsel::Scenes
