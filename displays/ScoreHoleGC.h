#pragma once

#include "displays/ScoreCurrentTableBase.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

class ScoreLogicGC;
class ScorePlayerRowGC;

// The course-play hole table: a row per player for the hole in play with strokes received,
// strokes so far, the score thru the last completed hole and the shot and pin distances.
class ScoreHoleGC : public ScoreCurrentTableBase {
public:
    engine::Ref<engine::RichText> txtThruHeader;
    ScoreLogicGC* scoreLogic = nullptr;

    void Initialize() override;
    void UpdatePanel() override;
    void UpdateShotDistanceForCurrentPlayer() override;
    void UpdatePinDistanceForCurrentPlayer() override;
    float GetLastDistance(int player) override;
    // Metres from the player's ball to the hole once he has played on it, else from the serve
    // zone to the hole in play.
    float GetDistanceToThePin(int player);
    void ShowThru(int hole, bool showingCurrent);
    void HideThru();

private:
    ScorePlayerRowGC* Row(int player) const;
    int NumPlayers() const;
};

}  // namespace Tarsel
