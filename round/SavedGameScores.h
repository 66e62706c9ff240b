#pragma once

#include <optional>
#include <string>
#include <vector>

#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel::SavedGameScores {

// Offline, the turns after the first opponent's are the other computer opponents.
inline bool KeepsMoreBots(const GameInfo& info) {
    return info.numBots > 1 && info.gameMode != GameMode::Online;
}

// The local player's record and, with computer opponents, that of turn index 1 (the first
// opponent) and those of the later opponents' turns, from the running game's score logic
// `Logic`.
template <class Logic, class Record>
void Retrieve(const GameInfo& info, Record& score, Record& scoreBot,
              std::vector<Record>& scoreBots) {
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
    if (KeepsMoreBots(info)) {
        for (int turn = 2; turn < info.numPlayers; ++turn) {
            if (const auto* bot = logic->GetPlayerScore(turn)) {
                scoreBots.push_back(*bot);
            }
        }
    }
}

template <class Logic, class Record>
void Apply(const GameInfo& info, const Record& score, const Record& scoreBot,
           const std::vector<Record>& scoreBots) {
    GolfManager* gm = GolfManager::instance();
    Logic* logic = gm != nullptr ? dynamic_cast<Logic*>(gm->GetScoreLogic()) : nullptr;
    if (logic == nullptr) {
        return;
    }
    logic->SetPlayerScore(logic->localPlayer, score);
    if (info.numBots > 0) {
        logic->SetPlayerScore(1, scoreBot);
    }
    if (KeepsMoreBots(info)) {
        for (std::size_t i = 0; i < scoreBots.size(); ++i) {
            logic->SetPlayerScore(static_cast<int>(i) + 2, scoreBots[i]);
        }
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
