#pragma once

#include <memory>

#include "round/GameSaverStrokes.h"
#include "round/SavedGamePG.h"
#include "round/ScoreLogicPG.h"

namespace Tarsel {

// The saver of the putting green: the generated green, the hole being played and the scores.
class GameSaverPG : public GameSaverStrokes<SavedGamePG, ScoreLogicPG> {
public:
    ScoreType Mode() const override { return ScoreType::PuttingGreen; }
    void RetrieveData(SavedGamePG& sg) override;
    // Before the game starts, so that the same green is generated again.
    void SetupGame(SavedGamePG& sg) override;

protected:
    std::shared_ptr<GameSaverBase<SavedGamePG>> NewSaver() const override {
        return std::make_shared<GameSaverPG>();
    }
};

}  // namespace Tarsel
