/*
 * Loads the boards of a phase, keeps track of the one on show and reports steps between them. The
 * reply to SetTournament stores the boards and displays the one whose id was asked for. The two
 * buttons move the index and go through Changed, which redraws before it calls the listener;
 * loading does not call it.
 */
#include "competition/TournamentSegmentsSelector.h"

#include "competition/TournamentDB.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void TournamentSegmentsSelector::SetTournament(int tournamentId) {
    currentTournament = tournamentId;
    // The reply may come after this component is gone, so the callback tests the reference before
    // using it.
    engine::Ref<TournamentSegmentsSelector> self(this);
    TournamentDB::GetSegmentsByTournamentId(
        tournamentId,
        [self, tournamentId](const Response& response, const SpecialTournamentSegmentsList& list) {
            if (!self || !response.IsOk()) {
                return;
            }
            self->segments.SetData(list);
            self->segmentIndex = 0;
            for (int i = 0; i < self->segments.Count(); ++i) {
                if (self->segments.segmentIds[static_cast<std::size_t>(i)].id == tournamentId) {
                    self->segmentIndex = i;
                    self->UpdateDisplay();
                    break;
                }
            }
        });
}

void TournamentSegmentsSelector::UpdateDisplay() {
    if (txtSegment) {
        txtSegment->SetText(segments.GetSegmentName(segmentIndex));
    }
    if (btnPrevious) {
        btnPrevious->SetInteractable(segmentIndex > 0);
    }
    if (btnNext) {
        // With no boards the limit is -1, so at index 0 both buttons are off.
        btnNext->SetInteractable(segmentIndex < segments.Count() - 1);
    }
}

void TournamentSegmentsSelector::OnNextSegmentClicked() {
    // The services' board count may exceed the boards sent: the index stays on a board.
    if (segmentIndex + 1 < segments.Count()) {
        ++segmentIndex;
        Changed();
    }
}

void TournamentSegmentsSelector::OnPrevSegmentClicked() {
    if (segmentIndex > 0 && segmentIndex - 1 < segments.Count()) {
        --segmentIndex;
        Changed();
    }
}

void TournamentSegmentsSelector::Changed() {
    UpdateDisplay();
    if (onSegmentUpdated) {
        onSegmentUpdated(segments, segmentIndex);
    }
}

// An index outside the boards, as before the first reply, counts as the scratch board.
int TournamentSegmentsSelector::GetCurrentSegmentType() const {
    if (segmentIndex < 0 || segmentIndex >= segments.Count()) {
        return 0;
    }
    return segments.segmentIds[static_cast<std::size_t>(segmentIndex)].segment == 0 ? 0 : 1;
}

}  // namespace Tarsel
