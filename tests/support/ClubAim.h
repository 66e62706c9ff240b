#pragma once

#include "engine/math/Vector3.h"

namespace Tarsel {
class Club;
}

namespace testing_support {
class WorldHarness;
}

namespace golftest {

// The club in the player's hand in a running game, built as the game's scene builds the club
// hand, in club mode and held with its head 1 m over `spot` (ground of the terrain layer, and a
// course surface, are laid there when there is none); frames are stepped so that its aim marker,
// where the ball setter sets the ball, lies on that ground.
Tarsel::Club& AimClubAt(testing_support::WorldHarness& world, const engine::Vector3& spot);
// At the serve zone's centre, where the player sets his ball.
Tarsel::Club& AimClubAtServeZone(testing_support::WorldHarness& world);
// The player's trigger pulls that set the ball: the club is aimed at the serve zone's centre and
// the ball setter sets the ball on its marker (a ball at rest is taken up by a first pull).
void SetTheBallAtServeZone(testing_support::WorldHarness& world);
// The same with the serve zone moved to `spot` first, where the player stands for this stroke.
void SetTheBallAt(testing_support::WorldHarness& world, const engine::Vector3& spot);

}  // namespace golftest
