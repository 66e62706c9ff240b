#pragma once

#include <vector>

#include "round/GameLogicShotsBase.h"
#include "round/ScoreLogicZELK.h"
#include "shot/ClubType.h"

namespace Tarsel {

// The target-shot challenge: one event per club type, `maxShots` shots per player and event,
// and after a pitch near the hole the player may putt it out.
class GameLogicZELK : public GameLogicShotsBase<ScoreLogicZELK> {
public:
    // The putt is offered after a pitch this near the hole (display units), and in practice
    // the putter stays in hand this near.
    static constexpr float kPuttFromPitchDistance = 5.0f;
    static constexpr float kUnlimitedPuttDistance = 8.0f;

    std::vector<ClubType> currentClubTypes;
    bool puttingFromPitch = false;
    bool unlimitedPutt = false;
    bool goingNextTarget = false;

    int ShotsLeft() override;
    void OnStarted() override;
    void OnWaitBall() override;
    void OnStopBall() override;
    bool OnMainAction(bool fromButton) override;
    void StartGame(StartSceneMode startMode) override;
    void GoNextStroke() override;
    void GoNextTarget() override;
    void GoTarget(int target) override;
    void GoNextTargetFromRemote() override;
    // The next event's club type, or -1 after the last event.
    int GetNextEvent() const;
    // Whether the shot panel offers the putt for the ball where it lies.
    bool CanPutt();
    void NextAttempt();
    void SetupSceneForClub(ClubType nextClub);
    void SetupSceneForCurrentClub();
    void GoBackToPitch();
    void GoEvent(int club);
    // An online peer putts after his pitch: that ends his event.
    void GoPuttTheBallFromRemote();
    static void CopyClubTypes(std::vector<ClubType>& dst, const std::vector<ClubType>& src);

private:
    void _goNextEvent(StartSceneMode startMode);
    void _protGoNextTarget(bool notifyOthers);
    void _doGoNextTarget();
};

}  // namespace Tarsel
