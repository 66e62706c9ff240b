/*
 * Adds the scoring mode in capitals to the kind of game, for the stroke formatters to extend.
 */
#include "displays/GameInfoTextFormatBase.h"

#include <cctype>

#include "engine/core/EnumNames.h"
#include "round/GameInfo.h"

namespace Tarsel {

namespace {

std::string Upper(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

// The suffix brings its own leading space, so practice adds nothing at all.
std::string GameInfoTextFormatBase::ScoringSuffix(const GameInfo& gi) {
    if (gi.gameMode == GameMode::Practice) {
        return {};
    }
    return " " + Upper(engine::EnumName(static_cast<ScoringMode>(gi.scoringVariant)));
}

std::string GameInfoTextFormatBase::GetGameInfoText(const GameInfo& gi) const {
    return GameInfoTextFormat::GetGameInfoText(gi) + ScoringSuffix(gi);
}

}  // namespace Tarsel
