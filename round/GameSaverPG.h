#pragma once

#include <memory>
#include <optional>
#include <string>

#include "round/GameSaverBase.h"
#include "round/SavedGamePG.h"

namespace Tarsel {

// The saver of the putting green: the generated green, the hole being played and the scores.
class GameSaverPG : public GameSaverBase<SavedGamePG> {
public:
    ScoreType Mode() const override { return ScoreType::PuttingGreen; }
    void RetrieveData(SavedGamePG& sg) override;
    std::optional<SavedGamePG> ParseData(const std::string& data) override;
    void SetupGame(SavedGamePG& sg) override;
    void ApplyData(SavedGamePG& sg) override;

protected:
    std::shared_ptr<GameSaverBase<SavedGamePG>> NewSaver() const override {
        return std::make_shared<GameSaverPG>();
    }
};

}  // namespace Tarsel
