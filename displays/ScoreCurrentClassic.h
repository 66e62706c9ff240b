#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "platform/PanelBase.h"

namespace engine {
class Transform;
}

namespace Tarsel {

class ScoreClassicColumn;
class ScoreLogicGC;
class ScoreNamesGC;

// The course-play score card: one page of at most `maxHoles` hole columns with a score cell per
// player, a total column and a names column, written in the game's scoring variant. A first page
// (`firstHole` 0) holds the holes below `maxHoles`, a second page the holes from there on.
class ScoreCurrentClassic : public PanelBase {
public:
    std::vector<engine::Ref<ScoreClassicColumn>> columns;
    engine::Ref<ScoreClassicColumn> totalColumn;
    engine::Ref<ScoreNamesGC> labels;
    engine::Ref<engine::Transform> columnsContainer;
    float hole1posX = 0.0f;
    float holeSeparation = 0.0f;
    int maxHoles = 9;
    bool alignCenter = false;
    bool moveTotal = false;
    int firstHole = 0;
    ScoreLogicGC* scoreLogic = nullptr;

    void Initialize() override;
    void UpdatePanel() override;
    void UpdateHole(int hole);
    bool IsHoleInThisPage(int hole) const;

private:
    void UpdateHoleMatch(int hole);
    void UpdateHoleMedal(int hole);
    void UpdateHoleStableford(int hole);
    void UpdateTotalMatch();
    void UpdateTotalMedal();
    void UpdateTotalStableford();
    // Writes the cells of a reached hole: `closed` gives the value of a closed hole.
    template <class Closed>
    void WriteHole(int hole, Closed closed);
    ScoreClassicColumn* ColumnOf(int hole) const;
    int NumPlayers() const;
};

}  // namespace Tarsel
