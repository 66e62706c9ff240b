#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// One column of the course-play score card: hole number, par and stroke index at its head and a
// score cell per player row. Its height grows with the number of players.
class ScoreClassicColumn : public engine::Component {
public:
    engine::Ref<engine::RichText> txtHole;
    engine::Ref<engine::RichText> txtPar;
    engine::Ref<engine::RichText> txtHandicap;
    std::vector<engine::Ref<engine::RichText>> txtScores;
    engine::Ref<engine::Image> background;
    float startPosY = 0.0f;
    float rowSeparation = 0.0f;
    float startFill = 0.0f;
    float rowFill = 0.0f;
    bool resizeHeight = true;

    void SetNumPlayers(int n);
    void SetHoleNum(int num);
    void SetHolePar(int par);
    // 0 or below (the total column) leaves the cell empty.
    void SetHoleHandicap(int handicap);
    void ClearValues(int player);
    // `gross` and a "*" per stroke received; green while the hole is in play.
    void SetValues(int player, int gross, int adv, bool current);
    // gross - adv, or empty when there is nothing to count and `printZero` is not set.
    void SetAsTotal(int player, int gross, int adv, bool printZero);

    // A score against par: "+2", "E", "-1".
    static std::string FormatNetScore(int score);

private:
    engine::RichText* Cell(int player) const;
};

}  // namespace Tarsel
