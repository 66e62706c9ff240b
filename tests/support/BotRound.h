#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tests/support/GameProgram.h"

namespace golftest {

// A course round on forest in the program's own scenes, played to its end by the computer
// opponents: the local player leaves the holes to them and presses the next-hole control once
// every opponent has holed out.
class BotRound : public GameProgram {
public:
    struct Result {
        bool started = false;
        bool finished = false;
        int holesPlayed = 0;
        int strokes = 0;
        int frames = 0;
        // Strokes per hole of each seat, seat by seat.
        std::vector<std::vector<int>> cards;
    };

    // `onFrame` (may be empty) runs around each frame, for the benchmark's clock.
    Result PlayRound(int holes, int bots,
                     const std::function<void(const std::function<void()>&)>& onFrame = nullptr);

    // The fixture without the test framework's run, for the benchmarks.
    void Open() { SetUp(); }
    // Boots the program and starts a round of forest, the local player leaving it to `bots`
    // opponents; false when it never started.
    bool Start(int holes, int bots);
    void TestBody() override {}

protected:
    std::shared_ptr<Tarsel::GameInfo> ForestRound(int holes, int players, int bots);
};

}  // namespace golftest
