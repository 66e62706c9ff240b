#pragma once

#include "displays/GameConfigBase.h"

namespace Tarsel {

// The stroke games' shared scoring option: Match, Medal or Stableford.
class GameConfigStrokesBase : public GameConfigBase {
public:
    static constexpr int scoringId = 2;

    void EnableMatchScoring(bool enable);
    // Match play is a duel: it needs exactly two players.
    bool CheckConditions() override;
    void OnScoringUpdated(OptionSelector& os);
};

}  // namespace Tarsel
