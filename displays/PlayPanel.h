#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shot/ShotDetails.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The in-round panel: whose turn it is, what to do next and the result of the last shot.
class PlayPanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> courseMap;
    engine::Ref<engine::SceneObject> scorePanel;
    // The launch monitor: shown in course play and on the driving range.
    engine::Ref<ShotDetails> shotDetails;
    bool scoreEnabled = true;

    void DisableDrone() { droneEnabled = false; }
    void DropTheBall() { messageTop = "DROP THE BALL"; }
    virtual void Initialize();
    void OnMenuStarted();
    void OnNextTarget() { ++targetsShown; }
    void OnNextTurn();
    void OnReconnect();
    void OnStopBall() { messageMain.clear(); }
    // "{0} IS READY" with the current player's nick.
    void Ready();
    // On another player's turn the current nick and "IS PLAYING NOW" instead.
    void SetMessageTop(const std::string& message);
    void SetTheBall(bool initializing, bool updateShotView);
    void ShowHit();
    void ShowResult();
    void UpdateScore();

    std::string messageTop;
    std::string messageMain;
    bool visible = false;
    bool droneEnabled = true;
    bool finalScoreShown = false;
    int targetsShown = 0;
    int scoreUpdates = 0;
};

}  // namespace Tarsel
