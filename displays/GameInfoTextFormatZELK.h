#pragma once

#include <string>

#include "displays/GameInfoTextFormat.h"

namespace Tarsel {

// The target-shot challenge: the kind of game, the club events' letters and the attempts.
class GameInfoTextFormatZELK : public GameInfoTextFormat {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;
};

}  // namespace Tarsel
