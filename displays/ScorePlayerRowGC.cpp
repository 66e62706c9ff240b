/*
 * Turns a player's numbers into the texts of his row, with ScoreFullGC supplying the wording of
 * strokes and thru scores. Setters skip a label that is not set, so a row may carry only some of
 * them.
 */
#include "displays/ScorePlayerRowGC.h"

#include <string>

#include "core/UnitSystem.h"
#include "displays/ScoreFullGC.h"
#include "round/GameCodes.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

void ScorePlayerRowGC::Initialize() {
    ScoreCurrentRowBase::Initialize();
    for (auto* text : {txtStrokes.get(), txtGross.get(), txtThru.get()}) {
        if (text != nullptr) {
            text->SetText("");
        }
    }
    // The pin label starts with its caption and a distance of 0 instead of being blank.
    SetPinDistance(0.0f);
}

void ScorePlayerRowGC::SetStrokes(int strokes) {
    if (txtStrokes) {
        txtStrokes->SetText(ScoreFullGC::GetStrokeText(strokes));
    }
}

void ScorePlayerRowGC::SetGross(int gross) {
    if (txtGross) {
        txtGross->SetText(std::to_string(gross));
    }
}

void ScorePlayerRowGC::SetThru(int thru) {
    if (!txtThru) {
        return;
    }
    GolfManager* gm = GolfManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    // Without a game the score is written as medal.
    const auto variant =
        game != nullptr ? static_cast<ScoringMode>(game->scoringVariant) : ScoringMode::Medal;
    // A match score stays black whatever its sign.
    if (variant == ScoringMode::Match) {
        txtThru->SetText("<color=#000000>" + ScoreFullGC::GetThruText(thru));
        return;
    }
    // A thru of 3 comes out red, -2 green and 0 black.
    const char* colour = thru > 0 ? "#CC0000" : (thru < 0 ? "#00CC00" : "#000000");
    txtThru->SetText(std::string("<color=") + colour + ">" + ScoreFullGC::GetThruText(thru) +
                     "</color>");
}

void ScorePlayerRowGC::HideThru() {
    if (txtThru) {
        txtThru->SetText("");
    }
}

void ScorePlayerRowGC::SetPinDistance(float distance) {
    if (txtToThePin) {
        // The style tags stand after the caption, so they affect the number and not the words
        // before it.
        txtToThePin->SetText(
            "TO THE PIN  <voffset=-4><color=#FFC100><size=160%>" +
            UnitSystem::FormatDistance(UnitSystem::FromSystemDistanceUnits(distance),
                                       DistanceFormat::_0u));
    }
}

}  // namespace Tarsel
