#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kits/ProgramHarness.h"

namespace golftest {

// A course round on forest in the program's own scenes, played to its end by the computer
// opponents and, when asked, the local player: its strokes are planned by the game's own shot
// planner and swung through the scripted headset at the club in hand. Otherwise the local player
// leaves the holes to the opponents. The local player presses the next-hole control once every
// seat has holed out.
class BotRound : public ProgramHarness {
public:
    struct Result {
        bool started = false;
        bool finished = false;
        int holesPlayed = 0;
        int strokes = 0;
        // Strokes the cards add for balls out of bounds: a card holds them beside the strikes.
        int penalties = 0;
        int frames = 0;
        // Strokes per hole of each seat, seat by seat.
        std::vector<std::vector<int>> cards;
        // Why the local player's stroke did not come, when it did not.
        std::string stalled;
    };

    // `onFrame` (may be empty) runs around each frame, for the benchmark's clock.
    Result PlayRound(int holes, int bots,
                     const std::function<void(const std::function<void()>&)>& onFrame = nullptr,
                     bool localPlays = false);

    // Boots the program and starts a round of forest against `bots` opponents, the local player
    // leaving it to them unless `localPlays`; false when it never started.
    bool Start(int holes, int bots, bool localPlays = false);

protected:
    std::shared_ptr<Tarsel::GameInfo> ForestRound(int holes, int players, int bots);

    // A panel half a metre before the controller, facing as it does, on the interface layer:
    // the controller's presses then go to the panel (the play panel's next-hole control).
    engine::SceneObject& PanelBeforeTheHand();

    // One stroke of the local player at its turn: to the ball, a plan by the game's planner for
    // the club in hand, and that launch swung by the scripted hand. `tick` runs one frame. False
    // when the stroke never came to rest.
    bool LocalStroke(const std::function<void()>& tick, std::string& stalled);

private:
    // Head speed (mph) per m/s of planned ball speed, by club, learnt from the strokes played: the
    // club's launch is not a simple function of the head speed, so the ratio follows the last
    // strike of that club.
    std::map<int, float> mphPerBallSpeed_;
    // Metres a putt rolls per squared m/s of its start, learnt from the last putt.
    float rollPerSquaredSpeed_ = 1.0f;
};

}  // namespace golftest
