#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// A plain text page for a saved game's description.
class GameLoadMenu : public MenuBase {
public:
    engine::Ref<engine::RichText> txtDescription;

    void SetDescription(const std::string& desc);
};

}  // namespace Tarsel
