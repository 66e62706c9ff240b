#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// One hole's button in the hole-by-hole menu, with the hole's par.
class HoleMiniInfo : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> txtPar;

    void SetPar(std::int32_t par);
    // A hole that cannot be chosen shows no par and a half-transparent button.
    void SetEnabled(bool enable);
};

}  // namespace Tarsel
