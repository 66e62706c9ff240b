#pragma once

#include "online/OnlinePlayerBase.h"

namespace Tarsel {

// A computer opponent ("CLUB PRO") in one of the last seats of a game.
class BotNoAvatar : public OnlinePlayerBase {
public:
    // Moves to its seat's waiting spot.
    void OnGameStarted();
    void OnNextTurn() {}
    void OnStopBall() {}
    // The turn keeper found the bot's seat unable to play.
    void OnBlockedTurn() { ++blockedTurns; }

    int blockedTurns = 0;
};

}  // namespace Tarsel
