/*
 * Drives one player table for two kinds of score logic, target shots and the driving range, and
 * tells them apart by casting the manager's current logic. Initialize lays out the columns for the
 * game's events, then UpdateShots writes the attempts and Refresh the points, totals, turn marker
 * and distances. Later updates go through UpdatePanel or the narrower shot and distance methods,
 * which read the managers afresh on each call. Negative numbers mean "nothing to show" throughout,
 * and the row setters turn them into empty texts or a dash.
 */
#include "displays/ScoreCurrentTableZELK.h"

#include <algorithm>
#include <string>

#include "core/UnitSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicZELK.h"
#include "round/TurnManager.h"

namespace Tarsel {

namespace {

constexpr int kEvents = 4;

// Bounds-checked access: an index outside the list gives null, as does an empty reference, so a
// scene may wire up fewer columns or rows than there are events or players.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get()
                                                       : nullptr;
}

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void Write(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// Null when there is no manager or when the current score logic is of another type. Callers use
// that null to choose between target shots and the range.
ScoreLogicZELK* Targets() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? dynamic_cast<ScoreLogicZELK*>(gm->GetScoreLogic()) : nullptr;
}

ScoreLogicDR* Range() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? dynamic_cast<ScoreLogicDR*>(gm->GetScoreLogic()) : nullptr;
}

}  // namespace

void ScoreCurrentRowZELK::EnableScore(ClubType clubType, bool e) {
    Show(At(columnScores, static_cast<int>(clubType)), e);
}

void ScoreCurrentRowZELK::EnableZELK(bool e) {
    for (const auto& column : columnsZelk) {
        Show(column.get(), e);
    }
}

void ScoreCurrentRowZELK::SetAttempt(int attempt) {
    // The cap matters once the last shot is played: with 3 shots in total, attempt 4 still reads
    // "3/3" rather than "4/3".
    Write(txtAttempts, attempt < 0 ? std::string()
                                   : std::to_string(std::min(attempt, totalAttempts)) + "/" +
                                         std::to_string(totalAttempts));
}

void ScoreCurrentRowZELK::SetLastDistanceLine(float distance) {
    Write(txtLastDistanceLine, distance < 0.0f ? std::string()
                                               : UnitSystem::FormatDistance(
                                                     UnitSystem::FromSystemDistanceUnits(distance),
                                                     DistanceFormat::_0u1));
}

void ScoreCurrentRowZELK::EnableDistanceLine(bool e) {
    if (txtLastDistanceLine) {
        txtLastDistanceLine->gameObject().SetActive(e);
    }
}

void ScoreCurrentRowZELK::SetScore(ClubType clubType, int score, bool achievement) {
    const int c = static_cast<int>(clubType);
    if (engine::RichText* text = At(txtScores, c)) {
        text->SetText(score < 0 ? std::string() : std::to_string(score));
    }
    // A negative score hides the icon whatever the flag says, so passing -1 clears both the points
    // and the achievement.
    Show(At(iconAchievements, c), score >= 0 && achievement);
}

void ScoreCurrentRowZELK::SetZELK(int zelk) {
    Write(txtZelk, zelk < 0 ? std::string() : "+" + std::to_string(zelk));
}

void ScoreCurrentRowZELK::SetTotal(int total) {
    Write(txtTotal, total < 0 ? std::string() : std::to_string(total));
}

// Null for a player without a row and for a row of another type, so callers must test the result.
ScoreCurrentRowZELK* ScoreCurrentTableZELK::Row(int player) const {
    return dynamic_cast<ScoreCurrentRowZELK*>(At(playerRows, player));
}

bool ScoreCurrentTableZELK::IsFirstShot(int player) {
    if (ScoreLogicZELK* targets = Targets()) {
        return targets->IsFirstShot(player);
    }
    ScoreLogicDR* range = Range();
    // With neither score logic present this answers true, which makes the distance getters return
    // -1 and leaves no stale distance on the row.
    return range == nullptr || range->IsFirstShot(player);
}

bool ScoreCurrentTableZELK::IsFinishedEvent() {
    if (ScoreLogicZELK* targets = Targets()) {
        return targets->IsFinishedEvent();
    }
    ScoreLogicDR* range = Range();
    return range != nullptr && range->IsFinishedEvent();
}

void ScoreCurrentTableZELK::Initialize() {
    // The base pass must come first: it hides unused rows and resets the used ones, and the code
    // below adds the event-specific parts on top.
    ScoreCurrentTableBase::Initialize();
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (game == nullptr) {
        return;
    }
    const bool targets = gm->IsZELK();
    for (int i = 0; i < static_cast<int>(zelkEventOutlines.size()); ++i) {
        if (zelkEventOutlines[static_cast<std::size_t>(i)]) {
            zelkEventOutlines[static_cast<std::size_t>(i)]->SetEnabled(
                i == static_cast<int>(gm->clubType));
        }
    }
    for (int p = 0; p < game->numPlayers; ++p) {
        ScoreCurrentRowZELK* row = Row(p);
        if (row == nullptr) {
            continue;
        }
        // Must be set before UpdateShots below, since SetAttempt both caps by this total and
        // prints it.
        row->SetTotalAttempts(game->maxShots);
        for (int c = 0; c < kEvents; ++c) {
            // The column of an event the game does not include is hidden along with its headers;
            // outside target games the flag is false for all four. The headers are shared by the
            // rows, so later players simply set them to the same state again.
            const bool shown =
                targets && std::find(game->clubTypes.begin(), game->clubTypes.end(),
                                     static_cast<ClubType>(c)) != game->clubTypes.end();
            Show(At(eventHeaders, c), shown);
            Show(At(arrowHeaders, c), shown);
            row->EnableScore(static_cast<ClubType>(c), shown);
        }
        row->EnableZELK(targets);
        row->EnableDistanceLine(gm->clubType == ClubType::Iron);
    }
    for (const auto& head : zelkHeaders) {
        Show(head.get(), targets);
    }
    for (const auto& button : helpButtons) {
        if (button) {
            // Stretches the button vertically with the number of players: three players give a y
            // scale of 4.
            button->transform().SetLocalScale(
                engine::Vector3(1.0f, static_cast<float>(game->numPlayers + 1), 1.0f));
        }
    }
    UpdateShots();
    Refresh(true);
}

// Writes points and totals in one of two ways. When initializing it shows just the events before
// the current one and blanks the rest; otherwise it also includes the current event, but leaves
// the scores of a player who has no shot or attempt yet as they are.
void ScoreCurrentTableZELK::Refresh(bool initializing) {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    TurnManager* turns = TurnManager::instance();
    if (game == nullptr) {
        return;
    }
    const int current = turns != nullptr ? turns->GetCurrentTurn() : 0;
    const int e = static_cast<int>(gm->clubType);
    const bool finished = IsFinishedEvent();
    ScoreLogicZELK* targets = gm->IsZELK() ? Targets() : nullptr;
    for (int p = 0; p < game->numPlayers; ++p) {
        ScoreCurrentRowZELK* row = Row(p);
        if (row == nullptr) {
            continue;
        }
        // A player who is no longer in the game loses the row here; the remaining steps would only
        // fill a hidden row.
        if (!gm->IsInGame(p)) {
            row->gameObject().SetActive(false);
            continue;
        }
        // Stays null on the range, so the points, bonus and total are skipped there and just the
        // turn marker is set.
        const ScoreDataZELK* record = targets != nullptr ? targets->GetPlayerScore(p) : nullptr;
        if (record != nullptr) {
            const auto shotAt = [record](int c) -> const ShotInfo& {
                return record->currentShots[static_cast<std::size_t>(c)];
            };
            const int zelks = targets->GetZelks(p);
            if (initializing) {
                for (int c = 0; c < kEvents; ++c) {
                    // With the current event at index 2, columns 0 and 1 get their points while 2
                    // and 3 are passed -1 and stay empty.
                    row->SetScore(static_cast<ClubType>(c), c < e ? shotAt(c).points : -1,
                                  c < e && shotAt(c).achievement);
                }
                // True once an event of this game lies behind the current one. If the game's first
                // event is 2 and 2 is being played, nothing has been scored yet, so bonus and
                // total stay blank instead of showing 0.
                const bool started =
                    !game->clubTypes.empty() && static_cast<int>(game->clubTypes.front()) < e;
                row->SetZELK(started && zelks > 0 ? zelks : -1);
                row->SetTotal(started ? targets->GetTotal(p) : -1);
                row->SetLastDistance(-1.0f);
                row->SetLastDistanceLine(-1.0f);
            } else if (targets->GetShotNum(p) > 0 || targets->GetAttemptNum(p) > 0) {
                // The current event is included this time; the second bound keeps the index inside
                // the four stored shots.
                for (int c = 0; c <= e && c < kEvents; ++c) {
                    row->SetScore(static_cast<ClubType>(c), shotAt(c).points,
                                  shotAt(c).achievement);
                }
                row->SetZELK(zelks > 0 ? zelks : -1);
                row->SetTotal(targets->GetTotal(p));
            }
        }
        // Once the event is finished no row is marked, even though the turn manager still reports
        // a current turn.
        row->SetTurn(!finished && p == current);
    }
    // Runs after both ways of filling the rows, so the distances shown come from the score logic
    // and not from what the loop wrote.
    UpdateShotDistances();
}

void ScoreCurrentTableZELK::UpdateShots() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    ScoreLogicBase* score = gm != nullptr ? gm->GetScoreLogic() : nullptr;
    TurnManager* turns = TurnManager::instance();
    if (game == nullptr || score == nullptr) {
        return;
    }
    const int current = turns != nullptr ? turns->GetCurrentTurn() : 0;
    for (int p = 0; p < game->numPlayers; ++p) {
        if (ScoreCurrentRowZELK* row = Row(p)) {
            const int k = score->GetShotNum(p);
            // The number shown is the shot about to be played: after 1 shot it is 2. A player with
            // no shots gets "1" when on turn and an empty text while waiting.
            row->SetAttempt(k > 0 || p == current ? k + 1 : -1);
        }
    }
}

// Touches just the row of the player on turn, falling back to player 0 without a turn manager.
// UpdateShotDistances does the same for the whole table.
void ScoreCurrentTableZELK::UpdateShotDistanceForCurrentPlayer() {
    TurnManager* turns = TurnManager::instance();
    const int turn = turns != nullptr ? turns->GetCurrentTurn() : 0;
    if (ScoreCurrentRowZELK* row = Row(turn)) {
        row->SetLastDistance(GetLastDistance(turn));
        row->SetLastDistanceLine(GetLastDistanceLine(turn));
    }
}

void ScoreCurrentTableZELK::UpdateShotDistances() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    for (int p = 0; game != nullptr && p < game->numPlayers; ++p) {
        if (ScoreCurrentRowZELK* row = Row(p)) {
            row->SetLastDistance(GetLastDistance(p));
            row->SetLastDistanceLine(GetLastDistanceLine(p));
        }
    }
}

// Takes the shot of the current event in a target game, or the single current shot on the range.
float ScoreCurrentTableZELK::GetLastDistance(int player) {
    if (IsFirstShot(player)) {
        return -1.0f;
    }
    GolfManager* gm = GolfManager::instance();
    if (ScoreLogicZELK* targets = Targets()) {
        const ScoreDataZELK* record = targets->GetPlayerScore(player);
        // gm needs no test of its own here: Targets returns non-null only when the manager exists.
        const int e = static_cast<int>(gm->clubType);
        if (record == nullptr || e < 0 || e >= kEvents) {
            return -1.0f;
        }
        // The row setters pass this value to FromSystemDistanceUnits, so it has to be in system
        // units and not in the display unit.
        return UnitSystem::ToSystemDistanceUnits(
            record->currentShots[static_cast<std::size_t>(e)].distance);
    }
    if (ScoreLogicDR* range = Range()) {
        const ScoreDataDR* record = range->GetPlayerScore(player);
        return record != nullptr ? UnitSystem::ToSystemDistanceUnits(record->currentShot.distance)
                                 : -1.0f;
    }
    return -1.0f;
}

float ScoreCurrentTableZELK::GetLastDistanceLine(int player) {
    ScoreLogicDR* range = Range();
    // Only the range logic supplies this value; without it, or before the first shot, -1 leaves
    // the text empty.
    if (range == nullptr || IsFirstShot(player)) {
        return -1.0f;
    }
    const ScoreDataDR* record = range->GetPlayerScore(player);
    return record != nullptr ? UnitSystem::ToSystemDistanceUnits(record->currentShot.distanceLine)
                             : -1.0f;
}

}  // namespace Tarsel
