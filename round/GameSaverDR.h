/*
 * Ties the shared saver template to the driving range's record and score type.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "round/GameSaverBase.h"
#include "round/SavedGameDR.h"

namespace Tarsel {

// The saver of the driving range: the scores.
class GameSaverDR : public GameSaverBase<SavedGameDR> {
public:
    // Loading refuses a record whose score type differs from this one.
    ScoreType Mode() const override { return ScoreType::Distance; }
    void RetrieveData(SavedGameDR& sg) override;
    std::optional<SavedGameDR> ParseData(const std::string& data) override;
    void ApplyData(SavedGameDR& sg) override;

protected:
    // The new saver is held by the resumption callback, which calls ApplyData on it after the
    // loading call may have ended.
    std::shared_ptr<GameSaverBase<SavedGameDR>> NewSaver() const override {
        return std::make_shared<GameSaverDR>();
    }
};

}  // namespace Tarsel
