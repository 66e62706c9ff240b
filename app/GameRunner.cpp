#include "app/GameRunner.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "account/PlayerManager.h"
#include "app/CourseMapPicture.h"
#include "app/DataFolderLock.h"
#include "app/EmbeddedServer.h"
#include "app/StartFiles.h"
#include "course/CourseMap.h"
#include "displays/PlayPanel.h"
#include "displays/ScoreCardText.h"
#include "displays/ScoreFullGC.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/AssetFileFetcher.h"
#include "engine/net/realtime/EnetTransport.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/voice/VoiceClient.h"
#include "engine/xr/DesktopRuntime.h"
#include "engine/xr/ScriptedPlatformSdk.h"
#include "engine/xr/ScriptedRuntime.h"
#include "engine/xr/XR.h"
#include "lessons/ClassDownloadManager.h"
#include "online/OnlineManager.h"
#include "online/RoomProperties.h"
#include "presentation/CameraLog.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GolfLoader.h"
#include "round/GolfManager.h"
#include "round/IScoreLogicHoles.h"
#include "round/ScoreLogicBase.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "scenes/GameClasses.h"
#include "scenes/GameScenes.h"
#if GOLF_TUNING_TOOLS
#include "scenes/tuning/TuningScenes.h"
#endif
#include "scenes/SceneSettings.h"
#include "shot/BallState.h"
#include "shot/ScriptedSwing.h"

namespace Tarsel::App {

std::filesystem::path DefaultDataFolder() {
    if (const char* own = std::getenv("GOLF_DATA_DIR"); own != nullptr && *own != '\0') {
        return own;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "golf";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "golf";
    }
    return std::filesystem::temp_directory_path() / "golf";
}

namespace {

// With no service root configured the game talks to the stand-in services started here.
std::unique_ptr<golfserver::GolfServer> StartEmbeddedServices(GameConfig& config) {
    if (config.provingText.empty()) {
        config.provingText = EmbeddedServer::NewProvingText();
    }
    auto server = EmbeddedServer::Start(config.dataDir, config.provingText);
    config.SetServiceRoot(server->baseUrl());
    config.auxServicesRoot = server->auxRoot();
    config.translationsRoot = server->translationRoot();
    engine::Log::Info("golf: embedded services at " + server->baseUrl());
    return server;
}

// The clips of the data folder, and where the mixed sound goes: the sound card when there is
// one and the run is not headless, a file when one is asked for. False when the file cannot be
// written.
bool StartAudio(const Options& options, const std::filesystem::path& clipFolder) {
    engine::AudioSystem& audio = engine::AudioSystem::Get();
    const int clips = audio.RegisterClipFolder(clipFolder);
    engine::Log::Info("golf: " + std::to_string(clips) + " sound clips in " + clipFolder.string());
    std::string error;
    if (options.audioOut) {
        auto file =
            engine::WavFileOutput::Open(*options.audioOut, engine::AudioSystem::kRate, error);
        if (!file) {
            engine::Log::Error("golf: cannot write the sound to " + options.audioOut->string() +
                               ": " + error);
            return false;
        }
        audio.AddOutput(std::move(file));
    }
    if (!options.headless) {
        if (auto device = engine::OpenALOutput::Open(engine::AudioSystem::kRate, error)) {
            audio.AddOutput(std::move(device));
        } else {
            engine::Log::Info("golf: no sound output (" + error + ")");
        }
    }
    return true;
}

// The scripted runtime when a timeline is given, else the desktop one.
void InstallHeadsetRuntime(StartFiles& files) {
    if (files.timeline) {
        auto runtime = std::make_unique<engine::xr::ScriptedRuntime>(std::move(*files.timeline));
        ScriptedSwing::Install(*runtime);
        engine::xr::Install(std::move(runtime));
    } else {
        engine::xr::Install(std::make_unique<engine::xr::DesktopRuntime>());
    }
}

// Headless runs play the headset platform too: a scripted one with a signed-in user, launched
// through the link given.
void InstallHeadsetPlatform(const Options& options) {
    if (!options.headless) {
        return;
    }
    auto sdk = std::make_unique<engine::xr::ScriptedPlatformSdk>();
    if (options.userId && options.userName) {
        // Players of one room are told apart by their accounts.
        sdk->user = engine::xr::SdkUser{*options.userId, *options.userName};
        sdk->orgScopedId = *options.userId + 6000;
    }
    if (options.deepLink) {
        const auto dot = options.deepLink->find('.');
        sdk->launchDetails.launchType = engine::xr::LaunchType::Deeplink;
        sdk->launchDetails.destinationApiName = options.deepLink->substr(0, dot);
        sdk->launchDetails.deepLinkMessage =
            dot == std::string::npos ? std::string() : options.deepLink->substr(dot + 1);
    }
    // Its downloadable asset files are the services' bundles, kept in the data folder.
    if (const std::string root = GameConfig::Current().MainServiceRoot(); !root.empty()) {
        engine::AssetFileFetcher::Install(
            *sdk, std::make_shared<engine::AssetFileFetcher>(
                      root, engine::Application::persistentDataPath() / "bundles"));
    }
    engine::xr::InstallSdk(std::move(sdk));
    Scenes::SceneSettings::Current().platformType = Platform::PlatformType::Oculus;
}

// The course-play score card as a text table, read from the play panel's full card; false when
// no course-play game is under way.
bool LogScoreCard() {
    auto* card = engine::FindObjectOfType<ScoreFullGC>(true);
    if (card == nullptr) {
        return false;
    }
    const std::string text = ScoreCardText::Write(*card);
    if (text.empty()) {
        return false;
    }
    engine::Log::Info("golf: score card\n" + text);
    return true;
}

// The course map of the hole under way, when the play panel shows one.
void WriteCourseMap(const std::optional<std::filesystem::path>& path) {
    GolfManager* gm = GolfManager::instance();
    if (!path || gm == nullptr || !gm->courseMap || !gm->hole ||
        !gm->courseMap->gameObject().activeInHierarchy()) {
        return;
    }
    if (WriteCourseMapPng(*gm->courseMap, path->string())) {
        engine::Log::Info("golf: wrote the course map to " + path->string());
    } else {
        engine::Log::Warning("golf: cannot write the course map to " + path->string());
    }
}

// The score record of every seat of a finished online game: each device writes the same ones.
void LogSeatScores(GolfManager& gm) {
    ScoreLogicBase* score = gm.GetScoreLogic();
    const GameInfo* info = gm.GetGameInfo();
    if (score == nullptr || info == nullptr || !gm.IsOnline()) {
        return;
    }
    for (int seat = 0; seat < info->numPlayers; ++seat) {
        engine::Log::Info("golf: score record of seat " + std::to_string(seat) + ": " +
                          score->SerializeScore(seat));
    }
}

void LogBallStop() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    const BallState& ball = *gm->ball;
    engine::Log::Info("golf: ball stopped: lie " + engine::EnumName(ball.GetTurfZone()) + ", " +
                      engine::FormatInvariant("{0:0.0}", ball.GetDistanceHole(false)) +
                      " m to the hole");
    // The stroke as the play panel and the course's card show it.
    if (auto* course = dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic())) {
        const GameInfo* info = gm->GetGameInfo();
        const int hole = course->currentHole;
        const bool known =
            info != nullptr && hole >= 0 && hole < static_cast<int>(info->holesInfo.size());
        std::string line = "golf: stroke result: hole " +
                           std::to_string(known ? info->holesInfo[hole].holeNum : hole + 1) +
                           " (par " + std::to_string(course->GetHolePar(hole)) + "), stroke " +
                           std::to_string(course->GetHoleGross(hole));
        if (course->currentShot.hole) {
            line += ", holed: " + ScoreLogicGC::GetScoreTerm(course->GetHoleGross(hole) -
                                                             course->GetHolePar(hole));
        }
        if (gm->playPanel && !gm->playPanel->TurnLine().empty()) {
            line += ", \"" + gm->playPanel->TurnLine() + "\"";
        }
        engine::Log::Info(line);
    }
    if (!gm->IsFinished()) {
        return;
    }
    // The finished game's final score, as the final screen reads it.
    ScoreLogicBase* score = gm->GetScoreLogic();
    std::string text;
    if (auto* points = dynamic_cast<ScoreLogicZELK*>(score)) {
        text = std::to_string(points->GetTotal(points->localPlayer)) + " points";
    } else if (auto* range = dynamic_cast<ScoreLogicDR*>(score)) {
        const ScoreDataDR* mine = range->GetLocalPlayerScore();
        text =
            "best ball " + std::to_string(mine != nullptr ? mine->bestShot.points : 0) + " points";
    } else if (auto* holes = dynamic_cast<IScoreLogicHoles*>(score)) {
        text = std::to_string(holes->GetTotalPoints(score->localPlayer)) + " points";
    }
    engine::Log::Info("golf: game finished: " + text);
    LogSeatScores(*gm);
    LogScoreCard();
}

// The record's online game in the room `room`, as a match's lobby starts one: the room is
// joined once, and the game starts when every player of the record is in it. True once started.
bool JoinRoomAndPlay(const std::string& room, const std::shared_ptr<GameInfo>& game, bool& asked) {
    OnlineManager* online = OnlineManager::instance();
    GolfManager* gm = GolfManager::instance();
    // The room knows the player by his account's nick.
    const PlayerManager* players = PlayerManager::instance();
    if (online == nullptr || gm == nullptr || players == nullptr || !players->IsLoggedIn()) {
        return false;
    }
    if (!asked) {
        asked = true;
        engine::Log::Info("golf: joining the room " + room);
        online->TryJoinClubHouseRoom(
            RoomProperties{game->numPlayers, room}, room, true,
            [room] { engine::Log::Info("golf: in the room " + room); },
            [] { engine::Log::Error("golf: the room service is not reachable"); }, nullptr);
        return false;
    }
    if (!online->IsInRoom() || online->GetNumPlayers() < game->numPlayers) {
        return false;
    }
    engine::Log::Info("golf: playing the game of the room " + room + " with " +
                      std::to_string(online->GetNumPlayers()) + " players");
    gm->GoPlay(game);
    return true;
}

}  // namespace

std::optional<GameConfig> BuildGameConfig(const Options& options, std::string& error) {
    GameConfig config;
    // The settings file lives in the folder in use, given or default alike.
    config.dataDir = options.dataDir ? *options.dataDir : DefaultDataFolder();
    if (auto problem = config.LoadSettingsFile(config.dataDir / GameConfig::kSettingsFileName)) {
        error = *problem;
        return std::nullopt;
    }
    if (options.servicesRoot) {
        config.SetServiceRoot(*options.servicesRoot);
    }
    if (options.auxServicesRoot) {
        config.auxServicesRoot = GameConfig::NormalizeRoot(*options.auxServicesRoot);
    }
    if (options.translationsRoot) {
        config.translationsRoot = GameConfig::NormalizeRoot(*options.translationsRoot);
    }
    if (options.provingText) {
        config.provingText = *options.provingText;
    }
    // Error reports go to the services' own root unless another is given, as with the
    // embedded services.
    if (config.auxServicesRoot.empty() && config.HasServiceRoot()) {
        config.auxServicesRoot = config.MainServiceRoot();
    }
    return config;
}

int RunGame(const Options& options, const std::atomic<bool>& interrupted) {
    std::string configError;
    std::optional<GameConfig> config = BuildGameConfig(options, configError);
    if (!config) {
        engine::Log::Error("golf: " + configError);
        return 2;
    }
    StartFiles files;
    if (auto problem = LoadStartFiles(options, files)) {
        engine::Log::Error("golf: " + *problem);
        return 2;
    }
    std::string lockError;
    const auto folderLock = DataFolderLock::Take(config->dataDir, lockError);
    if (!folderLock) {
        engine::Log::Error("golf: " + lockError);
        return 2;
    }
    std::unique_ptr<golfserver::GolfServer> embedded;  // outlives the world that talks to it
    // The rooms of online play live in this process (offline games and computer opponents use
    // them as well); it outlives the world too.
    const auto started = std::chrono::steady_clock::now();
    engine::RealtimeHub realtime([started] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    });
    engine::WorldOptions worldOptions;
    worldOptions.dataFolder = config->dataDir;
    engine::World world(worldOptions);
    engine::World::Scope scope(world);
    if (options.realtimeHost) {
        // Another process keeps the rooms: devices of other machines meet there.
        const std::string host = *options.realtimeHost;
        const std::uint16_t port = options.realtimePort;
        engine::RealtimeClient::Of(world).SetTransportFactory(
            [host, port] { return std::make_unique<engine::EnetTransport>(host, port); });
    } else {
        engine::RealtimeClient::Of(world).UseHub(realtime);
    }
    // Voice rooms live on a service of their own, reached on a second connection.
    engine::RealtimeHub voice([started] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    });
    engine::VoiceClient::Of(world).UseHub(voice);
    if (!config->HasServiceRoot()) {
        try {
            embedded = StartEmbeddedServices(*config);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("golf: the embedded services could not start: ") +
                               e.what());
            return 1;
        }
    }
    const std::filesystem::path clipFolder = config->dataDir / "audio";
    GameConfig::Install(std::move(*config));
    if (!StartAudio(options, clipFolder)) {
        return 2;
    }
    InstallHeadsetRuntime(files);
    InstallHeadsetPlatform(options);
    Scenes::SceneSettings::Current().sendLogsOnButtonOne = options.sendLogs;
    CameraLog cameraLog;
    if (options.cameraLog) {
        std::string logError;
        if (!cameraLog.Open(options.cameraLog->string(), logError)) {
            engine::Log::Error("golf: " + logError);
            return 2;
        }
    }
    Scenes::RegisterGameClasses();
    Scenes::RegisterGameScenes(world.scenes());
#if GOLF_TUNING_TOOLS
    Scenes::RegisterTuningScenes(world.scenes());
#endif
    if (options.tuningScene && !world.scenes().IsRegistered(*options.tuningScene)) {
        engine::Log::Error("golf: the build has no tuning scene " + *options.tuningScene);
        return 2;
    }
    if (options.scene) {
        const std::string name = engine::EnumName(*options.scene);
        if (!world.scenes().IsRegistered(GolfLoader::GetPathForSceneName(name, false))) {
            engine::Log::Error("golf: the build has no scene " + name);
            return 2;
        }
        Scenes::SceneSettings::Current().defaultScene = *options.scene;
    }
    Scenes::SceneSettings::Current().eventShow = options.eventShow;
    auto loaded =
        world.scenes().sceneLoaded.Subscribe([](engine::Scene& scene, engine::LoadSceneMode) {
            engine::Log::Info("golf: scene " + scene.name() + " loaded");
        });
#if GOLF_TUNING_TOOLS
    // Development builds carry the developer panel, closed, in the game scene.
    auto tuningPanels =
        world.scenes().sceneLoaded.Subscribe([](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == "GameLogic") {
                Scenes::AddTuningPanels(scene);
            }
        });
#endif
    const std::string firstScene =
        options.tuningScene.value_or(options.splash ? "Splash" : "GameLogic");
    world.scenes().LoadAsync(firstScene, engine::LoadSceneMode::Single);
    engine::Log::Info(std::string("golf: starting") + (options.headless ? " headless" : "") +
                      ", loading scene " + firstScene);

    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration<double>(options.frameSeconds);
    auto next = Clock::now();
    long long ran = 0;
    engine::Subscription menuStarted;
    engine::Subscription ballStopped;
    engine::Subscription turnStarted;
    bool listening = false;
    bool menuUp = false;
    std::optional<std::string> lesson = options.lesson;
    std::optional<float> finishedAt;
    bool roomAsked = false;
    while (!interrupted.load() && (!options.frames || ran < *options.frames)) {
        if (options.headless) {
            // Frames run as fast as they can, but while a service reply is on its way a frame
            // lasts as long as on the headset, so that replies arrive within the frames asked.
            world.IdleWait(static_cast<int>(options.frameSeconds * 1000.0f));
        }
        world.Step(options.frameSeconds);
        ++ran;
        cameraLog.Write(ran, engine::Time::time());
        if (GameEvents* events = GameEvents::instance(); events != nullptr && !listening) {
            menuStarted = events->onMenuStarted.Subscribe([&menuUp] {
                engine::Log::Info("golf: menu started");
                menuUp = true;
            });
            turnStarted = events->onNextTurn.Subscribe([] {
                GolfManager* gm = GolfManager::instance();
                const TurnManager* turns = TurnManager::instance();
                if (gm != nullptr && gm->IsOnline() && turns != nullptr) {
                    engine::Log::Info(
                        "golf: turn of seat " + std::to_string(turns->GetCurrentTurn()) +
                        ", this seat " + std::to_string(turns->GetLocalPlayerTurn()) + " at " +
                        engine::FormatInvariant("{0:0.0}", engine::Time::time()) + " s");
                }
            });
            ballStopped = events->onStopBall.Subscribe([&options] {
                LogBallStop();
                WriteCourseMap(options.courseMap);
            });
            listening = true;
        }
        if (menuUp && files.game && options.room) {
            if (JoinRoomAndPlay(*options.room, files.game, roomAsked)) {
                files.game.reset();
            }
        } else if (menuUp && files.game) {
            // As the set-up menus do, once the menu is up.
            engine::Log::Info("golf: playing the game of " + options.play->string());
            if (GolfManager* gm = GolfManager::instance()) {
                gm->GoPlay(std::move(files.game));
            }
            files.game.reset();
        }
        if (menuUp && lesson) {
            // As a lesson button of the lesson page does.
            engine::Log::Info("golf: starting the lesson " + *lesson);
            if (ClassDownloadManager* lessons = ClassDownloadManager::instance()) {
                lessons->GetClassFromDB(*lesson);
            }
            lesson.reset();
        }
        if (options.untilFinished) {
            GolfManager* gm = GolfManager::instance();
            // The shot modes count the last stroke at its hit: the game ends once that ball
            // has come to rest and been scored.
            if (!finishedAt && gm != nullptr && !gm->mainMenu && gm->IsFinished() &&
                !(gm->ball && gm->ball->IsHit())) {
                finishedAt = engine::Time::time();
            }
            // The final score stays on screen a moment before the run ends.
            if (finishedAt && engine::Time::time() - *finishedAt >= 2.0f) {
                break;
            }
        }
        if (!options.headless || options.room) {
            // A headset paces frames itself; on a desktop the loop keeps the game clock's rate,
            // and so does a headless game that plays with other devices in real time.
            next += std::chrono::duration_cast<Clock::duration>(frame);
            std::this_thread::sleep_until(next);
        }
    }
    // A game cut short by the frame count shows its card as it stands; a finished one showed it
    // at its end.
    if (options.headless) {
        GolfManager* gm = GolfManager::instance();
        if (gm != nullptr && !gm->IsMainMenu() && !gm->IsPractice() && !gm->IsFinished()) {
            LogScoreCard();
        }
    }
    WriteCourseMap(options.courseMap);
    engine::Log::Info("golf: ran " + std::to_string(ran) + " frames (" +
                      std::to_string(engine::Time::time()) + " s of game time)");
    if (options.audioOut) {
        engine::Log::Info("golf: wrote " +
                          std::to_string(engine::AudioSystem::Get().framesMixed()) +
                          " frames of sound to " + options.audioOut->string());
    }
    engine::AudioSystem::Get().CloseOutputs();
    return 0;
}

}  // namespace Tarsel::App
