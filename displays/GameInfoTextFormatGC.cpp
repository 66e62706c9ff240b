#include "displays/GameInfoTextFormatGC.h"

#include "round/GameInfo.h"

namespace Tarsel {

std::string GameInfoTextFormatGC::GetGameInfoText(const GameInfo& gi) const {
    // Built from its parts: replacing one translation inside another breaks where one
    // translation contains the other.
    const std::string kind = std::string(KindKey(gi)) == "Individual"
                                 ? Tr(gi.valuable ? "Valuable" : "Non-valuable")
                                 : GameInfoTextFormat::GetGameInfoText(gi);
    const char* holes = gi.holeSet == HoleSet::Back    ? "Back 9"
                        : gi.holeSet == HoleSet::All   ? "18 holes"
                        : gi.holeSet == HoleSet::Front ? "Front 9"
                                                       : "Special";
    return kind + ScoringSuffix(gi) + " " + Tr(holes);
}

}  // namespace Tarsel
