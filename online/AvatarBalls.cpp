/*
 * Shares one game ball among the seats and links the players' networked balls to those seats.
 * Activate parks the state of the seat that played in its dummy and loads that of the next seat;
 * currentIndex remembers who holds the game ball, with -1 for nobody. GetPlayerBall follows the
 * same split: the game ball for the seat on turn, a dummy's ball for another. Online,
 * CreateAvatarBall makes the local networked ball, and IdentifyBallsAfterInstancing waits for the
 * expected number before IdentifyBalls fills remoteBalls.
 */
#include "online/AvatarBalls.h"

#include <cstddef>
#include <exception>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/physics/Rigidbody.h"
#include "online/BallAvatar.h"
#include "online/BallDummy.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

void AvatarBalls::Initialize() {
    DisableAll();
    IdentifyBalls();
    // With -1 the next Activate skips the parking step, so the game ball's old state is not copied
    // into a dummy.
    currentIndex = -1;
}

void AvatarBalls::Activate(int n) {
    if (n == currentIndex || !gameBall) {
        return;
    }
    BallDummy* next = GetDummy(n);
    if (currentIndex < 0) {
        gameBall->SetStateWait();
    } else {
        // The old seat has to be saved before the next state overwrites the game ball. Going from
        // seat 0 to 1, dummy 0 takes the game ball's state and active flag, then the game ball
        // takes the state of dummy 1.
        if (BallDummy* current = GetDummy(currentIndex); current != nullptr && current->ball) {
            current->ball->CopyState(*gameBall);
            current->gameObject().SetActive(gameBall->gameObject().activeSelf());
        }
        if (next != nullptr && next->ball) {
            gameBall->CopyState(*next->ball);
            // Parking shows a dummy only if the game ball was active at that moment, so a hidden
            // dummy sends the game ball back to waiting after the copy.
            if (next->gameObject().activeSelf()) {
                gameBall->gameObject().SetActive(true);
            } else {
                gameBall->SetStateWait();
            }
        } else {
            gameBall->SetStateWait();
        }
        // Hidden only now because its active flag was read above; from here the game ball stands
        // for this seat.
        if (next != nullptr) {
            next->gameObject().SetActive(false);
        }
    }
    gameBall->UpdateTrail();
    currentIndex = n;
    if (BallAvatar* shared = localBall ? localBall->GetComponent<BallAvatar>() : nullptr) {
        shared->OnActivateBall();
    }
}

void AvatarBalls::DisableAll() {
    for (auto& dummy : dummyBalls) {
        if (!dummy) {
            continue;
        }
        if (dummy->ball && gameBall) {
            dummy->ball->transform().SetPositionAndRotation(gameBall->transform().position(),
                                                            gameBall->transform().rotation());
        }
        dummy->gameObject().SetActive(false);
    }
}

// A negative or too large seat gives null, as does an empty slot, so callers may pass an unknown
// seat such as -1 and test the result.
BallDummy* AvatarBalls::GetDummy(int index) const {
    if (index < 0 || index >= static_cast<int>(dummyBalls.size())) {
        return nullptr;
    }
    return dummyBalls[static_cast<std::size_t>(index)].get();
}

BallStateBase* AvatarBalls::GetBall(int index) const {
    BallDummy* dummy = GetDummy(index);
    return dummy != nullptr ? dummy->GetBall() : nullptr;
}

BallStateBase* AvatarBalls::GetPlayerBall(int id) const {
    TurnManager* tm = TurnManager::instance();
    if (tm != nullptr && tm->GetCurrentTurn() == id) {
        return gameBall.get();
    }
    return GetBall(id);
}

BallDummy* AvatarBalls::GetLocalPlayerDummyBall() const {
    TurnManager* tm = TurnManager::instance();
    return GetDummy(tm != nullptr ? tm->GetLocalPlayerTurn() : 0);
}

void AvatarBalls::OnPlaceBall() {
    GolfManager* gm = GolfManager::instance();
    // Without a GolfManager the mode counts as not classic, so the dummies are hidden.
    if (gm == nullptr || !gm->IsClassic()) {
        for (auto& dummy : dummyBalls) {
            if (dummy) {
                dummy->gameObject().SetActive(false);
            }
        }
    }
    if (BallAvatar* shared = localBall ? localBall->GetComponent<BallAvatar>() : nullptr) {
        shared->OnPlaceBall();
    }
}

BallStateBase* AvatarBalls::GetLocalPlayerBall() const {
    TurnManager* tm = TurnManager::instance();
    return GetPlayerBall(tm != nullptr ? tm->GetLocalPlayerTurn() : 0);
}

bool AvatarBalls::GetLocalPlayerBallPosition(engine::Vector3& position) const {
    const BallStateBase* ball = GetLocalPlayerBall();
    if (ball != nullptr && ball->gameObject().activeInHierarchy()) {
        position = ball->transform().position();
        return true;
    }
    const BallDummy* dummy = GetLocalPlayerDummyBall();
    if (dummy != nullptr && dummy->gameObject().activeInHierarchy() &&
        dummy->GetBall() != nullptr) {
        position = dummy->GetBall()->transform().position();
        return true;
    }
    // The zero position is only a filler; the return value tells a ball at the origin from no
    // ball.
    position = engine::Vector3::zero();
    return false;
}

void AvatarBalls::IdentifyBalls() {
    // Cleared before the room check, so a call outside a room leaves no old links behind.
    remoteBalls = {};
    engine::RealtimeClient& client = engine::RealtimeClient::Of(world());
    if (!client.InRoom()) {
        return;
    }
    try {
        TurnManager* tm = TurnManager::instance();
        for (BallAvatar* shared : engine::FindObjectsOfType<BallAvatar>()) {
            const engine::NetworkView* view = shared->GetComponent<engine::NetworkView>();
            const int seat =
                tm != nullptr && view != nullptr ? tm->GetPlayerTurn(view->creatorActor) : -1;
            // A ball without a view, or any ball while there is no TurnManager, gets seat -1 and
            // is skipped. With four slots, seats 0 to 3 pass.
            if (seat < 0 || seat >= static_cast<int>(remoteBalls.size())) {
                continue;
            }
            remoteBalls[static_cast<std::size_t>(seat)] = shared;
            if (BallDummy* dummy = GetDummy(seat)) {
                shared->fakeBall = dummy->GetBall();
                shared->fakeBallRb = dummy->GetBall() != nullptr
                                         ? dummy->GetBall()->GetComponent<engine::Rigidbody>()
                                         : nullptr;
                shared->dummyContainer = dummy;
            }
        }
        if (BallAvatar* own = localBall ? localBall->GetComponent<BallAvatar>() : nullptr) {
            own->SetId(tm != nullptr ? tm->GetLocalPlayerTurn() : 0);
        }
    } catch (const std::exception& e) {
        // The exception ends here, so the waiting routine that calls this still reaches its
        // callback.
        engine::Log::Error(std::string("Error identifying balls: ") + e.what());
    }
}

void AvatarBalls::IdentifyBallsAfterInstancing(std::function<void()> onFinished) {
    // A new call drops an earlier wait, whose callback then does not run.
    StopAllRoutines();
    // The component and callback are parameters because a coroutine keeps those in its frame,
    // while captures would die with this temporary lambda.
    StartRoutine([](AvatarBalls& self, std::function<void()> done) -> engine::Routine {
        auto count = [] {
            GolfManager* gm = GolfManager::instance();
            const int expected = gm != nullptr ? gm->GetInGamePlayersCount() : 0;
            // The counts have to be equal: with 3 players expected, 2 balls and 4 balls both keep
            // the routine waiting.
            return static_cast<int>(engine::FindObjectsOfType<BallAvatar>().size()) == expected;
        };
        while (!count()) {
            co_await engine::Seconds{1.0f};
        }
        self.IdentifyBalls();
        if (done) {
            done();
        }
    }(*this, std::move(onFinished)));
}

void AvatarBalls::CreateAvatarBall() {
    engine::RealtimeClient& client = engine::RealtimeClient::Of(world());
    if (!client.IsConnected() || !client.InRoom()) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    const BallStateBase* from = gameBall.get();
    // In a round the pose comes from the local player's ball, which is a dummy's while another
    // seat is on turn. In the main menu, or without either manager, the game ball gives it.
    if (gm != nullptr && !gm->IsMainMenu() && tm != nullptr) {
        from = GetPlayerBall(tm->GetLocalPlayerTurn());
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    if (from != nullptr) {
        position = from->transform().position();
        rotation = from->transform().rotation();
    }
    localBall = client.Instantiate(sharedBallTemplate, position, rotation, 0);
}

void AvatarBalls::SetBallsData(const std::vector<std::optional<SavedBall>>& balls) {
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (balls[i]) {
            if (BallDummy* dummy = GetDummy(static_cast<int>(i))) {
                dummy->SetSaveData(*balls[i]);
            }
        }
    }
}

}  // namespace Tarsel
