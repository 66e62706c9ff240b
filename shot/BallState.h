#pragma once

#include <array>
#include <cstdint>

#include "shot/BallStateBase.h"

namespace Tarsel {

// The played ball: drives its record through the stroke cycle and answers the round's questions
// about where it lies.
class BallState : public BallStateBase {
public:
    static constexpr float kCupRadius = 0.055f;

    bool stimpmeterMode = false;
    // Layers of the course surfaces whose tags give the lie, and of the cup colliders.
    int grassMask = -1;
    int ballMask = -1;

    // Horizontal distance to the centre of the scene's main hole less the cup radius (never
    // below 0); -1 when the scene has no main hole.
    float GetDistanceHole(bool converted) const;
    // Distance to the scene's target line; -1 when no line is found.
    float GetDistanceLine() const;
    // Straight-line distance from the last hit position.
    float GetDistanceOrigin(bool convert) const;

    void Initialize();
    void InitializePutt(bool stop);
    bool IsAtHole(bool forceCheck) const;
    void OnClubHit();
    void OnPlaceBall();
    void RotateBall(bool rotateBasic);
    void SetPhysicsVersion(std::int32_t version) override;
    // Accepted only from the side that controls the ball; a stroke's stop is reported to the
    // round 1 s later (at once for a remote stop).
    void SetStateStop(bool remote);
    void SetStateWait();
    // The lie below the ball: on green, playable, first cut, rough, bunker. All false when no
    // course surface is found below the ball.
    std::array<bool, 5> SimulatePosition() const;
    void UpdateTrail() {}
    // The club calls it at the hit: where this stroke is played from.
    void SaveHitPosition();

private:
    void NotifyStop(bool remote);
    void _notifyStop(bool remote);
};

}  // namespace Tarsel
