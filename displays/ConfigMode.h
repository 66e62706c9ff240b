#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/Checkbox.h"
#include "platform/MenuBase.h"
#include "platform/OptionSelector.h"

namespace Tarsel {

// The game-mode page: how many players the quick games are for.
class ConfigMode : public MenuBase {
public:
    static constexpr const char* keyQuickNumPlayers = "config_QuickNumPlayers";
    static constexpr const char* kDefaultQuickNumPlayers = "2";

    engine::Ref<OptionSelector> optQuickNumPlayers;
    ScoreType gameMode = ScoreType::Classic;

    void Open() override;
    void OnQuickNumPlayersUpdated(OptionSelector& os);
};

}  // namespace Tarsel
