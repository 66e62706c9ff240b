#pragma once

#include <string>

#include "displays/GameInfoTextFormatBase.h"

namespace Tarsel {

// Minigolf: the stroke text and the number of holes.
class GameInfoTextFormatMG : public GameInfoTextFormatBase {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;
};

}  // namespace Tarsel
