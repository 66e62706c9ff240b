#pragma once

#include <memory>
#include <optional>
#include <string>

#include "round/GameSaverBase.h"
#include "round/SavedGameGC.h"

namespace Tarsel {

// The saver of course play: the hole being played and the scores.
class GameSaverGC : public GameSaverBase<SavedGameGC> {
public:
    ScoreType Mode() const override { return ScoreType::Classic; }
    void RetrieveData(SavedGameGC& sg) override;
    std::optional<SavedGameGC> ParseData(const std::string& data) override;
    void ApplyData(SavedGameGC& sg) override;

protected:
    std::shared_ptr<GameSaverBase<SavedGameGC>> NewSaver() const override {
        return std::make_shared<GameSaverGC>();
    }
};

}  // namespace Tarsel
