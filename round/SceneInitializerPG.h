#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/AudioSelector.h"
#include "round/ISceneInitializer.h"

namespace Tarsel {

class PlayerOffset;

// The start-up component of the generated putting green, whose holes come from the green itself.
class SceneInitializerPG : public engine::Component, public ISceneInitializer {
public:
    engine::Ref<AudioSelector> audioSelector;
    engine::Ref<PlayerOffset> playerOffset;
    engine::Ref<PlayerOffset> playerLeftOffset;

    void OnCreate() override;

    // Only the ambient sound is chosen here: entry 0 in the menu, 1 in a game.
    void Initialize() override;
    // The generated green has no scene holes: asking for them is a programming error.
    std::vector<engine::SceneObject*> GetHoles() override;
    void SetOffsets(int) {}
};

}  // namespace Tarsel
