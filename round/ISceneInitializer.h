#pragma once

#include <vector>

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The start-up component of a game scene.
class ISceneInitializer {
public:
    virtual ~ISceneInitializer() = default;

    virtual void Initialize() = 0;
    virtual std::vector<engine::SceneObject*> GetHoles() = 0;
};

}  // namespace Tarsel
