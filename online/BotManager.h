#pragma once

#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class BotNoAvatar;

// Creates the computer opponents of a game and passes the round's events to them. Online only
// the room's master runs them.
class BotManager : public SingletonComponent<BotManager> {
public:
    engine::Ref<engine::SceneObject> botTemplate;
    std::vector<engine::Ref<BotNoAvatar>> bots;
    bool botsCreated = false;
    engine::Vector3 tgtPos;

    void ClearBots();
    // Opponent `n`; std::out_of_range past the last one.
    BotNoAvatar& GetBot(int n) const;
    int GetNumBots() const { return static_cast<int>(bots.size()); }
    void OnGameStarted();
    void OnMenuStarted() { ClearBots(); }
    void OnNextStroke(const engine::Vector3& position);
    void OnNextTurn();
    void OnStopBall();
    void SetBallsToInitialPosition(const engine::Vector3& position);
    // Every opponent but seat `id` goes to its waiting place for `tgtPos`.
    void SetWaitPositionToBall(int id, const engine::Vector3& position);
    // Once per game: `numBots` opponents in the last seats.
    void SetupBots();

private:
    bool RunsBots() const;
    void _onNextStroke();
    engine::SceneObject& CreateBot(int index, int seat, bool online);
};

}  // namespace Tarsel
