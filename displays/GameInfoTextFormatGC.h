#pragma once

#include <string>

#include "displays/GameInfoTextFormatBase.h"

namespace Tarsel {

// Course play: whether the round counts for the handicap, the scoring and the holes played.
class GameInfoTextFormatGC : public GameInfoTextFormatBase {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;
};

}  // namespace Tarsel
