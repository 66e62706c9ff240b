/*
 * Settles how a finished game ended for the local player and fills the parts the end screens
 * share. UpdateFinalScore drives the path: GetSortedScores ranks the seats still in the game,
 * GetWinners takes the leading tie, and the outcome is stored as a string before the round event
 * is raised. With fewer than two players left it stops early and keeps the stored outcome as it
 * was. The friend and win/loss methods go from seat to nick to room user id, and pass over a seat
 * whose id is not found.
 */
#include "displays/ScoreFinalBase.h"

#include <algorithm>
#include "displays/Shown.h"

#include "account/PlayerManager.h"
#include "competition/RecordsDB.h"
#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextUtil.h"
#include "engine/core/World.h"
#include "online/BotManager.h"
#include "online/OnlineManager.h"
#include "round/EventManager.h"
#include "round/GameCodes.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/IScoreLogicHoles.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"
#include "social/EventShowManager.h"
#include "social/FriendsDB.h"
#include "social/FriendsManager.h"

namespace Tarsel {

namespace {

engine::WorldLocal<std::string> gameResult;

std::string Nick(int seat) {
    TurnManager* turns = TurnManager::instance();
    return turns != nullptr ? turns->GetPlayerNickByTurn(seat) : std::string();
}

// Seat 0 when there is no turn manager.
int LocalSeat() {
    TurnManager* turns = TurnManager::instance();
    return turns != nullptr ? turns->GetLocalPlayerTurn() : 0;
}

}  // namespace

const std::string& ScoreFinalBase::GameResult() {
    return *gameResult;
}

void ScoreFinalBase::SetGameResult(const std::string& result) {
    *gameResult = result;
}

// Sets the buttons before the return for a lone player, so they are right in solo games too. The
// rest runs in a fixed order: outcome, title, stored result, online record, round event.
void ScoreFinalBase::UpdateFinalScore(bool showFriends) {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (gm == nullptr || game == nullptr) {
        engine::Log::Error("ScoreFinalBase: no finished game to show");
        return;
    }
    engine::Log::Warning(std::string("Replayable: ") + (game->replayable ? "True" : "False"));
    const bool kiosk = EventShowManager::Active();
    SetShown(btnGoRanking, gm->IsTournament() && !kiosk);
    SetShown(btnPlayAgain, game->replayable && !kiosk);
    if (showFriends) {
        ShowAddFriendsButtons();
    }
    // Below two players only the title changes: GameResult() keeps its previous value, and no win,
    // online record or round event follows.
    if (gm->GetInGamePlayersCount() < 2) {
        if (title) {
            title->UpdateText("Game finished");
        }
        return;
    }
    const std::vector<int> winners = GetWinners();
    const int local = LocalSeat();
    std::string result;
    // The tie is tested before the local seat is looked for, so a shared best score gives "draw"
    // whether or not the local player is one of the leaders.
    if (winners.size() >= 2) {
        result = "draw";
        if (title) {
            title->UpdateText("Draw!");
        }
    } else if (std::find(winners.begin(), winners.end(), local) != winners.end()) {
        result = "win";
        if (title) {
            title->UpdateText("{0} wins!", engine::text::ToUpperAscii(Nick(local)));
        }
        // Belongs to this branch only, since UpdateWinsAndLosses takes the local account as the
        // winner.
        UpdateWinsAndLosses();
    } else {
        result = "lost";
        if (title) {
            // GetWinners() is empty when the game has no ranking, and front() on an empty vector
            // is undefined, hence the fallback to seat 0.
            title->UpdateText("{0} wins!", engine::text::ToUpperAscii(
                                               Nick(winners.empty() ? 0 : winners.front())));
        }
    }
    // Must come before OnGameResult below, so that a listener reading GameResult() gets this
    // game's outcome and not the previous one.
    SetGameResult(result);
    if (gm->IsOnline()) {
        UpdateOnlineRecords(result);
    } else {
        // A game offline (alone or beside the computer) is no fault: nothing to update.
        engine::Log::Warning("Offline match. Online records won't be updated");
    }
    if (gm->eventManager) {
        gm->eventManager->OnGameResult();
    }
}

// Relies on the best-first order of GetSortedScores: it takes seats until the score first differs
// from the leader's. Scores 5, 5, 3 give two winners. The comparison is exact, without a
// tolerance, and an empty ranking gives no winners.
std::vector<int> ScoreFinalBase::GetWinners() {
    const std::vector<SeatScore> sorted = GetSortedScores();
    std::vector<int> winners;
    for (const SeatScore& entry : sorted) {
        if (!winners.empty() && entry.second != sorted.front().second) {
            break;
        }
        winners.push_back(entry.first);
    }
    return winners;
}

// The type of the score logic decides both the sort direction and where each seat's score comes
// from. The list is empty without a game or with a logic of none of the three known types.
std::vector<ScoreFinalBase::SeatScore> ScoreFinalBase::GetSortedScores() {
    std::vector<SeatScore> scores;
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    ScoreLogicBase* logic = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    if (game == nullptr || logic == nullptr) {
        return scores;
    }
    // Seats that left the game take no place: a departed seat's empty score would otherwise
    // win a lowest-first ranking.
    bool highestFirst = true;
    // A failed cast leaves null, and the tests below use that to tell the games apart. The zelk
    // logic has no branch for the direction and so keeps the default, highest first.
    auto* zelk = dynamic_cast<ScoreLogicZELK*>(logic);
    auto* range = dynamic_cast<ScoreLogicDR*>(logic);
    auto* holes = dynamic_cast<IScoreLogicHoles*>(logic);
    const auto variant = static_cast<ScoringMode>(game->scoringVariant);
    if (range != nullptr) {
        // A target range keeps each player's nearest ball: nearest first.
        highestFirst = !gm->hole;
    } else if (holes != nullptr) {
        // Holes won and Stableford points are better when higher; the remaining variants count
        // strokes, where fewer is better.
        highestFirst = variant == ScoringMode::Match || variant == ScoringMode::Stableford;
    } else if (zelk == nullptr) {
        return scores;
    }
    for (int seat = 0; seat < game->numPlayers; ++seat) {
        if (!gm->IsInGame(seat)) {
            continue;
        }
        double score = 0.0;
        if (zelk != nullptr) {
            score = zelk->GetCurrentTotal(seat);
        } else if (range != nullptr) {
            score = range->GetCurrentTotal(seat);
        } else if (variant == ScoringMode::Match) {
            score = holes->GetHolesWon(seat);
        } else if (variant == ScoringMode::Stableford) {
            score = holes->GetTotalPoints(seat);
        } else {
            // Medal, and games without a variant, by the net strokes.
            score = holes->GetNetTotal(seat);
        }
        scores.emplace_back(seat, score);
    }
    // Seats were added in ascending order and the sort is stable, so ties stay in seat order: net
    // totals 72, 70, 70 for seats 0, 1, 2 give 1, 2, 0. The comparison has to stay strict, as the
    // sort requires.
    std::stable_sort(scores.begin(), scores.end(),
                     [highestFirst](const SeatScore& a, const SeatScore& b) {
                         return highestFirst ? a.second > b.second : a.second < b.second;
                     });
    return scores;
}

// Hides every button first, so none stays visible from an earlier game, then shows one only after
// the friend list has answered that the player is not in it.
void ScoreFinalBase::ShowAddFriendsButtons() {
    for (const auto& button : buttonsAddFriend) {
        SetShown(button, false);
    }
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    FriendsManager* friends = FriendsManager::instance();
    const OnlineManager* online = OnlineManager::instance();
    if (game == nullptr || !gm->IsOnline() || friends == nullptr || online == nullptr) {
        return;
    }
    const BotManager* bots = BotManager::instance();
    // Treats the bots as holding the last seats: 4 players with 2 bots leave seats 0 and 1 to look
    // at.
    const int people = game->numPlayers - (bots != nullptr ? bots->GetNumBots() : 0);
    const int local = LocalSeat();
    for (int seat = 0; seat < people; ++seat) {
        const auto i = static_cast<std::size_t>(seat);
        if (seat == local || !gm->IsInGame(seat) || i >= buttonsAddFriend.size()) {
            continue;
        }
        // The room's user id, never the nick a player chose.
        const std::string userId = online->GetUserIdByNick(Nick(seat));
        if (userId.empty()) {
            continue;
        }
        // The lambda takes its own copy of the reference, so it does not depend on this loop's
        // variables whenever the answer comes. Until then the button stays hidden.
        engine::Ref<engine::SceneObject> button = buttonsAddFriend[i];
        friends->IsPlayerInFriendList(userId, [button](bool isFriend) {
            if (!isFriend && button) {
                button->SetActive(true);
            }
        });
    }
}

void ScoreFinalBase::AddFriend(int numPlayer) {
    const OnlineManager* online = OnlineManager::instance();
    FriendsManager* friends = FriendsManager::instance();
    const std::string nick = Nick(numPlayer);
    const std::string userId = online != nullptr ? online->GetUserIdByNick(nick) : std::string();
    if (friends == nullptr || userId.empty()) {
        engine::Log::Warning("No user id for " + nick + ": no friend request");
        return;
    }
    friends->SendFriendRequest(userId, nick);
}

void ScoreFinalBase::UpdateOnlineRecords(const std::string& result) {
    RecordsDB::SaveMatch(result);
}

// Writes one record per opponent, with the local account as winner, so call it only when the local
// player has won. With three real players and local seat 1, it records wins over seats 0 and 2.
void ScoreFinalBase::UpdateWinsAndLosses() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    PlayerManager* players = PlayerManager::instance();
    OnlineManager* online = OnlineManager::instance();
    if (game == nullptr || players == nullptr || online == nullptr) {
        return;
    }
    const int local = LocalSeat();
    const std::string winner = players->GetPlayerData().Userid;
    for (int seat = 0; seat < game->GetNumRealPlayers(); ++seat) {
        if (seat == local) {
            continue;
        }
        // The room's user id, never the nick a player chose.
        const std::string loser = online->GetUserIdByNick(Nick(seat));
        // One unknown id skips that seat only; the other opponents are still recorded.
        if (loser.empty()) {
            engine::Log::Warning("No user id for seat " + std::to_string(seat) +
                                 ": its loss is not recorded");
            continue;
        }
        FriendsDB::UpdateFriendship(winner, loser);
    }
}

void ScoreFinalBase::SetPlayAgainText(SetTextLocalizationComponent* label, int fee) {
    if (label == nullptr) {
        return;
    }
    // A fee of zero or less counts as free. A fee of 50 gives "Play 50" followed by the coin
    // sprite.
    if (fee <= 0) {
        label->UpdateText("Play again");
    } else {
        label->UpdateText("Play {0} <sprite=\"vcoins_\" index=0>", fee);
    }
}

// Sets the state both ways, so a button left on by an online game is turned off again for an
// offline one.
void ScoreFinalBase::ShowFairPlay(engine::SceneObject* button) {
    GolfManager* gm = GolfManager::instance();
    if (button != nullptr) {
        button->SetActive(gm != nullptr && gm->IsOnline());
    }
}

}  // namespace Tarsel
