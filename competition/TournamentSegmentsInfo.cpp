/*
 * Keeps the boards last received for a phase and builds their display names, translating the
 * pattern before the handicap limits are put in.
 */
#include "competition/TournamentSegmentsInfo.h"

#include "core/LocalizationManager.h"
#include "engine/core/Format.h"

namespace Tarsel {

void TournamentSegmentsInfo::SetData(const SpecialTournamentSegmentsList& list) {
    segmentIds = list.rows;
    segmentNum = list.segmentNum;
    totalNum = list.totalNum;
}

std::string TournamentSegmentsInfo::GetSegmentName(int index) const {
    if (index < 0 || index >= Count()) {
        return {};
    }
    const SpecialTournamentSegments& board = segmentIds[static_cast<std::size_t>(index)];
    const auto text = [](const char* key, auto... args) {
        return engine::FormatInvariant(LocalizationManager::TranslateText(key), args...);
    };
    switch (board.segment) {
        case 0:
            return LocalizationManager::TranslateText("Scratch");
        case 1:
            return text("HCP <{0}", board.handicap);
        case 2:
            // With two segments this band has no upper limit: a handicap of 10 reads "HCP >10".
            // Otherwise it is closed by handicapSup, as in "HCP 10-20".
            return segmentNum == 2 ? text("HCP >{0}", board.handicap)
                                   : text("HCP {0}-{1}", board.handicap, board.handicapSup);
        default:
            return text("HCP >{0}", board.handicapSup);
    }
}

}  // namespace Tarsel
