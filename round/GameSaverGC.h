#pragma once

#include <memory>

#include "round/GameSaverStrokes.h"
#include "round/SavedGameGC.h"
#include "round/ScoreLogicGC.h"

namespace Tarsel {

// The saver of course play: the hole being played and the scores.
class GameSaverGC : public GameSaverStrokes<SavedGameGC, ScoreLogicGC> {
public:
    ScoreType Mode() const override { return ScoreType::Classic; }

protected:
    std::shared_ptr<GameSaverBase<SavedGameGC>> NewSaver() const override {
        return std::make_shared<GameSaverGC>();
    }
};

}  // namespace Tarsel
