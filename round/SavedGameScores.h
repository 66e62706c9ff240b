#pragma once

#include <optional>
#include <string>

#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel::SavedGameScores {

// The local player's record and, with computer opponents, that of turn index 1 (the first
// opponent), from the running game's score logic `Logic`.
template <class Logic, class Record>
void Retrieve(const GameInfo& info, Record& score, Record& scoreBot) {
    GolfManager* gm = GolfManager::instance();
    Logic* logic = gm != nullptr ? dynamic_cast<Logic*>(gm->GetScoreLogic()) : nullptr;
    if (logic == nullptr) {
        return;
    }
    if (const auto* mine = logic->GetPlayerScore(logic->localPlayer)) {
        score = *mine;
    }
    if (info.numBots > 0) {
        if (const auto* bot = logic->GetPlayerScore(1)) {
            scoreBot = *bot;
        }
    }
}

template <class Logic, class Record>
void Apply(const GameInfo& info, const Record& score, const Record& scoreBot) {
    GolfManager* gm = GolfManager::instance();
    Logic* logic = gm != nullptr ? dynamic_cast<Logic*>(gm->GetScoreLogic()) : nullptr;
    if (logic == nullptr) {
        return;
    }
    logic->SetPlayerScore(logic->localPlayer, score);
    if (info.numBots > 0) {
        logic->SetPlayerScore(1, scoreBot);
    }
}

// A stroke record of a saved round, checked as the score logic will check it.
template <class Record>
std::optional<std::string> CheckStrokes(const char* which, Record record, int numHoles) {
    bool fitted = false;
    if (auto error = record.CheckAndFit(numHoles, fitted)) {
        return std::string(which) + ": " + *error;
    }
    return std::nullopt;
}

template <class Record>
std::optional<std::string> CheckShots(const char* which, const Record& record) {
    if (auto error = record.Check()) {
        return std::string(which) + ": " + *error;
    }
    return std::nullopt;
}

}  // namespace Tarsel::SavedGameScores
