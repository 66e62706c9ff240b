#pragma once

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace Tarsel {

class OptionSelectorBase;
class PGConfigUI;
class ProceduralTerrain;

// The one-hole putting drill at a chosen distance.
class MenuPGSelectPractice : public MenuBase {
public:
    engine::Ref<ProceduralTerrain> terrain;
    engine::Ref<MenuBase> menuFreePractice;
    engine::Ref<OptionSelectorBase> osGreenSpeed;
    engine::Ref<PGConfigUI> pgConfig;

    MenuPGSelectPractice();

    void Open() override;
    void UpdateInterface();
    // `feets` is in the display height unit: feet in US units, metres otherwise.
    void GoPractice(int feets);
};

}  // namespace Tarsel
