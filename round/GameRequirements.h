#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

struct GameInfo;

// Checks a game's entry conditions: coins for the fee and the handicap limit.
class GameRequirements : public engine::Component {
public:
    engine::Ref<engine::SceneObject> menuNoEquipment;
    engine::Ref<engine::SceneObject> menuNoZelkFees;
    engine::Ref<engine::SceneObject> menuNoHandicap;

    // False, with the matching screen opened, when the player cannot enter the game.
    bool CheckRequirements(const GameInfo& gameInfo);

private:
    static void Open(const engine::Ref<engine::SceneObject>& menu);
};

}  // namespace Tarsel
