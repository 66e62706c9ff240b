/*
 * Names the kind of a game and picks the formatter for the current one. The static GetGameInfoText
 * chooses by the manager's score type and hands the game info to a temporary formatter, whose text
 * builds on the kind found by KindKey.
 */
#include "displays/GameInfoTextFormat.h"

#include "core/LocalizationManager.h"
#include "displays/GameInfoTextFormatGC.h"
#include "displays/GameInfoTextFormatMG.h"
#include "displays/GameInfoTextFormatPG.h"
#include "displays/GameInfoTextFormatZELK.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

std::string GameInfoTextFormat::Tr(const char* key) {
    return LocalizationManager::TranslateText(key);
}

// The first match wins, so the order matters: an online game with bots reads "Online", and a
// tournament game with bots reads "Vs. Club Pro" rather than "Tournament".
const char* GameInfoTextFormat::KindKey(const GameInfo& gi) {
    if (gi.gameMode == GameMode::Online) {
        return "Online";
    }
    if (gi.numBots > 0) {
        return "Vs. Club Pro";
    }
    if (gi.tournamentId > 0) {
        return "Tournament";
    }
    if (gi.gameMode == GameMode::Individual) {
        return "Individual";
    }
    if (gi.gameMode == GameMode::Practice) {
        return "Practice";
    }
    return "";
}

std::string GameInfoTextFormat::GetGameInfoText(const GameInfo& gi) const {
    const char* key = KindKey(gi);
    // An empty key skips the translation and gives an empty text.
    return *key == '\0' ? std::string() : Tr(key);
}

std::string GameInfoTextFormat::GetGameInfoText() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* gi = gm != nullptr ? gm->GetGameInfo() : nullptr;
    if (gi == nullptr) {
        return {};
    }
    switch (gm->GetScoreType()) {
        case ScoreType::Classic:
            return GameInfoTextFormatGC().GetGameInfoText(*gi);
        case ScoreType::Points:
            return GameInfoTextFormatZELK().GetGameInfoText(*gi);
        case ScoreType::PuttingGreen:
            return GameInfoTextFormatPG().GetGameInfoText(*gi);
        case ScoreType::Minigolf:
            return GameInfoTextFormatMG().GetGameInfoText(*gi);
        // Other score types get the kind of game alone.
        default:
            return GameInfoTextFormat().GetGameInfoText(*gi);
    }
}

}  // namespace Tarsel
