#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the world: spatial sources are heard from its position and orientation. The world
// hears through one listener, the first enabled one; without any, from the origin facing +z.
class AudioListener : public Component {
public:
    void OnEnable() override;
};

}  // namespace engine
