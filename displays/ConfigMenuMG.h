/*
 * Declares a menu whose handlers copy the hole count and scoring variant into the inherited
 * record, from which Play starts the game.
 */
#pragma once

#include "displays/ConfigMenuBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/Checkbox.h"
#include "platform/OptionSelector.h"

namespace Tarsel {

// The quick minigolf menu: holes and scoring.
class ConfigMenuMG : public ConfigMenuBase {
public:
    // Open raises a smaller count in the record to this value.
    static constexpr int kMinHoles = 4;

    engine::Ref<engine::RichText> txtPlayers;
    engine::Ref<OptionSelector> osGreenSpeed;
    engine::Ref<OptionSelector> osNumHoles;
    engine::Ref<OptionSelector> osScoring;
    engine::Ref<engine::Button> btnPlay;

    void Open() override;
    void OnHolesUpdated(OptionSelector& os);
    void OnScoringUpdated(OptionSelector& os);
    void Play();
};

}  // namespace Tarsel
