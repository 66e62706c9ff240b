#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class SceneObject;
class RichText;
}  // namespace engine

namespace Tarsel {

class ObjectSelector;
class PanelBase;
class ScoreFinalDR;
class ScoreFinalZELK;
class ScoreShotBase;
class ServeZone;
class ShotDetails;
class SetTextLocalizationComponent;
class TriggerTimer;

// The in-round home menu beside the player: the round flow drives it through each stroke (ball to
// be set, player ready, ball in flight, result, next turn, game over). It decides which of its
// parts show and which instruction stands at its top; the rules stay with the round.
class PlayPanel : public MenuBase {
public:
    // Ball within this distance of the hole (metres, inclusive): the instruction names the score
    // that holing the ball would make.
    static constexpr float kScoreTermDistance = 27.5f;

    engine::Ref<ObjectSelector> shotViewSelector;
    engine::Ref<engine::SceneObject> cameraPlayback;
    engine::Ref<MenuBase> finalScoreGC;
    engine::Ref<MenuBase> finalScorePG;
    engine::Ref<ScoreFinalZELK> finalScoreZELK;
    engine::Ref<ScoreFinalDR> finalScoreDR;
    engine::Ref<engine::SceneObject> currentScore;
    engine::Ref<engine::SceneObject> inventory;
    engine::Ref<engine::SceneObject> buttonBack;
    engine::Ref<engine::SceneObject> buttonSettings;
    engine::Ref<engine::SceneObject> buttonDrone;
    engine::Ref<engine::SceneObject> buttonDroneFlyover;
    engine::Ref<engine::SceneObject> buttonDroneBack;
    engine::Ref<SetTextLocalizationComponent> message;
    engine::Ref<engine::RichText> messageTop;
    engine::Ref<TriggerTimer> messageResultContainer;
    engine::Ref<SetTextLocalizationComponent> messageResult;
    engine::Ref<engine::SceneObject> scorePanel;
    engine::Ref<engine::SceneObject> holeSelectorPanel;
    engine::Ref<ObjectSelector> gameInfoSelector;
    engine::Ref<engine::SceneObject> courseMap;
    engine::Ref<engine::SceneObject> playPanel;
    engine::Ref<ServeZone> serveZone;
    // The shot panel of the game's score type, found in the selector's entry; none for a type
    // without one.
    engine::Ref<ScoreShotBase> shotView;
    engine::Ref<PanelBase> gameInfo;
    // The launch monitor (its ShotDetails): shown in course play and on the driving range.
    engine::Ref<engine::SceneObject> shotDetails;
    engine::Ref<MenuBase> menuGift;
    engine::Ref<engine::SceneObject> gameClock;

    void Initialize() override;
    void Open() override;
    void OnFront() override;

    void ShowHoles(bool show);
    void SetTheBall(bool initializing, bool updateShotView);
    void OnNextTurn();
    void SetMessageTop(const std::string& text);
    void Ready();
    void DropTheBall();
    void SetMessageHitTheBall();
    void ShowHit();
    void ShowResult();
    void ShowFinalScore();
    void UpdateScore();
    void OnStopBall();
    void OnNextTarget();
    void OnReconnect();
    void OnMenuStarted();
    void SetMessageResult(const std::string& text);
    void ResetMessageResult();
    void EnableDrone(bool flyover);
    void DisableDrone();
    void activateButtonDrone(bool activate);
    void activateInventory(bool activate);

    // What the panel shows: the turn line, and the top line (empty while hidden).
    std::string TurnLine() const;
    std::string TopLine() const;
    std::string ResultLine() const;

private:
    ShotDetails* Monitor() const;
    static bool ScoreEnabled();
    static bool HoleSelectorEnabled();
    void CloseMessageResult();
};

}  // namespace Tarsel
