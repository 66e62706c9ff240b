/*
 * Writes one column of the score card: the head cells, and below them a cell per player, addressed
 * by the player's index from 0. The setters keep no score of their own; they turn the numbers they
 * are given straight into text. Player cells are reached through Cell, so an index without a cell
 * is ignored by every setter that takes a player.
 */
#include "displays/ScoreClassicColumn.h"

#include "displays/ScoreHeights.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"

namespace Tarsel {

engine::RichText* ScoreClassicColumn::Cell(int player) const {
    if (player < 0 || player >= static_cast<int>(txtScores.size())) {
        return nullptr;
    }
    return txtScores[static_cast<std::size_t>(player)].get();
}

// Shows the first n cells and hides the rest: with n = 2, cells 0 and 1 stay. The background
// follows only when resizeHeight is set.
void ScoreClassicColumn::SetNumPlayers(int n) {
    for (int i = 0; i < static_cast<int>(txtScores.size()); ++i) {
        if (engine::RichText* cell = Cell(i)) {
            cell->gameObject().SetActive(i < n);
        }
    }
    if (resizeHeight) {
        ScoreHeights::Apply(gameObject().transform(), background.get(), startPosY, rowSeparation,
                            startFill, rowFill, n);
    }
}

void ScoreClassicColumn::SetHoleNum(int num) {
    if (txtHole) {
        txtHole->SetText(std::to_string(num));
    }
}

void ScoreClassicColumn::SetHolePar(int par) {
    if (txtPar) {
        txtPar->SetText(std::to_string(par));
    }
}

void ScoreClassicColumn::SetHoleHandicap(int handicap) {
    if (txtHandicap) {
        txtHandicap->SetText(handicap <= 0 ? std::string() : std::to_string(handicap));
    }
}

void ScoreClassicColumn::ClearValues(int player) {
    if (engine::RichText* cell = Cell(player)) {
        cell->SetText("");
    }
}

void ScoreClassicColumn::SetValues(int player, int gross, int adv, bool current) {
    engine::RichText* cell = Cell(player);
    if (cell == nullptr) {
        return;
    }
    // The colour is set on every write, so a cell that was green turns white again once its hole
    // is closed.
    cell->SetColor(current ? engine::Color(0.0f, 1.0f, 0.0f) : engine::Color(1.0f, 1.0f, 1.0f));
    std::string text = std::to_string(gross);
    // A gross of 5 with adv 2 reads "5**"; an adv of 0 or less adds nothing.
    for (int i = 0; i < adv; ++i) {
        text += "*";
    }
    cell->SetText(text);
}

void ScoreClassicColumn::SetAsTotal(int player, int gross, int adv, bool printZero) {
    engine::RichText* cell = Cell(player);
    if (cell == nullptr) {
        return;
    }
    // The test looks at gross before the subtraction, so a gross of 4 with adv 4 still prints "0".
    if (gross <= 0 && !printZero) {
        cell->SetText("");
        return;
    }
    cell->SetText(engine::Format("{0}", gross - adv));
}

std::string ScoreClassicColumn::FormatNetScore(int score) {
    if (score > 0) {
        return "+" + std::to_string(score);
    }
    if (score == 0) {
        return "E";
    }
    return std::to_string(score);
}

}  // namespace Tarsel
