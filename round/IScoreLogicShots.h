/*
 * Lets callers ask shot scoring about a player's first shot.
 */
#pragma once

namespace Tarsel {

class IScoreLogicShots {
public:
    virtual ~IScoreLogicShots() = default;

    virtual bool IsFirstShot(int player) = 0;
};

}  // namespace Tarsel
