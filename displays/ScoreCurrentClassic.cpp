/*
 * Lays out one page of the score card and fills it from the score logic found by Initialize, which
 * must run before any update can write. Initialize places the columns, then writes the holes;
 * later updates rewrite the current hole and the totals. UpdateHole picks the scoring variant, and
 * each variant passes WriteHole its own way to value a closed hole.
 */
#include "displays/ScoreCurrentClassic.h"

#include <algorithm>

#include "displays/ScoreClassicColumn.h"
#include "displays/ScoreNamesGC.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "round/GameCodes.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"

namespace Tarsel {

namespace {

// Moves along x alone, so the y and z set in the scene survive.
void SetLocalX(engine::Transform& transform, float x) {
    engine::Vector3 position = transform.localPosition();
    position.x = x;
    transform.SetLocalPosition(position);
}

const GameInfo* Game() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? gm->GetGameInfo() : nullptr;
}

}  // namespace

int ScoreCurrentClassic::NumPlayers() const {
    const GameInfo* game = Game();
    return game != nullptr ? game->numPlayers : 0;
}

// Gives the column at hole modulo maxHoles: with maxHoles 9, hole 11 is column 2. This matches the
// layout in Initialize only if firstHole is a multiple of maxHoles.
ScoreClassicColumn* ScoreCurrentClassic::ColumnOf(int hole) const {
    if (maxHoles <= 0 || hole < 0) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(hole % maxHoles);
    return index < columns.size() ? columns[index].get() : nullptr;
}

// True when page and hole are both first or both second. With maxHoles 9 and firstHole 9, hole 11
// gives false == false and belongs here, while hole 3 does not.
bool ScoreCurrentClassic::IsHoleInThisPage(int hole) const {
    return (firstHole == 0) == (hole < maxHoles);
}

void ScoreCurrentClassic::Initialize() {
    GolfManager* gm = GolfManager::instance();
    scoreLogic = gm != nullptr ? dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic()) : nullptr;
    // All columns are hidden first, so those left over from a longer game do not stay on show.
    for (auto& column : columns) {
        if (column) {
            column->gameObject().SetActive(false);
        }
    }
    if (scoreLogic == nullptr) {
        return;
    }
    const int numHoles = scoreLogic->numHoles;
    // A game of nine holes or fewer has no second page, whose columns therefore stay hidden.
    if (numHoles <= 9 && firstHole > 8) {
        return;
    }
    const int players = NumPlayers();
    // Holes on this page: a 12-hole game with firstHole 9 and maxHoles 9 gives 3. The lower bound
    // of 0 covers a page that starts beyond the last hole.
    const int n = std::max(0, std::min(numHoles - firstHole, maxHoles));
    // A short page is pushed right so that its last column keeps its place. With 6 of 9 holes the
    // first column moves by 3 separations and the last still stands 8 from hole1posX.
    const float x0 = hole1posX + holeSeparation * static_cast<float>(maxHoles - n);
    if (labels) {
        SetLocalX(labels->gameObject().transform(), x0 - holeSeparation);
        labels->Initialize();
    }
    if (moveTotal && totalColumn) {
        SetLocalX(totalColumn->gameObject().transform(),
                  x0 + holeSeparation * static_cast<float>(n));
    }
    for (int i = 0; i < n && i < static_cast<int>(columns.size()); ++i) {
        ScoreClassicColumn* column = columns[static_cast<std::size_t>(i)].get();
        if (column == nullptr) {
            continue;
        }
        const int h = firstHole + i;
        column->SetHoleNum(h + 1);
        column->SetHolePar(scoreLogic->GetHolePar(h));
        column->SetHoleHandicap(scoreLogic->GetHoleHandicap(h));
        SetLocalX(column->gameObject().transform(), x0 + holeSeparation * static_cast<float>(i));
        column->gameObject().SetActive(true);
        column->SetNumPlayers(players);
    }
    if (totalColumn) {
        totalColumn->SetNumPlayers(players);
        totalColumn->SetHolePar(scoreLogic->GetCoursePar());
        // Zero leaves the cell empty, as a total has no stroke index.
        totalColumn->SetHoleHandicap(0);
    }
    if (alignCenter && columnsContainer) {
        // Undoes half of the push to the right: 6 of 9 holes move the container left by 1.5
        // separations.
        SetLocalX(*columnsContainer, holeSeparation * static_cast<float>(n - maxHoles) * 0.5f);
    }
    // Runs to the end of the game; WriteHole drops the holes of another page, but the totals are
    // still written.
    for (int h = firstHole; h < numHoles; ++h) {
        UpdateHole(h);
    }
}

void ScoreCurrentClassic::UpdatePanel() {
    if (scoreLogic != nullptr) {
        UpdateHole(scoreLogic->currentHole);
    }
}

void ScoreCurrentClassic::UpdateHole(int hole) {
    const GameInfo* game = Game();
    if (game == nullptr || scoreLogic == nullptr) {
        return;
    }
    switch (static_cast<ScoringMode>(game->scoringVariant)) {
        case ScoringMode::Match:
            UpdateHoleMatch(hole);
            UpdateTotalMatch();
            break;
        case ScoringMode::Medal:
            UpdateHoleMedal(hole);
            UpdateTotalMedal();
            break;
        case ScoringMode::Stableford:
            UpdateHoleStableford(hole);
            UpdateTotalStableford();
            break;
        default:
            break;
    }
}

// Holes not yet reached are cleared, and holes behind the current one show their closed value. The
// current hole shows the running gross in green until it is finished, then its closed value in
// white. The variants thus differ only in closed holes.
template <class Closed>
void ScoreCurrentClassic::WriteHole(int hole, Closed closed) {
    if (!IsHoleInThisPage(hole)) {
        return;
    }
    ScoreClassicColumn* column = ColumnOf(hole);
    if (column == nullptr) {
        return;
    }
    const int players = NumPlayers();
    if (hole > scoreLogic->currentHole) {
        for (int p = 0; p < players; ++p) {
            column->ClearValues(p);
        }
        return;
    }
    const bool finished = scoreLogic->IsFinishedHole();
    const bool isCurrent = hole == scoreLogic->currentHole;
    const bool isClosed = !isCurrent || finished;
    for (int p = 0; p < players; ++p) {
        const int value = isClosed ? closed(p) : scoreLogic->GetHoleGross(hole, p);
        column->SetValues(p, value, scoreLogic->GetHoleAdvantage(hole, p), isCurrent && !finished);
    }
}

void ScoreCurrentClassic::UpdateHoleMatch(int hole) {
    // Looked up once per hole rather than once per player; a hole that no listed player has won
    // shows 0 for each of them.
    const int winner = scoreLogic->GetHoleWinner(hole);
    WriteHole(hole, [winner](int p) { return winner == p ? 1 : 0; });
}

void ScoreCurrentClassic::UpdateHoleMedal(int hole) {
    WriteHole(hole, [this, hole](int p) { return scoreLogic->GetHoleGross(hole, p); });
}

void ScoreCurrentClassic::UpdateHoleStableford(int hole) {
    WriteHole(hole, [this, hole](int p) { return scoreLogic->GetHolePoints(hole, p); });
}

void ScoreCurrentClassic::UpdateTotalMatch() {
    if (!totalColumn) {
        return;
    }
    for (int p = 0; p < NumPlayers(); ++p) {
        totalColumn->SetAsTotal(p, scoreLogic->GetHolesWon(p), 0, true);
    }
}

void ScoreCurrentClassic::UpdateTotalMedal() {
    if (!totalColumn) {
        return;
    }
    for (int p = 0; p < NumPlayers(); ++p) {
        // Shows net strokes: a total gross of 40 with 4 received up to the current hole reads
        // "36". It stays empty until there is a stroke to count.
        totalColumn->SetAsTotal(p, scoreLogic->GetTotalGross(p),
                                scoreLogic->GetTotalAdvantageToHole(scoreLogic->currentHole, p),
                                false);
    }
}

void ScoreCurrentClassic::UpdateTotalStableford() {
    if (!totalColumn) {
        return;
    }
    for (int p = 0; p < NumPlayers(); ++p) {
        // Zero points are a real result here, so they are printed, as are zero holes won in match
        // play.
        totalColumn->SetAsTotal(p, scoreLogic->GetTotalPoints(p), 0, true);
    }
}

}  // namespace Tarsel
