#pragma once

#include <string>

#include "displays/GameInfoTextFormatMG.h"

namespace Tarsel {

// The putting green: as minigolf, then the relief of the scene's green.
class GameInfoTextFormatPG : public GameInfoTextFormatMG {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;
};

}  // namespace Tarsel
