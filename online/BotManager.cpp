#include "online/BotManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "online/AvatarBalls.h"
#include "online/BotNoAvatar.h"
#include "online/OnlineManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallStateBase.h"
#include "shot/PlayerOffset.h"

namespace Tarsel {

bool BotManager::RunsBots() const {
    OnlineManager* online = OnlineManager::instance();
    GolfManager* gm = GolfManager::instance();
    const bool isOnline = gm != nullptr && gm->IsOnline();
    return !isOnline || (online != nullptr && online->IsMasterClient());
}

void BotManager::ClearBots() {
    for (auto& bot : bots) {
        if (bot) {
            engine::Destroy(bot->gameObject());
        }
    }
    bots.clear();
    botsCreated = false;
}

BotNoAvatar& BotManager::GetBot(int n) const {
    if (n < 0 || n >= static_cast<int>(bots.size()) || !bots[static_cast<std::size_t>(n)]) {
        throw std::out_of_range("no computer opponent " + std::to_string(n));
    }
    return *bots[static_cast<std::size_t>(n)];
}

void BotManager::OnGameStarted() {
    if (!RunsBots()) {
        return;
    }
    for (auto& bot : bots) {
        if (bot) {
            bot->OnGameStarted();
        }
    }
}

void BotManager::OnNextStroke(const engine::Vector3& position) {
    if (RunsBots()) {
        tgtPos = position;
    }
}

void BotManager::OnNextTurn() {
    if (!RunsBots()) {
        return;
    }
    for (auto& bot : bots) {
        if (bot) {
            bot->OnNextTurn();
        }
    }
}

void BotManager::OnStopBall() {
    if (!RunsBots()) {
        return;
    }
    for (auto& bot : bots) {
        if (bot) {
            bot->OnStopBall();
        }
    }
}

void BotManager::SetBallsToInitialPosition(const engine::Vector3& position) {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (!RunsBots() || gm == nullptr || tm == nullptr || gm->GetGameInfo() == nullptr ||
        !tm->avatarBalls) {
        return;
    }
    for (int id = 0; id < gm->GetGameInfo()->numBots; ++id) {
        if (BallStateBase* ball = tm->avatarBalls->GetBall(tm->GetTurnByBotId(id))) {
            ball->transform().SetPosition(position);
        }
    }
}

void BotManager::SetupBots() {
    if (botsCreated) {
        return;
    }
    ClearBots();
    botsCreated = true;
    GolfManager* gm = GolfManager::instance();
    if (!RunsBots() || gm == nullptr || gm->GetGameInfo() == nullptr) {
        return;
    }
    const GameInfo& info = *gm->GetGameInfo();
    for (int i = 0; i < info.numBots; ++i) {
        const int seat = info.numPlayers - info.numBots + i;
        engine::SceneObject& object =
            botTemplate ? engine::Instantiate(*botTemplate)
                        : gameObject().scene()->CreateObject("Bot" + std::to_string(i + 1));
        BotNoAvatar* bot = object.GetComponent<BotNoAvatar>();
        if (bot == nullptr) {
            bot = &object.AddComponent<BotNoAvatar>();
        }
        if (gm->playerOffset && seat < static_cast<int>(gm->playerOffset->onlinePlayers.size())) {
            if (const auto& spot =
                    gm->playerOffset->onlinePlayers[static_cast<std::size_t>(seat)]) {
                object.transform().SetPositionAndRotation(spot->position(), spot->rotation());
            }
        }
        bot->localOnly = !gm->IsOnline();
        bot->SetNick(info.numBots == 1 ? "CLUB PRO" : "CLUB PRO " + std::to_string(i + 1));
        bot->SetId(seat);
        bots.emplace_back(bot);
    }
}

}  // namespace Tarsel
