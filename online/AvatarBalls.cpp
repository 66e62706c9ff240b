#include "online/AvatarBalls.h"

#include <cstddef>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "online/BallDummy.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"

namespace Tarsel {

void AvatarBalls::Initialize() {
    DisableAll();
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
        if (BallDummy* current = GetDummy(currentIndex); current != nullptr && current->ball) {
            current->ball->CopyState(*gameBall);
            current->gameObject().SetActive(gameBall->gameObject().activeSelf());
        }
        if (next != nullptr && next->ball) {
            gameBall->CopyState(*next->ball);
            if (next->gameObject().activeSelf()) {
                gameBall->gameObject().SetActive(true);
            } else {
                gameBall->SetStateWait();
            }
        } else {
            gameBall->SetStateWait();
        }
        if (next != nullptr) {
            next->gameObject().SetActive(false);
        }
    }
    gameBall->UpdateTrail();
    currentIndex = n;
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
    if (gm != nullptr && gm->IsClassic()) {
        return;
    }
    for (auto& dummy : dummyBalls) {
        if (dummy) {
            dummy->gameObject().SetActive(false);
        }
    }
}

void AvatarBalls::CreateAvatarBall() {
    engine::RealtimeClient& client = engine::RealtimeClient::Of(world());
    if (!client.IsConnected() || !client.InRoom()) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    const BallStateBase* from = gameBall.get();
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
