#pragma once

#include <functional>

#include "competition/TournamentSegmentsInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RichText;
}  // namespace engine

namespace Tarsel {

// Steps through the boards of an open tournament's phase, one at a time.
class TournamentSegmentsSelector : public engine::Component {
public:
    engine::Ref<engine::RichText> txtSegment;
    engine::Ref<engine::Button> btnPrevious;
    engine::Ref<engine::Button> btnNext;
    std::function<void(const TournamentSegmentsInfo&, int)> onSegmentUpdated;

    TournamentSegmentsInfo segments;
    int currentTournament = 0;
    int segmentIndex = 0;

    // Asks for the boards of the phase of `tournamentId` and shows the board of that id.
    void SetTournament(int tournamentId);
    void OnNextSegmentClicked();
    void OnPrevSegmentClicked();
    const TournamentSegmentsInfo& GetSegmentsInfo() const { return segments; }
    // 0 on the scratch board, 1 on a handicap board.
    int GetCurrentSegmentType() const;

private:
    void UpdateDisplay();
    void Changed();
};

}  // namespace Tarsel
