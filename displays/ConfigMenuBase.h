#pragma once

#include <memory>

#include "platform/MenuBase.h"
#include "round/GameInfo.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// A quick set-up menu: it fills its own game record straight from its controls and starts a
// single-player game in one step.
class ConfigMenuBase : public MenuBase {
public:
    std::shared_ptr<GameInfo> gameInfo = std::make_shared<GameInfo>();

    void SetConfig(std::shared_ptr<GameInfo> config) { gameInfo = std::move(config); }
    std::shared_ptr<GameInfo> GetConfig() const { return gameInfo; }

protected:
    // "<nick> vs. CPU".
    static void ShowHeading(engine::RichText* text);
    // The record's tournament fields are only the club house's.
    void ClearTournament();
    void StartPlaying(const std::shared_ptr<GameInfo>& game);
};

}  // namespace Tarsel
