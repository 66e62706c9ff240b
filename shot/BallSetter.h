#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class HitError;
class Tee;

// Puts the ball down when the player releases the index trigger.
class BallSetter : public engine::Component {
public:
    static constexpr float kHeightAboveTarget = 0.2f;
    static constexpr float kHitMarkDistance = 0.5f;
    // Within this flat distance of the serve zone the rig is not moved to it for a ball set again.
    static constexpr float kNearServeZone = 3.0f;

    bool showTarget = false;
    // Set while the ball's stop is waiting to be reported to the round.
    bool afterStopWait = false;
    engine::Ref<Tee> tee;
    engine::Ref<engine::SceneObject> hitMark;
    // The marker put where the ball is set.
    engine::Ref<HitError> hitError;
    bool hitMarkEnabled = false;
    int teeMask = -1;

    // The tee layers below the setter hold a collider tagged "tee".
    bool CheckTee() const;
    // Puts the tee under a ball set at `position`, or takes it away, by mode and club.
    void CheckTee(const engine::Vector3& position);
    bool useTee = true;
    void Initialize();
    void SetHitMark();
    // Asks the round whether the player may act; with a waiting ball and the selected club's aim
    // marker shown (only where the ball may be served) puts the ball just above the marker,
    // tells the round and hides the marker. Without the marker nothing is set: a pull that takes
    // a ball up to be set again shows the marker only from the next frame.
    void SetTheBall(bool fromButton);
    // The index trigger's press: sets the ball while a club is in hand and no stop is waiting.
    void OnTriggerPressed();
    // The point of the "returnPoint" colliders closest to the ball; the ball's own position when
    // the course has none.
    engine::Vector3 GetValidPosition() const;
    // Brings a lost ball back to the course and clears its trail.
    void SetToValidPosition();
    static constexpr const char* kReturnPointTag = "returnPoint";
    // Back from a focus loss with a ball in play: the main action runs once.
    void OnFocusAcquired();

    void Start() override;

    bool onTee = false;
    bool isInitialized = false;
    // The last spot where a ball could be put down.
    engine::Vector3 lastValidPosition;
    // A lost ball of the local player was brought back there: its balls are set there (however
    // often the ball waits again) until one is struck.
    bool returned = false;
    // The local player has struck a ball on this hole, from `struckFrom`.
    bool struck = false;
    engine::Vector3 struckFrom;
    // The local player struck the ball lying at `from`.
    void OnLocalHit(const engine::Vector3& from);
    // The local player's ball is about to wait again on a course: after a lost ball was brought
    // back, or when the ball left the scene (`leftTheScene`) after a stroke of this hole, the
    // serve zone moves to that spot (where the lost ball came back to, or where the stroke was
    // played from), and the rig with it unless it stands by it already, so that the aim marker
    // there sets the ball. Any other wait (a ball at rest taken up, a new hole) leaves both where
    // they are.
    void PlaceServeZoneForWait(bool leftTheScene);
};

}  // namespace Tarsel
