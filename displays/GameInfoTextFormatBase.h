#pragma once

#include <string>

#include "displays/GameInfoTextFormat.h"

namespace Tarsel {

// Stroke games: the kind of game, then the scoring mode outside practice.
class GameInfoTextFormatBase : public GameInfoTextFormat {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;

protected:
    static std::string ScoringSuffix(const GameInfo& gi);
};

}  // namespace Tarsel
