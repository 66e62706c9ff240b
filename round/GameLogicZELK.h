#pragma once

#include <vector>

#include "round/GameLogicShotsBase.h"
#include "round/ScoreLogicZELK.h"
#include "shot/ClubType.h"

namespace Tarsel {

// The target-shot challenge: one event per club type, `maxShots` shots per player and event.
class GameLogicZELK : public GameLogicShotsBase<ScoreLogicZELK> {
public:
    std::vector<ClubType> currentClubTypes;
    bool puttingFromPitch = false;
    bool unlimitedPutt = false;
    bool goingNextTarget = false;

    int ShotsLeft() override;
    void OnStarted() override;
    void OnStopBall() override;
    void StartGame(StartSceneMode startMode) override;
    void GoNextStroke() override {}
    void GoNextTarget() override {}
    void GoTarget(int) override {}
    // The next event's club type, or -1 after the last event.
    int GetNextEvent() const;
    static void CopyClubTypes(std::vector<ClubType>& dst, const std::vector<ClubType>& src);

private:
    void _goNextEvent(StartSceneMode startMode);
};

}  // namespace Tarsel
