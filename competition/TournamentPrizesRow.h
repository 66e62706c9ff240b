#pragma once

#include "competition/TournamentRecords.h"
#include "platform/SortableTableBase.h"

namespace engine {
class Button;
}

namespace Tarsel {

class TournamentPrizesView;

// One prize of a board: its place, name, whether it is a good or coins, and its detail.
class TournamentPrizesRow : public SortableTableRow<PrizeData> {
public:
    engine::Ref<engine::SceneObject> goodMark;
    engine::Ref<engine::SceneObject> coinsMark;
    engine::Ref<engine::Button> btnInfo;
    engine::Ref<TournamentPrizesView> view;
    PrizeData prize;

    void SetValues(int position, const PrizeData& data) override;
    void Clean() override;
    void ShowPriceDetails();
};

}  // namespace Tarsel
