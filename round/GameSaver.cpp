/*
 * Decides what becomes of the running game's save slots when a ball stops and when the player
 * leaves through the pause screens. Abandoning passes through a confirmation screen if something
 * is at stake, then through the penalty and the notice to the online players, and ends in the same
 * slot deletion and return to the menu as a plain exit.
 */
#include "round/GameSaver.h"

#include <utility>

#include "account/PlayerManager.h"
#include "engine/core/Log.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "platform/MenuBase.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GameSaverFactory.h"
#include "round/GameSaverUtil.h"
#include "round/GolfManager.h"

namespace Tarsel {

void GameSaver::UpdateGameData() {
    GolfManager* gm = GolfManager::instance();
    if (!enableSaveGame || gm == nullptr || gm->IsPractice()) {
        return;
    }
    // A lesson has no saver: its stops must not end the stop sequence. The kiosk's own rule
    // (nothing saved automatically) joins here once the kiosk manager exists.
    if (!GameSaverFactory::HasGameSaver(gm->scoreType)) {
        return;
    }
    if (gm->IsFinished()) {
        // Both the automatic slot and the one under the game's own name go, so neither can bring
        // back a finished game.
        GameSaverUtil::DeleteSlots({GameSaverUtil::kAuto, GameSaverUtil::GetCurrentGameName()});
        return;
    }
    GameSaverUtil::AutoSave();
}

namespace {

// The match's connection checker during an online game.
ConnectionChecker* OnlineChecker() {
    GolfManager* gm = GolfManager::instance();
    OnlineManager* online = OnlineManager::instance();
    // Null for an offline game, so the callers skip the online step with one test.
    if (gm == nullptr || !gm->IsOnline() || online == nullptr) {
        return nullptr;
    }
    return online->connectionChecker.get();
}

}  // namespace

void GameSaver::OnSaveGameAndExitClicked() {
    // The save reads the running game's state, so it comes before the return to the main menu.
    GameSaverUtil::SaveCurrent();
    // Online, the other players are told and asked what to do with the seat.
    if (ConnectionChecker* checker = OnlineChecker()) {
        checker->OnSaveGame();
    }
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoMainMenu(true);
    }
}

void GameSaver::OnExitClicked() {
    GameSaverUtil::DeleteSlots({GameSaverUtil::kAuto, GameSaverUtil::GetCurrentGameName()});
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoMainMenu();
    }
}

void GameSaver::OnAbandonAndExitClicked() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    const bool valuable = info != nullptr && info->valuable;
    const bool fee = info != nullptr && info->tournamentFee > 0;
    // Four cases: valuable with fee 0 opens the first screen, valuable with fee 5 the second, fee
    // 5 alone the third; with neither there is nothing to confirm and the game is abandoned at
    // once.
    if (valuable && !fee) {
        Open(abandonValuableConfirmMenu);
    } else if (valuable) {
        Open(abandonValuableAndFeeConfirmMenu);
    } else if (fee) {
        Open(abandonFeeConfirmMenu);
    } else {
        OnAbandonConfirm();
    }
}

void GameSaver::OnAbandonConfirm() {
    GolfManager* gm = GolfManager::instance();
    // The game info is looked up again because this step also runs on its own, apart from the
    // choice of screen above. The handicap penalty applies to valuable games only; a fee alone
    // brings none.
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (info != nullptr && info->valuable) {
        if (PlayerManager* players = PlayerManager::instance()) {
            players->ApplyHandicapPenalty();
        }
    }
    // Online, the other players drop the seat.
    if (ConnectionChecker* checker = OnlineChecker()) {
        checker->OnAbandonGame();
    }
    // Last, because it deletes the slots and leaves for the main menu; the penalty and the online
    // notice still need the running game.
    OnExitClicked();
}

void GameSaver::InvokeOnUserConfirm(std::function<void()> onConfirm) {
    // One callback is held at a time: a second request replaces the first.
    onUserConfirmLoad = std::move(onConfirm);
    Open(loadMenu);
}

void GameSaver::Open(const engine::Ref<MenuBase>& menu) {
    MenuManager* menus = MenuManager::main();
    // Without a menu manager or a screen the request is logged and dropped, and the calling flow
    // stops there.
    if (menus == nullptr || !menu) {
        engine::Log::Error("GameSaver: no menu to open");
        return;
    }
    menus->Open(*menu);
}

}  // namespace Tarsel
