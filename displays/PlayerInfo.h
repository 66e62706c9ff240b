#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// A label of the local player's nick and handicap, written whenever it becomes visible.
class PlayerInfo : public engine::Component {
public:
    engine::Ref<engine::RichText> txtPlayer;
    engine::Ref<engine::RichText> txtHandicap;

    void OnEnable() override;
};

}  // namespace Tarsel
