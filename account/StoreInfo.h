#pragma once

#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarsel {

// The small panel with the ZelkFees balance.
class StoreInfo : public engine::Component {
public:
    engine::Ref<SetTextLocalizationComponent> _vcoins;

    void OnEnable() override { UpdatePanel(); }
    void UpdatePanel();
};

}  // namespace Tarsel
