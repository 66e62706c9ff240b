/*
 * Fills the end screen of a course game. Open settles the outcome through UpdateFinalScore, then
 * sets the handicap line, the play-again text and the player selector, and finishes by showing the
 * local player's card. ShowPlayer can be called again with another seat and redraws both half
 * cards and the course totals from the score logic.
 */
#include "displays/ScoreFinalGC.h"

#include <string>
#include "displays/Shown.h"

#include "account/PlayerManager.h"
#include "core/SetTextLocalizationComponent.h"
#include "displays/ScoreFullGC.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"

namespace Tarsel {

namespace {

void SetText(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

void ScoreFinalGC::Open() {
    MenuBase::Open();
    ShowFairPlay(buttonFairPlay.get());
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (gm == nullptr || game == nullptr) {
        return;
    }
    UpdateFinalScore(gm->IsMultiplayer());
    PlayerManager* players = PlayerManager::instance();
    if ((game->valuable || gm->IsTournament()) && players != nullptr) {
        SetShown(objHandicap, true);
        const PlayerData& data = players->GetPlayerData();
        if (txtHandicap) {
            // Printed with one decimal, but the comparison below uses the full values: a change
            // from 12.31 to 12.34 still reads as a new handicap, shown as 12.3.
            const std::string handicap = engine::Format("{0:0.0}", data.Handicap);
            txtHandicap->UpdateText(data.LastHandicap != data.Handicap ? "Your new handicap is {0}"
                                                                       : "Your handicap is {0}",
                                    handicap);
        }
    } else {
        SetShown(objHandicap, false);
    }
    SetPlayAgainText(txtPlayAgain.get(), game->tournamentFee);
    InitializePlayerSelector();
    TurnManager* turns = TurnManager::instance();
    ShowPlayer(turns != nullptr ? turns->GetLocalPlayerTurn() : 0);
}

// A button's index is its seat, so seats that left are hidden and the others do not move up: with
// three players and seat 1 gone, buttons 0 and 2 remain. Outside multiplayer the whole container
// is hidden.
void ScoreFinalGC::InitializePlayerSelector() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (gm == nullptr || game == nullptr || !gm->IsMultiplayer()) {
        SetShown(playerSelectorContainer, false);
        return;
    }
    SetShown(playerSelectorContainer, true);
    TurnManager* turns = TurnManager::instance();
    for (int i = 0; i < static_cast<int>(playerButtons.size()); ++i) {
        const bool shown = i < game->numPlayers && gm->IsInGame(i);
        SetShown(playerButtons[static_cast<std::size_t>(i)], shown);
        if (shown && i < static_cast<int>(txtPlayers.size()) && turns != nullptr) {
            SetText(txtPlayers[static_cast<std::size_t>(i)], turns->GetPlayerNickByTurn(i));
        }
    }
}

// An id outside the game's seats, or a game with another score logic, leaves the screen as it was.
void ScoreFinalGC::ShowPlayer(int id) {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    ScoreLogicGC* score = gm != nullptr ? gm->GetScoreLogic<ScoreLogicGC>() : nullptr;
    if (game == nullptr || score == nullptr || id < 0 || id >= game->numPlayers) {
        return;
    }
    TurnManager* turns = TurnManager::instance();
    if (txtCurrentPlayer) {
        txtCurrentPlayer->UpdateText("{0}'s score",
                                     turns != nullptr ? turns->GetPlayerNickByTurn(id) : "");
    }
    // A full course shows both cards and their total objects; a front or back set shows only its
    // own card. Other sets fall to the default: both cards, without the total objects.
    bool totals = false;
    bool front = true;
    bool back = true;
    switch (game->holeSet) {
        case HoleSet::All:
            totals = true;
            break;
        case HoleSet::Front:
            back = false;
            break;
        case HoleSet::Back:
            front = false;
            break;
        default:
            break;
    }
    SetShown(frontTotal, totals);
    SetShown(backTotal, totals);
    // Hide deactivates the card and ShowFront or ShowBack activates it again, so each call sets
    // both cards whatever the previous one left.
    if (frontScore) {
        front ? frontScore->ShowFront(id) : frontScore->Hide();
    }
    if (backScore) {
        back ? backScore->ShowBack(id) : backScore->Hide();
    }
    // These come from the score logic for the whole game; they are not added up from the two
    // cards, whose own sums cover one page each.
    SetText(txtTotalPar, std::to_string(score->GetCoursePar()));
    SetText(txtTotalStroke, std::to_string(score->GetTotalAdvantage(id)));
    SetText(txtTotalGross, std::to_string(score->GetTotalGross(id)));
    SetText(txtTotalNet, std::to_string(score->GetTotalNetSF(id)));
    SetText(txtTotalStableford, std::to_string(score->GetTotalPoints(id)));
    SetText(txtThru, ScoreFullGC::GetThruText(score->GetThru(id)));
}

}  // namespace Tarsel
