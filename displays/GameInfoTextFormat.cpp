#include "displays/GameInfoTextFormat.h"

#include <cctype>

#include "core/LocalizationManager.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/EnumNames.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

std::string Tr(const char* key) {
    return LocalizationManager::TranslateText(key);
}

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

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
        default:
            return GameInfoTextFormat().GetGameInfoText(*gi);
    }
}

std::string GameInfoTextFormatBase::ScoringSuffix(const GameInfo& gi) {
    if (gi.gameMode == GameMode::Practice) {
        return {};
    }
    return " " + Upper(engine::EnumName(static_cast<ScoringMode>(gi.scoringVariant)));
}

std::string GameInfoTextFormatBase::GetGameInfoText(const GameInfo& gi) const {
    return GameInfoTextFormat::GetGameInfoText(gi) + ScoringSuffix(gi);
}

std::string GameInfoTextFormatGC::GetGameInfoText(const GameInfo& gi) const {
    // Built from its parts: replacing one translation inside another breaks where one
    // translation contains the other.
    const std::string kind = std::string(KindKey(gi)) == "Individual"
                                 ? Tr(gi.valuable ? "Valuable" : "Non-valuable")
                                 : GameInfoTextFormat::GetGameInfoText(gi);
    const char* holes = gi.holeSet == HoleSet::Back    ? "Back 9"
                        : gi.holeSet == HoleSet::All   ? "18 holes"
                        : gi.holeSet == HoleSet::Front ? "Front 9"
                                                       : "Special";
    return kind + ScoringSuffix(gi) + " " + Tr(holes);
}

std::string GameInfoTextFormatMG::GetGameInfoText(const GameInfo& gi) const {
    return GameInfoTextFormatBase::GetGameInfoText(gi) + " " + std::to_string(gi.numHoles) + " " +
           Tr("Holes");
}

std::string GameInfoTextFormatPG::GetGameInfoText(const GameInfo& gi) const {
    std::string relief;
    const GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->proceduralTerrain) {
        switch (gm->proceduralTerrain->preset) {
            case 0:
                relief = Tr("Easy");
                break;
            case 1:
                relief = Tr("Medium");
                break;
            case 2:
                relief = Tr("Hard");
                break;
            default:
                break;
        }
    }
    return GameInfoTextFormatMG::GetGameInfoText(gi) + " " + relief;
}

std::string GameInfoTextFormatZELK::GetGameInfoText(const GameInfo& gi) const {
    std::string letters;
    for (ClubType type : gi.clubTypes) {
        switch (type) {
            case ClubType::Wood:
                letters += Tr("W");
                break;
            case ClubType::Iron:
                letters += Tr("I");
                break;
            case ClubType::Pitch:
                letters += Tr("P");
                break;
            case ClubType::Putt:
                letters += Tr("p");
                break;
            default:
                break;
        }
    }
    std::string attempts;
    const GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || gm->IsMainMenu() || !gm->IsPractice()) {
        attempts = " " + std::to_string(gi.maxShots) + " " + Tr("Attempts");
    }
    return GameInfoTextFormat::GetGameInfoText(gi) + " (" + letters + ")" + attempts;
}

}  // namespace Tarsel
