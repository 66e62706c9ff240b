/*
 * Declares a menu that writes to both a terrain and the inherited record. Play leads to GoPlay and
 * that to StartGame, each virtual, so a derived menu can replace one step and keep the others.
 */
#pragma once

#include "course/ProceduralTerrain.h"
#include "displays/ConfigMenuBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/Checkbox.h"
#include "platform/OptionSelector.h"

namespace Tarsel {

// The quick putting-green menu: relief, green speed, holes and scoring, written into the green.
class ConfigMenuPG : public ConfigMenuBase {
public:
    static constexpr int kMinHoles = 4;

    engine::Ref<engine::RichText> txtPlayers;
    engine::Ref<OptionSelector> osOrography;
    engine::Ref<OptionSelector> osGreenSpeed;
    engine::Ref<OptionSelector> osNumHoles;
    engine::Ref<OptionSelector> osScoring;
    engine::Ref<engine::Button> btnPlay;
    // May be unset: the relief and speed handlers then do nothing, and the game starts with the
    // record's own hole count.
    engine::Ref<ProceduralTerrain> terrain;

    void Open() override;
    virtual void OnOrographyUpdated(OptionSelector& os);
    virtual void OnGreenSpeedUpdated(OptionSelector& os);
    virtual void OnHolesUpdated(OptionSelector& os);
    virtual void OnScoringUpdated(OptionSelector& os);
    virtual void Play() { GoPlay(); }
    virtual void GoPlay();
    virtual void StartGame();
};

}  // namespace Tarsel
