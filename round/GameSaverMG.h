#pragma once

#include <memory>

#include "round/GameSaverStrokes.h"
#include "round/SavedGameMG.h"
#include "round/ScoreLogicPG.h"

namespace Tarsel {

// The saver of mini golf: the hole being played and the scores.
class GameSaverMG : public GameSaverStrokes<SavedGameMG, ScoreLogicPG> {
public:
    ScoreType Mode() const override { return ScoreType::Minigolf; }

protected:
    std::shared_ptr<GameSaverBase<SavedGameMG>> NewSaver() const override {
        return std::make_shared<GameSaverMG>();
    }
};

}  // namespace Tarsel
