#pragma once

#include <map>

#include "account/Item.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "online/OnlinePlayerBase.h"
#include "online/TrajectoryCalculator.h"
#include "shot/ClubId.h"

namespace Tarsel {

class BallState;
class BotCap;
class CleanZone;
class Club;
class ClubMovement;
class PlayerSetter;
class RotateAroundAnimation;

// A computer opponent ("CLUB PRO") in one of the last seats of a game. It walks to its ball,
// chooses a club by mode and lie, sets the ball, plans its shot with sample balls, turns around
// the ball to the planned launch, swings its club model through the ball and, when the club's own
// contact finds the ball, launches it with the planned velocity and spin. Online only the room's
// master runs it; the others play the three animations it sends.
class BotNoAvatar : public OnlinePlayerBase {
public:
    using SampleResult = TrajectoryCalculator::SampleResult;

    bool debugTarget = false;
    int terrainMask = -1;
    engine::Ref<PlayerSetter> playerSetter;
    engine::Ref<BotCap> botCap;
    bool simulateShot = false;
    float simPercentForce = 0.0f;
    engine::Vector3 simHitVelocity;
    float simHitBSpin = 0.0f;
    float simHitError = 0.0f;
    std::map<ClubId, Item> clubs;
    float ballSetDistance = 0.5f;
    engine::Ref<TrajectoryCalculator> trajectory;
    engine::Ref<BallState> ballState;
    engine::Vector3 hitVelocity;
    float hitBSpin = 0.0f;
    float hitError = 0.0f;
    float _percentForce = 0.0f;
    engine::Ref<CleanZone> cleanZone;
    engine::Ref<RotateAroundAnimation> rotateAnimation;
    bool initialized = false;
    float remotePercentForce = 0.0f;
    bool hitOnNextPhysicsStep = false;
    // A planned shot is being swung and has not met the ball yet.
    bool shotArmed = false;
    // The club in hand.
    ClubId selectedClub = ClubId::Drive;

    BotNoAvatar();
    BotNoAvatar(const BotNoAvatar& other);
    ~BotNoAvatar() override;

    // The bot's fixed club set.
    static std::map<ClubId, Item> ClubSet();
    // The launch force the bot's club model gets for `club` (`putterForce` for the putter).
    static float PlannedForce(ClubId club, float putterForce);

    void Initialize() override;
    void UpdateViews() override {}
    void OnGameStarted() override;
    void OnNextTurn();
    void OnStopBall();
    // The turn keeper found the bot's seat unable to play.
    void OnBlockedTurn();
    // The club's contact found the ball: the shot goes at the next physics step.
    // Only the swing of a planned shot launches: a club that meets the ball at any other time
    // (walking, turning) must not play the last shot again.
    void ApplyForce();
    void ChooseClub(bool firstClub);
    void SelectClub(ClubId id);
    void Shot();
    void SetTheBall();
    void PrepareShot();
    void PerformShot(const SampleResult& result);
    void _enableHit();
    void _remotePlayPrepare();
    void _remotePlaySetTheBall();
    void _remotePlayHit(float percentForce);
    // Where the bot puts the ball down: in front of it.
    engine::Vector3 SetBallPosition() const;
    // The selected club's model and its movement; none when the template carries no club.
    Club* SelectedClub() const;
    ClubMovement* SelectedMovement() const;
    void SetAvatarMode(bool) {}

    // Developer aids, which nothing calls in play. A random shot toward the hole with `club`,
    // played by the next `PrepareShot` in place of a plan.
    void PrepareShotSpectator(Club& club);
    // The selected club's own arcade shot from its debug values, then walks to the ball and
    // plays it as the bot's shot.
    void SimulateShot();
    // Out of the line of play.
    void GoAway();

    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    void RegisterCalls() override;

private:
    bool IsMyTurn() const;
    // Drops the set-the-ball and address steps waiting on the clock.
    void CancelPendingSteps();
    bool RunsDecisions() const;
    void Swing(const SampleResult& result);
    void Contact();
    float TerrainHeightBelow(const engine::Vector3& position, bool& found) const;
    engine::SceneObject* ClubModel(ClubId id) const;
    void PlaceClubsAtTerrain();
};

}  // namespace Tarsel
