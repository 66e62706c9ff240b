/*
 * Makes the bots of a game, keeps them in a list and forwards the round's events to them.
 * SetupBots fills the list once, and ClearBots destroys the bots and allows a new setup. The event
 * methods first ask RunsBots, so online a client that is not the master passes nothing on.
 * Positions for waiting bots go through their PlayerSetter, either at once or after a delay that
 * reads the shared tgtPos.
 */
#include "online/BotManager.h"

#include <stdexcept>
#include <string>

#include "account/ClubSelector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "online/AvatarBalls.h"
#include "online/BotCap.h"
#include "online/BotNoAvatar.h"
#include "online/CleanZone.h"
#include "online/OnlineManager.h"
#include "platform/EaseAnimationBase.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallStateBase.h"
#include "shot/PlayerOffset.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

// A missing GolfManager counts as offline, so the bots run. Online without an OnlineManager they
// do not.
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
    // The flag is reset together with the list, because SetupBots returns at once while it is set.
    bots.clear();
    botsCreated = false;
}

BotNoAvatar& BotManager::GetBot(int n) const {
    // An empty slot throws just like an index out of range, so the reference returned always has a
    // bot behind it.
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
    if (!RunsBots()) {
        return;
    }
    tgtPos = position;
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    // The first turn of a classic round moves the waiting bots at once; other strokes leave a
    // second first. The delayed call reads tgtPos when it runs, so a newer position stored within
    // that second is the one used.
    if (gm != nullptr && gm->IsClassic() && tm != nullptr && tm->IsFirstTurn()) {
        _onNextStroke();
    } else {
        Invoke("_onNextStroke", 1.0f, [this] { _onNextStroke(); });
    }
}

void BotManager::_onNextStroke() {
    TurnManager* tm = TurnManager::instance();
    for (auto& bot : bots) {
        // The bot whose turn it is stays out of this, since its own turn moves it. Without a
        // TurnManager no bot is left out.
        if (bot && (tm == nullptr || bot->id != tm->GetCurrentTurn()) && bot->playerSetter) {
            bot->playerSetter->SetWaitPositionToBall(bot->id, tgtPos);
        }
    }
}

void BotManager::SetWaitPositionToBall(int id, const engine::Vector3& position) {
    for (auto& bot : bots) {
        if (bot && bot->id != id && bot->playerSetter) {
            bot->playerSetter->SetWaitPositionToBall(bot->id, position);
        }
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
        // Bot ids count from 0 here and are turned into turn numbers before the lookup; a turn
        // without a ball is skipped.
        if (BallStateBase* ball = tm->avatarBalls->GetBall(tm->GetTurnByBotId(id))) {
            ball->transform().SetPosition(position);
        }
    }
}

// Expects a GolfManager, which SetupBots has checked. A seat without a spot starts at the default
// position with no rotation.
engine::SceneObject& BotManager::CreateBot(int index, int seat, bool online) {
    GolfManager* gm = GolfManager::instance();
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
    if (gm->playerOffset && seat < static_cast<int>(gm->playerOffset->onlinePlayers.size())) {
        if (const auto& spot = gm->playerOffset->onlinePlayers[static_cast<std::size_t>(seat)]) {
            position = spot->position();
            rotation = spot->rotation();
        }
    }
    if (online && botTemplate) {
        // The room makes it on every device; only this one (the master) runs it.
        auto& realtime = engine::RealtimeClient::Of(world());
        if (engine::SceneObject* made =
                realtime.Instantiate(botTemplate->name(), position, rotation)) {
            return *made;
        }
        engine::Log::Error("The room made no computer opponent; it plays on this device only");
    }
    // Under the manager, in the game scene that outlives the holes' scenes.
    engine::SceneObject& object =
        botTemplate ? engine::Instantiate(*botTemplate, transform())
                    : gameObject().scene()->CreateObject("Bot" + std::to_string(index + 1));
    object.transform().SetPositionAndRotation(position, rotation);
    return object;
}

void BotManager::SetupBots() {
    if (botsCreated) {
        return;
    }
    ClearBots();
    // Set after ClearBots, which resets it. It is set before the checks below, so a call that
    // makes no bots also counts as the setup until ClearBots runs.
    botsCreated = true;
    GolfManager* gm = GolfManager::instance();
    if (!RunsBots() || gm == nullptr || gm->GetGameInfo() == nullptr) {
        return;
    }
    const GameInfo& info = *gm->GetGameInfo();
    for (int i = 0; i < info.numBots; ++i) {
        // Bots take the last seats: with 4 players of whom 2 are bots, i = 0 gets seat 2 and i = 1
        // gets seat 3.
        const int seat = info.numPlayers - info.numBots + i;
        engine::SceneObject& object = CreateBot(i, seat, gm->IsOnline());
        BotNoAvatar* bot = object.GetComponent<BotNoAvatar>();
        // A template may already carry the component; a plain object made without a template gets
        // it here.
        if (bot == nullptr) {
            bot = &object.AddComponent<BotNoAvatar>();
        }
        bot->localOnly = !gm->IsOnline();
        bot->SetNick(info.numBots == 1 ? "CLUB PRO" : "CLUB PRO " + std::to_string(i + 1));
        bot->SetId(seat);
        bots.emplace_back(bot);
    }
}

}  // namespace Tarsel
