/*
 * Decides whether a saved record is fit to resume, giving the first error as text or nothing when
 * it passes. Each mode's Check runs the common one first and returns its error unchanged, then
 * tests its own fields. The stroke modes share one template and the shot modes another, which hand
 * the individual score records to SavedGameScores. Nothing is changed or repaired on the way.
 */
#include "round/SavedGame.h"

#include "account/ClubLevels.h"
#include "account/PlayerData.h"

#include "round/GameSaverBase.h"
#include "round/SavedGameDR.h"
#include "round/SavedGameGC.h"
#include "round/SavedGameMG.h"
#include "round/SavedGamePG.h"
#include "round/SavedGameScores.h"
#include "round/SavedGameZELK.h"

namespace Tarsel {

namespace {

// A stroke mode's hole index and records, against the round's holes.
template <class Record>
std::optional<std::string> CheckStrokeGame(const SavedGame& sg, int currentHole, int numHoles,
                                           const Record& score, const Record& scoreBot,
                                           const std::vector<Record>& scoreBots) {
    // Hole indexes start at zero: with 18 holes, 0 to 17 pass and 18 is refused. A round of no
    // holes refuses every index.
    if (currentHole < 0 || currentHole >= numHoles) {
        return "hole " + std::to_string(currentHole) + " is not one of the round's " +
               std::to_string(numHoles);
    }
    if (auto error = SavedGameScores::CheckStrokes("score", score, numHoles)) {
        return error;
    }
    // The single opponent record is tested only when the game has computer opponents; without them
    // its content does not make the save unfit. The list below is tested regardless.
    if (sg.gameInfo.numBots > 0) {
        if (auto error = SavedGameScores::CheckStrokes("opponent's score", scoreBot, numHoles)) {
            return error;
        }
    }
    // The size is limited before the loop, so an oversized list is refused without going through
    // its records.
    if (scoreBots.size() > static_cast<std::size_t>(GameInfo::kMaxPlayers)) {
        return "more opponents' scores than seats";
    }
    for (const Record& bot : scoreBots) {
        if (auto error = SavedGameScores::CheckStrokes("opponent's score", bot, numHoles)) {
            return error;
        }
    }
    return std::nullopt;
}

// The counterpart for modes scored by shots. It needs no hole count, so the position within the
// game is left to the caller's own check.
template <class Record>
std::optional<std::string> CheckShotGame(const SavedGame& sg, const Record& score,
                                         const Record& scoreBot,
                                         const std::vector<Record>& scoreBots) {
    if (auto error = SavedGameScores::CheckShots("score", score)) {
        return error;
    }
    if (sg.gameInfo.numBots > 0) {
        if (auto error = SavedGameScores::CheckShots("opponent's score", scoreBot)) {
            return error;
        }
    }
    if (scoreBots.size() > static_cast<std::size_t>(GameInfo::kMaxPlayers)) {
        return "more opponents' scores than seats";
    }
    for (const Record& bot : scoreBots) {
        if (auto error = SavedGameScores::CheckShots("opponent's score", bot)) {
            return error;
        }
    }
    return std::nullopt;
}

}  // namespace

bool SavedGame::IsTournamentMatch() const {
    if (!matchInfo.is_object()) {
        return false;
    }
    // A missing key or a value that is not a boolean, such as the text "true" or the number 1,
    // counts as no tournament instead of being converted.
    auto it = matchInfo.find("isTournament");
    return it != matchInfo.end() && it->is_boolean() && it->get<bool>();
}

std::optional<std::string> SavedGame::Check() const {
    // The player count is tested first because the limits for opponents, local seat and turn below
    // all depend on it.
    const int players = gameInfo.numPlayers;
    if (players < 1 || players > GameInfo::kMaxPlayers) {
        return "a game of " + std::to_string(players) + " players";
    }
    // At least one seat must be left for a person: 4 players allow 0 to 3 computer opponents, and
    // a single player allows none.
    if (gameInfo.numBots < 0 || gameInfo.numBots >= players) {
        return std::to_string(gameInfo.numBots) + " computer opponents among " +
               std::to_string(players) + " players";
    }
    if (playerId < 0 || playerId >= players) {
        return "local turn " + std::to_string(playerId) + " is no seat";
    }
    // -1: the turn order decides.
    if (currentTurn < -1 || currentTurn >= players) {
        return "turn " + std::to_string(currentTurn) + " is no seat";
    }
    if (auto error = turnData.Check()) {
        return "turns: " + *error;
    }
    // These are upper limits only. Shorter lists pass, even when they hold fewer entries than the
    // game has players.
    if (playersHcp.size() > static_cast<std::size_t>(GameInfo::kMaxPlayers) ||
        bots.size() > static_cast<std::size_t>(GameInfo::kMaxPlayers)) {
        return "more players than seats";
    }
    if (!matchInfo.is_object()) {
        return "the club house's match is no record";
    }
    // Without a type the game was saved before any club came to hand.
    if (!club.type.empty()) {
        // The record keeps the type as text, so it has to match an enum name exactly before its
        // number can be compared below.
        const auto type = EnumByExactName<ClubType>(club.type);
        if (!type) {
            return "the club in hand '" + club.type + "' is no club type";
        }
        // A course club's level picks its model and its values.
        if (static_cast<int>(*type) >= static_cast<int>(ClubType::ClassicWood) &&
            PlayerData::GetClubLevel(*type, &club) < 0) {
            return "the club in hand has no level '" + club.level + "'";
        }
        // The club set is optional: an empty text passes, while any other must be an exact enum
        // name.
        if (!club.level2.empty() && !EnumByExactName<ClubLevel2>(club.level2)) {
            return "the club in hand is of no club set '" + club.level2 + "'";
        }
    }
    return std::nullopt;
}

std::optional<std::string> SavedGameGC::Check() const {
    if (auto error = SavedGame::Check()) {
        return error;
    }
    // The hole count comes from a helper here, where the other stroke modes read numHoles
    // directly.
    return CheckStrokeGame(*this, currentHole, SavedGameSteps::NumHoles(gameInfo), score, scoreBot,
                           scoreBots);
}

std::optional<std::string> SavedGamePG::Check() const {
    if (auto error = SavedGame::Check()) {
        return error;
    }
    for (const TerrainCell& cell : holesPos) {
        // A negative coordinate on either axis refuses the save; an empty list of holes passes.
        if (cell.x < 0 || cell.y < 0) {
            return "a hole outside the green";
        }
    }
    return CheckStrokeGame(*this, currentHole, gameInfo.numHoles, score, scoreBot, scoreBots);
}

std::optional<std::string> SavedGameMG::Check() const {
    if (auto error = SavedGame::Check()) {
        return error;
    }
    return CheckStrokeGame(*this, currentHole, gameInfo.numHoles, score, scoreBot, scoreBots);
}

std::optional<std::string> SavedGameDR::Check() const {
    if (auto error = SavedGame::Check()) {
        return error;
    }
    return CheckShotGame(*this, score, scoreBot, scoreBots);
}

std::optional<std::string> SavedGameZELK::Check() const {
    if (auto error = SavedGame::Check()) {
        return error;
    }
    // The list of club types sets the number of events: three types allow events 0 to 2, and an
    // empty list refuses every event. The size is cast to int so that both sides of the comparison
    // are signed.
    if (currentEvent < 0 || currentEvent >= static_cast<int>(gameInfo.clubTypes.size())) {
        return "event " + std::to_string(currentEvent) + " is not one of the game's " +
               std::to_string(gameInfo.clubTypes.size());
    }
    return CheckShotGame(*this, score, scoreBot, scoreBots);
}

}  // namespace Tarsel
