#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeCallbacks.h"
#include "shot/BallData.h"

namespace Tarsel {

// The game ball's replication: the device that controls the ball tells the others each change
// of its state as event 30; the others put their own ball in that state and raise the round's
// events with the remote flag.
class BallRemoteController : public engine::Component, public engine::RealtimeCallbacks {
public:
    static constexpr std::uint8_t eventUpdateBall = 30;
    static constexpr int dataStateId = 0;
    static constexpr int dataDelayedId = 1;
    static constexpr int dataSubStateId = 2;
    static constexpr int dataPositionXId = 3;
    static constexpr int dataRotationXId = 6;
    static constexpr int dataVelocityXId = 10;
    static constexpr int dataDragId = 13;
    static constexpr int dataAngularDragId = 14;
    static constexpr int dataHitPositionXId = 15;
    static constexpr int dataBSpinId = 18;
    static constexpr int dataAtHoleId = 19;
    static constexpr int dataHoleId = 20;
    static constexpr int dataOutOfSceneId = 21;
    static constexpr int dataOutOfCourseId = 22;
    static constexpr int dataFreezeId = 23;
    static constexpr int dataAtPondId = 24;
    static constexpr int dataSize = 25;

    bool localStopped = false;

    // Only in an online game on the device that controls the turn; otherwise nothing.
    void SendControlData(BallStateBaseState state, bool delayed);
    void OnWaitBall() { SendControlData(BallStateBaseState::Wait, false); }
    void OnPlaceBall() { SendControlData(BallStateBaseState::Placed, false); }
    void OnHitBall() { SendControlData(BallStateBaseState::Hit, false); }
    void OnStopBall() { SendControlData(BallStateBaseState::Stop, false); }
    void Initialize() { localStopped = false; }
    void FinishDelayedHitBall(bool /*force*/) {}

    // The record of the ball as it is now, announcing `state`.
    engine::NetValue::Array BuildRecord(BallStateBaseState state, bool delayed) const;
    // Puts the ball in the state of a record; false, with a log line, when the record is not a
    // sound one (nothing of it is applied then).
    bool ApplyRecord(const engine::NetValue::Array& record);
    // The actor whose device controls the ball now, if the room knows him.
    std::optional<int> ControllingActor() const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnEvent(std::uint8_t code, const engine::NetValue& payload, int senderActor) override;
};

}  // namespace Tarsel
