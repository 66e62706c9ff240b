#pragma once

#include "displays/ScoreCurrentRowBase.h"

namespace Tarsel {

// A player's row of the course-play hole table: strokes received on the hole, strokes so far,
// the score through the last completed hole and the distance to the pin.
class ScorePlayerRowGC : public ScoreCurrentRowBase {
public:
    engine::Ref<engine::RichText> txtStrokes;
    engine::Ref<engine::RichText> txtGross;
    engine::Ref<engine::RichText> txtThru;
    engine::Ref<engine::RichText> txtToThePin;

    void Initialize() override;
    void SetStrokes(int strokes);
    void SetGross(int gross);
    // Coloured by the score in medal and Stableford: over par red, under green, level black.
    void SetThru(int thru);
    void HideThru();
    void ShowThru() {}
    // `distance` in metres.
    void SetPinDistance(float distance);
};

}  // namespace Tarsel
