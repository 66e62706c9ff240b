/*
 * Fills the course-play hole table from the game's score logic. Initialize has to run first,
 * because it looks up the score logic without which UpdatePanel and ShowThru do nothing. It
 * prepares one row per player, switches off the spare rows and ends in UpdatePanel. UpdatePanel
 * rewrites strokes and turn marks, then decides which hole the thru column stands for and passes
 * that to ShowThru or HideThru. The two distance updates touch only the row of the player whose
 * turn it is.
 */
#include "displays/ScoreHoleGC.h"

#include "core/LocalizationManager.h"
#include "displays/ScorePlayerRowGC.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "round/GameCodes.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/ServeZone.h"

namespace Tarsel {

int ScoreHoleGC::NumPlayers() const {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    return game != nullptr ? game->numPlayers : 0;
}

// Gives null for a player outside the list, such as a turn of -1, and for an entry that is empty
// or another kind of row, so callers test the result.
ScorePlayerRowGC* ScoreHoleGC::Row(int player) const {
    if (player < 0 || player >= static_cast<int>(playerRows.size())) {
        return nullptr;
    }
    return dynamic_cast<ScorePlayerRowGC*>(playerRows[static_cast<std::size_t>(player)].get());
}

void ScoreHoleGC::Initialize() {
    GolfManager* gm = GolfManager::instance();
    // The cast gives null when the game uses another kind of score logic, and the table is then
    // left as it was.
    scoreLogic = gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr;
    if (scoreLogic == nullptr) {
        return;
    }
    ScoreCurrentTableBase::Initialize();
    const int hole = scoreLogic->currentHole;
    const int players = NumPlayers();
    // Runs over the rows rather than the players, so that rows without a player are reached and
    // switched off.
    for (int p = 0; p < static_cast<int>(playerRows.size()); ++p) {
        ScorePlayerRowGC* row = Row(p);
        if (row == nullptr) {
            continue;
        }
        if (p < players) {
            row->SetStrokes(scoreLogic->GetHoleAdvantage(hole, p));
            row->SetPinDistance(GetDistanceToThePin(p));
        } else {
            row->gameObject().SetActive(false);
        }
        row->SetTurn(false);
    }
    // Holes count from 0, so on hole 0 there is no earlier score to show. On hole 3 the column
    // shows the score thru hole 2, and the header reads 3.
    if (hole <= 0) {
        HideThru();
    } else {
        ShowThru(hole - 1, false);
    }
    UpdatePanel();
}

void ScoreHoleGC::UpdatePanel() {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (scoreLogic == nullptr || gm == nullptr) {
        return;
    }
    const int hole = scoreLogic->currentHole;
    const bool finished = scoreLogic->IsFinishedHole();
    // Without a turn manager the -1 matches no player and no row is marked.
    const int turn = tm != nullptr ? tm->GetCurrentTurn() : -1;
    bool allCompleted = true;
    bool anyCompleted = false;
    for (int p = 0; p < NumPlayers(); ++p) {
        ScorePlayerRowGC* row = Row(p);
        // A player who is not in the game loses his row and is left out of both flags, so he
        // cannot hold back the thru column.
        if (!gm->IsInGame(p)) {
            if (row != nullptr) {
                row->gameObject().SetActive(false);
            }
            continue;
        }
        const bool completed = scoreLogic->IsFinishedHole(p);
        allCompleted = allCompleted && completed;
        anyCompleted = anyCompleted || completed;
        if (row != nullptr) {
            row->SetGross(scoreLogic->GetHoleGross(hole, p));
            row->SetTurn(!finished && p == turn);
        }
    }
    const GameInfo* game = gm->GetGameInfo();
    const bool match =
        game != nullptr && game->scoringVariant == static_cast<int>(ScoringMode::Match);
    // Match waits until all players in the game have finished the hole, while the other variants
    // move on with the first one to finish. allCompleted starts as true, so anyCompleted is needed
    // to rule out the case of nobody in the game.
    if (match ? (allCompleted && anyCompleted) : anyCompleted) {
        ShowThru(hole, true);
    } else if (hole <= 0) {
        HideThru();
    } else {
        ShowThru(hole - 1, false);
    }
}

void ScoreHoleGC::ShowThru(int hole, bool showingCurrent) {
    GolfManager* gm = GolfManager::instance();
    if (scoreLogic == nullptr || gm == nullptr) {
        return;
    }
    if (txtThruHeader) {
        txtThruHeader->SetText(
            engine::Format(LocalizationManager::TranslateText("Thru {0}"), hole + 1));
    }
    for (int p = 0; p < NumPlayers(); ++p) {
        if (!gm->IsInGame(p)) {
            continue;
        }
        // A player still on the current hole gets the score thru the one before: with hole 4
        // shown, those who have finished read hole 4 and the others hole 3.
        int h = hole;
        if (showingCurrent && !scoreLogic->IsFinishedHole(p)) {
            h = hole - 1;
            // Nothing is through yet: the cell stays as it is rather than read a score.
            if (hole <= 0) {
                continue;
            }
        }
        if (ScorePlayerRowGC* row = Row(p)) {
            row->SetThru(scoreLogic->GetThru(h, p));
        }
    }
}

void ScoreHoleGC::HideThru() {
    if (txtThruHeader) {
        txtThruHeader->SetText(LocalizationManager::TranslateText("Thru"));
    }
    // Covers the whole row list, not just the players in the game, and needs no score logic.
    for (int p = 0; p < static_cast<int>(playerRows.size()); ++p) {
        if (ScorePlayerRowGC* row = Row(p)) {
            row->HideThru();
        }
    }
}

void ScoreHoleGC::UpdateShotDistanceForCurrentPlayer() {
    TurnManager* tm = TurnManager::instance();
    if (tm == nullptr) {
        return;
    }
    const int turn = tm->GetCurrentTurn();
    if (ScorePlayerRowGC* row = Row(turn)) {
        row->SetLastDistance(GetLastDistance(turn));
    }
}

void ScoreHoleGC::UpdatePinDistanceForCurrentPlayer() {
    TurnManager* tm = TurnManager::instance();
    if (tm == nullptr) {
        return;
    }
    const int turn = tm->GetCurrentTurn();
    if (ScorePlayerRowGC* row = Row(turn)) {
        row->SetPinDistance(GetDistanceToThePin(turn));
    }
}

// Returns -1 when the player has no strokes on the current hole. Otherwise it reads the manager's
// one ball, whichever player is passed.
float ScoreHoleGC::GetLastDistance(int player) {
    GolfManager* gm = GolfManager::instance();
    if (scoreLogic == nullptr || gm == nullptr || !gm->ball ||
        scoreLogic->GetHoleGross(scoreLogic->currentHole, player) == 0) {
        return -1.0f;
    }
    return gm->ball->GetDistanceOrigin(false);
}

float ScoreHoleGC::GetDistanceToThePin(int player) {
    GolfManager* gm = GolfManager::instance();
    if (scoreLogic == nullptr || gm == nullptr) {
        return 0.0f;
    }
    // A missing ball also falls through to the serve zone measurement, and 0 is returned if the
    // zone or the tagged hole object is missing.
    if (scoreLogic->GetHoleGross(scoreLogic->currentHole, player) != 0 && gm->ball) {
        return gm->ball->GetDistanceHole(false);
    }
    engine::SceneObject* hole = engine::SceneObject::FindWithTag("currentHole");
    if (hole == nullptr || !gm->serveZone) {
        return 0.0f;
    }
    return engine::Vector3::Distance(gm->serveZone->transform().position(),
                                     hole->transform().position());
}

}  // namespace Tarsel
