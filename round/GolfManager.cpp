/*
 * Runs a round of golf from the menu through play and back, mostly by handing calls to the mode's
 * own logic held in gameLogic. GoPlay checks and completes a game record, creates the logic for
 * its score type and starts it; OnStarted then prepares either the menu or the round, depending on
 * mainMenu. Shot and turn events pass through here so that help hints, bots, saving and panels are
 * updated in a fixed order around the logic. GoMainMenuEx sets mainMenu before it asks for the
 * scene and can leave a follow-up in onMenuStartedAction, which OnMenuStarted consumes.
 */
#include "round/GolfManager.h"

#include <cstdint>
#include <stdexcept>

#include "account/Advertisement.h"
#include "account/InventoryPanel.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "account/VersionCheck.h"
#include "competition/SpecialClassificationMenu.h"
#include "competition/TournamentDB.h"
#include "displays/ClassificationMenuBase.h"
#include "displays/PlayPanel.h"
#include "engine/core/DateTime.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "online/AvatarBalls.h"
#include "online/AvatarManager.h"
#include "online/BotManager.h"
#include "online/MessageManager.h"
#include "online/OnlineManager.h"
#include "platform/DontShowAgainButton.h"
#include "platform/MenuInitializer.h"
#include "platform/MenuManager.h"
#include "platform/ObjectSelector.h"
#include "presentation/CameraManager.h"
#include "presentation/Music.h"
#include "presentation/SoundSettings.h"
#include "round/EventManager.h"
#include "round/GameEvents.h"
#include "round/GameInfo.h"
#include "round/GameLogicFactory.h"
#include "round/GameLogicZELK.h"
#include "round/GameSaver.h"
#include "round/GolfLoader.h"
#include "round/RoundGuard.h"
#include "round/ScoreLogicBase.h"
#include "round/TurnManager.h"
#include "shot/BallSetter.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubSpeedBoost.h"
#include "shot/ControllerSelector.h"
#include "shot/PhysicsManager.h"
#include "shot/ServeZone.h"
#include "shot/Tee.h"
#include "shot/WeatherManager.h"
#include "social/ClubHouseManager.h"
#include "social/EventShowManager.h"
#include "social/EventsDB.h"
#include "social/MenuRating.h"

namespace Tarsel {

namespace {
// GoMainMenuEx compares this name with the loader's current scene to choose between loading and
// restarting.
constexpr const char* kMenuScene = "Forest";
}

// Indexed by the numeric value of ScoreType, so the order has to follow that enum and not the ids
// returned by GetScoreTypeId.
const std::array<const char*, 6> GolfManager::scoreTypeText{
    "Golf Course", "ZELK", "Driving Range", "Putting Green", "Minigolf", "Learning"};

void GolfManager::OnEnable() {
    if (SoundSettings* settings = GetComponent<SoundSettings>()) {
        settings->Initialize();
    }
}

// Seeds the world's random generator from the clock, so that runs started at different times draw
// different sequences, and then asks for the state of the tournaments. The answer is only logged.
void GolfManager::Start() {
    const std::int64_t ticks = engine::DateTime::Now().Ticks();
    // The seed keeps the low 32 bits of the tick count. Those bits change fastest, and the step
    // through the unsigned type makes the cut a plain modulo 2^32.
    world().random().InitState(static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks)));
    TournamentDB::CheckTournamentsState(
        [](const Response&, bool) { engine::Log::Warning("Checking Tournament Generator..."); });
}

// ---- mode and state questions ----

bool GolfManager::UsesScoreByStrokes() const {
    return scoreType == ScoreType::Classic || scoreType == ScoreType::PuttingGreen ||
           scoreType == ScoreType::Minigolf;
}

bool GolfManager::HasClassicClubs() const {
    return scoreType == ScoreType::Classic || scoreType == ScoreType::Distance;
}

// Distance play allows a free choice of club in practice only. IsPractice is false in the main
// menu, so there only Classic answers true.
bool GolfManager::PlayerCanSelectClub() const {
    return scoreType == ScoreType::Classic || (scoreType == ScoreType::Distance && IsPractice());
}

// Putting green play allows movement only while the game record has a distance of exactly 0, or
// while there is no record at all. A record with distance 5 pins the player.
bool GolfManager::PlayerCanMove() {
    if (scoreType == ScoreType::Classic || scoreType == ScoreType::Minigolf) {
        return true;
    }
    if (scoreType == ScoreType::PuttingGreen) {
        const GameInfo* info = GetGameInfo();
        return info == nullptr || info->distance == 0.0f;
    }
    return false;
}

// Maps the types to fixed ids that do not depend on the numeric values of the enum. Points gives 0
// and Classic gives 1, while Learning and whatever else is not listed share 5.
int GolfManager::GetScoreTypeId(ScoreType type) {
    switch (type) {
        case ScoreType::Points:
            return 0;
        case ScoreType::Classic:
            return 1;
        case ScoreType::Distance:
            return 2;
        case ScoreType::PuttingGreen:
            return 3;
        case ScoreType::Minigolf:
            return 4;
        default:
            return 5;
    }
}

std::string GolfManager::GetScoreTypeText(ScoreType type) {
    const auto index = static_cast<std::size_t>(type);
    // A negative value turns into a huge index in the unsigned cast, so this one comparison
    // rejects values on both sides of the table.
    return index < scoreTypeText.size() ? scoreTypeText[index] : "";
}

// ---- the current game ----

GameInfo* GolfManager::GetGameInfo() {
    // The record belongs to the logic, so callers get a borrowed pointer. It can be null before
    // the first GoPlay, and it should not be kept across a GoPlay, which replaces the logic.
    return gameLogic ? gameLogic->GetGameInfo() : nullptr;
}

ScoreLogicBase* GolfManager::GetScoreLogic() {
    return gameLogic ? gameLogic->GetScoreLogic() : nullptr;
}

engine::Transform* GolfManager::GetCurrentHole() {
    return gameLogic ? gameLogic->GetCurrentHole() : nullptr;
}

// Gives -1 in the menu and 0 when there is no game. The menu test comes first because returning to
// the menu does not clear gameLogic here, so the last game's id would otherwise still be reported.
int GolfManager::GetTournamentId() {
    if (mainMenu) {
        return -1;
    }
    const GameInfo* info = GetGameInfo();
    return info != nullptr ? info->tournamentId : 0;
}

// Tests mainMenu for the same reason as GetTournamentId: a record left from the last game may
// still list several players.
bool GolfManager::IsMultiplayer() {
    const GameInfo* info = GetGameInfo();
    return info != nullptr && !mainMenu && info->numPlayers > 1;
}

bool GolfManager::IsFinished() {
    ScoreLogicBase* score = GetScoreLogic();
    return score != nullptr && score->IsFinished();
}

int GolfManager::ShotsLeft() {
    return gameLogic ? gameLogic->ShotsLeft() : 0;
}

bool GolfManager::CanPlay(int player) {
    return gameLogic && gameLogic->CanPlay(player);
}

bool GolfManager::IsInGame(int player) {
    return gameLogic && gameLogic->IsInGame(player);
}

bool GolfManager::IsInGame(const std::string& nick) {
    return gameLogic && gameLogic->IsInGame(nick);
}

std::vector<int> GolfManager::GetTurnOrder() {
    return gameLogic ? gameLogic->GetTurnOrder() : std::vector<int>{};
}

// Asks the logic about the player numbers 0 to numPlayers - 1, so players taken out by
// RemoveFromGame count only as far as the logic still reports them in the game.
int GolfManager::GetInGamePlayersCount() {
    const GameInfo* info = GetGameInfo();
    if (info == nullptr) {
        return 0;
    }
    int count = 0;
    for (int p = 0; p < info->numPlayers; ++p) {
        if (IsInGame(p)) {
            ++count;
        }
    }
    return count;
}

void GolfManager::RemoveFromGame(int player) {
    if (gameLogic) {
        gameLogic->RemoveFromGame(player);
    }
}

// Leaves the local player as the one not removed. Without a turn manager the local number is
// unknown, so nobody is removed.
void GolfManager::RemoveOthersFromGame() {
    const GameInfo* info = GetGameInfo();
    if (info == nullptr || !turnManager) {
        return;
    }
    const int local = turnManager->GetLocalPlayerTurn();
    for (int p = 0; p < info->numPlayers; ++p) {
        if (p != local) {
            RemoveFromGame(p);
        }
    }
}

// ---- distances ----

float GolfManager::GetDistanceToHole() {
    if (!hole) {
        engine::Log::Error("ERROR: This scene has no main hole");
        return kNoHoleDistance;
    }
    if (!serveZone) {
        return kNoHoleDistance;
    }
    return engine::Vector3::Distance(hole->transform().position(),
                                     serveZone->transform().position());
}

float GolfManager::GetDistanceToHole(const engine::Vector3& position) {
    if (!hole) {
        engine::Log::Error("ERROR: This scene has no main hole");
        return kNoHoleDistance;
    }
    return engine::Vector3::Distance(hole->transform().position(), position);
}

// Unlike the two functions above, this one answers 0 and logs nothing when the hole or the ball is
// missing, so a result of 0 does not prove that the ball is in the hole.
float GolfManager::GetDistanceToHoleFromBall() {
    if (!hole || !ball) {
        return 0.0f;
    }
    return engine::Vector3::Distance(hole->transform().position(), ball->transform().position());
}

// Prefers the hole; the target point stands in for scenes without one. The result is null when
// neither is set.
engine::SceneObject* GolfManager::GetHoleOrTargetPoint() {
    return hole ? hole.get() : targetPoint.get();
}

// ---- commands ----

void GolfManager::GoPlay(std::shared_ptr<GameInfo> gameInfo) {
    engine::Log::Warning("GoPlay");
    if (!gameInfo) {
        engine::Log::Error("GoPlay without a game record");
        return;
    }
    // The type is checked before anything is changed, so a refused game leaves the current logic
    // and its record in place. The menu panel is unblocked so that the player can choose again.
    if (!GameLogicFactory::HasGameLogic(gameInfo->scoreType)) {
        engine::Log::Error("GoPlay: score type " +
                           std::to_string(static_cast<int>(gameInfo->scoreType)) +
                           " is no mode of play");
        if (MenuManager* menus = MenuManager::main()) {
            menus->BlockPanel(false);
        }
        return;
    }
    // Both calls may alter the caller's record, since it is shared and not copied. They run before
    // the logic sees it, so Initialize works with the adjusted player and hole counts.
    gameInfo->ClampPlayerCounts();
    if (!gameInfo->FitHoleCount()) {
        engine::Log::Error("GoPlay: a game of " + std::to_string(gameInfo->numHoles) +
                           " holes has no hole to play");
        if (MenuManager* menus = MenuManager::main()) {
            menus->BlockPanel(false);
        }
        return;
    }
    // A club set chosen by the caller is kept. An empty one is filled from the player's
    // preference, or from the default when there is no player manager.
    if (gameInfo->clubSet.empty()) {
        PlayerManager* players = PlayerManager::instance();
        gameInfo->clubSet = players != nullptr ? players->GetPlayerData().GetPreferredClubSet()
                                               : PlayerData::kDefaultClubSet;
    }
    // The assignment destroys the previous logic. The shared pointer passed in keeps the record
    // alive even if that logic was its other owner.
    gameLogic = GameLogicFactory::CreateGameLogic(gameInfo->scoreType);
    gameLogic->Initialize(gameInfo);
    // The history is saved only when leaving the menu, and before the logic starts the game, so
    // that OnMenuStarted can restore the screens later.
    if (mainMenu) {
        if (MenuManager* menus = MenuManager::main()) {
            menus->SaveAllHistory();
        }
    }
    gameLogic->GoPlay();
    EventsDB::RegisterGameStart();
}

// Prepares the scene that has just started. The menu branch returns early, so everything below it
// may rely on being in a game.
void GolfManager::OnStarted() {
    if (ballSetter && ballSetter->tee) {
        ballSetter->tee->Unset();
    }
    // Opens the latch set by PlayAgain, so that another replay can be requested in the new scene.
    goingPlayAgain = false;
    if (mainMenu) {
        OnMenuStarted();
        if (botManager) {
            botManager->OnMenuStarted();
        }
        if (onlineManager) {
            onlineManager->Initialize();
        }
        return;
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->BlockPanel(false);
    }
    SetPause(false);
    const GameInfo* info = GetGameInfo();
    if (WeatherManager* weather = WeatherManager::instance(); weather != nullptr && info) {
        weather->SetWindVelocity(info->windSpeed, info->windDirection);
    }
    // The bots are set up before the logic starts and are told of the game only afterwards, so
    // their start handler finds a started logic.
    if (botManager) {
        botManager->SetupBots();
    }
    gameLogic->OnStarted();
    if (MenuInitializer* menus = MenuInitializer::instance()) {
        menus->Setup();
    }
    if (botManager) {
        botManager->OnGameStarted();
    }
    if (onGameStarted) {
        // The action is taken out and the member cleared before the call. An action that registers
        // a successor therefore keeps it for the next start instead of having it wiped.
        auto action = std::move(onGameStarted);
        onGameStarted = nullptr;
        action();
        if (playPanel) {
            playPanel->Initialize();
        }
    }
    // Runs after the start action and the panel's Initialize, so it can build on what both have
    // done. It is used up in the same way.
    if (onPanelInitialized) {
        auto action = std::move(onPanelInitialized);
        onPanelInitialized = nullptr;
        action();
    }
    // The first turn is announced only after the bots, the logic and the pending actions have
    // finished their setup.
    turnManager->InvokeTurn();
    if (setBallHelp && ball && !ball->IsWait()) {
        setBallHelp->Hide();
    }
    if (Music* music = Music::instance()) {
        music->ToggleAmbient();
        music->PlayOneShotTypeOfGame();
    }
    if (PhysicsManager* physics = PhysicsManager::instance();
        physics != nullptr && physics->clubSpeedBoost) {
        physics->clubSpeedBoost->OnGameStarted();
    }
    if (GameEvents* events = GameEvents::instance()) {
        events->InvokeGameStarted();
    }
}

// A local request is ignored during a pause. The remote variant has no such test, because the
// other device has already decided to replay.
void GolfManager::GoPlayAgain() {
    if (paused) {
        return;
    }
    PlayAgain(true);
}

void GolfManager::GoPlayAgainFromRemote() {
    PlayAgain(false);
}

// Common path of the local and the remote replay. Only a local request is passed on to the other
// players, otherwise two devices would keep sending it to each other.
void GolfManager::PlayAgain(bool notifyOthers) {
    if (menuRating) {
        menuRating->ResetButtons();
    }
    // Repeated requests stop here until OnStarted clears the flag, so pressing twice restarts the
    // game once. The rating buttons are reset even for an ignored request.
    if (goingPlayAgain || !gameLogic) {
        return;
    }
    goingPlayAgain = true;
    if (IsOnline() && notifyOthers && avatarManager) {
        avatarManager->GoPlayAgain();
    }
    // The replay reuses the same record, so the first turn and the initial target of the earlier
    // run are set back to -1 before the logic restarts.
    if (GameInfo* info = GetGameInfo()) {
        info->firstTurn = -1;
        info->initialTarget = -1;
    }
    gameLogic->GoPlayAgain();
}

// The flag is stored in the menu too, but the logic hears of it only during a game. The events are
// raised on every call, even if the state is unchanged, so each start of a game also raises a
// resume event.
void GolfManager::SetPause(bool pause) {
    paused = pause;
    if (!mainMenu && gameLogic) {
        gameLogic->SetPause(pause);
    }
    if (GameEvents* events = GameEvents::instance()) {
        if (pause) {
            events->InvokePause();
        } else {
            events->InvokeResume();
        }
    }
}

void GolfManager::OnTransition(bool isEntering) {
    if (controller) {
        controller->gameObject().SetActive(isEntering);
    }
}

void GolfManager::Initialize(std::shared_ptr<GameInfo>) {
    throw std::logic_error("GolfManager is never initialised as a game logic");
}

void GolfManager::OnFinished() {
    if (gameLogic) {
        gameLogic->OnFinished();
    }
}

// ---- round event entry points ----

bool GolfManager::OnMainAction(bool fromButton) {
    if (mainActionCanceled) {
        mainActionCanceled = false;
        return false;
    }
    return gameLogic && gameLogic->OnMainAction(fromButton);
}

namespace {

void HideHelp(const engine::Ref<DontShowAgainButton>& help) {
    if (help) {
        help->Hide();
    }
}

void OpenHelp(const engine::Ref<DontShowAgainButton>& help) {
    if (help) {
        help->Open();
    }
}

// The club in the local player's hand.
Club* LocalClub() {
    return engine::FindObjectOfType<Club>();
}

}  // namespace

// Picks the hint from the first result of SimulatePosition, which is read before CheckTee runs.
// The unsuitable hint is hidden even when open is false.
void GolfManager::ShowHelpForLie(bool open) {
    if (!ball) {
        return;
    }
    const bool onGreen = ball->SimulatePosition()[0];
    if (ballSetter) {
        ballSetter->CheckTee();
    }
    HideHelp(onGreen ? directionHelp : topographyHelp);
    if (open) {
        OpenHelp(onGreen ? topographyHelp : directionHelp);
    }
}

// The logic handles the placed ball first, so the lie is judged after any change it makes. The
// placing hints then give way to the one for the shot.
void GolfManager::OnPlaceBall() {
    if (gameLogic) {
        gameLogic->OnPlaceBall();
    }
    HideHelp(setBallHelp);
    HideHelp(dropBallHelp);
    ShowHelpForLie(true);
}

void GolfManager::OnClubHit(bool remote) {
    // A hit counts once: locally when this device controls the turn, else through the network.
    if (!gameLogic || !turnManager || turnManager->HasLocalControl() == remote) {
        return;
    }
    gameLogic->OnClubHit();
    HideHelp(directionHelp);
    HideHelp(topographyHelp);
}

// Closes a shot in a fixed order. The local club is told while the turn is still the shooter's,
// then the logic scores or moves on, and the bots, the save, the panels and the listeners follow
// with the updated state.
void GolfManager::OnStopBall() {
    HideHelp(setBallHelp);
    if (!gameLogic) {
        return;
    }
    if (turnManager && turnManager->IsLocalPlayerTurn()) {
        if (Club* club = LocalClub()) {
            club->OnStopBall();
        }
    }
    // Before the logic can pass the turn.
    const bool botTurn = turnManager && turnManager->IsBotTurn();
    gameLogic->OnStopBall();
    if (botTurn && botManager) {
        botManager->OnStopBall();
    }
    // Saved after the logic has handled the stop, so the stored data includes the result of this
    // shot.
    if (GameSaver* saver = GameSaver::instance()) {
        saver->UpdateGameData();
    }
    UpdatePanels();
    if (GameEvents* events = GameEvents::instance()) {
        events->InvokeStopBall();
    }
}

void GolfManager::OnWaitBall() {
    if (gameLogic) {
        gameLogic->OnWaitBall();
    }
}

void GolfManager::UpdatePanels() {
    if (gameLogic) {
        gameLogic->UpdatePanels();
    }
}

void GolfManager::OnClubSelected() {
    if (gameLogic) {
        gameLogic->OnClubSelected();
    }
    if (PhysicsManager* physics = PhysicsManager::instance();
        physics != nullptr && physics->clubSpeedBoost) {
        physics->clubSpeedBoost->OnClubSelected();
    }
}

void GolfManager::GoNextStroke() {
    // The waiting ball is shown no help; the one that does not fit the lie still goes.
    ShowHelpForLie(!ball || !ball->IsWait());
    if (gameLogic) {
        gameLogic->GoNextStroke();
    }
}

// A local request is ignored while paused; the remote one below is not. Both set firstTurn back to
// -1, but unlike PlayAgain they leave initialTarget alone.
void GolfManager::GoNextTarget() {
    if (paused || !gameLogic) {
        return;
    }
    if (GameInfo* info = GetGameInfo()) {
        info->firstTurn = -1;
    }
    gameLogic->GoNextTarget();
}

void GolfManager::GoPuttTheBallFromRemote() {
    // This test has to come before the cast, because GetGameLogic throws std::bad_cast when
    // another mode's logic is running.
    if (GetScoreType() != ScoreType::Points) {
        return;
    }
    if (auto* logic = GetGameLogic<GameLogicZELK>()) {
        logic->GoPuttTheBallFromRemote();
    }
}

void GolfManager::GoNextTargetFromRemote() {
    if (!gameLogic) {
        return;
    }
    if (GameInfo* info = GetGameInfo()) {
        info->firstTurn = -1;
    }
    gameLogic->GoNextTargetFromRemote();
}

void GolfManager::GoTarget(int target) {
    if (gameLogic) {
        gameLogic->GoTarget(target);
    }
}

// Listeners hear of the turn before the logic handles it, and the bots come last so that they act
// on the turn the logic has set up.
void GolfManager::OnNextTurn() {
    if (GameEvents* events = GameEvents::instance()) {
        events->InvokeNextTurn();
    }
    if (gameLogic) {
        gameLogic->OnNextTurn();
    }
    if (botManager) {
        botManager->OnNextTurn();
    }
}

// ---- menu start and return to the menu ----

void GolfManager::GoRanking() {
    const GameInfo* game = GetGameInfo();
    const int tournamentId = game != nullptr ? game->tournamentId : 0;
    const ScoreType scoreType = game != nullptr ? game->scoreType : ScoreType::Points;
    const int handicapTournamentId = game != nullptr ? game->handicapTournamentId : 0;
    goingRanking = true;
    // Has to happen before GoMainMenu, since IsOnline answers false as soon as mainMenu is set.
    if (IsOnline() && menuRating) {
        menuRating->ResetButtons();
    }
    // The reference is tested when the action runs, so an action that outlives the manager does
    // nothing.
    engine::Ref<GolfManager> self(this);
    onMenuStartedAction = [self, tournamentId, scoreType, handicapTournamentId] {
        if (!self) {
            return;
        }
        if (handicapTournamentId != 0) {
            if (self->specialClassificationMenu) {
                self->specialClassificationMenu->GetTournamentData(tournamentId);
            } else {
                engine::Log::Warning("GoRanking: no special classification screen for tournament " +
                                     std::to_string(tournamentId));
            }
            return;
        }
        // A score type without a screen is skipped silently, and the player simply stays in the
        // menu.
        auto found = self->classificationMenus.find(scoreType);
        if (found != self->classificationMenus.end() && found->second) {
            found->second->ShowTable(tournamentId);
        }
    };
    GoMainMenu();
}

void GolfManager::GoMainMenu(bool overrideStartActions) {
    ClubHouseManager* clubHouse = ClubHouseManager::instance();
    GoMainMenuEx(overrideStartActions, clubHouse != nullptr && clubHouse->AutoConnect(), nullptr);
}

void GolfManager::GoClubHouse(const std::string& clubHouse) {
    ClubHouseManager* manager = ClubHouseManager::instance();
    if (manager == nullptr) {
        engine::Log::Error("GoClubHouse: no club house");
        return;
    }
    if (mainMenu) {
        manager->ConnectClubHouse(clubHouse);
        return;
    }
    // From a game the connection is only prepared here. The action set by GoMainMenuEx makes it
    // once the menu is running.
    manager->PrepareConnection(clubHouse);
    GoMainMenuEx(true, true, nullptr);
}

void GolfManager::GoMainMenuEx(bool overrideStartActions, bool goClubHouse,
                               std::function<void()> customStartAction) {
    engine::Log::Warning("Go main menu");
    if (goMainMenuOverride) {
        // An override replaces the whole return to the menu. It is copied before the call, so it
        // may clear or replace the member while it runs, and it stays installed unless it does so.
        auto action = goMainMenuOverride;
        action();
        return;
    }
    // The menu must not inherit a slowed or stopped clock from the game.
    engine::Time::SetTimeScale(1.0f);
    MenuManager* menus = MenuManager::main();
    ClubHouseManager* clubHouse = ClubHouseManager::instance();
    const bool tournamentMatch = clubHouse != nullptr && clubHouse->IsTournament();
    if (tournamentMatch) {
        clubHouse->ForceDisconnect(false);
    }
    // Read before mainMenu is set below; afterwards the test could no longer tell an online game
    // from the menu.
    const bool onlineGame = !mainMenu && gameMode == GameMode::Online;
    // The saved history survives only a plain return from an offline game. For example, practice
    // without either flag keeps it, while an online game drops it.
    if ((onlineGame && !tournamentMatch) || goClubHouse || overrideStartActions ||
        tournamentMatch) {
        if (menus != nullptr) {
            menus->DeleteSavedHistory();
        }
    }
    // An online game normally leads back to its club house, except after a tournament match, which
    // was disconnected above.
    if (onlineGame && !tournamentMatch && clubHouse != nullptr) {
        engine::Ref<ClubHouseManager> house(clubHouse);
        onMenuStartedAction = [house] {
            if (house) {
                house->Reconnect();
            }
        };
    }
    // Replaces the reconnect just set, so only one connection is attempted. The lobby name is read
    // when the action runs, not now.
    if (goClubHouse && clubHouse != nullptr) {
        engine::Ref<ClubHouseManager> house(clubHouse);
        onMenuStartedAction = [house] {
            if (house) {
                house->ConnectClubHouse(house->CustomLobby().name);
            }
        };
    }
    if (overrideStartActions || tournamentMatch) {
        showAd = false;
    }
    if (EventShowManager* kiosk = EventShowManager::instance(); kiosk && kiosk->IsEventShow()) {
        kiosk->FinishPlayerSession();
    }
    // Set before the scene is requested, so that OnStarted takes its menu branch.
    mainMenu = true;
    if (GolfLoader* loader = GolfLoader::instance()) {
        if (loader->CurrentScene() != kMenuScene) {
            loader->LoadScene(kMenuScene, nullptr, 0);
        } else {
            loader->RestartScene();
        }
    }
    if (eventManager) {
        RoundGuard::Comments("OnGoMainMenu", [this] { eventManager->OnGoMainMenu(); });
    }
    // Comes last and therefore wins over both club house actions.
    if (customStartAction) {
        onMenuStartedAction = std::move(customStartAction);
    }
}

// Brings the objects shared by menu and game back to their idle state, restores the menu screens,
// and only then runs the pending action, so a screen it opens comes after the restored ones.
void GolfManager::OnMenuStarted() {
    if (GameEvents* events = GameEvents::instance()) {
        events->InvokeMenuStarted();
    }
    // Notices about the players of the last game do not outlive it.
    if (MessageManager* messages = MessageManager::instance()) {
        messages->Initialize();
    }
    SetPause(false);
    if (turnManager) {
        turnManager->Restart();
    }
    if (botManager) {
        botManager->ClearBots();
    }
    if (playPanel) {
        playPanel->OnMenuStarted();
    }
    if (ball) {
        ball->SetStateWait();
    }
    if (groundTitle) {
        groundTitle->Select(0);
    }
    if (cameraManager) {
        cameraManager->OnMenuStarted();
    }
    if (Music* music = Music::instance()) {
        music->CheckMusicPrefs();
    }
    if (serveZone) {
        serveZone->Hide();
    }
    if (turnManager && turnManager->avatarBalls) {
        turnManager->avatarBalls->DisableAll();
    }
    if (MenuInitializer* menus = MenuInitializer::instance()) {
        menus->Setup();
    }
    if (VersionCheck* version = VersionCheck::instance()) {
        version->Check();
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->RestoreHistory();
    }
    // The advert runs the action when it ends, or at once when none is due.
    if (showAd && advertisement) {
        auto action = std::move(onMenuStartedAction);
        onMenuStartedAction = nullptr;
        advertisement->ShowAd(std::move(action), false);
    } else if (onMenuStartedAction) {
        // Called through a copy, because the action may itself assign onMenuStartedAction, which
        // would destroy the function while it is running.
        auto action = onMenuStartedAction;
        action();
    }
    onMenuStartedAction = nullptr;
    // Cleared after the action, so code called directly from it still sees GoingRanking as true.
    // An action delayed by the advert may see false.
    goingRanking = false;
}

}  // namespace Tarsel
