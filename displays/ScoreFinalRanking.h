#pragma once

#include <vector>

#include "competition/ClassificationRowData.h"
#include "displays/ClassificationMenuBase.h"
#include "engine/core/Ref.h"

namespace Tarsel {

class ClassificationTable;
class ScoreFinalBase;
class SetTextLocalizationComponent;

// The end of a shot-scored game (target shots, driving range): a ranking menu of the game's
// players; its companion ScoreFinalBase holds the title and the buttons.
class ScoreFinalRanking : public ClassificationMenuBase {
public:
    engine::Ref<ClassificationTable> table;
    engine::Ref<ScoreFinalBase> scoreFinalBase;
    engine::Ref<SetTextLocalizationComponent> txtPlayAgain;

    void Open() override;
    // Opens the screen on the menu stack.
    void ShowTable();
    // The same; a final screen has no tournament table to choose.
    void ShowTable(int tournamentId) override;
    virtual void UpdateTable() = 0;

protected:
    // The game's seats still in it with their ranking records, in the companion's ranking order.
    std::vector<ClassificationRowData> RankedRecords();
    // Initialises the table and clears every row.
    void ResetTable();
    // Shows the records in rows 0, 1, ... with their positions from 1.
    void ShowRecords(std::vector<ClassificationRowData> records);
};

// The target-shot challenge's final ranking.
class ScoreFinalZELK : public ScoreFinalRanking {
public:
    void UpdateTable() override;
};

// The driving range's final ranking; a kiosk returns to the main menu 5 s after it opens.
class ScoreFinalDR : public ScoreFinalRanking {
public:
    static constexpr float kEventReturnSeconds = 5.0f;

    engine::Ref<SetTextLocalizationComponent> txtTotalTitle;
    engine::Ref<engine::SceneObject> txtEventMessage;

    void Open() override;
    void UpdateTable() override;
};

}  // namespace Tarsel
