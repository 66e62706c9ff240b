#pragma once

namespace Tarsel {

// What the game logic calls on every mode's scoring.
class IScoreLogic {
public:
    virtual ~IScoreLogic() = default;

    virtual void Initialize() = 0;
    virtual void OnPlaceBall() = 0;
    virtual void OnClubHit() = 0;
    virtual void OnNextAttempt() = 0;
    virtual bool IsFinishedTarget(int player) = 0;
    virtual bool IsFinished() = 0;
    virtual void UpdateScore() = 0;
    virtual void SaveRanking() = 0;
};

}  // namespace Tarsel
