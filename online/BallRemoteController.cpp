/*
 * Turns the ball's state into a flat array for the network and back. On the controlling device the
 * state callbacks lead to SendControlData, which builds a record and raises it as an event. On the
 * others OnEvent first checks that the sender is the actor in control, then ApplyRecord validates
 * the whole array, moves the ball and passes the state change to the round. LocalControl divides
 * the two roles, so a device does not send and apply records at the same time.
 */
#include "online/BallRemoteController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallSpin.h"
#include "shot/BallState.h"
#include "shot/BallStopper.h"

namespace Tarsel {

using engine::NetValue;

namespace {

bool Online() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->IsOnline();
}

// Without a TurnManager the device counts as in control, so it ignores incoming records.
bool LocalControl() {
    TurnManager* tm = TurnManager::instance();
    return tm == nullptr || tm->HasLocalControl();
}

// Fails on an index past the end or on a value of another type, and leaves out unchanged then.
// Indexes must not be negative; only the upper end is tested.
template <class T>
bool Read(const NetValue::Array& r, int i, T& out) {
    if (i >= static_cast<int>(r.size())) {
        return false;
    }
    const T* v = r[static_cast<std::size_t>(i)].TryGet<T>();
    if (v == nullptr) {
        return false;
    }
    out = *v;
    return true;
}

}  // namespace

// The ball is hidden from the start of a turn until it is set, and the other player's records
// of that turn (set, hit, stop) must reach it all the same: it listens for its whole life.
void BallRemoteController::OnCreate() {
    engine::RealtimeClient::Of(world()).AddCallbackTarget(*this);
}

// Undoes the registration made in OnCreate, so the client does not keep a destroyed component as a
// target.
void BallRemoteController::OnDestroy() {
    engine::RealtimeClient::Of(world()).RemoveCallbackTarget(*this);
}

// Missing components are written as zeros, false or default data, so the record has its full 25
// elements in any case.
NetValue::Array BallRemoteController::BuildRecord(BallStateBaseState state, bool delayed) const {
    const BallStateBase* ball = GetComponent<BallStateBase>();
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    const BallSpin* spin = GetComponent<BallSpin>();
    const BallStopper* stopper = GetComponent<BallStopper>();
    const engine::Vector3 p = transform().position();
    const engine::Quaternion q = transform().rotation();
    const engine::Vector3 v = body != nullptr ? body->velocity() : engine::Vector3();
    const BallData data = ball != nullptr ? ball->data : BallData{};
    // The order is the wire format and has to match the data...Id constants: the three head values
    // take 0 to 2, position 3 to 5, rotation 6 to 9, velocity 10 to 12, and so on up to the pond
    // flag at 24. Moving an entry here without its constant makes receivers read the wrong value.
    return {NetValue(static_cast<std::int32_t>(state)),
            NetValue(delayed),
            NetValue(std::int32_t{0}),
            NetValue(p.x),
            NetValue(p.y),
            NetValue(p.z),
            NetValue(q.x),
            NetValue(q.y),
            NetValue(q.z),
            NetValue(q.w),
            NetValue(v.x),
            NetValue(v.y),
            NetValue(v.z),
            NetValue(body != nullptr ? body->drag() : 0.0f),
            NetValue(body != nullptr ? body->angularDrag() : 0.0f),
            NetValue(data.hitPosition.x),
            NetValue(data.hitPosition.y),
            NetValue(data.hitPosition.z),
            NetValue(spin != nullptr ? spin->bSpin : 0.0f),
            NetValue(data.atHole),
            NetValue(static_cast<std::int32_t>(data.holeId)),
            NetValue(data.outOfScene),
            NetValue(data.outOfCourse),
            NetValue(stopper != nullptr && stopper->freeze),
            NetValue(data.atPond)};
}

void BallRemoteController::SendControlData(BallStateBaseState state, bool delayed) {
    if (!Online() || !LocalControl()) {
        return;
    }
    engine::RealtimeClient::Of(world()).RaiseEvent(eventUpdateBall,
                                                   NetValue(BuildRecord(state, delayed)));
}

std::optional<int> BallRemoteController::ControllingActor() const {
    TurnManager* tm = TurnManager::instance();
    const engine::RealtimeClient& client = engine::RealtimeClient::Of(world());
    // Nobody can be named outside a room, and OnEvent drops a record when there is no answer.
    if (tm == nullptr || !client.InRoom()) {
        return std::nullopt;
    }
    // A computer opponent's ball is the master's to move.
    if (tm->IsBotTurn()) {
        return client.CurrentRoom()->masterActor;
    }
    const RoomPlayer* player = tm->GetPlayerByTurn(tm->GetCurrentTurn());
    if (player == nullptr) {
        return std::nullopt;
    }
    return player->actorNumber;
}

// Works in two stages: everything is read into locals and checked first, and the ball is touched
// only after that, so a refused record leaves it as it was.
bool BallRemoteController::ApplyRecord(const NetValue::Array& r) {
    std::int32_t state = 0, subState = 0, holeId = 0;
    bool delayed = false, atHole = false, outOfScene = false, outOfCourse = false, freeze = false;
    float f[16] = {};
    // Accepts 24 or 25 elements; the shorter form lacks the pond flag at the end. The size is
    // tested first and each later read runs only if the ones before it succeeded.
    bool ok = r.size() >= static_cast<std::size_t>(dataAtPondId) &&
              r.size() <= static_cast<std::size_t>(dataSize) && Read(r, dataStateId, state) &&
              Read(r, dataDelayedId, delayed) && Read(r, dataSubStateId, subState) &&
              Read(r, dataAtHoleId, atHole) && Read(r, dataHoleId, holeId) &&
              Read(r, dataOutOfSceneId, outOfScene) && Read(r, dataOutOfCourseId, outOfCourse) &&
              Read(r, dataFreezeId, freeze);
    // Reads the 16 consecutive floats from element 3 to 18, so f[i] is element 3 + i. The velocity
    // at element 10 becomes f[7], the hit position at 15 becomes f[12], and the spin at 18 becomes
    // f[15].
    for (int i = 0; ok && i < 16; ++i) {
        ok = Read(r, dataPositionXId + i, f[i]);
    }
    bool atPond = false;
    const bool hasPond = r.size() > static_cast<std::size_t>(dataAtPondId);
    if (ok && hasPond) {
        ok = Read(r, dataAtPondId, atPond);
    }
    if (ok) {
        // A NaN or an infinity has the right type but would spoil the transform and the physics
        // body, so one such value refuses the record.
        for (float value : f) {
            ok = ok && std::isfinite(value);
        }
    }
    // The range is checked on the plain integer before the cast, so the switch below gets no
    // number outside it.
    if (!ok || state < 0 || state > static_cast<int>(BallStateBaseState::Stop) || subState != 0) {
        engine::Log::Warning("Ball record refused: " + NetValue(r).ToString());
        return false;
    }
    BallState* ball = GetComponent<BallState>();
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    const engine::Vector3 position(f[0], f[1], f[2]);
    const engine::Quaternion rotation(f[3], f[4], f[5], f[6]);
    // The ball is moved before the state is announced, so whatever the round's handlers read from
    // it is already the received pose.
    transform().SetPositionAndRotation(position, rotation);
    if (body != nullptr) {
        body->SetPosition(position);
        body->SetRotation(rotation);
        body->SetVelocity(engine::Vector3(f[7], f[8], f[9]));
    }
    if (ball != nullptr) {
        ball->data.hitPosition = engine::Vector3(f[12], f[13], f[14]);
    }
    if (BallSpin* spin = GetComponent<BallSpin>()) {
        spin->bSpin = f[15];
    }
    GolfManager* gm = GolfManager::instance();
    switch (static_cast<BallStateBaseState>(state)) {
        case BallStateBaseState::Wait:
            if (gm != nullptr) {
                gm->OnWaitBall();
            }
            break;
        case BallStateBaseState::Placed:
            if (gm != nullptr) {
                gm->OnPlaceBall();
            }
            break;
        case BallStateBaseState::Hit:
            // The club sound of the player in turn comes with the club selector.
            if (gm != nullptr) {
                // The true is the remote flag, which marks the hit as made on another device.
                gm->OnClubHit(true);
            }
            break;
        case BallStateBaseState::Stop:
            if (ball != nullptr) {
                // A record of 24 elements says nothing about the pond, so the ball keeps the flag
                // it has.
                if (hasPond) {
                    ball->data.atPond = atPond;
                }
                if (BallStopper* stopper = GetComponent<BallStopper>()) {
                    stopper->freeze = freeze;
                }
                // Called last, once the pond and freeze flags are in place for the stop it
                // announces.
                ball->SetStateStop(true);
            }
            break;
    }
    return true;
}

// Filters by event code first, since other events reach this callback too, and then by role: a
// device in control of the ball takes no records from others.
void BallRemoteController::OnEvent(std::uint8_t code, const NetValue& payload, int senderActor) {
    if (code != eventUpdateBall || LocalControl()) {
        return;
    }
    // Only the device that controls the ball may move it.
    const std::optional<int> controller = ControllingActor();
    // An unknown controller refuses the record just as a wrong sender does. If actor 3 is in turn,
    // a record from actor 2 is logged and dropped before its contents are looked at.
    if (!controller || *controller != senderActor) {
        engine::Log::Warning("Ball record from actor " + std::to_string(senderActor) +
                             " dropped: the ball is not his to move");
        return;
    }
    const NetValue::Array* record = payload.TryArray();
    if (record == nullptr) {
        engine::Log::Warning("Ball record refused: " + payload.ToString());
        return;
    }
    ApplyRecord(*record);
}

}  // namespace Tarsel
