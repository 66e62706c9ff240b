#pragma once

#include <memory>
#include <optional>
#include <string>

#include "round/GameSaverBase.h"
#include "round/SavedGameZELK.h"

namespace Tarsel {

// The saver of the target-shot challenge: the event being played and the scores.
class GameSaverZELK : public GameSaverBase<SavedGameZELK> {
public:
    ScoreType Mode() const override { return ScoreType::Points; }
    void RetrieveData(SavedGameZELK& sg) override;
    std::optional<SavedGameZELK> ParseData(const std::string& data) override;
    void ApplyData(SavedGameZELK& sg) override;

protected:
    std::shared_ptr<GameSaverBase<SavedGameZELK>> NewSaver() const override {
        return std::make_shared<GameSaverZELK>();
    }
};

}  // namespace Tarsel
