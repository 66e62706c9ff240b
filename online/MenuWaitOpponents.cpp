/*
 * Keeps the waiting menu in step with who is present and closes it when nobody is missing. Each
 * Update advances the timers, then works out the rows afresh from GolfManager and TurnManager, so
 * arrivals need not be reported to the menu. Players are dropped in two ways, by the polled kick
 * list or by the remove button, and both end in GolfManager::RemoveFromGame. Once no row is left,
 * the game resumes online or offline.
 */
#include "online/MenuWaitOpponents.h"

#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/PlayerKickDB.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "social/ClubHouseManager.h"
#include "social/MenuRating.h"

namespace Tarsel {

MenuWaitOpponents::MenuWaitOpponents() {
    closePrevious = true;
    saveHistory = true;
    restoreOnStartMenu = true;
    enableBack = true;
    enableSettings = true;
}

// Zero without a game, which leaves the seat loops with no player to show.
int MenuWaitOpponents::NumPlayers() const {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    return info != nullptr ? info->numPlayers : 0;
}

void MenuWaitOpponents::Open() {
    if (txtError) {
        txtError->gameObject().SetActive(false);
    }
    const TurnManager* tm = TurnManager::instance();
    for (int seat = 0; seat < NumPlayers() && seat < static_cast<int>(rows.size()); ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        if (i < txtPlayerNames.size() && txtPlayerNames[i] && tm != nullptr) {
            txtPlayerNames[i]->SetText(tm->GetPlayerNickByTurn(seat));
        }
        // A removal leaves its button disabled, so opening the menu enables it again.
        if (i < btnRemove.size() && btnRemove[i]) {
            btnRemove[i]->SetInteractable(true);
        }
        if (i < ratings.size() && ratings[i] && tm != nullptr) {
            ratings[i]->SetName(tm->GetPlayerNickByTurn(seat));
        }
    }
    MenuBase::Open();
}

void MenuWaitOpponents::OnEnable() {
    MenuBase::OnEnable();
    // The first poll goes at once.
    sincePoll_ = kPollSeconds;
}

void MenuWaitOpponents::Poll() {
    // One request at a time: a poll that falls due while an answer is outstanding is skipped.
    if (pending_) {
        return;
    }
    pending_ = true;
    engine::Ref<MenuWaitOpponents> self = this;
    PlayerKickDB::GetKickedPlayers([self](const Response& r, const PlayerIds& ids) {
        if (!self) {
            return;
        }
        // Cleared before the result is checked, so a failed request leaves the next poll free to
        // try again.
        self->pending_ = false;
        if (!r.IsOk()) {
            return;
        }
        GolfManager* gm = GolfManager::instance();
        const TurnManager* tm = TurnManager::instance();
        for (const std::string& nick : ids.rows) {
            // A nick without a seat, or one already out of the game, is passed over, so the same
            // list can arrive at every poll without a second removal.
            const int seat = tm != nullptr ? tm->GetPlayerTurnByNick(nick) : -1;
            if (gm != nullptr && seat >= 0 && gm->IsInGame(seat)) {
                engine::Log::Warning("Removed from the game: " + nick);
                gm->RemoveFromGame(seat);
            }
        }
    });
}

void MenuWaitOpponents::UpdateRows() {
    GolfManager* gm = GolfManager::instance();
    const TurnManager* tm = TurnManager::instance();
    if (gm == nullptr || tm == nullptr) {
        return;
    }
    const int local = tm->GetLocalPlayerTurn();
    bool anyShown = false;
    for (int seat = 0; seat < static_cast<int>(rows.size()); ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        // With numPlayers 3, local seat 0 and only seat 1 having its player object, just row 2
        // shows; row 3 fails the first test.
        const bool missing = seat < NumPlayers() && seat != local && gm->IsInGame(seat) &&
                             tm->GetPlayerObjectByTurn(seat) == nullptr;
        if (rows[i]) {
            rows[i]->SetActive(missing);
        }
        if (missing && i < txtPlayerNames.size() && txtPlayerNames[i]) {
            txtPlayerNames[i]->SetText(tm->GetPlayerNickByTurn(seat));
        }
        anyShown = anyShown || missing;
    }
    MenuManager* menus = MenuManager::main();
    // Closing needs this menu on top, since Back would otherwise act on a menu opened over it.
    if (anyShown || menus == nullptr || !menus->IsOnTop(*this)) {
        return;
    }
    menus->Back();
    OnlineManager* online = OnlineManager::instance();
    ConnectionChecker* checker = online != nullptr ? online->connectionChecker.get() : nullptr;
    if (checker == nullptr) {
        return;
    }
    if (gm->GetInGamePlayersCount() == 1) {
        // Nobody is left to play with: the game goes on as his own.
        checker->ResumeGameOffline();
    } else if (online->IsMasterClient()) {
        // Only the master asks, so the players send one request between them instead of one each.
        checker->SendResumeRequest();
    }
}

void MenuWaitOpponents::Update() {
    // Unscaled time keeps both timers running even when game time stands still.
    const float dt = engine::Time::unscaledDeltaTime();
    sincePoll_ += dt;
    if (sincePoll_ >= kPollSeconds) {
        sincePoll_ = 0.0f;
        Poll();
    }
    if (errorLeft_ > 0.0f) {
        errorLeft_ -= dt;
        if (errorLeft_ <= 0.0f && txtError) {
            txtError->gameObject().SetActive(false);
        }
    }
    UpdateRows();
}

void MenuWaitOpponents::OnRemovePlayerClicked(int seat) {
    GolfManager* gm = GolfManager::instance();
    const TurnManager* tm = TurnManager::instance();
    if (gm == nullptr || tm == nullptr || !gm->IsInGame(seat)) {
        return;
    }
    const auto i = static_cast<std::size_t>(seat);
    if (i < btnRemove.size() && btnRemove[i]) {
        // Locked until the answer, so a second click cannot send another kick; a failure unlocks
        // it through ShowRemoveError.
        btnRemove[i]->SetInteractable(false);
    }
    const std::string nick = tm->GetPlayerNickByTurn(seat);
    if (nick.empty()) {
        ShowRemoveError(seat);
        return;
    }
    // The club house drops him from its room too; its service knows players by user id.
    if (ClubHouseManager* clubHouse = ClubHouseManager::instance()) {
        const OnlineManager* online = OnlineManager::instance();
        const std::string userId = online != nullptr ? online->GetUserIdByNick(nick) : "";
        if (!userId.empty()) {
            clubHouse->RemovePlayer(userId);
        }
    }
    if (i < ratings.size() && ratings[i]) {
        ratings[i]->SetName(nick);
        ratings[i]->SendRating();
    }
    engine::Ref<MenuWaitOpponents> self = this;
    PlayerKickDB::Kick(nick, [self, seat](const Response& r, const bool& removed) {
        if (!self) {
            return;
        }
        GolfManager* manager = GolfManager::instance();
        // A successful answer is not enough: unless removed is true as well, the player stays in
        // the game and the error is shown.
        if (r.IsOk() && removed && manager != nullptr) {
            manager->RemoveFromGame(seat);
        } else {
            self->ShowRemoveError(seat);
        }
    });
}

// A new error restarts the countdown by which Update hides the text, so the latest message gets
// the full kErrorSeconds.
void MenuWaitOpponents::ShowRemoveError(int seat) {
    const auto i = static_cast<std::size_t>(seat);
    if (seat >= 0 && i < btnRemove.size() && btnRemove[i]) {
        btnRemove[i]->SetInteractable(true);
    }
    if (txtError) {
        txtError->SetText(LocalizationManager::TranslateText("ERROR REMOVING PLAYER"));
        txtError->gameObject().SetActive(true);
        errorLeft_ = kErrorSeconds;
    }
}

}  // namespace Tarsel
