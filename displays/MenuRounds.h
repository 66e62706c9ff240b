#pragma once

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class Button;
class RichText;
}  // namespace engine

namespace Tarsel {

// The rounds the chosen course allows: the full round, either nine, or its special set.
class MenuRounds : public MenuBase {
public:
    engine::Ref<engine::Button> buttonFullRound;
    engine::Ref<engine::Button> buttonFront9;
    engine::Ref<engine::Button> buttonBack9;
    engine::Ref<engine::Button> buttonSpecial;
    engine::Ref<engine::RichText> textSpecial;

    void Open() override;
};

}  // namespace Tarsel
