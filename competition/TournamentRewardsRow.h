#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// One position of a reward scale.
class TournamentRewardsRow : public engine::Component {
public:
    engine::Ref<engine::RichText> rPosition;
    engine::Ref<engine::RichText> rHandicap;
    engine::Ref<engine::RichText> rBucks;

    // `position` is 0-based; a row with neither reward is hidden.
    void SetData(int position, int handicap, int coins);
};

}  // namespace Tarsel
