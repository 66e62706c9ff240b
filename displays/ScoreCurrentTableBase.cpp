/*
 * Sets up a score table's rows from the game, turn, account and online managers. Rows of seats in
 * play are shown and reset before their handicap, nick and last distance are written; the other
 * rows are hidden. A missing turn or player manager leads to an empty nick or a zero handicap, not
 * to a failed setup.
 */
#include "displays/ScoreCurrentTableBase.h"

#include "account/PlayerManager.h"
#include "displays/ScoreCurrentRowBase.h"
#include "engine/core/SceneObject.h"
#include "online/OnlineManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"

namespace Tarsel {

float ScoreCurrentTableBase::SeatHandicap(int seat) {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    const std::string nick = tm != nullptr ? tm->GetPlayerNickByTurn(seat) : std::string();
    if (gm != nullptr && gm->IsOnline()) {
        OnlineManager* online = OnlineManager::instance();
        if (online == nullptr) {
            return 0.0f;
        }
        // Uses find because operator[] would add an unknown nick to the shared map; here it just
        // reads as 0.
        auto found = online->playerInfo.find(nick);
        return found != online->playerInfo.end() ? found->second : 0.0f;
    }
    if (tm != nullptr && tm->IsBot(seat)) {
        return 0.0f;
    }
    PlayerManager* players = PlayerManager::instance();
    return players != nullptr ? players->GetPlayerData().Handicap : 0.0f;
}

void ScoreCurrentTableBase::Initialize() {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    const int players = game != nullptr ? game->numPlayers : 0;
    for (int p = 0; p < static_cast<int>(playerRows.size()); ++p) {
        ScoreCurrentRowBase* row = playerRows[static_cast<std::size_t>(p)].get();
        if (row == nullptr) {
            continue;
        }
        // The count is 0 without a manager or game, so testing it first also keeps a null gm from
        // being dereferenced.
        if (p < players && gm->IsInGame(p)) {
            row->gameObject().SetActive(true);
            row->Initialize();
            row->SetHandicap(SeatHandicap(p));
            row->SetNick(tm != nullptr ? tm->GetPlayerNickByTurn(p) : std::string());
            row->SetLastDistance(GetLastDistance(p));
        } else {
            row->gameObject().SetActive(false);
        }
        row->SetTurn(false);
    }
}

}  // namespace Tarsel
