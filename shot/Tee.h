#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// The tee peg the ball sits on at the first stroke of a hole.
class Tee : public engine::Component {
public:
    void OnClubHit();
    // Takes the tee away (the avatar is told that the tee is gone).
    void Unset();
};

}  // namespace Tarsel
