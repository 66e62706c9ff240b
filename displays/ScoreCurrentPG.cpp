/*
 * Builds and updates the putting score strips, one row per player. The panel's Initialize shows
 * and builds the rows the game needs, and its UpdatePanel refreshes those of players still in the
 * game. A row creates its hole cells from a prefab, placing everything by how much shorter it is
 * than a full strip, and reads its strokes from the score logic on each update. The turn icon is
 * worked out afresh after both steps.
 */
#include "displays/ScoreCurrentPG.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "round/GameCodes.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicPG.h"
#include "round/TurnManager.h"

namespace Tarsel {

namespace {

constexpr float kRowHeight = 29.0f;

void SetLocalXY(engine::Transform& transform, float x, float y) {
    engine::Vector3 position = transform.localPosition();
    position.x = x;
    position.y = y;
    transform.SetLocalPosition(position);
}

}  // namespace

ScoreLogicPG* ScoreCurrentPGRow::Score() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? dynamic_cast<ScoreLogicPG*>(gm->GetScoreLogic()) : nullptr;
}

// The missing holes' share of the full width: 9 of 18 holes give 700 * 9 / 18 = 350, and a full
// strip gives 0. It depends on numHoles, so that must be set first.
float ScoreCurrentPGRow::GetHOffset() const {
    return kFullWidth * static_cast<float>(kMaxHoles - numHoles) / static_cast<float>(kMaxHoles);
}

void ScoreCurrentPGRow::Initialize(int holesToShow) {
    // Cells of an earlier build are destroyed before the list is cleared, so building again does
    // not pile up objects.
    for (const auto& cell : holes) {
        if (cell) {
            engine::Destroy(cell->gameObject());
        }
    }
    holes.clear();
    // Limited to 0 through kMaxHoles, which keeps the offset from going negative and the fill
    // amount within 0 to 1.
    numHoles = holesToShow < 0 ? 0 : (holesToShow > kMaxHoles ? kMaxHoles : holesToShow);
    const float a = GetHOffset();
    if (tableBackground) {
        // The background is cut to the share of holes in use: 9 holes fill 0.5 of it.
        tableBackground->SetFillAmount(static_cast<float>(numHoles) / kMaxHoles);
        engine::Transform& background = tableBackground->gameObject().transform();
        background.SetLocalPosition(engine::Vector3(a + 91.0f, background.localPosition().y, 0.0f));
    }
    if (boxPlayer) {
        boxPlayer->SetLocalPosition(engine::Vector3(a - 357.5f, -15.5f, 0.0f));
    }
    if (txtHolesPrefab) {
        for (int i = 0; i < numHoles; ++i) {
            engine::SceneObject& cell = engine::Instantiate(*txtHolesPrefab, transform());
            cell.SetActive(true);
            // Starting from the offset keeps the right end nearly fixed whatever the length: the
            // last cell lies at about 419 for 18 holes and about 421 for 9.
            cell.transform().SetLocalPosition(
                engine::Vector3(a - 239.0f + 38.71f * static_cast<float>(i), -14.3f, 0.0f));
            cell.transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            cell.transform().SetLocalRotation(engine::Quaternion::identity());
            auto* text = cell.GetComponent<engine::RichText>();
            if (text != nullptr) {
                text->SetText("");
            }
            // Added even when the prefab has no text component, so that an index in holes remains
            // the hole number; the readers skip empty entries.
            holes.emplace_back(text);
        }
    }
    // The first hole starts at "0" as a sign of where play begins; an update with no strokes
    // blanks it.
    if (!holes.empty() && holes.front()) {
        holes.front()->SetText("0");
    }
    if (txtTotal) {
        txtTotal->SetText("0");
    }
    if (engine::Transform* parent = transform().parent()) {
        // The contents moved right by the offset at their left end only, so half of it brings the
        // strip back to the middle: 9 holes give -175 - 13.8 = -188.8. This moves the parent, not
        // the row itself.
        SetLocalXY(*parent, -0.5f * a - 13.8f, parent->localPosition().y);
    }
}

void ScoreCurrentPGRow::UpdatePanel() {
    ScoreLogicPG* score = Score();
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (score == nullptr || game == nullptr) {
        return;
    }
    // player counts from 1, the score logic's seats from 0.
    const int seat = player - 1;
    for (int i = 0; i < static_cast<int>(holes.size()); ++i) {
        if (!holes[static_cast<std::size_t>(i)]) {
            continue;
        }
        const int strokes = score->GetHoleGross(i, seat);
        holes[static_cast<std::size_t>(i)]->SetText(strokes == 0 ? "" : std::to_string(strokes));
    }
    if (!txtTotal) {
        return;
    }
    // Only match and medal write a total; in another variant the text stays as it was.
    const auto variant = static_cast<ScoringMode>(game->scoringVariant);
    if (variant == ScoringMode::Match) {
        txtTotal->SetText(std::to_string(score->GetTotalMatch(seat)));
    } else if (variant == ScoringMode::Medal) {
        txtTotal->SetText(std::to_string(score->GetTotalGross(seat)));
    }
}

void ScoreCurrentPG::Initialize() {
    for (const auto& row : rows) {
        if (row) {
            row->gameObject().SetActive(false);
        }
    }
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    // In practice, or without a game, every row stays hidden.
    if (gm != nullptr && game != nullptr && !gm->IsPractice()) {
        // The panel rises by one row height for each player after the first: 3 players give y =
        // 58.
        SetLocalXY(transform(), transform().localPosition().x,
                   kRowHeight * static_cast<float>(game->numPlayers - 1));
        TurnManager* turns = TurnManager::instance();
        for (int i = 0; i < game->numPlayers && i < static_cast<int>(rows.size()); ++i) {
            ScoreCurrentPGRow* row = rows[static_cast<std::size_t>(i)].get();
            if (row == nullptr) {
                continue;
            }
            row->gameObject().SetActive(true);
            row->Initialize(game->numHoles);
            // The nick comes from the row's place in the list, but the strokes come from its own
            // player field, so rows[i] must have player equal to i + 1.
            if (row->txtNick && turns != nullptr) {
                row->txtNick->SetText(turns->GetPlayerNickByTurn(i));
            }
        }
    }
    UpdateTurn();
}

void ScoreCurrentPG::UpdatePanel() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (game == nullptr) {
        return;
    }
    for (int i = 0; i < game->numPlayers && i < static_cast<int>(rows.size()); ++i) {
        ScoreCurrentPGRow* row = rows[static_cast<std::size_t>(i)].get();
        if (row == nullptr) {
            continue;
        }
        if (gm->IsInGame(i)) {
            row->UpdatePanel();
        } else {
            // A player who has left the game loses his row; updates do not show it again, only
            // Initialize does.
            row->gameObject().SetActive(false);
        }
    }
    UpdateTurn();
}

// All icons are cleared before the checks, so an early return leaves none lit. That is the result
// for a finished game, for a single player and when a manager is absent.
void ScoreCurrentPG::UpdateTurn() {
    for (const auto& row : rows) {
        if (row && row->iconTurn) {
            row->iconTurn->SetActive(false);
        }
    }
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    TurnManager* turns = TurnManager::instance();
    if (game == nullptr || turns == nullptr || gm->IsFinished() || game->numPlayers < 2) {
        return;
    }
    const int current = turns->GetCurrentTurn();
    // The turn may point to no row or to a player who is out; then no icon is shown.
    if (current >= 0 && current < static_cast<int>(rows.size()) && gm->IsInGame(current)) {
        if (ScoreCurrentPGRow* row = rows[static_cast<std::size_t>(current)].get();
            row != nullptr && row->iconTurn) {
            row->iconTurn->SetActive(true);
        }
    }
}

void ScoreCurrentPG::SetSummaryPosition() {
    // Takes the length from the first row, so Initialize must have run. For 9 holes and the
    // default summaryPosition the panel goes to x = -350, y = 61.
    const int holes = !rows.empty() && rows.front() ? rows.front()->numHoles : 0;
    const float shortBy = ScoreCurrentPGRow::kFullWidth *
                          static_cast<float>(ScoreCurrentPGRow::kMaxHoles - holes) /
                          static_cast<float>(ScoreCurrentPGRow::kMaxHoles);
    transform().SetLocalPosition(
        engine::Vector3(summaryPosition.x - shortBy, summaryPosition.y, summaryPosition.z));
}

}  // namespace Tarsel
