#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "round/GameCodes.h"
#include "round/IGameLogic.h"
#include "shot/ClubType.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class Advertisement;
class AvatarManager;
class BallSetter;
class BallState;
class BotManager;
class ClassificationMenuBase;
class SpecialClassificationMenu;
class MenuRating;
class CameraManager;
class ControllerSelector;
class CourseMap;
class DDAManager;
class DontShowAgainButton;
class EventManager;
class GameRequirements;
class InventoryPanel;
class ISceneInitializer;
class ObjectSelector;
class OnlineManager;
class PhysicsSelector;
class PlayPanel;
class PlayerOffset;
class PlayerSetter;
class PlayerTeleport;
class ProceduralTerrain;
class ServeZone;
class Swing;
class ClubSelector;
class TurnManager;
struct GameInfo;

// The single entry point of the round: it owns the current game's logic and answers the mode
// questions that every subsystem asks.
class GolfManager : public SingletonComponent<GolfManager>, public IGameLogic {
public:
    static constexpr float kNoHoleDistance = 1000.0f;
    static constexpr float kBorderOfGreenDistance = 300.0f;
    static const std::array<const char*, 6> scoreTypeText;

    // Scene references, set with the scene "GameLogic".
    engine::Ref<PlayPanel> playPanel;
    engine::Ref<InventoryPanel> inventoryPanel;
    // The help hints of a shot.
    engine::Ref<DontShowAgainButton> setBallHelp;
    engine::Ref<DontShowAgainButton> dropBallHelp;
    engine::Ref<DontShowAgainButton> directionHelp;
    engine::Ref<DontShowAgainButton> topographyHelp;
    engine::Ref<ObjectSelector> groundTitle;
    engine::Ref<BallState> ball;
    engine::Ref<BallSetter> ballSetter;
    engine::Ref<ServeZone> serveZone;
    engine::Ref<Swing> swing;
    // The local rig's club selector, which also carries the grip configuration.
    engine::Ref<ClubSelector> clubSelector;
    engine::Ref<engine::SceneObject> hole;
    engine::Ref<engine::SceneObject> targetPoint;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<EventManager> eventManager;
    engine::Ref<PlayerOffset> playerOffset;
    engine::Ref<PlayerSetter> playerSetter;
    // The local rig's teleport pointer.
    engine::Ref<PlayerTeleport> playerTeleport;
    engine::Ref<ControllerSelector> controller;
    engine::Ref<ProceduralTerrain> proceduralTerrain;
    engine::Ref<PhysicsSelector> terrainPhysicsSelector;
    engine::Ref<OnlineManager> onlineManager;
    engine::Ref<TurnManager> turnManager;
    engine::Ref<AvatarManager> avatarManager;
    engine::Ref<BotManager> botManager;
    engine::Ref<DDAManager> ddaManager;
    engine::Ref<CourseMap> courseMap;
    engine::Ref<GameRequirements> requirements;
    engine::Ref<ISceneInitializer> sceneInitializer;
    std::function<void()> onMenuStartedAction;
    engine::Ref<engine::SceneObject> wristMessage;
    bool showAd = false;
    // The advert shown at a menu start when `showAd` is set.
    engine::Ref<Advertisement> advertisement;
    bool mainActionCanceled = false;
    std::unique_ptr<IGameLogic> gameLogic;
    std::function<void()> onGameStarted;
    std::function<void()> onPanelInitialized;
    bool goingPlayAgain = false;
    bool goingRanking = false;
    // The ranking screen of each score type that has one, shown by GoRanking.
    std::map<ScoreType, engine::Ref<ClassificationMenuBase>> classificationMenus;
    // The board of an open tournament, shown by GoRanking after a game with a handicap board.
    engine::Ref<SpecialClassificationMenu> specialClassificationMenu;
    // The rating of the other players, offered again after every online game.
    engine::Ref<MenuRating> menuRating;
    std::function<void()> goMainMenuOverride;
    ScoreType scoreType = ScoreType::Points;
    GameMode gameMode = GameMode::Practice;
    ClubType clubType = ClubType::Wood;
    bool mainMenu = true;
    bool paused = false;

    void OnEnable() override;
    void Start() override;

    // ---- mode and state questions ----
    ScoreType GetScoreType() const { return scoreType; }
    GameMode GetGameMode() const { return gameMode; }
    bool IsMainMenu() const { return mainMenu; }
    bool IsClassic() const { return scoreType == ScoreType::Classic; }
    bool IsZELK() const { return scoreType == ScoreType::Points; }
    bool IsDrivingRange() const { return scoreType == ScoreType::Distance; }
    bool IsPuttingGreen() const { return scoreType == ScoreType::PuttingGreen; }
    bool IsMiniGolf() const { return scoreType == ScoreType::Minigolf; }
    bool IsLearning() const { return scoreType == ScoreType::Learning; }
    bool IsPractice() const { return !mainMenu && gameMode == GameMode::Practice; }
    bool IsCompetition() const { return !mainMenu && gameMode == GameMode::Competition; }
    bool IsTournament() const { return !mainMenu && gameMode == GameMode::Tournament; }
    bool IsIndividual() const { return !mainMenu && gameMode == GameMode::Individual; }
    bool IsOnline() const { return !mainMenu && gameMode == GameMode::Online; }
    bool UsesScoreByStrokes() const;
    bool HasClassicClubs() const;
    bool PlayerCanSelectClub() const;
    bool PlayerCanMove();
    int GetScoreTypeId() const { return GetScoreTypeId(scoreType); }
    static int GetScoreTypeId(ScoreType type);
    std::string GetScoreTypeText() const { return GetScoreTypeText(scoreType); }
    // The display text of a mode; the code tables (Match, Medal, None) have none: empty text.
    static std::string GetScoreTypeText(ScoreType type);
    bool GoingRanking() const { return goingRanking; }

    // ---- the current game ----
    GameInfo* GetGameInfo() override;
    ScoreLogicBase* GetScoreLogic() override;
    // The logic as a mode class: none without a game; std::bad_cast for another mode's logic.
    template <class T>
    T* GetGameLogic() {
        return CastTo<T>(gameLogic.get());
    }
    template <class T>
    T* GetScoreLogic() {
        return CastTo<T>(GetScoreLogic());
    }
    engine::Transform* GetCurrentHole() override;
    int GetTournamentId();
    bool IsMultiplayer();
    bool IsFinished();
    int ShotsLeft() override;
    bool CanPlay(int player) override;
    bool IsInGame(int player) override;
    bool IsInGame(const std::string& nick) override;
    std::vector<int> GetTurnOrder() override;
    int GetInGamePlayersCount();
    void RemoveFromGame(int player) override;
    void RemoveOthersFromGame();

    // ---- distances (metres) ----
    float GetDistanceToHole();
    float GetDistanceToHole(const engine::Vector3& position);
    float GetDistanceToHoleFromBall();
    engine::SceneObject* GetHoleOrTargetPoint();
    float GetDistanceToBorderOfGreen() const { return kBorderOfGreenDistance; }

    // ---- commands ----
    void GoPlay(std::shared_ptr<GameInfo> gameInfo);
    // After every scene load or restart.
    void OnStarted() override;
    void GoPlayAgain() override;
    void GoPlayAgainFromRemote();
    void SetPause(bool pause) override;
    void OnTransition(bool isEntering) override;
    void OnAppStarting() {}

    // ---- round event entry points ----
    bool OnMainAction(bool fromButton) override;
    void CancelMainAction() { mainActionCanceled = true; }
    void RestoreMainAction() { mainActionCanceled = false; }
    void OnPlaceBall() override;
    void OnClubHit() override { OnClubHit(false); }
    void OnClubHit(bool remote);
    void OnStopBall() override;
    void OnWaitBall() override;
    void UpdatePanels() override;
    void OnClubSelected() override;
    void GoNextStroke() override;
    void GoNextTarget() override;
    void GoNextTargetFromRemote() override;
    // Another player putts the ball of his pitch: his event's shots are used up.
    void GoPuttTheBallFromRemote();
    void GoTarget(int target) override;
    void OnNextTurn() override;

    // ---- return to the menu ----
    // Back to the menu scene. `overrideStartActions` drops the saved menu history and the
    // advert; `customStartAction` (may be none) becomes the action of the next menu start.
    void GoMainMenuEx(bool overrideStartActions, bool goClubHouse,
                      std::function<void()> customStartAction);
    // Back to the menu, into the club house again when it asks for that.
    void GoMainMenu() { GoMainMenu(false); }
    // Back to the menu, then the ranking of the game just played.
    void GoRanking();
    void GoMainMenu(bool overrideStartActions);
    // In the menu: into the named club house at once; in a game: back to the menu and in.
    void GoClubHouse(const std::string& clubHouse);

    // Only to complete the interface: the manager is never a game's logic itself.
    void Initialize(std::shared_ptr<GameInfo> gameInfo) override;
    void GoPlay() override {}
    void OnFinishedTarget() override {}
    void OnFinished() override;

private:
    template <class T, class From>
    static T* CastTo(From* from) {
        if (from == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(from);
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        return typed;
    }

    void PlayAgain(bool notifyOthers);
    void OnMenuStarted();
    // The direction help off the green, the green reading on it; the other one is hidden, and
    // without `open` nothing is opened.
    void ShowHelpForLie(bool open);
};

}  // namespace Tarsel
