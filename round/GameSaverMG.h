#pragma once

#include <memory>
#include <optional>
#include <string>

#include "round/GameSaverBase.h"
#include "round/SavedGameMG.h"

namespace Tarsel {

// The saver of mini golf: the hole being played and the scores.
class GameSaverMG : public GameSaverBase<SavedGameMG> {
public:
    ScoreType Mode() const override { return ScoreType::Minigolf; }
    void RetrieveData(SavedGameMG& sg) override;
    std::optional<SavedGameMG> ParseData(const std::string& data) override;
    void ApplyData(SavedGameMG& sg) override;

protected:
    std::shared_ptr<GameSaverBase<SavedGameMG>> NewSaver() const override {
        return std::make_shared<GameSaverMG>();
    }
};

}  // namespace Tarsel
