#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Developer aid: a networked object takes the name "ActorNumber N" after the actor that owns
// it, so that the players' objects can be told apart in the scene tree.
class ChangeName : public engine::Component {
public:
    void Start() override;
};

}  // namespace Tarsel
